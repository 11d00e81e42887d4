/*
 * Turns receipt text into the input for the server and answers small questions about receipts,
 * shop items and error codes. Unreadable text ends as a null input and missing members as empty
 * text; the validity check turns away both a null input and an empty id or payload, so it belongs
 * before any use of the transaction id.
 */
#include "game/pages/shop/iap/IapPurchaseReceiptUtil.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace nerolu {

namespace {

std::string Member(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

}  // namespace

std::shared_ptr<IapReceiptInput> IapPurchaseReceiptUtil::CreateIapReceiptInput(const std::string& receipt) {
  if (receipt.empty()) return nullptr;
  // The false argument turns parse exceptions off; bad text gives a discarded value instead,
  // tested next.
  const nlohmann::json parsed = nlohmann::json::parse(receipt, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return nullptr;
  auto input = std::make_shared<IapReceiptInput>();
  input->store = Member(parsed, "Store");
  input->transactionId = Member(parsed, "TransactionID");
  input->payload = Member(parsed, "Payload");
  return input;
}

bool IapPurchaseReceiptUtil::IsValidIapReceipt(const std::shared_ptr<IapReceiptInput>& input) {
  // The store name is not part of the check, so a receipt with an id and a payload passes without
  // one.
  return input && input->transactionId && !input->transactionId->empty() && input->payload && !input->payload->empty();
}

std::string IapPurchaseReceiptUtil::TransactionIdOf(const std::string& receipt) {
  const auto input = CreateIapReceiptInput(receipt);
  return input && input->transactionId ? *input->transactionId : std::string();
}

bool IapPurchaseReceiptUtil::IsBuyAndOpenShopItem(const std::vector<ShopItemEntity>& shopItemEntityList,
                                                  ShopItemId shopItemId) {
  for (const auto& entity : shopItemEntityList) {
    const auto& item = entity.ShopItem;
    if (item && item->id == shopItemId.Value && item->buyAndOpen) return true;
  }
  return false;
}

std::string IapPurchaseReceiptUtil::LowerCode(std::string code) {
  // The cast matters because std::tolower is undefined for negative values other than EOF, which
  // non-ASCII bytes become where char is signed.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace nerolu
