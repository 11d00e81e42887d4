#pragma once
// StoreService: the stand-in for the platform's store purchase service (Google Play billing
// on the phone). One controller per process (StoreController::Instance). Requests are
// recorded and answered as the store answers them, through the subscribed handlers on a
// later Update run of the main thread's player loop:
//   Connect          -> connected (or disconnected with the scripted description)
//   FetchProducts    -> products fetched (the catalog's products of those definitions),
//                       or products fetch failed with the scripted reason
//   FetchPurchases   -> a pending notification per unfinished order, then purchases fetched
//   PurchaseProduct  -> pending for a new order (or failed / deferred when scripted)
//   ConfirmPurchase  -> confirmed; the order is no longer unfinished
//   RestoreTransactions -> its callback (success, error text)
// Tests script the catalog, unfinished orders and failures, and may raise any event
// themselves (Raise*), which calls the handlers at once. A purchase's receipt names the
// store, the transaction and its proof ("Payload"); tests may hold the connection and the
// product list back for some frames, and may let a new order's proof arrive late (the
// order is pending at once, its receipt gains the proof frames later or when told). The
// records of the product fetches and the confirmations keep the newest CallLogLimit
// (CallLog.h).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::native {

enum class StoreProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PurchaseFailureReason : std::int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  ValidationFailure = 7,
  StoreNotConnected = 8,
};

enum class InitializationFailureReason : std::int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1 };

struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;
  StoreProductType type = StoreProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedPriceString;
  std::string isoCurrencyCode;
};

struct StoreProduct {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = true;
};

struct OrderInfo {
  std::optional<std::string> transactionId;
  std::optional<std::string> receipt;
};

/// A pending, confirmed, failed or deferred order. Its product is the first cart item's.
struct StoreOrder {
  std::optional<OrderInfo> info;
  std::vector<std::shared_ptr<const StoreProduct>> cart;
  bool failed = false;
  PurchaseFailureReason failureReason = PurchaseFailureReason::PurchasingUnavailable;
  bool deferred = false;

  [[nodiscard]] std::shared_ptr<const StoreProduct> product() const { return cart.empty() ? nullptr : cart.front(); }
};

using StoreOrderPtr = std::shared_ptr<const StoreOrder>;

/// The store's events.
struct StoreHandlers {
  std::function<void()> connected;
  std::function<void(const std::optional<std::string>& description)> disconnected;
  std::function<void(const std::vector<std::shared_ptr<const StoreProduct>>&)> productsFetched;
  std::function<void(const std::optional<std::string>& reason)> productsFetchFailed;
  std::function<void(const StoreOrderPtr&)> purchasePending;
  std::function<void(const StoreOrderPtr&)> purchaseConfirmed;
  std::function<void(const StoreOrderPtr&)> purchaseFailed;
  std::function<void(const StoreOrderPtr&)> purchaseDeferred;
  std::function<void()> purchasesFetched;
  std::function<void(const std::optional<std::string>& reason)> purchasesFetchFailed;
};

class StoreController : public std::enable_shared_from_this<StoreController> {
 public:
  [[nodiscard]] static std::shared_ptr<StoreController> Instance();
  /// Switches Apple devices to the older StoreKit 1 interface (no effect here).
  static void SetStoreKit1(bool value) noexcept;

  int Subscribe(StoreHandlers handlers);
  void Unsubscribe(int id);

  void Connect();
  void FetchProducts(const std::vector<ProductDefinition>& definitions);
  void FetchPurchases();
  void PurchaseProduct(const std::shared_ptr<const StoreProduct>& product);
  void ConfirmPurchase(const StoreOrderPtr& order);
  void RestoreTransactions(std::function<void(bool success, const std::string& error)> callback);
  /// A fetched product by its definition id; null when unknown.
  [[nodiscard]] std::shared_ptr<const StoreProduct> GetProductById(const std::string& id) const;

