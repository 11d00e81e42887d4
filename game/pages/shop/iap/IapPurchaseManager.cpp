/*
 * Takes a store purchase from the buy call to the server's answer, and resends receipts left from
 * earlier runs. InitializeAsync maps product ids to shop items and installs the validation
 * callback; SetIapProductCallback installs the other store callbacks. BuyProduct marks the
 * purchase as the user's, and the store's validation call starts ValidateAsync, which waits for a
 * full receipt, stores it, sends it and reports the outcome. A receipt is stored before it is sent
 * and removed after the purchase is confirmed, so an interruption leaves something to resend.
 * Loading overlay counts are passed along with each outcome to the page's handler.
 */
#include "game/pages/shop/iap/IapPurchaseManager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/shop/iap/IapPurchaseReceiptUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

constexpr const char* kShopTable = "ShopString";
constexpr const char* kAppErrorTypeName = "AppError";

/// One count of the loading overlay, closed once: by Close or at the end of its scope.
class OverlayCount {
 public:
  OverlayCount() { kiv::KivUI::OpenLoading(); }
  // A copy would close a count it never opened, so copying is ruled out.
  OverlayCount(const OverlayCount&) = delete;
  OverlayCount& operator=(const OverlayCount&) = delete;
  ~OverlayCount() { Close(); }
  void Close() {
    // ValidateAsync closes early to show an alert and the destructor closes again; the flag keeps
    // the second call from taking away somebody else's count.
    if (!open_) return;
    open_ = false;
    kiv::KivUI::CloseLoading();
  }

 private:
  bool open_ = true;
};

// A null product gives the empty id, which the callers treat as a purchase the store did not name.
std::string ProductIdOf(const IapPurchaseManager::Product& product) { return product ? product->definition.id : ""; }

// An answer without a type name does not count as an error here.
bool IsAppError(const std::optional<std::string>& typeName) { return typeName && *typeName == kAppErrorTypeName; }

// The alert of these texts and the common "Ok"; `table` empty: the common table.
plat::Task<> ShowAlertAsync(std::string table, std::string titleKey, std::string textKey, plat::CancellationToken token) {
  const auto text = [&table](const std::string& key) {
    return table.empty() ? kiv::KivLocalize::CommonStr(key) : kiv::KivLocalize::Str(table, key);
  };
  plat::Task<std::int64_t> shown =
      kiv::KivUI::OpenAlertDialogAsync(text(titleKey), text(textKey), kiv::KivLocalize::CommonStr("Ok"), "", token);
  const std::int64_t answer = co_await shown;
  (void)answer;
}

}  // namespace

IapPurchaseManager::IapPurchaseManager(std::shared_ptr<kiv::PurchaseController> purchaseController,
                                       std::shared_ptr<IapPurchaseReceiptServerSender> sender,
                                       std::shared_ptr<IapPurchaseReceiptRepository> repository,
                                       std::shared_ptr<ShopInfoService> shopInfoService)
    : _purchaseController(std::move(purchaseController)),
      _iapPurchaseReceiptServerSender(std::move(sender)),
      _iapPurchaseReceiptRepository(std::move(repository)),
      _shopInfoService(std::move(shopInfoService)) {}

IapPurchaseManager::~IapPurchaseManager() { Dispose(); }

void IapPurchaseManager::Dispose() {
  if (disposed_) return;
  // Set before the tasks are stopped, so whatever runs while they end already sees a disposed
  // manager.
  disposed_ = true;
  tasks_.Dispose();
}

// --- the shop's calls -------------------------------------------------------------------------

