#pragma once
// IapPurchaseManager: the purchases of shop items sold through the platform's store. The
// shop gives it the shop item list (the store products to register), asks it for the
// store's localized prices and starts purchases through it. For every purchase the store
// reports, it waits until the receipt carries its proof, stores the receipt locally,
// sends it to the game server (which grants the item), confirms the purchase to the store
// only after the server accepted it (or answered that it was already processed), and then
// removes the local copy. Receipts left unsent stay in the local store and are sent again
// on the next shop load (ResolvePendingProductsAsync).
//
// What the shop calls, in this order, each time it loads its item list:
//
//   manager->SetIapProductCallback(onComplete, onFailed, onServerValidateFailed);
//   co_await manager->ResolvePendingProductsAsync(token);
//   const bool listed = co_await manager->InitializeAsync(shopItems, token);
//   ... a store row is listed when `listed` and GetLocalizedPrice(row's product id) is not empty ...
//   manager->BuyProduct(productId, isBuyAndOpen);    // from the buy (or buy-and-open) dialog
//
// The loading overlay: BuyProduct opens one count of it, and every call of the shop's
// three handlers hands the shop one count, which the handler closes (for a purchase the
// user started here it is BuyProduct's; for a purchase the store delivered on its own or a
// resend, the manager opens it just before the call). A deferred purchase is closed by the
// manager one frame later and reaches no handler. Its own overlay around a validation it
// opens and closes once. Failures and deferrals reach the shop one frame after the store
// reported them, never inside BuyProduct.
//
// Each validation hands its own server answer to the completion handler. Error codes
// reach the shop in lower case ("already_processed", "receipt_not_ready", or the server's
// other code; empty text when the server gave none).
//
// A singleton of the game-play scope; Dispose (the scope's end) cancels the validations
// under way, which leave the store purchase unconfirmed and a stored receipt in place.
// Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/device/purchase/PurchaseController.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"
#include "game/pages/shop/iap/IapPurchaseReceiptServerSender.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/di/Container.h"

namespace nerolu {

class IapPurchaseManager final : public plat::IDisposable, public std::enable_shared_from_this<IapPurchaseManager> {
 public:
  static constexpr const char* ReceiptNotReadyErrorCode = "receipt_not_ready";
  static constexpr int INITIALIZE_TIMEOUT_MS = 5000;
  static constexpr int INITIALIZE_INTERVAL_MS = 50;
  static constexpr int RECEIPT_PAYLOAD_RETRY_COUNT = 15;
  static constexpr int RECEIPT_PAYLOAD_RETRY_INTERVAL_MS = 1000;

  using Product = kiv::PurchaseController::Product;
  using FailureReason = kiv::PurchaseController::FailureReason;
  /// (store product, or null for a resend; the plain answer; the buy-and-open answer when
  /// the purchase was a buy-and-open one the server accepted)
  using CompleteCallback =
      std::function<void(const Product&, const BuyShopItemEntity&, const std::optional<BuyAndOpenShopItemEntity>&)>;
  using FailedCallback = std::function<void(const Product&, FailureReason)>;
  using ServerValidateFailedCallback = std::function<void(const std::string& errorCode)>;

  IapPurchaseManager(std::shared_ptr<kiv::PurchaseController> purchaseController,
                     std::shared_ptr<IapPurchaseReceiptServerSender> sender,
                     std::shared_ptr<IapPurchaseReceiptRepository> repository,
                     std::shared_ptr<ShopInfoService> shopInfoService);
  ~IapPurchaseManager() override;

  /// Registers the store products of the list's store items (distinct product ids, as
  /// consumables) and waits, polling every 50 ms of frames for at most 5000 ms, until the
  /// store's product list is there; true when it is. False at once, touching nothing,
  /// when no store item has a product id. Cancelled by `cancelToken`.
  plat::Task<bool> InitializeAsync(std::vector<ShopItemEntity> shopItemEntityList, plat::CancellationToken cancelToken);
  /// Installs the shop's handlers (a later call replaces them).
  void SetIapProductCallback(CompleteCallback onComplete, FailedCallback onFailed,
                             ServerValidateFailedCallback onServerValidateFailed);
  /// The store's localized price text; empty before the product list is there or for an
  /// unknown product.
  [[nodiscard]] std::string GetLocalizedPrice(const std::string& productId) const;
  /// Starts a store purchase started by the user (one overlay count opened).
  void BuyProduct(const std::string& productId, bool isBuyAndOpen);
  /// Sends the stored receipts again: a resolved one shows "PendingItemCompleteMessage"
  /// and reaches the completion handler without a store product (only the pass's last);
  /// an "already_processed" answer shows "PurchaseAlreadyProcessedMessage"; the first pass
  /// of the run that leaves a receipt failed shows the common error alert. A failing pass
  /// fails this call, without an alert.
  plat::Task<> ResolvePendingProductsAsync(plat::CancellationToken cancelToken);

