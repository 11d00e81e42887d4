/*
 * Turns a blockchain payment into a delivered shop item. A transaction receipt fetched through the
 * `rpc` callback is matched, event by event, against the payments held in
 * `ModelState::shopPayments`; a match changes the payer's holdings, the shop's stock and the
 * purchase list together. Hashes without a receipt wait in `pendingShopHashes`, which the retry
 * function feeds back through the same settlement. The `settled` flag of a payment is what keeps
 * repeated calls from delivering twice. Price conversion, stocking an on-chain item and the report
 * lists sit beside it.
 */
#include "tests/peers/gameserver/ShopSettlement.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <cryptopp/keccak.h>

#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

using Units = Amount::Units;

// The conversion below counts up from this to `Amount::kPlaces`, so it relies on `Amount` keeping
// at least 18 places; with fewer, the units would pass through unscaled.
constexpr int kNativeDecimals = 18;

// Addresses and hashes may arrive in mixed-case hexadecimal, so both sides of a comparison go
// through this. The `unsigned char` parameter matters: `std::tolower` is undefined for negative
// values.
std::string ShopLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The first topic of an Ethereum event log is the Keccak-256 hash of its signature, which has
// other padding than standard SHA3-256. Spaces or parameter names in the signature text would
// change the hash and no log would match. It is computed once, on the first call.
std::string ShopPaidTopic() {
  static const std::string topic = [] {
    const std::string signature = "Paid(uint256,address,uint256,uint256)";
    unsigned char digest[32];
    CryptoPP::Keccak_256 keccak;
    keccak.CalculateDigest(digest, reinterpret_cast<const unsigned char*>(signature.data()), signature.size());
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "0x";
    for (const unsigned char b : digest) {
      out.push_back(kDigits[b >> 4]);
      out.push_back(kDigits[b & 15]);
    }
    return out;
  }();
  return topic;
}

/// 64 hexadecimal digits as a number; none when malformed.
std::optional<Units> ShopWord(std::string_view digits) {
  if (digits.size() != 64) return std::nullopt;
  Units value = 0;
  for (const char raw : digits) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    // Tested before the multiplication, so the result stays below 2^252; a word whose first digit
    // is not 0 gives none.
    if ((value >> 248) != 0) return std::nullopt;  // beyond 256 bits (int256 keeps 255)
    value = value * 16 + d;
  }
  return value;
}

