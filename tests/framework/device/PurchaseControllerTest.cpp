// Store purchases over the store stand-in: the start sequence with its restore of
// unfinished orders, validation, confirmation by transaction id, the failures, and Dispose.

#include "framework/device/purchase/PurchaseController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/native/DevicePlatform.h"
#include "platform/native/StoreService.h"

namespace kiv {
namespace {

using plat::native::DevicePlatform;
using plat::native::OrderInfo;
using plat::native::ProductDefinition;
using plat::native::PurchaseFailureReason;
using plat::native::RuntimePlatform;
using plat::native::StoreController;
using plat::native::StoreOrder;
using plat::native::StoreProduct;
using Product = PurchaseController::Product;

class PurchaseControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The store is process-wide, so it is reset before the pointer is taken; otherwise orders and
    // counters from an earlier case would be part of the counts checked here.
    StoreController::Reset();
    DevicePlatform::set_current(RuntimePlatform::Android);
    store = StoreController::Instance();
    // The last flag says whether a product can be bought. "sold_out" is in the catalog and has a
    // price, yet buying it fails as ProductUnavailable.
    store->SetCatalog({StoreProduct{{"gem_100", "gem_100", {}}, {"$0.99", "USD"}, true},
                       StoreProduct{{"gem_500", "gem_500", {}}, {"$4.99", "USD"}, true},
                       StoreProduct{{"sold_out", "sold_out", {}}, {"$1.99", "USD"}, false}});
    purchases = std::make_shared<PurchaseController>();
    purchases->OnCompleteCallback = [this](const Product& p) { completed.push_back(Key(p)); };
    purchases->OnPurchaseFailedCallback = [this](const Product& p, PurchaseFailureReason r) {
      failed.emplace_back(Key(p), r);
    };
    purchases->OnReceiptFailedCallback = [this](const std::string& code) { receiptFailures.push_back(code); };
    purchases->OnNotAvailableCallback = [this] { ++notAvailable; };
    purchases->OnRestoredCallback = [this](const Product& p) { restored.push_back(Key(p)); };
    purchases->ValidateServerReceiptCallback = [this](const Product& p, const std::string& receipt,
                                                      PurchaseController::ValidationResult result) {
      // Both vectors grow together, so pendingResults[i] ends the validation that validations[i]
      // records. An entry is the product id, a space and the receipt, for example "gem_500
      // receipt-1".
      validations.push_back(Key(p) + " " + receipt);
      pendingResults.push_back(std::move(result));
    };
  }
  void TearDown() override {
    // The controller is released before the store it listens to is reset. The platform is put back
    // as well, since one case switches it to LinuxPlayer.
    purchases.reset();
    StoreController::Reset();
    DevicePlatform::set_current(RuntimePlatform::Android);
  }

  // A callback may come without a product; writing that as "null" keeps it visible in the recorded
  // lists.
  static std::string Key(const Product& p) { return p ? p->definition.id : "null"; }

  // Brings the controller to the ready state with the three products in catalog order;
  // BuyProduct() takes an index into this order, so 1 is "gem_500".
  void Start() {
    purchases->Initialize({{"gem_100", "gem_100", {}}, {"gem_500", "gem_500", {}}, {"sold_out", "sold_out", {}}});
    ASSERT_TRUE(engine.RunUntil([&] { return purchases->IsInitialized(); }, 10));
    // Cases that add an unfinished order beforehand read `validations` right after Start(), so the
    // frames that deliver such orders are stepped here.
    engine.StepFrames(2);  // existing purchases
  }

  // Declared first and so destroyed last, after the store and controller pointers.
  plat::Engine engine;
  std::shared_ptr<StoreController> store;
  std::shared_ptr<PurchaseController> purchases;
  std::vector<std::string> completed;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
  std::vector<std::string> receiptFailures;
  std::vector<std::string> restored;
  std::vector<std::string> validations;
  // A result function kept here may be called long after the validator returned, even after
  // Dispose().
  std::vector<PurchaseController::ValidationResult> pendingResults;
  int notAvailable = 0;
};