  [[nodiscard]] const BuyShopItemEntity& GetCurrentBuyShopItemEntity() const noexcept { return _currentBuyShopItemEntity; }
  [[nodiscard]] const BuyAndOpenShopItemEntity& GetCurrentBuyAndOpenShopItemEntity() const noexcept {
    return _currentBuyAndOpenShopItemEntity;
  }
  /// Whether a purchase of that product started by BuyProduct awaits its outcome.
  [[nodiscard]] bool IsUserTriggered(const std::string& productId) const { return _userTriggeredProductIds.contains(productId); }
  [[nodiscard]] bool IsBuyAndOpen(const std::string& productId) const { return _buyAndOpenProductIds.contains(productId); }
  /// The validations under way.
  [[nodiscard]] int RunningValidations() const noexcept { return runningValidations_; }

  void Dispose() override;

 private:
  struct SendOutcome {
    bool success = false;
    std::string errorCode;
    BuyShopItemEntity plain;
    std::optional<BuyAndOpenShopItemEntity> opened;
  };
  struct Handover {
    BuyShopItemEntity plain;
    std::optional<BuyAndOpenShopItemEntity> opened;
  };

  void InstallStoreCallbacks();
  void OnValidateServerReceipt(const Product& product, const std::string& receipt,
                               kiv::PurchaseController::ValidationResult onResult);
  plat::Task<> ValidateAsync(Product product, std::string receipt, kiv::PurchaseController::ValidationResult onResult,
                             plat::CancellationToken token);
  plat::Task<std::string> WaitForReceiptPayloadAsync(std::string receipt, plat::CancellationToken token);
  plat::Task<SendOutcome> SendReceiptAsync(ShopItemId shopItemId, Product product, std::string receipt, bool buyAndOpen,
                                           plat::CancellationToken token);
  plat::Task<> SaveLocalReceipt(ShopItemId shopItemId, Product product, std::string receipt, plat::CancellationToken token);
  plat::Task<> FinishAcceptedAsync(std::string transactionId, plat::CancellationToken token);
  /// Takes a purchase's overlay count for a handler: the user's when one is outstanding,
  /// else a new one.
  void HandOverOverlay(bool userStarted);
  void ForgetProduct(const std::string& productId);

  std::shared_ptr<kiv::PurchaseController> _purchaseController;
  std::shared_ptr<IapPurchaseReceiptServerSender> _iapPurchaseReceiptServerSender;
  std::shared_ptr<IapPurchaseReceiptRepository> _iapPurchaseReceiptRepository;
  std::shared_ptr<ShopInfoService> _shopInfoService;
  std::map<std::string, ShopItemId> _productIdToShopItemId;
  BuyShopItemEntity _currentBuyShopItemEntity;
  BuyAndOpenShopItemEntity _currentBuyAndOpenShopItemEntity;
  CompleteCallback _onComplete;
  FailedCallback _onFailed;
  ServerValidateFailedCallback _onServerValidateFailed;
  CompleteCallback _completeResolvePendingCallback;
  std::set<std::string> _userTriggeredProductIds;
  std::set<std::string> _buyAndOpenProductIds;
  bool _isPendingResolveFailedNotified = false;
  std::string lastBuyProductId_;     // what the latest BuyProduct asked for
  int userOverlayCounts_ = 0;        // BuyProduct's overlay counts not yet handed over
  std::optional<Handover> handover_;  // the answer of the validation reporting now
  int runningValidations_ = 0;
  bool disposed_ = false;
  plat::TaskScope tasks_;
};

}  // namespace nerolu