// A missing key, a value of another type or a non-object gives an empty text, so a malformed
// receipt fails the comparisons instead of throwing.
std::string JsonText(const json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

// `scale` is the number of `Amount` units in one wei. If it were 100, 12345 units would give 123
// with a remainder of 45, and so 124: the price asked is not below the listed one.
std::optional<std::string> ShopPriceInWei(const std::string& price) {
  const auto amount = Amount::Parse(price);
  if (!amount || amount->units < 0) return std::nullopt;
  Units scale = 1;
  for (int i = kNativeDecimals; i < Amount::kPlaces; ++i) scale *= 10;
  Units wei = amount->units / scale;
  if (amount->units % scale != 0) ++wei;
  return wei.str();
}

bool SettleShopPaymentHash(ModelState& state, PlayerState& payer, const std::string& hash, std::int64_t nowMs,
                           const ChainRpc& rpc) {
  // These exits come before the pending list is touched, so a hash tried without a relay, a wallet
  // or a shop contract is neither queued nor dropped.
  if (state.chainRelayUpstream.empty() || !rpc || !payer.social.walletAddress) return false;
  std::string contract;
  for (const auto& c : state.contracts)
    if (c.kind == "SHOP_SERVICE") contract = ShopLower(c.address);
  if (contract.empty()) return false;
  auto& pending = payer.pendingShopHashes;
  json receipt;
  try {
    receipt = rpc("eth_getTransactionReceipt", json::array({hash}));
  } catch (const std::exception&) {
    receipt = nullptr;  // the chain did not answer: as not mined yet
  }
  if (!receipt.is_object()) {
    if (std::find(pending.begin(), pending.end(), hash) == pending.end()) pending.push_back(hash);
    return false;
  }
  // Removed before the checks below: once there is a receipt, its verdict is final and the hash is
  // not tried again, whether or not it delivers.
  std::erase(pending, hash);
  if (JsonText(receipt, "status") != "0x1") return false;  // reverted
  const std::string wallet = ShopLower(*payer.social.walletAddress);
  if (ShopLower(JsonText(receipt, "from")) != wallet) return false;
  if (!receipt.contains("logs") || !receipt["logs"].is_array()) return false;
  bool delivered = false;
  // One receipt can hold several logs. Each is judged by itself, and one that does not fit is
  // skipped without stopping the rest.
  for (const auto& log : receipt["logs"]) {
    if (ShopLower(JsonText(log, "address")) != contract) continue;
    if (!log.contains("topics") || !log["topics"].is_array() || log["topics"].size() < 3) continue;
    const auto& topics = log["topics"];
    if (!topics[0].is_string() || ShopLower(topics[0].get<std::string>()) != ShopPaidTopic()) continue;
    if (!topics[1].is_string() || !topics[2].is_string()) continue;
    const std::string idWord = topics[1].get<std::string>();
    const std::string payerWord = ShopLower(topics[2].get<std::string>());
    const auto paymentId = idWord.size() == 66 ? ShopWord(std::string_view(idWord).substr(2)) : std::nullopt;
    // The range is checked before the conversion, so an id too large for 64 bits cannot come out
    // as some other payment's id.
    if (!paymentId || *paymentId > Units(UINT64_MAX)) continue;
    const auto paid = state.shopPayments.find(paymentId->convert_to<std::uint64_t>());
    if (paid == state.shopPayments.end() || paid->second.settled || paid->second.buyerId != payer.id) continue;
    // An address fills the last 40 digits of its 64-digit word: 2 for "0x" plus 24 of padding
    // makes 26. The event's payer and the payer of the stored payment must both be the player's
    // wallet.
    if (payerWord.size() != 66 || "0x" + payerWord.substr(26) != wallet || ShopLower(paid->second.payer) != wallet) continue;
    const std::string data = JsonText(log, "data");
    // The data is "0x" and two words of 64 digits: the amount from position 2, the shop item id
    // from position 66.
    if (data.size() != 2 + 128) continue;
    const auto amount = ShopWord(std::string_view(data).substr(2, 64));
    const auto eventId = ShopWord(std::string_view(data).substr(66, 64));
    if (!amount || !eventId || amount->str() != paid->second.amountWei || *eventId != Units(paid->second.shopItemId))
      continue;
    // The deadline is the contract's to enforce when it pays: a payment it took is delivered
    // however late its hash is registered.
    PeerShopItem* item = nullptr;
    for (auto& stocked : state.shop)
      if (stocked.id == paid->second.shopItemId) item = &stocked;
    // Skipped before `settled` is set, so a payment whose item has left the shop stays unsettled.
    if (!item) continue;
    // Set before the delivery, so a second log with the same payment id, in this receipt or a
    // later one, is passed over.
    paid->second.settled = true;
    // An item without a quantity is not counted. A quantity of 5 becomes 4, while 0 stays 0 and
    // the paid item is still delivered.
    if (item->stockQuantity && *item->stockQuantity > 0) --*item->stockQuantity;
    const std::uint64_t id = item->delivers == "Item" ? AddItemTo(state, payer, nowMs, item->itemMasterId, "SKILL_ITEM")
                                                      : AddTackleTo(state, payer, nowMs, "COMMON");
    ShopPurchaseRecord record = PurchaseRecordOf("onChain", item->id, item->costType, item->price, id, nowMs);
    record.paymentId = std::to_string(paid->first);
    record.paidWei = amount->str();
    record.transactionHash = hash;
    payer.purchases.push_back(std::move(record));
    delivered = true;
  }
  // A registered hash waits as a move into spending until its receipt tells; a payment's is
  // none, and its record would show the player a failed deposit in the spending history.
  if (delivered)
    std::erase_if(payer.social.transfers, [&](const TransferRecord& t) {
      return t.direction == "CHAIN_TO_SPENDING" && t.transactionHash && ShopLower(*t.transactionHash) == ShopLower(hash);
    });
  return delivered;
}

int AddOnChainShopItem(LocalGameServer& server, std::string_view price) {
  const auto amount = Amount::Parse(price);
  if (!amount || amount->units <= 0) throw std::invalid_argument("the price is no amount above 0: " + std::string(price));
  int id = 1;
  server.EditState([&](ModelState& s) {
    // One above the highest id: 1, 2 and 5 give 6, so gaps are not filled, and an empty shop gives
    // 1.
    for (const auto& item : s.shop) id = std::max(id, item.id + 1);
    PeerShopItem item{id, "Chain Tackle", "NT", amount->Text(), std::nullopt, "Tackle", "2001"};
    item.onChain = true;
    s.shop.push_back(std::move(item));
  });
  return id;
}

// The hash is passed on by reference and erased from the live list during settlement, so looping
// over that list itself would leave both the iterator and the reference invalid.
void SettlePendingShopPayments(ModelState& state, PlayerState& payer, std::int64_t nowMs, const ChainRpc& rpc) {
  if (!rpc || payer.pendingShopHashes.empty()) return;
  const std::vector<std::string> hashes = payer.pendingShopHashes;  // settling edits the list
  for (const auto& hash : hashes) (void)SettleShopPaymentHash(state, payer, hash, nowMs, rpc);
}

json ShopPurchasesReportJson(const PlayerState& player) {
  json out = json::array();
  for (const auto& r : player.purchases) {
    // The stored price is parsed and written again, so it appears in `Amount`'s own text form; one
    // that cannot be parsed shows as a default `Amount`.
    json j = {{"kind", r.kind},         {"shopItemId", r.shopItemId},
              {"costType", r.costType}, {"price", Amount::Parse(r.price).value_or(Amount{}).Text()},
              {"deliveredId", std::to_string(r.deliveredId)}};
    if (r.transactionId) {
      j["transactionId"] = *r.transactionId;
      j["repeats"] = r.repeats;
    }
    if (r.paymentId) j["paymentId"] = *r.paymentId;
    if (r.paidWei) j["paidWei"] = *r.paidWei;
    if (r.transactionHash) j["transactionHash"] = *r.transactionHash;
    out.push_back(std::move(j));
  }
  return out;
}

json ShopRecyclesReportJson(const PlayerState& player) {
  json out = json::array();
  for (const auto& r : player.recycles)
    out.push_back({{"what", r.what}, {"id", std::to_string(r.id)}, {"recycleUt", r.recycleUt}});
  return out;
}

}  // namespace kiv::test::gameserver