plat::Task<bool> IapPurchaseManager::InitializeAsync(std::vector<ShopItemEntity> shopItemEntityList,
                                                     plat::CancellationToken cancelToken) {
  auto self = shared_from_this();
  std::vector<std::string> productIds;
  for (const auto& entity : shopItemEntityList) {
    const auto& item = entity.ShopItem;
    if (!item || !item->iap || !item->iapProductId || item->iapProductId->empty()) continue;
    // Several shop items may share one store product, which must be defined once. With items 5 and
    // 9 both on "gem10", the list holds "gem10" once, and the map filled below ends with 9,
    // because the later item overwrites the earlier.
    if (std::find(productIds.begin(), productIds.end(), *item->iapProductId) == productIds.end())
      productIds.push_back(*item->iapProductId);
  }
  // Returning here leaves the map and the callback of an earlier initialization in place.
  if (productIds.empty() || !_purchaseController || disposed_) co_return false;

  std::vector<plat::native::ProductDefinition> definitions;
  definitions.reserve(productIds.size());
  for (const auto& id : productIds)
    definitions.push_back(plat::native::ProductDefinition{id, id, plat::native::StoreProductType::Consumable});
  _productIdToShopItemId.clear();
  for (const auto& entity : shopItemEntityList) {
    const auto& item = entity.ShopItem;
    if (item && item->iap && item->iapProductId && !item->iapProductId->empty())
      _productIdToShopItemId.insert_or_assign(*item->iapProductId, ShopItemId(item->id));
  }

  // The manager owns the controller and the controller keeps this callback. A strong pointer in it
  // would close a cycle, and neither object would be destroyed.
  const std::weak_ptr<IapPurchaseManager> weak = weak_from_this();
  _purchaseController->ValidateServerReceiptCallback =
      [weak](const Product& product, const std::string& receipt, kiv::PurchaseController::ValidationResult onResult) {
        const auto manager = weak.lock();
        if (!manager || manager->disposed_) {
          // Nobody validates any more: the purchase stays unconfirmed for the next run.
          if (onResult) onResult(false, std::nullopt);
          return;
        }
        manager->OnValidateServerReceipt(product, receipt, std::move(onResult));
      };
  // The validation callback and the product map are in place before this call, so a purchase
  // delivered during initialization can already be validated and matched to its shop item.
  _purchaseController->Initialize(definitions);

  // This adds up the planned intervals instead of measuring time, so slow frames can stretch the
  // real wait beyond INITIALIZE_TIMEOUT_MS.
  int elapsedMs = 0;
  while (!_purchaseController->IsProductsAvailable() && elapsedMs < INITIALIZE_TIMEOUT_MS && !disposed_) {
    co_await plat::Delay(std::chrono::milliseconds(INITIALIZE_INTERVAL_MS), plat::DelayType::UnscaledDeltaTime,
                         plat::PlayerLoopTiming::Update, cancelToken);
    elapsedMs += INITIALIZE_INTERVAL_MS;
  }
  co_return !disposed_ && _purchaseController->IsProductsAvailable();
}

void IapPurchaseManager::SetIapProductCallback(CompleteCallback onComplete, FailedCallback onFailed,
                                               ServerValidateFailedCallback onServerValidateFailed) {
  _onComplete = std::move(onComplete);
  _onFailed = std::move(onFailed);
  _onServerValidateFailed = std::move(onServerValidateFailed);
  // Resent receipts report through the same handler as fresh purchases. It is copied from the
  // member because the parameter has already been moved from.
  _completeResolvePendingCallback = _onComplete;
  InstallStoreCallbacks();
}

