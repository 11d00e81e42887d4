// The store stand-in's scripted timing as the purchase controller sees it: a connection and
// a product list held back for some frames, and an order whose proof of purchase arrives
// after the order itself (frames later, or when the test delivers it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/device/purchase/PurchaseController.h"
#include "platform/engine/Engine.h"
#include "platform/native/DevicePlatform.h"
#include "platform/native/StoreService.h"

namespace kiv {
namespace {

using plat::native::DevicePlatform;
using plat::native::RuntimePlatform;
using plat::native::StoreController;
using plat::native::StoreProduct;

class StoreScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    StoreController::Reset();
    DevicePlatform::set_current(RuntimePlatform::Android);
    store = StoreController::Instance();
    store->SetCatalog({StoreProduct{{"gem_100", "gem_100", {}}, {"$0.99", "USD"}, true}});
    purchases = std::make_shared<PurchaseController>();
    purchases->ValidateServerReceiptCallback = [this](const PurchaseController::Product&, const std::string& receipt,
                                                      PurchaseController::ValidationResult) {
      receipts.push_back(receipt);
    };
  }
  void TearDown() override {
    purchases.reset();
    StoreController::Reset();
  }
  /// Frames until the products are available (-1: not within `limit`).
  int FramesUntilAvailable(int limit) {
    for (int frame = 0; frame <= limit; ++frame) {
      if (purchases->IsProductsAvailable()) return frame;
      engine.StepFrame();
    }
    return -1;
  }

  plat::Engine engine;
  std::shared_ptr<StoreController> store;
  std::shared_ptr<PurchaseController> purchases;
  std::vector<std::string> receipts;
};

TEST_F(StoreScriptTest, TheConnectionAndTheProductListArriveAfterTheirDelays) {
  struct Case {
    int connectDelay;
    int fetchDelay;
  };
  for (const Case c : {Case{0, 0}, Case{5, 0}, Case{0, 7}, Case{4, 6}}) {
    SCOPED_TRACE(std::to_string(c.connectDelay) + "/" + std::to_string(c.fetchDelay));
    TearDown();
    SetUp();
    store->set_connectDelayFrames(c.connectDelay);
    store->set_productsFetchDelayFrames(c.fetchDelay);
    purchases->Initialize({{"gem_100", "gem_100", {}}});
    const int frames = FramesUntilAvailable(50);
    // One frame each for the connect and the fetch, then their delays.
    EXPECT_EQ(frames, 2 + c.connectDelay + c.fetchDelay);
  }
}

TEST_F(StoreScriptTest, AnOrdersProofArrivesLateInItsPendingReceipt) {
  store->set_payloadDelayFrames(10);
  purchases->Initialize({{"gem_100", "gem_100", {}}});
  ASSERT_GE(FramesUntilAvailable(10), 0);
  engine.StepFrames(2);
  purchases->BuyProductByProductId("gem_100", "");
  engine.StepFrames(2);
  ASSERT_EQ(receipts.size(), 1u);
  const std::string id = "GPA.0000-1";
  EXPECT_EQ(receipts[0], StoreController::ReceiptText(id, "")) << "pending before its proof";
  EXPECT_EQ(receipts[0], R"({"Store":"GooglePlay","TransactionID":"GPA.0000-1"})");
  engine.StepFrames(5);
  EXPECT_EQ(purchases->GetPendingReceipt(id), receipts[0]);
  engine.StepFrames(6);
  EXPECT_EQ(purchases->GetPendingReceipt(id), StoreController::ReceiptText(id, "proof-" + id));

  // Only when told.
  store->set_payloadDelayFrames(-1);
  purchases->BuyProductByProductId("gem_100", "");
  engine.StepFrames(30);
  EXPECT_EQ(purchases->GetPendingReceipt("GPA.0000-2"), StoreController::ReceiptText("GPA.0000-2", ""));
  EXPECT_TRUE(store->DeliverPayload("GPA.0000-2"));
  EXPECT_FALSE(store->DeliverPayload("GPA.none"));
  EXPECT_EQ(purchases->GetPendingReceipt("GPA.0000-2"), R"({"Store":"GooglePlay","TransactionID":"GPA.0000-2","Payload":"proof-GPA.0000-2"})");

  // Without a script the proof is there at once.
  store->set_payloadDelayFrames(std::nullopt);
  purchases->BuyProductByProductId("gem_100", "");
  engine.StepFrames(2);
  EXPECT_EQ(receipts.back(), StoreController::ReceiptText("GPA.0000-3", "proof-GPA.0000-3"));
}

TEST_F(StoreScriptTest, ReceiptTextsEscapeQuotesAndBackslashes) {
  EXPECT_EQ(StoreController::ReceiptText(R"(a"b\c)", "p"), R"({"Store":"GooglePlay","TransactionID":"a\"b\\c","Payload":"p"})");
}

}  // namespace
}  // namespace kiv