// Follows one order through its states: bought, being validated, validated but pending, confirmed,
// and removed once the store reports the confirmation.
TEST_F(PurchaseControllerTest, PurchaseIsValidatedCompletedAndFinishedOnlyWhenConfirmedById) {
  Start();
  EXPECT_EQ(purchases->GetProductByProductId("gem_100")->metadata.localizedPriceString, "$0.99");
  purchases->BuyProductByProductId("gem_100", "");
  ASSERT_TRUE(engine.RunUntil([&] { return !validations.empty(); }, 5));
  // The store makes up the transaction id, so the case reads it from the unfinished order instead
  // of expecting a fixed one.
  const std::string id = store->UnfinishedOrders().at(0)->info->transactionId.value();
  // The validator and GetPendingReceipt() must give the same receipt, so the order is already
  // filed under its id while validation runs.
  EXPECT_EQ(validations[0], "gem_100 " + purchases->GetPendingReceipt(id));
  EXPECT_TRUE(purchases->IsProcessingTransaction(id));

  // A repeated notification while the receipt is validated is dropped.
  store->RaisePending(store->UnfinishedOrders()[0]);
  // No frame is stepped after RaisePending(): the notification reaches the controller within the
  // call, and the id still being processed is what stops a second validation.
  EXPECT_EQ(validations.size(), 1u);

  // The completion callback runs inside this call. Success carries no error code.
  pendingResults[0](true, std::nullopt);
  EXPECT_EQ(completed, std::vector<std::string>{"gem_100"});
  // Being processed and being pending are separate states: the first ends with the validation
  // result, the second only with the confirmation. Were the order dropped here, there would be
  // nothing left to confirm by id.
  EXPECT_FALSE(purchases->IsProcessingTransaction(id));
  EXPECT_EQ(purchases->pendingOrderCount(), 1u) << "validated, not finished";
  EXPECT_TRUE(store->confirmations().empty());

  // An empty id and an id without a pending order are both ignored; neither reaches the store.
  purchases->ConfirmPendingPurchaseByTransactionId("");
  purchases->ConfirmPendingPurchaseByTransactionId("unknown");
  EXPECT_TRUE(store->confirmations().empty());
  purchases->ConfirmPendingPurchaseByTransactionId(id);
  ASSERT_EQ(store->confirmations().size(), 1u);
  EXPECT_EQ(purchases->pendingOrderCount(), 1u) << "removed when the store reports it";
  // The store's report of the confirmation takes frames to arrive, which is why the order still
  // counted as pending just above.
  engine.StepFrames(2);
  EXPECT_EQ(purchases->pendingOrderCount(), 0u);
  EXPECT_TRUE(store->UnfinishedOrders().empty());
}

TEST_F(PurchaseControllerTest, UnfinishedOrdersComeBackAtStartAndARejectedReceiptStaysPending) {
  // Added before Start(), so the order is waiting when the controller connects and goes to the
  // validator without a purchase in this session.
  store->AddUnfinishedOrder("gem_500", "GPA.old-1", "receipt-1");
  Start();
  ASSERT_EQ(validations, std::vector<std::string>{"gem_500 receipt-1"});
  // A rejection sends its code to OnReceiptFailedCallback and ends the processing state, but keeps
  // the order and its receipt. Since the id is no longer being processed, the next notification is
  // not dropped as a repeat.
  pendingResults[0](false, std::string("E_RECEIPT"));
  EXPECT_EQ(receiptFailures, std::vector<std::string>{"E_RECEIPT"});
  EXPECT_EQ(purchases->GetPendingReceipt("GPA.old-1"), "receipt-1");
  EXPECT_FALSE(purchases->IsProcessingTransaction("GPA.old-1"));

  // Validated again when the store notifies it again.
  store->RaisePending(store->UnfinishedOrders()[0]);
  EXPECT_EQ(validations.size(), 2u);

  // Restore reports the pending consumables.
  purchases->Restore();
  engine.StepFrames(2);
  EXPECT_EQ(store->restores(), 1);
  // One entry although the order was validated twice: restoring goes by pending order, not by
  // notification.
  EXPECT_EQ(restored, std::vector<std::string>{"gem_500"});
}

