/*
 * Plays the store in memory: requests update counters, logs and orders, then queue an event on the
 * player loop that calls the subscribed handlers. Post is the path for those answers, PostAfter
 * repeats it to wait some frames, and Each fans one event out to the handlers. Orders are shared
 * objects, so a proof added later shows up for whoever already holds the order. A player loop must
 * be current whenever a request is made.
 */
#include "platform/native/StoreService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/async/PlayerLoop.h"
#include "platform/native/CallLog.h"

namespace plat::native {
namespace {

std::shared_ptr<StoreController>& Slot() {
  static std::shared_ptr<StoreController> controller;
  return controller;
}

}  // namespace

// Made on first use, and again after Reset. It has to be owned by a shared_ptr, because Post takes
// a weak pointer to it and would otherwise drop every answer.
std::shared_ptr<StoreController> StoreController::Instance() {
  if (!Slot()) Slot() = std::make_shared<StoreController>();
  return Slot();
}

void StoreController::SetStoreKit1(bool) noexcept {}

// Only the slot lets go. A controller someone still holds keeps its handlers and goes on
// answering, while the next Instance call makes a new one.
void StoreController::Reset() { Slot().reset(); }

int StoreController::Subscribe(StoreHandlers handlers) {
  handlers_.emplace_back(nextHandler_, std::move(handlers));
  return nextHandler_++;
}

void StoreController::Unsubscribe(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                  handlers_.end());
}

template <class F>
void StoreController::Each(F call) {
  // A copy: a handler may unsubscribe.
  const auto handlers = handlers_;
  // Handlers removed during the round are still called in it, and ones added wait for the next
  // event.
  for (const auto& [id, h] : handlers) call(h);
}

void StoreController::Post(std::function<void()> event) {
  PlayerLoop* loop = PlayerLoop::Current();
  if (!loop) throw std::logic_error("the store answers on the player loop; none runs");
  // Held while it answers; an answer to a controller nobody holds any more is dropped.
  loop->Post([weak = weak_from_this(), event = std::move(event)] {
    // The locked pointer keeps the controller alive for the whole event, which is why the events
    // can capture a plain this.
    if (const auto self = weak.lock()) event();
  });
}

void StoreController::PostAfter(int frames, std::function<void()> event) {
  if (frames <= 0) {
    Post(std::move(event));
    return;
  }
  // Each pass spends one post: a count of 2 goes through 2, 1 and 0, so the event itself runs in
  // the third.
  Post([this, frames, event = std::move(event)]() mutable { PostAfter(frames - 1, std::move(event)); });
}

std::shared_ptr<StoreOrder> StoreController::MakeOrder(const std::shared_ptr<const StoreProduct>& product,
                                                       const std::string& id, const std::string& receipt) {
  auto order = std::make_shared<StoreOrder>();
  order->info = OrderInfo{id, receipt};
  if (product) order->cart.push_back(product);
  // The same object is returned and kept here, so DeliverPayload can change a receipt that callers
  // see only as const.
  ownOrders_.push_back(order);
  return order;
}

// For id "A-1" and payload "p" this gives
// {"Store":"GooglePlay","TransactionID":"A-1","Payload":"p"}. Quotes and backslashes in either
// value get a backslash before them.
std::string StoreController::ReceiptText(const std::string& transactionId, const std::string& payload) {
  const auto quoted = [](const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  };
  std::string text = "{\"Store\":\"GooglePlay\",\"TransactionID\":" + quoted(transactionId);
  if (!payload.empty()) text += ",\"Payload\":" + quoted(payload);
  return text + "}";
}

bool StoreController::DeliverPayload(const std::string& transactionId) {
  for (const auto& order : ownOrders_) {
    if (!order->info || order->info->transactionId != transactionId) continue;
    // The receipt is rebuilt whole and no event is raised; holders see the proof when they read
    // the order again.
    order->info->receipt = ReceiptText(transactionId, "proof-" + transactionId);
    return true;
  }
  return false;
}

void StoreController::Connect() {
  ++connects_;
  PostAfter(connectDelayFrames_, [this] {
    // The script is read when the answer is due, so a failure set or cleared during the delay
    // still counts.
    if (connectFailure_) {
      const auto description = connectFailure_;
      Each([&](const StoreHandlers& h) { if (h.disconnected) h.disconnected(description); });
    } else {
      Each([](const StoreHandlers& h) { if (h.connected) h.connected(); });
    }
  });
}

void StoreController::FetchProducts(const std::vector<ProductDefinition>& definitions) {
  AppendToCallLog(fetches_, definitions);
  PostAfter(fetchDelayFrames_, [this, definitions] {
    if (productsFetchFailure_) {
      const auto reason = productsFetchFailure_;
      Each([&](const StoreHandlers& h) { if (h.productsFetchFailed) h.productsFetchFailed(reason); });
      // A failed fetch leaves the products of the previous one in place.
      return;
    }
    fetched_.clear();
    for (const ProductDefinition& d : definitions) {
      const auto it = std::find_if(catalog_.begin(), catalog_.end(),
                                   [&](const StoreProduct& p) { return p.definition.storeSpecificId == d.storeSpecificId; });
      if (it != catalog_.end()) {
        StoreProduct product = *it;
        // The match is by store id, but the product carries the definition asked for, so
        // GetProductById finds it under the caller's own id. Definitions the catalog lacks are
        // left out, and the list may be empty.
        product.definition = d;
        fetched_.push_back(std::make_shared<const StoreProduct>(std::move(product)));
      }
    }
    const auto products = fetched_;
    Each([&](const StoreHandlers& h) { if (h.productsFetched) h.productsFetched(products); });
  });
}