void IapPurchaseManager::InstallStoreCallbacks() {
  if (!_purchaseController) return;
  const std::weak_ptr<IapPurchaseManager> weak = weak_from_this();
  // Each callback below starts with this check and does nothing once the manager is gone or
  // disposed. The shared pointer it returns also keeps the manager alive while the callback runs.
  const auto live = [weak]() -> std::shared_ptr<IapPurchaseManager> {
    auto manager = weak.lock();
    return manager && !manager->disposed_ ? manager : nullptr;
  };

  _purchaseController->OnCompleteCallback = [live](const Product& product) {
    const auto self = live();
    if (!self) return;
    BuyShopItemEntity plain;
    std::optional<BuyAndOpenShopItemEntity> opened;
    // ValidateAsync fills handover_ just for the time of its report, so the answer belongs to this
    // very purchase. Otherwise the last stored answers are used: a buy-and-open result that is not
    // an error comes first, then the plain one.
    if (self->handover_) {
      plain = self->handover_->plain;
      opened = self->handover_->opened;
    } else if (const auto& r = self->_currentBuyAndOpenShopItemEntity.BuyAndOpenShopItemIapResult;
               r && !IsAppError(r->typename_)) {
      opened = self->_currentBuyAndOpenShopItemEntity;
    } else {
      plain = self->_currentBuyShopItemEntity;
    }
    if (self->_onComplete) {
      self->_onComplete(product, plain, opened);
    } else {
      // The handler would have closed the overlay count passed to it; with no handler set, it is
      // closed here.
      kiv::KivUI::CloseLoading();
    }
  };

  _purchaseController->OnPurchaseFailedCallback = [live](const Product& product, FailureReason reason) {
    const auto self = live();
    if (!self) return;
    const std::string productId = ProductIdOf(product);
    if (!productId.empty()) self->ForgetProduct(productId);
    // The product BuyProduct asked for is forgotten too, also when the store names none.
    if (!self->lastBuyProductId_.empty() && (productId.empty() || productId == self->lastBuyProductId_)) {
      self->ForgetProduct(self->lastBuyProductId_);
      self->lastBuyProductId_.clear();
    }
    // BuyProduct's count leaves the books but stays open on screen, because the failure handler
    // takes it over. Without such a count, HandOverOverlay opens one, so the handler receives one
    // in both cases.
    const bool userStarted = self->userOverlayCounts_ > 0;
    if (userStarted) --self->userOverlayCounts_;
    // The values go in as parameters, not captures: a coroutine copies its parameters into its own
    // frame, while captures live in the lambda object, which may be gone when the coroutine
    // resumes.
    self->tasks_.Start(
        [](plat::CancellationToken token, std::shared_ptr<IapPurchaseManager> manager, Product failed,
           FailureReason failure, bool byUser) -> plat::Task<> {
          // Waiting a frame lets the store's callback return before the page's handler runs.
          co_await plat::NextFrame(token);
          manager->HandOverOverlay(byUser);
          if (manager->_onFailed) {
            manager->_onFailed(failed, failure);
          } else {
            kiv::KivUI::CloseLoading();
          }
        },
        self, product, reason, userStarted);
  };

  _purchaseController->OnDeferredCallback = [live](const Product& product) {
    const auto self = live();
    if (!self) return;
    const std::string productId = ProductIdOf(product);
    // A deferred purchase the user did not start here has no overlay count to close.
    if (productId.empty() || !self->_userTriggeredProductIds.contains(productId)) return;
    // With the marks gone, a later approval is validated as a purchase not started by the user,
    // and ValidateAsync then announces the delivery with an alert.
    self->ForgetProduct(productId);
    if (self->userOverlayCounts_ > 0) --self->userOverlayCounts_;
    self->tasks_.Start([](plat::CancellationToken token) -> plat::Task<> {
      co_await plat::NextFrame(token);
      kiv::KivUI::CloseLoading();
    });
  };

  _purchaseController->OnReceiptFailedCallback = [live](const std::string& errorCode) {
    const auto self = live();
    if (!self) return;
    if (self->_onServerValidateFailed) {
      self->_onServerValidateFailed(IapPurchaseReceiptUtil::LowerCode(errorCode));
    } else {
      kiv::KivUI::CloseLoading();
    }
  };
}

std::string IapPurchaseManager::GetLocalizedPrice(const std::string& productId) const {
  if (!_purchaseController) return {};
  const Product product = _purchaseController->GetProductByProductId(productId);
  // A product the store does not know gives an empty price, not an error.
  return product ? product->metadata.localizedPriceString : std::string();
}

void IapPurchaseManager::BuyProduct(const std::string& productId, bool isBuyAndOpen) {
  if (disposed_) return;
  if (!productId.empty()) {
    _userTriggeredProductIds.insert(productId);
    if (isBuyAndOpen) {
      _buyAndOpenProductIds.insert(productId);
    } else {
      // Buying the same product plainly removes a mark left by an earlier buy-and-open attempt,
      // which would otherwise send this receipt by the wrong call.
      _buyAndOpenProductIds.erase(productId);
    }
  }
  // Kept even when the id is empty. Marks, id and overlay count are all set before the store is
  // called, so a callback arriving during that call finds them ready.
  lastBuyProductId_ = productId;
  ++userOverlayCounts_;
  kiv::KivUI::OpenLoading();
  if (_purchaseController) _purchaseController->BuyProductByProductId(productId, "");
}