TEST_F(PurchaseControllerTest, WithoutAValidatorAnOrderIsReportedUnvalidatedAndStaysPending) {
  // Removed before Start(), so no order in this case ever meets a validator.
  purchases->ValidateServerReceiptCallback = nullptr;
  Start();
  purchases->BuyProductByProductId("gem_100", "");
  engine.StepFrames(2);
  EXPECT_TRUE(completed.empty()) << "nothing completes without the server's word";
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0], (std::pair<std::string, PurchaseFailureReason>{"gem_100", PurchaseFailureReason::ValidationFailure}));
  // The order is reported as failed but not given up: it stays pending and can still be confirmed.
  EXPECT_EQ(purchases->pendingOrderCount(), 1u);
}

TEST_F(PurchaseControllerTest, OrdersWithoutATransactionIdAndConfirmingByProduct) {
  Start();
  auto order = std::make_shared<StoreOrder>();
  // With no transaction id there is nothing to recognise a repeat by, and the product id serves as
  // the key instead. Hence two notifications give two validations but a single pending entry.
  order->info = OrderInfo{std::nullopt, "r"};
  order->cart.push_back(purchases->GetProductByProductId("gem_100"));
  store->RaisePending(order);
  store->RaisePending(order);  // no transaction id: never protected against repeats
  EXPECT_EQ(validations.size(), 2u);
  EXPECT_EQ(purchases->pendingOrderCount(), 1u) << "kept under its product id";

  // Confirming by product works here because exactly one pending order holds "gem_100".
  purchases->ConfirmPendingPurchase(purchases->GetProductByProductId("gem_100"));
  ASSERT_EQ(store->confirmations().size(), 1u);
  engine.StepFrames(2);
  EXPECT_EQ(purchases->pendingOrderCount(), 0u);

  // Two pending orders of one product: neither is confirmed.
  purchases->BuyProductByProductId("gem_500", "");
  // Unlike the order above, these two come from the store with ids of their own, so they make two
  // entries rather than sharing one under the product id.
  purchases->BuyProductByProductId("gem_500", "");
  engine.StepFrames(2);
  ASSERT_EQ(purchases->pendingOrderCount(), 2u);
  purchases->ConfirmPendingPurchase(purchases->GetProductByProductId("gem_500"));
  // Still the one confirmation from "gem_100": with two candidates the product does not say which
  // order is meant, so none is confirmed.
  EXPECT_EQ(store->confirmations().size(), 1u);

  // A confirmed event carrying a failed order changes nothing.
  auto failedOrder = std::make_shared<StoreOrder>(*store->UnfinishedOrders().back());
  // The copy keeps the transaction id of an order that really is pending. Only this flag tells the
  // event from a genuine confirmation, which would bring the count down to 1.
  failedOrder->failed = true;
  store->RaiseConfirmed(failedOrder);
  EXPECT_EQ(purchases->pendingOrderCount(), 2u);
}