  // --- for tests --------------------------------------------------------------------------------
  void SetCatalog(std::vector<StoreProduct> products);
  /// An order left unfinished by an earlier run (delivered by FetchPurchases).
  StoreOrderPtr AddUnfinishedOrder(const std::string& productId, const std::string& transactionId,
                                   const std::string& receipt);
  [[nodiscard]] std::vector<StoreOrderPtr> UnfinishedOrders() const;
  void set_connectFailure(std::optional<std::string> description);
  void set_productsFetchFailure(std::optional<std::string> reason);
  void set_purchaseFailure(std::optional<PurchaseFailureReason> reason);
  void set_deferPurchases(bool value);
  void set_restoreResult(bool success, std::string error);
  /// Frames a connect (the product fetch) waits before it is answered; 0: the next frame.
  void set_connectDelayFrames(int frames) noexcept { connectDelayFrames_ = frames < 0 ? 0 : frames; }
  void set_productsFetchDelayFrames(int frames) noexcept { fetchDelayFrames_ = frames < 0 ? 0 : frames; }
  /// New orders arrive without their proof, which their receipt gains after `frames`
  /// frames (none: the proof is there at once; a negative count: only DeliverPayload).
  void set_payloadDelayFrames(std::optional<int> frames) noexcept { payloadDelayFrames_ = frames; }
  /// The first part of new orders' transaction ids, followed by their number from 1
  /// ("GPA.0000-" unless set). A program that runs the stand-in again against the same
  /// server (the client on its data folder) gives each run its own, so that no run's order
  /// repeats an earlier run's transaction.
  void set_transactionPrefix(std::string prefix) { transactionPrefix_ = std::move(prefix); }
  /// Gives the order of `transactionId` its proof now; false when no order has that id.
  bool DeliverPayload(const std::string& transactionId);
  /// The receipt text of an order with these members (an empty payload leaves it out).
  [[nodiscard]] static std::string ReceiptText(const std::string& transactionId, const std::string& payload);
  [[nodiscard]] int connects() const noexcept { return connects_; }
  /// The product fetches and the confirmations asked for (the newest CallLogLimit each), oldest first.
  [[nodiscard]] const std::deque<std::vector<ProductDefinition>>& productFetches() const noexcept { return fetches_; }
  [[nodiscard]] const std::deque<StoreOrderPtr>& confirmations() const noexcept { return confirmations_; }
  [[nodiscard]] int purchases() const noexcept { return purchases_; }
  [[nodiscard]] int restores() const noexcept { return restores_; }
  [[nodiscard]] std::size_t handlerCount() const noexcept { return handlers_.size(); }
  void RaisePending(const StoreOrderPtr& order);
  void RaiseConfirmed(const StoreOrderPtr& order);
  void RaiseDisconnected(const std::optional<std::string>& description);
  /// Forgets everything (handlers, catalog, orders, scripts, counts).
  static void Reset();

 private:
  void Post(std::function<void()> event);
  void PostAfter(int frames, std::function<void()> event);
  template <class F>
  void Each(F call);
  [[nodiscard]] std::shared_ptr<StoreOrder> MakeOrder(const std::shared_ptr<const StoreProduct>& product, const std::string& id,
                                        const std::string& receipt);

  std::vector<std::pair<int, StoreHandlers>> handlers_;
  int nextHandler_ = 1;
  std::vector<StoreProduct> catalog_;
  std::vector<std::shared_ptr<const StoreProduct>> fetched_;
  std::vector<StoreOrderPtr> unfinished_;
  // The orders this store made or was given, writable: a late proof lands in the receipt.
  std::vector<std::shared_ptr<StoreOrder>> ownOrders_;
  int connectDelayFrames_ = 0;
  int fetchDelayFrames_ = 0;
  std::optional<int> payloadDelayFrames_;
  std::optional<std::string> connectFailure_;
  std::optional<std::string> productsFetchFailure_;
  std::optional<PurchaseFailureReason> purchaseFailure_;
  bool deferPurchases_ = false;
  bool restoreSuccess_ = true;
  std::string restoreError_;
  int connects_ = 0;
  int purchases_ = 0;
  int restores_ = 0;
  int nextTransaction_ = 1;
  std::string transactionPrefix_ = "GPA.0000-";
  std::deque<std::vector<ProductDefinition>> fetches_;  // the newest CallLogLimit
  std::deque<StoreOrderPtr> confirmations_;              // the newest CallLogLimit
};

}  // namespace plat::native