plat::Task<> IapPurchaseManager::ResolvePendingProductsAsync(plat::CancellationToken cancelToken) {
  auto self = shared_from_this();
  std::vector<std::string> appErrorCodes;
  // The check holds the controller weakly and answers false once it is gone, so passing it to the
  // sender does not prolong the controller's life.
  const std::weak_ptr<kiv::PurchaseController> controller = _purchaseController;
  std::function<bool(const std::string&)> isProcessing = [controller](const std::string& transactionId) {
    const auto live = controller.lock();
    return live && live->IsProcessingTransaction(transactionId);
  };
  auto sender = _iapPurchaseReceiptServerSender;
  const IapPendingReceiptResolveResult result =
      co_await sender->SendPendingReceiptsAsync(cancelToken, &appErrorCodes, isProcessing);

  if (result.HasResolvedItem()) {
    co_await ShowAlertAsync(kShopTable, "PurchaseItem", "PendingItemCompleteMessage", cancelToken);
    // The alert waits for the user, and the manager may have been disposed by then; the check
    // therefore comes after it.
    if (_completeResolvePendingCallback && !disposed_) {
      // No BuyProduct call stands behind a resent receipt, so a count is opened for the handler to
      // take over.
      HandOverOverlay(false);
      if (result.HasBuyAndOpenShopItem) {
        _completeResolvePendingCallback(nullptr, BuyShopItemEntity(), result.BuyAndOpenShopItemEntity);
      } else {
        _completeResolvePendingCallback(nullptr, result.BuyShopItemEntity, std::nullopt);
      }
    }
    // A pass that resolved something ends here, and failed or already processed receipts from the
    // same pass are not mentioned.
    co_return;
  }
  const bool alreadyProcessed =
      std::find(appErrorCodes.begin(), appErrorCodes.end(), IapPurchaseReceiptServerSender::AlreadyProcessedErrorCode) !=
      appErrorCodes.end();
  if (alreadyProcessed) co_await ShowAlertAsync(kShopTable, "PurchaseItem", "PurchaseAlreadyProcessedMessage", cancelToken);
  // The flag limits this notice to one per manager, however often later passes fail; it is set
  // before the alert, so a pass starting meanwhile stays quiet.
  if (result.HasFailedItem && !_isPendingResolveFailedNotified) {
    _isPendingResolveFailedNotified = true;
    // Its own text: the common "ErrorMessage" is the generic error of every other place.
    co_await ShowAlertAsync("", "ErrorTitle", "PurchaseNotDeliveredMessage", cancelToken);
  }
}

// --- the validation of one store purchase -------------------------------------------------------

void IapPurchaseManager::OnValidateServerReceipt(const Product& product, const std::string& receipt,
                                                 kiv::PurchaseController::ValidationResult onResult) {
  tasks_.Start(
      [](plat::CancellationToken token, std::shared_ptr<IapPurchaseManager> self, Product bought, std::string text,
         kiv::PurchaseController::ValidationResult report) -> plat::Task<> {
        co_await self->ValidateAsync(std::move(bought), std::move(text), std::move(report), token);
      },
      shared_from_this(), product, receipt, std::move(onResult));
}

plat::Task<> IapPurchaseManager::ValidateAsync(Product product, std::string receipt,
                                               kiv::PurchaseController::ValidationResult onResult,
                                               plat::CancellationToken token) {
  ++runningValidations_;
  bool success = false;
  std::string errorCode;
  std::optional<Handover> answer;
  const std::string productId = ProductIdOf(product);
  bool userStarted = false;
  bool startedAsBuyAndOpen = false;
  if (!productId.empty()) {
    // Erasing both reads and consumes the mark: it gives 1 for a purchase begun by BuyProduct and
    // 0 otherwise. A second validation of the same product therefore counts as not started by the
    // user.
    userStarted = _userTriggeredProductIds.erase(productId) > 0;
    startedAsBuyAndOpen = _buyAndOpenProductIds.erase(productId) > 0;
  }
  // A purchase the user started here holds BuyProduct's overlay count for the handler.
  if (userStarted && userOverlayCounts_ > 0) --userOverlayCounts_;
  {
    OverlayCount overlay;
    try {
      std::string ready = co_await WaitForReceiptPayloadAsync(receipt, token);
      receipt = std::move(ready);
      const auto mapped = _productIdToShopItemId.find(productId);
      // A purchase without a known shop item is not sent; it is reported as unsuccessful with no
      // error code.
      if (!productId.empty() && mapped != _productIdToShopItemId.end() && _shopInfoService) {
        const ShopItemId shopItemId = mapped->second;
        auto shop = _shopInfoService;
        const ShopItemEntityList shopList = co_await shop->GetShopInfoAsync(false, token);
        const bool listedAsBuyAndOpen =
            shopList.List() && IapPurchaseReceiptUtil::IsBuyAndOpenShopItem(*shopList.List(), shopItemId);
        // The mark covers a purchase just begun in this session; the shop list covers one the
        // store delivers later, when the mark no longer exists.
        const bool buyAndOpen = startedAsBuyAndOpen || listedAsBuyAndOpen;
        SendOutcome outcome = co_await SendReceiptAsync(shopItemId, product, receipt, buyAndOpen, token);
        success = outcome.success;
        errorCode = outcome.errorCode;
        if (success) answer = Handover{std::move(outcome.plain), std::move(outcome.opened)};
      }
      if (success && !userStarted) {
        // This validation's count is closed first, so its loading overlay does not stay up during
        // the alert. Success and the answer are already recorded, so a cancelled alert does not
        // undo them.
        overlay.Close();
        co_await ShowAlertAsync(kShopTable, "PurchaseItem", "PendingItemCompleteMessage", token);
      }
    } catch (...) {
      // The values reached so far are reported; the purchase stays unconfirmed.
    }
  }
  --runningValidations_;
  // The block above has closed its own count. For a user's purchase the counts run 1 from
  // BuyProduct, 2 during validation, 1 here; for any other they run 0, 1, 0 and back to 1 by this
  // call. The handler gets one count either way.
  if (!disposed_) HandOverOverlay(userStarted);
  // Filled right before the report and cleared right after it, so a completion callback made
  // within onResult reads this answer and a later one cannot.
  handover_ = std::move(answer);
  std::optional<std::string> reported;
  if (!errorCode.empty()) reported = errorCode;
  if (onResult) onResult(success, reported);
  handover_.reset();
}