TEST_F(PurchaseControllerTest, BuyingFailures) {
  // Not ready: store not connected, and no purchase.
  purchases->BuyProductByProductId("gem_100", "");
  // Before initialization the failure carries no product, so Key() records "null".
  EXPECT_EQ(failed.back(), (std::pair<std::string, PurchaseFailureReason>{"null", PurchaseFailureReason::StoreNotConnected}));
  Start();
  purchases->BuyProductByProductId("", "");
  purchases->BuyProductByProductId("unknown", "");
  purchases->BuyProductByProductId("sold_out", "");
  // Index 7 lies past the three products given in Start().
  purchases->BuyProduct(7, "");
  EXPECT_EQ(notAvailable, 4);
  // One failure from before Start() plus the four just made. So failed[0] is the early one, [1]
  // the empty id, [2] the unknown id, [3] "sold_out" and [4] the index out of range.
  ASSERT_EQ(failed.size(), 5u);
  EXPECT_EQ(failed[3], (std::pair<std::string, PurchaseFailureReason>{"sold_out", PurchaseFailureReason::ProductUnavailable}));
  // All of these were turned down by the controller before the store was asked to purchase
  // anything.
  EXPECT_EQ(store->purchases(), 0);

  // From here the store itself refuses, so the failure comes back through its events after some
  // frames and names the product.
  store->set_purchaseFailure(PurchaseFailureReason::UserCancelled);
  purchases->BuyProduct(1, "");
  engine.StepFrames(2);
  EXPECT_EQ(failed.back(), (std::pair<std::string, PurchaseFailureReason>{"gem_500", PurchaseFailureReason::UserCancelled}));

  // Disconnected with products fetched: a reconnection starts and the purchase fails.
  std::vector<std::string> initFailures;
  purchases->OnInitializeFailedCallback = [&](auto, const std::string& m) { initFailures.push_back(m); };
  // A lost connection is reported through the initialization failure callback, with the store's
  // message; the products already fetched stay available.
  store->RaiseDisconnected(std::string("billing service lost"));
  EXPECT_EQ(initFailures, std::vector<std::string>{"billing service lost"});
  EXPECT_TRUE(purchases->IsProductsAvailable());
  // Read after the disconnection, so the one extra connect is due to the purchase attempt alone.
  const int connects = store->connects();
  purchases->BuyProductByProductId("gem_100", "");
  EXPECT_EQ(store->connects(), connects + 1);
  EXPECT_EQ(failed.back().second, PurchaseFailureReason::StoreNotConnected);
  // The connection started by the failed purchase leads back to the ready state without another
  // call to Initialize().
  ASSERT_TRUE(engine.RunUntil([&] { return purchases->IsInitialized(); }, 5));
}

TEST_F(PurchaseControllerTest, InitializeWhileConnectingOrConnectedAndRestoreOffThePhone) {
  purchases->Initialize({{"gem_100", "gem_100", {}}});
  purchases->Initialize({{"gem_500", "gem_500", {}}});  // still connecting: only the definitions change
  ASSERT_TRUE(engine.RunUntil([&] { return purchases->IsInitialized(); }, 10));
  EXPECT_EQ(store->connects(), 1);
  ASSERT_EQ(store->productFetches().size(), 1u);
  // Products are fetched only once connected, with the definitions held at that moment: one
  // connect, one fetch, and the second call's list in it.
  EXPECT_EQ(store->productFetches()[0].at(0).id, "gem_500");
  purchases->Initialize({{"gem_100", "gem_100", {}}});
  EXPECT_EQ(store->productFetches().size(), 2u) << "connected: fetched again";

  DevicePlatform::set_current(RuntimePlatform::LinuxPlayer);
  purchases->Initialize({{"gem_100", "gem_100", {}}});
  engine.StepFrames(3);
  purchases->Restore();
  // Off the phone the store's restore is not called, yet the callback still runs, so a caller
  // waiting for it gets an answer.
  EXPECT_EQ(store->restores(), 0);
  EXPECT_EQ(restored, std::vector<std::string>{"null"}) << "no pending order: null once";
}

TEST_F(PurchaseControllerTest, DisposeEmptiesEverythingAndDropsLaterEvents) {
  store->AddUnfinishedOrder("gem_100", "GPA.old-2", "r");
  Start();
  // The validator was called for the old order but has not answered, so Dispose() comes in the
  // middle of a validation.
  ASSERT_TRUE(purchases->IsProcessingTransaction("GPA.old-2"));
  purchases->Dispose();
  EXPECT_FALSE(purchases->IsProcessingTransaction("GPA.old-2"));
  EXPECT_EQ(purchases->pendingOrderCount(), 0u);
  EXPECT_FALSE(purchases->IsProductsAvailable());
  EXPECT_FALSE(purchases->isConnected());
  // Dispose() also empties the callbacks that SetUp() assigned, and the store keeps no handler of
  // this controller.
  EXPECT_FALSE(purchases->OnCompleteCallback);
  EXPECT_FALSE(purchases->ValidateServerReceiptCallback);
  EXPECT_EQ(store->handlerCount(), 0u);
  // The result function outlives what it refers to. Calling it with success after Dispose() must
  // be harmless and must not report a completion.
  pendingResults[0](true, std::nullopt);  // a late validation result reaches nobody
  EXPECT_TRUE(completed.empty());
}

}  // namespace
}  // namespace kiv
