/*
 * Resends locally kept purchase receipts one at a time and folds their outcomes into one result. A
 * pass loads the receipts and the shop items, skips entries that cannot or must not be sent now,
 * and awaits each remaining send before starting the next. The item's buy-and-open flag picks the
 * request, and the answer ends as granted, already processed or failed. The first two remove the
 * receipt and clear its failure count; a failure raises the count and keeps the receipt, until the
 * limit stops further sends.
 */
#include "game/pages/shop/iap/IapPurchaseReceiptServerSender.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "game/pages/shop/iap/IapPurchaseReceiptUtil.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Application.h"

namespace nerolu {

bool IapPurchaseReceiptServerSender::IsSendCountExceeded(const std::string& transactionId) const {
  // The count is compared before a send, so with a limit of 3 the counts 0, 1 and 2 still send and
  // 3 does not.
  return SendFailedCount(transactionId) >= MaxSendCountPerSession;
}

int IapPurchaseReceiptServerSender::SendFailedCount(const std::string& transactionId) const {
  const auto it = _sendFailedCounts.find(transactionId);
  return it == _sendFailedCounts.end() ? 0 : it->second;
}

void IapPurchaseReceiptServerSender::CountUpSendFailed(const std::string& transactionId,
                                                       IapPendingReceiptResolveResult& result) {
  ++_sendFailedCounts[transactionId];
  result.HasFailedItem = true;
}

bool IapPurchaseReceiptServerSender::TryHandleAppError(const std::string& code, std::vector<std::string>* appErrorCodes,
                                                       bool& shouldContinue) {
  const std::string lower = IapPurchaseReceiptUtil::LowerCode(code);
  // Collected before it is judged, so an already processed code reaches the caller's list too.
  if (appErrorCodes && !lower.empty()) appErrorCodes->push_back(lower);
  if (lower != AlreadyProcessedErrorCode) return false;
  shouldContinue = true;
  return true;
}

plat::Task<IapPendingReceiptResolveResult> IapPurchaseReceiptServerSender::SendPendingReceiptsAsync(
    plat::CancellationToken cancelToken, std::vector<std::string>* appErrorCodes,
    std::function<bool(const std::string&)> isTransactionProcessing) {
  IapPendingReceiptResolveResult result;
  if (!_iapPurchaseReceiptRepository || !_shopInfoService) throw std::logic_error("the receipt sender is not injected");
  auto repository = _iapPurchaseReceiptRepository;
  auto shop = _shopInfoService;
  const std::vector<LocalIapPurchaseReceiptData> stored = co_await repository->LoadReceiptDataListAsync(cancelToken);
  if (stored.empty()) co_return result;
  const ShopItemEntityList shopList = co_await shop->GetShopInfoAsync(false, cancelToken);
  const std::vector<ShopItemEntity> noItems;
  const std::vector<ShopItemEntity>& items = shopList.List() ? *shopList.List() : noItems;

  for (const LocalIapPurchaseReceiptData& entry : stored) {
    const auto input = IapPurchaseReceiptUtil::CreateIapReceiptInput(entry.receipt);
    if (!IapPurchaseReceiptUtil::IsValidIapReceipt(input)) {
      // No failure is counted here, so such a receipt never reaches the limit and marks each pass
      // as failed.
      result.HasFailedItem = true;
      continue;
    }
    const std::string transactionId = *input->transactionId;
    if (IsSendCountExceeded(transactionId)) {
      result.HasFailedItem = true;
      continue;
    }
    // Skipped with neither a failure mark nor a count, as the validation under way decides this
    // receipt's outcome.
    if (isTransactionProcessing && isTransactionProcessing(transactionId)) continue;
    const bool buyAndOpen = IapPurchaseReceiptUtil::IsBuyAndOpenShopItem(items, ShopItemId(entry.shopItemId));
    bool failed = false;
    try {
      co_await ResolveAsync(entry, input, buyAndOpen, cancelToken, appErrorCodes, &result);
    } catch (const plat::OperationCanceledException&) {
      // Has to be caught ahead of the general handler, or a cancelled send would count towards the
      // limit and the loop would go on.
      throw;
    } catch (...) {
      failed = true;
    }
    if (failed) CountUpSendFailed(transactionId, result);
  }
  co_return result;
}

// One stored receipt sent and judged by the store-purchase member of the answer.
plat::Task<> IapPurchaseReceiptServerSender::ResolveAsync(LocalIapPurchaseReceiptData stored,
                                                          std::shared_ptr<IapReceiptInput> input, bool buyAndOpen,
                                                          plat::CancellationToken token,
                                                          std::vector<std::string>* appErrorCodes,
                                                          IapPendingReceiptResolveResult* result) {
  auto repository = _iapPurchaseReceiptRepository;
  auto shop = _shopInfoService;
  const std::string transactionId = *input->transactionId;
  const ShopItemId shopItemId(stored.shopItemId);
  std::optional<std::string> typeName;
  std::string code;
  BuyShopItemEntity plain;
  BuyAndOpenShopItemEntity opened;
  bool answered = false;
  if (buyAndOpen) {
    opened = co_await shop->GetBuyAndOpenShopItemIapAsync(shopItemId, input, token);
    if (const auto& r = opened.BuyAndOpenShopItemIapResult) {
      answered = true;
      typeName = r->typename_;
      code = r->code.value_or("");
    }
  } else {
    plain = co_await shop->GetBuyShopItemIapAsync(shopItemId, input, token);
    if (const auto& r = plain.BuyShopItemIapResult) {
      answered = true;
      typeName = r->typename_;
      code = r->code.value_or("");
    } else if (plain.BuyShopItemResult) {
      // No type name or code is read from this answer, so it goes on below as accepted.
      answered = true;
    }
  }
  // Without the expected member the outcome of the purchase is unknown, so the receipt stays for a
  // later pass.
  if (!answered) {
    CountUpSendFailed(transactionId, *result);
    co_return;
  }
  if (typeName && *typeName == "AppError") {
    bool shouldContinue = false;
    if (!TryHandleAppError(code, appErrorCodes, shouldContinue)) {
      CountUpSendFailed(transactionId, *result);
      co_return;
    }
    // Nothing is put in the result on this path; the caller learns of it only from the collected
    // codes.
    co_await repository->RemoveReceiptDataByTransactionIdAsync(transactionId, token);
    ResetSendFailedCount(transactionId);
    plat::Debug::Log("stored store receipt resolved: transaction " + transactionId + ", already processed");
    co_return;
  }
  // Each grant sets both flags, so the last one of the pass decides: a plain grant followed by a
  // buy-and-open one ends with only HasBuyAndOpenShopItem true. The answer is stored before the
  // removal below, so the pass still reports it if the removal throws, which also counts as a
  // failed send.
  if (buyAndOpen) {
    result->BuyAndOpenShopItemEntity = std::move(opened);
    result->HasBuyAndOpenShopItem = true;
    result->HasBuyShopItem = false;
  } else {
    result->BuyShopItemEntity = std::move(plain);
    result->HasBuyShopItem = true;
    result->HasBuyAndOpenShopItem = false;
  }
  co_await repository->RemoveReceiptDataByTransactionIdAsync(transactionId, token);
  ResetSendFailedCount(transactionId);
  plat::Debug::Log("stored store receipt resolved: transaction " + transactionId + ", granted");
}

}  // namespace nerolu