void StoreController::FetchPurchases() {
  Post([this] {
    // A copy, since a handler may start a purchase, which appends to unfinished_ at once and would
    // upset the loop.
    const auto orders = unfinished_;
    for (const StoreOrderPtr& order : orders) {
      Each([&](const StoreHandlers& h) { if (h.purchasePending) h.purchasePending(order); });
    }
    Each([](const StoreHandlers& h) { if (h.purchasesFetched) h.purchasesFetched(); });
  });
}

// Here the scripts are read at the call, not at the answer, and a failure wins over a deferral.
// The transaction number is used up in each case, so with the default prefix a failed first
// purchase takes GPA.0000-1 and the next gets GPA.0000-2.
void StoreController::PurchaseProduct(const std::shared_ptr<const StoreProduct>& product) {
  ++purchases_;
  const std::string id = transactionPrefix_ + std::to_string(nextTransaction_++);
  const bool late = payloadDelayFrames_.has_value();
  std::shared_ptr<StoreOrder> order = MakeOrder(product, id, ReceiptText(id, late ? "" : "proof-" + id));
  if (purchaseFailure_) {
    // Failed and deferred orders go out as copies and never join unfinished_, so FetchPurchases
    // does not report them.
    auto failed = std::make_shared<StoreOrder>(*order);
    failed->failed = true;
    failed->failureReason = *purchaseFailure_;
    Post([this, failed] { Each([&](const StoreHandlers& h) { if (h.purchaseFailed) h.purchaseFailed(failed); }); });
    return;
  }
  if (deferPurchases_) {
    auto deferred = std::make_shared<StoreOrder>(*order);
    deferred->deferred = true;
    Post([this, deferred] { Each([&](const StoreHandlers& h) { if (h.purchaseDeferred) h.purchaseDeferred(deferred); }); });
    return;
  }
  // Unfinished from this moment, before the pending event has run.
  unfinished_.push_back(order);
  Post([this, order] { Each([&](const StoreHandlers& h) { if (h.purchasePending) h.purchasePending(order); }); });
  // With a delay of 3 the order starts without a payload and gains it after the wait; a negative
  // delay queues nothing.
  if (late && *payloadDelayFrames_ >= 0) PostAfter(*payloadDelayFrames_, [this, id] { DeliverPayload(id); });
}

void StoreController::ConfirmPurchase(const StoreOrderPtr& order) {
  AppendToCallLog(confirmations_, order);
  Post([this, order] {
    // Removal waits for the answer, so until then FetchPurchases can still report the order. It
    // goes by pointer, not by transaction id: an order that is not in the list removes nothing,
    // yet handlers are still told it was confirmed.
    unfinished_.erase(std::remove(unfinished_.begin(), unfinished_.end(), order), unfinished_.end());
    Each([&](const StoreHandlers& h) { if (h.purchaseConfirmed) h.purchaseConfirmed(order); });
  });
}

void StoreController::RestoreTransactions(std::function<void(bool, const std::string&)> callback) {
  ++restores_;
  Post([this, callback = std::move(callback)] {
    // Success and error text are those set when the answer runs.
    if (callback) callback(restoreSuccess_, restoreError_);
  });
}

// Searches the last successful fetch, not the catalog, so it finds nothing before the first one.
std::shared_ptr<const StoreProduct> StoreController::GetProductById(const std::string& id) const {
  for (const auto& p : fetched_) {
    if (p->definition.id == id) return p;
  }
  return nullptr;
}

void StoreController::SetCatalog(std::vector<StoreProduct> products) { catalog_ = std::move(products); }

StoreOrderPtr StoreController::AddUnfinishedOrder(const std::string& productId, const std::string& transactionId,
                                                  const std::string& receipt) {
  auto product = std::make_shared<StoreProduct>();
  const auto it = std::find_if(catalog_.begin(), catalog_.end(),
                               [&](const StoreProduct& p) { return p.definition.id == productId; });
  if (it != catalog_.end()) *product = *it;
  // A product missing from the catalog still gets an entry with this id and otherwise default
  // values, so the order's product is never null. No event is raised here.
  product->definition.id = productId;
  StoreOrderPtr order = MakeOrder(product, transactionId, receipt);
  unfinished_.push_back(order);
  return order;
}

std::vector<StoreOrderPtr> StoreController::UnfinishedOrders() const { return unfinished_; }
void StoreController::set_connectFailure(std::optional<std::string> d) { connectFailure_ = std::move(d); }
void StoreController::set_productsFetchFailure(std::optional<std::string> r) { productsFetchFailure_ = std::move(r); }
void StoreController::set_purchaseFailure(std::optional<PurchaseFailureReason> r) { purchaseFailure_ = r; }
void StoreController::set_deferPurchases(bool value) { deferPurchases_ = value; }
void StoreController::set_restoreResult(bool success, std::string error) {
  restoreSuccess_ = success;
  restoreError_ = std::move(error);
}

// Runs the handlers before returning, without the loop, and leaves unfinished_ as it is.
void StoreController::RaisePending(const StoreOrderPtr& order) {
  Each([&](const StoreHandlers& h) { if (h.purchasePending) h.purchasePending(order); });
}
void StoreController::RaiseConfirmed(const StoreOrderPtr& order) {
  Each([&](const StoreHandlers& h) { if (h.purchaseConfirmed) h.purchaseConfirmed(order); });
}
void StoreController::RaiseDisconnected(const std::optional<std::string>& description) {
  Each([&](const StoreHandlers& h) { if (h.disconnected) h.disconnected(description); });
}

}  // namespace plat::native