plat::Task<std::string> IapPurchaseManager::WaitForReceiptPayloadAsync(std::string receipt,
                                                                       plat::CancellationToken token) {
  const auto input = IapPurchaseReceiptUtil::CreateIapReceiptInput(receipt);
  // With a payload there is nothing to wait for, and without a transaction id there is nothing to
  // look up, so the receipt goes back unchanged in both cases.
  if (!input || !input->transactionId || input->transactionId->empty() || (input->payload && !input->payload->empty()))
    co_return receipt;
  const std::string transactionId = *input->transactionId;
  for (int attempt = 0; attempt < RECEIPT_PAYLOAD_RETRY_COUNT; ++attempt) {
    co_await plat::Delay(std::chrono::milliseconds(RECEIPT_PAYLOAD_RETRY_INTERVAL_MS), plat::DelayType::UnscaledDeltaTime,
                         plat::PlayerLoopTiming::Update, token);
    if (!_purchaseController) break;
    // Each round asks the controller again, since the text passed in never changes; the first
    // version with a payload wins. After the last round the first receipt is returned and
    // SendReceiptAsync judges it.
    std::string pending = _purchaseController->GetPendingReceipt(transactionId);
    const auto again = IapPurchaseReceiptUtil::CreateIapReceiptInput(pending);
    if (again && again->payload && !again->payload->empty()) co_return pending;
  }
  co_return receipt;
}

