// The store stand-in as a program that sets its catalog gets it back: a fetch answers the
// catalog's products of the definitions asked for, priced as the catalog says, and a new
// order's transaction id (in its receipt too) starts with the prefix a run gives it, so
// that two runs against one server do not repeat a transaction.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/native/StoreService.h"

namespace plat::native {
namespace {

class StoreServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreController::Reset();
    store = StoreController::Instance();
    store->SetCatalog({StoreProduct{{"tackle_pack", "tackle_pack", StoreProductType::Consumable}, {"$0.99", "USD"}, true},
                       StoreProduct{{"gem_100", "gem_100", StoreProductType::Consumable}, {"¥160", "JPY"}, true}});
    StoreHandlers handlers;
    handlers.productsFetched = [this](const std::vector<std::shared_ptr<const StoreProduct>>& products) {
      fetched = products;
    };
    handlers.purchasePending = [this](const StoreOrderPtr& order) { pending.push_back(order); };
    store->Subscribe(std::move(handlers));
  }
  void TearDown() override { StoreController::Reset(); }
  /// The products of a fetch of these ids, once answered.
  std::vector<std::shared_ptr<const StoreProduct>> Fetch(const std::vector<std::string>& ids) {
    std::vector<ProductDefinition> definitions;
    for (const auto& id : ids) definitions.push_back({id, id, StoreProductType::Consumable});
    store->FetchProducts(definitions);
    engine.StepFrame();
    return fetched;
  }
  /// The transaction id and the receipt of a new order of this product.
  std::pair<std::string, std::string> Order(const std::shared_ptr<const StoreProduct>& product) {
    pending.clear();
    store->PurchaseProduct(product);
    engine.StepFrame();
    if (pending.size() != 1 || !pending[0]->info) return {};
    return {pending[0]->info->transactionId.value_or(""), pending[0]->info->receipt.value_or("")};
  }

  Engine engine;
  std::shared_ptr<StoreController> store;
  std::vector<std::shared_ptr<const StoreProduct>> fetched;
  std::vector<StoreOrderPtr> pending;
};

TEST_F(StoreServiceTest, AFetchAnswersTheCatalogsProductsOfTheDefinitionsAskedFor) {
  const auto products = Fetch({"tackle_pack", "not_sold"});
  ASSERT_EQ(products.size(), 1u);
  EXPECT_EQ(products[0]->definition.id, "tackle_pack");
  EXPECT_EQ(products[0]->metadata.localizedPriceString, "$0.99");
  EXPECT_EQ(products[0]->metadata.isoCurrencyCode, "USD");
  ASSERT_TRUE(store->GetProductById("tackle_pack"));
  EXPECT_FALSE(store->GetProductById("gem_100")) << "in the catalog, but not asked for";
  EXPECT_FALSE(store->GetProductById("not_sold"));
}

TEST_F(StoreServiceTest, NewOrdersNumberTheirTransactionsAfterTheRunsPrefix) {
  const auto product = Fetch({"tackle_pack"}).at(0);
  EXPECT_EQ(Order(product).first, "GPA.0000-1") << "the prefix of a run that names none";
  store->set_transactionPrefix("GPA.run2-");
  const auto [id, receipt] = Order(product);
  EXPECT_EQ(id, "GPA.run2-2");
  EXPECT_EQ(receipt, StoreController::ReceiptText("GPA.run2-2", "proof-GPA.run2-2"));
  EXPECT_TRUE(store->DeliverPayload("GPA.run2-2")) << "the order is found by the id it was given";
}

}  // namespace
}  // namespace plat::native
