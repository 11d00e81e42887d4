#pragma once
// PurchaseController: the game's service over the store purchase service. It connects to
// the store, fetches the products the shop sells, starts purchases, keeps every unfinished
// order under its transaction id until the game server accepted its receipt, hands each
// receipt to the server-validation delegate, and finishes (confirms) an order only when
// the caller asks for it by transaction id. Orders left unfinished by an earlier run come
// back as pending orders after every start (connect -> products -> existing purchases)
// and are validated again.
//
//   purchases->ValidateServerReceiptCallback = [](auto product, auto receipt, auto result) { ... result(true, {}); };
//   purchases->Initialize(definitions);
//   ... once IsProductsAvailable(): purchases->BuyProductByProductId("gem_100", "");
//   ... when the server accepted the receipt: purchases->ConfirmPendingPurchaseByTransactionId(id);
//
// Safety: a receipt counts only when the validation delegate reports success. Without a
// delegate a pending order is reported as a validation failure (OnPurchaseFailedCallback
// with ValidationFailure) and stays pending; it never completes unvalidated.
//
// Main thread, except the set of transactions under validation, which is locked.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "platform/native/StoreService.h"

namespace kiv {

class PurchaseController final : public ServiceBase {
 public:
  using Product = std::shared_ptr<const plat::native::StoreProduct>;
  using Order = plat::native::StoreOrderPtr;
  using FailureReason = plat::native::PurchaseFailureReason;
  using InitFailureReason = plat::native::InitializationFailureReason;
  using ValidationResult = std::function<void(bool success, const std::optional<std::string>& errorCode)>;

  PurchaseController() = default;
  ~PurchaseController() override;

  std::function<void(const Product&, const std::string& receipt, ValidationResult)> ValidateServerReceiptCallback;
  std::function<void(const Product&)> OnCompleteCallback;
  std::function<void(const Product&, FailureReason)> OnPurchaseFailedCallback;
  std::function<void(InitFailureReason, const std::string&)> OnInitializeFailedCallback;
  std::function<void(const Product&)> OnRestoredCallback;
  std::function<void(const Product&)> OnDeferredCallback;
  std::function<void(const std::string&)> OnReceiptFailedCallback;
  std::function<void()> OnNotAvailableCallback;

  [[nodiscard]] bool IsInitialized() const noexcept { return storeController_ && isConnected_ && isProductsFetched_; }
  [[nodiscard]] bool IsProductsAvailable() const noexcept { return storeController_ && isProductsFetched_; }
  [[nodiscard]] bool isConnected() const noexcept { return isConnected_; }
  [[nodiscard]] bool isConnecting() const noexcept { return isConnecting_; }

  void Initialize(const std::vector<plat::native::ProductDefinition>& products);
  void BuyProductByProductId(const std::string& productId, const std::string& developerPayload);
  void BuyProduct(std::int32_t productIndex, const std::string& developerPayload);
  [[nodiscard]] Product GetProductByProductId(const std::string& productId) const;
  [[nodiscard]] Product GetProduct(std::int32_t productIndex) const;
  [[nodiscard]] std::string GetPendingReceipt(const std::string& transactionId) const;
  void ConfirmPendingPurchaseByTransactionId(const std::string& transactionId);
  void ConfirmPendingPurchase(const Product& product);
  void Restore();
  /// The products of the pending orders; none when not ready or none has a product.
  [[nodiscard]] std::optional<std::vector<Product>> GetPendingProducts() const;
  [[nodiscard]] bool IsProcessingTransaction(const std::string& transactionId) const;
  void TryReconnect();
  [[nodiscard]] static std::optional<std::string> GetProductKey(const Product& product);
  [[nodiscard]] std::size_t pendingOrderCount() const noexcept { return pendingOrders_.size(); }

  void Dispose() override;

 private:
  void StartConnect();
  void OnPurchasePending(const Order& order);
  void RegisterPendingOrder(const std::string& transactionId, const Order& order);
  void RemovePendingOrder(const Order& order);
  void RemoveProcessing(const std::string& transactionId);
  void NotifyStoreNotReady();
  void NotifyProductNotAvailable(const Product& product);
  void Buy(const Product& product);
  [[nodiscard]] Order FindUniquePendingOrder(const Product& product) const;
  void Unsubscribe();

  std::shared_ptr<plat::native::StoreController> storeController_;
  std::vector<plat::native::ProductDefinition> productDefinitions_;
  bool isGooglePlayStore_ = false;
  bool isAppleAppStore_ = false;
  bool isConnected_ = false;
  bool isConnecting_ = false;
  bool isProductsFetched_ = false;
  std::map<std::string, Order> pendingOrders_;
  mutable std::mutex processingMutex_;
  std::set<std::string> processingTransactionIds_;
  int subscription_ = 0;
  // Handed to the store's handlers: false once the service ended, so a late event is dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