plat::Task<IapPurchaseManager::SendOutcome> IapPurchaseManager::SendReceiptAsync(ShopItemId shopItemId, Product product,
                                                                                 std::string receipt, bool buyAndOpen,
                                                                                 plat::CancellationToken token) {
  SendOutcome outcome;
  if (!product) co_return outcome;
  const auto input = IapPurchaseReceiptUtil::CreateIapReceiptInput(receipt);
  if (!IapPurchaseReceiptUtil::IsValidIapReceipt(input)) {
    // Nothing has been stored or sent at this point, and the purchase is left unconfirmed.
    outcome.errorCode = ReceiptNotReadyErrorCode;
    co_return outcome;
  }
  const std::string transactionId = *input->transactionId;
  auto shop = _shopInfoService;
  try {
    std::optional<std::string> typeName;
    std::string code;
    bool answered = false;
    if (buyAndOpen) {
      // The answer of the other kind is emptied before sending. Otherwise the completion
      // callback's fallback could pick up the result of an earlier purchase.
      _currentBuyShopItemEntity = BuyShopItemEntity();
    } else {
      _currentBuyAndOpenShopItemEntity = BuyAndOpenShopItemEntity();
    }
    // Stored before sending: if the app stops after the server has granted the item, the receipt
    // is still there to resend. If storing throws, the outer catch ends the attempt and nothing is
    // sent.
    co_await SaveLocalReceipt(shopItemId, product, receipt, token);
    if (buyAndOpen) {
      BuyAndOpenShopItemEntity opened = co_await shop->GetBuyAndOpenShopItemIapAsync(shopItemId, input, token);
      _currentBuyAndOpenShopItemEntity = opened;
      if (const auto& r = opened.BuyAndOpenShopItemIapResult) {
        answered = true;
        typeName = r->typename_;
        code = r->code.value_or("");
      }
      outcome.opened = std::move(opened);
    } else {
      BuyShopItemEntity plain = co_await shop->GetBuyShopItemIapAsync(shopItemId, input, token);
      _currentBuyShopItemEntity = plain;
      if (const auto& r = plain.BuyShopItemIapResult) {
        answered = true;
        typeName = r->typename_;
        code = r->code.value_or("");
      } else if (plain.BuyShopItemResult) {
        // A plain purchase may be answered in either of two results; this one counts as an answer
        // but brings no type name, so it is taken as accepted.
        answered = true;
      }
      outcome.plain = std::move(plain);
    }
    // Without an answer it is unknown whether the item was granted, so the purchase stays
    // unconfirmed and the stored receipt stays for the resend.
    if (!answered) co_return SendOutcome();
    if (IsAppError(typeName)) {
      const std::string lower = IapPurchaseReceiptUtil::LowerCode(code);
      // The server has dealt with this receipt before, so sending it again would gain nothing: it
      // is confirmed and removed. The caller still gets a refusal with this code, not a success.
      if (lower == IapPurchaseReceiptServerSender::AlreadyProcessedErrorCode) {
        try {
          co_await FinishAcceptedAsync(transactionId, token);
        } catch (...) {
          // The receipt is resent and answered the same way next time.
        }
      }
      SendOutcome refused;
      refused.errorCode = lower;
      co_return refused;
    }
    // The inner try keeps a failed cleanup away from the outer catch, which would turn an item
    // already granted into an empty, unsuccessful outcome.
    try {
      co_await FinishAcceptedAsync(transactionId, token);
    } catch (...) {
      // Granted and confirmed: a receipt left behind is answered "already_processed" and removed then.
    }
    outcome.success = true;
    co_return outcome;
  } catch (...) {
    // Not stored or not answered: nothing is confirmed; a stored receipt stays for the resend.
  }
  co_return SendOutcome();
}

// Confirms the store purchase, then forgets its local receipt.
plat::Task<> IapPurchaseManager::FinishAcceptedAsync(std::string transactionId, plat::CancellationToken token) {
  // Confirmation comes before removal. In the reverse order, a stop between the two would leave an
  // unconfirmed purchase with no local receipt to resend.
  if (_purchaseController) _purchaseController->ConfirmPendingPurchaseByTransactionId(transactionId);
  auto repository = _iapPurchaseReceiptRepository;
  co_await repository->RemoveReceiptDataByTransactionIdAsync(transactionId, token);
}

plat::Task<> IapPurchaseManager::SaveLocalReceipt(ShopItemId shopItemId, Product product, std::string receipt,
                                                  plat::CancellationToken token) {
  LocalIapPurchaseReceiptData data;
  data.shopItemId = shopItemId.Value;
  data.productId = ProductIdOf(product);
  // Copied, not moved, because the transaction id is still read from the receipt after saving.
  data.receipt = receipt;
  auto repository = _iapPurchaseReceiptRepository;
  co_await repository->SaveReceiptDataAsync(std::move(data), token);
  const std::string transactionId = IapPurchaseReceiptUtil::TransactionIdOf(receipt);
  // The receipt is safe from here on: a stop now leaves it for the resend. Its proof stays
  // out of the log.
  plat::Debug::Log("store receipt kept for resending: shop item " + std::to_string(shopItemId.Value) +
                   ", transaction " + transactionId);
  // The receipt starts over with a fresh failure count, so failures from earlier sends do not
  // weigh on it.
  if (_iapPurchaseReceiptServerSender) _iapPurchaseReceiptServerSender->ResetSendFailedCount(transactionId);
}

void IapPurchaseManager::HandOverOverlay(bool userStarted) {
  // A purchase the user started still holds the count BuyProduct opened; a second one here would
  // stay open after the handler closes its own.
  if (!userStarted) kiv::KivUI::OpenLoading();
}

void IapPurchaseManager::ForgetProduct(const std::string& productId) {
  // Erasing an id that is not in the set does nothing, so callers need not check. The shop item
  // map is left alone, and a later delivery of the product can still be matched.
  _userTriggeredProductIds.erase(productId);
  _buyAndOpenProductIds.erase(productId);
}

}  // namespace nerolu
