/*
 * Turns store events into game callbacks and keeps the orders in between. Initialize subscribes
 * one set of handlers and connects; each successful step starts the next, and purchases are
 * accepted once the connection and the product list are both there. A pending order is claimed by
 * its transaction id, stored, and sent for validation; the answer releases the claim but leaves
 * the order stored until the store reports it confirmed or the service is disposed. A mutex guards
 * the claims but not the order map or the flags, so those belong to one thread.
 */
#include "framework/device/purchase/PurchaseController.h"

#include <utility>

#include "platform/native/DevicePlatform.h"

namespace kiv {

using plat::native::DevicePlatform;
using plat::native::ProductDefinition;
using plat::native::StoreController;
using plat::native::StoreHandlers;
using plat::native::StoreProductType;

namespace {

std::string DefinitionId(const PurchaseController::Product& product) { return product ? product->definition.id : ""; }

}  // namespace

PurchaseController::~PurchaseController() { Unsubscribe(); }

// Only the first call subscribes. A later one replaces the definitions and then refetches when
// connected, waits when a connection is under way, or else connects again with the handlers it
// already has.
void PurchaseController::Initialize(const std::vector<ProductDefinition>& products) {
  StoreController::SetStoreKit1(true);
  productDefinitions_ = products;
  isAppleAppStore_ = DevicePlatform::IsIPhone();
  isGooglePlayStore_ = DevicePlatform::IsAndroid();
  if (storeController_) {
    if (isConnected_) {
      storeController_->FetchProducts(productDefinitions_);
      return;
    }
    if (isConnecting_) return;  // the new definitions are used when the connection arrives
    StartConnect();
    return;
  }
  storeController_ = StoreController::Instance();
  // Dispose sets the flag to false and destruction releases it; through the weak pointer a handler
  // notices either case before it touches `this`.
  const std::weak_ptr<bool> alive = alive_;
  // Each handler runs only while this service lives.
  const auto guard = [alive](auto handler) {
    return [alive, handler](const auto&... args) {
      if (const auto a = alive.lock(); a && *a) handler(args...);
    };
  };
  StoreHandlers h;
  h.connected = guard([this] {
    isConnected_ = true;
    isConnecting_ = false;
    storeController_->FetchProducts(productDefinitions_);
  });
  // This also serves a connection lost later. The fetched flag stays set, so product lookups still
  // reach the store object while IsInitialized turns false and purchases are refused.
  h.disconnected = guard([this](const std::optional<std::string>& description) {
    isConnected_ = false;
    isConnecting_ = false;
    if (OnInitializeFailedCallback) OnInitializeFailedCallback(InitFailureReason::PurchasingUnavailable, description.value_or(""));
  });
  h.productsFetched = guard([this](const std::vector<Product>&) {
    isProductsFetched_ = true;
    storeController_->FetchPurchases();
  });
  h.productsFetchFailed = guard([this](const std::optional<std::string>& reason) {
    if (OnInitializeFailedCallback) OnInitializeFailedCallback(InitFailureReason::NoProductsAvailable, reason.value_or(""));
  });
  h.purchasePending = guard([this](const Order& order) { OnPurchasePending(order); });
  // A confirmation marked as failed keeps the order in the map.
  h.purchaseConfirmed = guard([this](const Order& order) {
    if (order && !order->failed) RemovePendingOrder(order);
  });
  h.purchaseFailed = guard([this](const Order& order) {
    if (OnPurchaseFailedCallback) OnPurchaseFailedCallback(order ? order->product() : nullptr, order ? order->failureReason : FailureReason::PurchasingUnavailable);
  });
  h.purchaseDeferred = guard([this](const Order& order) {
    if (OnDeferredCallback) OnDeferredCallback(order ? order->product() : nullptr);
  });
  // The fetch result itself is not used: orders enter the map only through purchasePending.
  h.purchasesFetched = [] {};
  h.purchasesFetchFailed = [](const std::optional<std::string>&) {};
  // Subscribing comes before connecting, so an event raised during Connect finds its handler.
  subscription_ = storeController_->Subscribe(std::move(h));
  StartConnect();
}

// A failed connect reaches the game through the disconnected event only.
void PurchaseController::StartConnect() {
  // Set before the call, so a handler that runs inside Connect and clears the flag is not
  // overruled.
  isConnecting_ = true;
  storeController_->Connect();
}

void PurchaseController::TryReconnect() {
  if (storeController_ && !isConnected_ && !isConnecting_) StartConnect();
}

void PurchaseController::RemoveProcessing(const std::string& transactionId) {
  if (transactionId.empty()) return;
  std::lock_guard lock(processingMutex_);
  processingTransactionIds_.erase(transactionId);
}

void PurchaseController::OnPurchasePending(const Order& order) {
  const Product product = order ? order->product() : nullptr;
  const std::string transactionId =
      order && order->info && order->info->transactionId ? *order->info->transactionId : std::string();
  if (!transactionId.empty()) {
    // The lock ends with this block, before the delegate runs: a delegate that answers at once
    // reaches RemoveProcessing, which takes the same non-recursive mutex.
    std::lock_guard lock(processingMutex_);
    // A repeated notification of an order under validation is dropped.
    if (!processingTransactionIds_.insert(transactionId).second) return;
  }
  // Stored before validation starts, so that a completion callback run at once can already confirm
  // the order by its id.
  RegisterPendingOrder(transactionId, order);
  const std::string receipt = order && order->info && order->info->receipt ? *order->info->receipt : std::string();
  if (!ValidateServerReceiptCallback) {
    // Nothing can vouch for the receipt: the order stays pending and is reported unvalidated.
    RemoveProcessing(transactionId);
    if (OnPurchaseFailedCallback) OnPurchaseFailedCallback(product, FailureReason::ValidationFailure);
    return;
  }
  const std::weak_ptr<bool> alive = alive_;
  ValidateServerReceiptCallback(product, receipt,
                                [this, alive, product, transactionId](bool success, const std::optional<std::string>& code) {
                                  if (const auto a = alive.lock(); !a || !*a) return;
                                  // Either outcome releases the claim, so a later notification of
                                  // the same order is validated again. Success does not confirm
                                  // the order; it stays in the map.
                                  RemoveProcessing(transactionId);
                                  if (success) {
                                    if (OnCompleteCallback) OnCompleteCallback(product);
                                  } else if (OnReceiptFailedCallback) {
                                    OnReceiptFailedCallback(code.value_or(""));
                                  }
                                });
}

void PurchaseController::RegisterPendingOrder(const std::string& transactionId, const Order& order) {
  if (!order) return;
  // With id "T1" the key is "T1"; without one, an order for "gem_100" is kept under "gem_100". An
  // order with the same key replaces the earlier one.
  const std::string key = transactionId.empty() ? DefinitionId(order->product()) : transactionId;
  if (!key.empty()) pendingOrders_[key] = order;
}

void PurchaseController::RemovePendingOrder(const Order& order) {
  // The key must be derived exactly as in RegisterPendingOrder, or the entry would not be found.
  // The order must not be null.
  std::string key = order->info && order->info->transactionId ? *order->info->transactionId : std::string();
  if (key.empty()) key = DefinitionId(order->product());
  if (!key.empty()) pendingOrders_.erase(key);
}

void PurchaseController::NotifyStoreNotReady() {
  // The refused purchase is not queued: the reconnect only helps a later attempt. With a
  // connection but no products yet, nothing is started.
  if (storeController_ && !isConnected_ && !isConnecting_) StartConnect();
  if (OnPurchaseFailedCallback) OnPurchaseFailedCallback(nullptr, FailureReason::StoreNotConnected);
}

void PurchaseController::NotifyProductNotAvailable(const Product& product) {
  if (OnNotAvailableCallback) OnNotAvailableCallback();
  if (OnPurchaseFailedCallback) OnPurchaseFailedCallback(product, FailureReason::ProductUnavailable);
}

// Callers check IsInitialized first, since the controller is used here without a test. A null
// product counts as unavailable.
void PurchaseController::Buy(const Product& product) {
  if (product && product->availableToPurchase) {
    storeController_->PurchaseProduct(product);
  } else {
    NotifyProductNotAvailable(product);
  }
}

void PurchaseController::BuyProductByProductId(const std::string& productId, const std::string&) {
  if (!IsInitialized()) {
    NotifyStoreNotReady();
    return;
  }
  if (productId.empty()) {
    NotifyProductNotAvailable(nullptr);
    return;
  }
  Buy(GetProductByProductId(productId));
}

void PurchaseController::BuyProduct(std::int32_t productIndex, const std::string&) {
  if (!IsInitialized()) {
    NotifyStoreNotReady();
    return;
  }
  Buy(GetProduct(productIndex));
}

PurchaseController::Product PurchaseController::GetProductByProductId(const std::string& productId) const {
  if (!storeController_ || !isProductsFetched_ || productId.empty()) return nullptr;
  return storeController_->GetProductById(productId);
}

PurchaseController::Product PurchaseController::GetProduct(std::int32_t productIndex) const {
  if (!storeController_ || !isProductsFetched_ || productIndex < 0 ||
      productIndex >= static_cast<std::int32_t>(productDefinitions_.size()))
    return nullptr;
  // Looked up by the definition's store-specific id, as the store keys its products.
  const std::string& storeId = productDefinitions_[static_cast<std::size_t>(productIndex)].storeSpecificId;
  // Definitions may share a store id. If "a" at index 0 and "b" at index 1 both have "s1", index 1
  // asks for "a" first and for "b" only when "a" is unknown.
  for (const ProductDefinition& d : productDefinitions_) {
    if (d.storeSpecificId == storeId) {
      if (Product p = storeController_->GetProductById(d.id)) return p;
    }
  }
  return nullptr;
}

std::string PurchaseController::GetPendingReceipt(const std::string& transactionId) const {
  if (transactionId.empty()) return {};
  const auto it = pendingOrders_.find(transactionId);
  // Stored orders are not null, as RegisterPendingOrder drops null ones. An empty result means
  // either no such order or no receipt.
  if (it == pendingOrders_.end() || !it->second->info || !it->second->info->receipt) return {};
  return *it->second->info->receipt;
}

void PurchaseController::ConfirmPendingPurchaseByTransactionId(const std::string& transactionId) {
  if (!storeController_ || transactionId.empty()) return;
  const auto it = pendingOrders_.find(transactionId);
  if (it == pendingOrders_.end()) return;
  // The entry stays until the store's confirmed event removes it, so a confirmation that fails can
  // be repeated.
  storeController_->ConfirmPurchase(it->second);
}

// Two pending orders for "gem_100" give null, so ConfirmPendingPurchase confirms neither; the
// transaction id is then needed to choose one.
PurchaseController::Order PurchaseController::FindUniquePendingOrder(const Product& product) const {
  const std::string id = DefinitionId(product);
  if (id.empty()) return nullptr;
  Order found;
  for (const auto& [key, order] : pendingOrders_) {
    if (DefinitionId(order->product()) != id) continue;
    if (found) return nullptr;  // ambiguous
    found = order;
  }
  return found;
}

void PurchaseController::ConfirmPendingPurchase(const Product& product) {
  if (!product || !storeController_) return;
  if (const Order order = FindUniquePendingOrder(product)) storeController_->ConfirmPurchase(order);
}

std::optional<std::vector<PurchaseController::Product>> PurchaseController::GetPendingProducts() const {
  if (!storeController_ || !isConnected_ || !isProductsFetched_ || pendingOrders_.empty()) return std::nullopt;
  std::vector<Product> products;
  for (const auto& [key, order] : pendingOrders_) {
    if (Product p = order->product()) products.push_back(std::move(p));
  }
  if (products.empty()) return std::nullopt;
  return products;
}

void PurchaseController::Restore() {
  if (!IsInitialized()) return;
  // A failed restore and an empty pending list both report a single null. Otherwise each pending
  // consumable is reported, and other product types are passed over. The list is a copy, so a
  // callback may change the orders meanwhile.
  const auto report = [this](bool success) {
    const auto pending = success ? GetPendingProducts() : std::nullopt;
    if (!pending) {
      if (OnRestoredCallback) OnRestoredCallback(nullptr);
      return;
    }
    for (const Product& p : *pending) {
      if (p->definition.type == StoreProductType::Consumable && OnRestoredCallback) OnRestoredCallback(p);
    }
  };
  if (!isGooglePlayStore_ && !isAppleAppStore_) {
    report(true);
    return;
  }
  const std::weak_ptr<bool> alive = alive_;
  storeController_->RestoreTransactions([alive, report](bool success, const std::string&) {
    if (const auto a = alive.lock(); a && *a) report(success);
  });
}

bool PurchaseController::IsProcessingTransaction(const std::string& transactionId) const {
  if (transactionId.empty()) return false;
  std::lock_guard lock(processingMutex_);
  return processingTransactionIds_.contains(transactionId);
}

std::optional<std::string> PurchaseController::GetProductKey(const Product& product) {
  if (!product) return std::nullopt;
  return product->definition.id;
}

void PurchaseController::Unsubscribe() {
  if (storeController_ && subscription_ != 0) storeController_->Unsubscribe(subscription_);
  subscription_ = 0;
}

// The alive flag is not set to true again, so a disposed service cannot be started anew: its
// handlers would all be dropped.
void PurchaseController::Dispose() {
  *alive_ = false;
  Unsubscribe();
  storeController_.reset();
  isConnected_ = false;
  isConnecting_ = false;
  isProductsFetched_ = false;
  pendingOrders_.clear();
  {
    std::lock_guard lock(processingMutex_);
    processingTransactionIds_.clear();
  }
  ValidateServerReceiptCallback = nullptr;
  OnCompleteCallback = nullptr;
  OnPurchaseFailedCallback = nullptr;
  OnInitializeFailedCallback = nullptr;
  OnRestoredCallback = nullptr;
  OnDeferredCallback = nullptr;
  OnReceiptFailedCallback = nullptr;
  OnNotAvailableCallback = nullptr;
  ServiceBase::Dispose();
}

}  // namespace kiv
