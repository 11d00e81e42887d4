// The shop card drawn from shop items that the local game server answers through the shop
// domain: the pack, the bonus (text, stock and icon address) and the usable ticket
// decoded from its reply, and the stock of a limited item.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/domain/shop/ShopInfo.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

/// A localisation system over an empty asset root: the shop texts read as missing.
class ShopCardPeerTest : public DomainPeerFixture {
 protected:
  // The domain that loads the items from the fixture's server and keeps the decoded list that the
  // test reads.
  ShopInfoDomain shop;
  test_support::TemporaryFolder folder;
  // Members are built in the order they are declared: the store takes its paths from the folder
  // and the localisation takes the store, so these three must keep this order. They are destroyed
  // in reverse, the folder last.
  plat::AssetStore store{plat::AssetStoreSettings{folder.path() / "root", folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{store};
};

/// The card's view model as the shop page fills it from one shop item.
std::shared_ptr<UIShopDetailInfoViewModel> PeerShopModel(const ShopItem& item) {
  auto model = std::make_shared<UIShopDetailInfoViewModel>();
  model->Id = ShopItemId(item.id);
  // A name or description that the reply leaves out becomes an empty string, while the stock
  // numbers below stay optional, so that no value can still mean an unlimited item.
  model->Title = item.name.value_or("");
  model->ItemExplanation = item.description.value_or("");
  model->InitialStockQuantity = item.initialStockQuantity;
  model->StockQuantity = item.stockQuantity;
  model->Pack = item.pack;
  model->Bonus = item.shopItemBonus;
  model->availableTicket = item.availableTicket;
  model->BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
  return model;
}

TEST_F(ShopCardPeerTest, TheDecodedPackBonusAndTicketReachTheCardsBalloons) {
  // The single stock number 3 serves as both the initial and the current stock, which is why the
  // card shows "3/3" below. The second item has no number and so no stock balloon.
  server.SetShopItems({kiv::test::PeerShopItem{7, "Gem Pack", "UT", "10", 3, "Item", "2001", false},
                       kiv::test::PeerShopItem{8, "Plain Pack", "UT", "10", std::nullopt, "Item", "2001", false}});
  kiv::test::PeerShopItemExtras extras;
  extras.packContents = {"gem", "coin"};
  extras.bonusDescription = "Extra gems";
  extras.bonusImageUrl = "Bonus/gem.png";
  extras.bonusInitialStock = 5;
  extras.bonusStock = 2;
  extras.ticketAmount = 3;
  // Attached to item 7 alone and before the load, since the extras travel in the reply. Item 8
  // shows what the same decoding gives without them.
  server.SetShopItemExtras(7, extras);
  Await(shop.LoadShopInfoAsync());
  const auto list = shop.ShopItemEntityList().ShopItems;
  // Guards the two element accesses below, which take the items in the order they were given to
  // the server.
  ASSERT_TRUE(list && list->size() == 2U);
  const auto& withExtras = *(*list)[0].ShopItem;
  const auto& plain = *(*list)[1].ShopItem;
  ASSERT_TRUE(withExtras.pack && withExtras.shopItemBonus && withExtras.availableTicket);
  ASSERT_TRUE(withExtras.pack->contents && withExtras.pack->contents->size() == 2U);
  EXPECT_EQ((*withExtras.pack->contents)[1], "coin");
  EXPECT_EQ(withExtras.shopItemBonus->imageUrl, "Bonus/gem.png");
  EXPECT_FALSE(plain.pack || plain.shopItemBonus || plain.availableTicket) << "no extras: nulls";

  // The card gets just the parts under test; its title, explanation and buy button stay unset, and
  // the draw has to cope with that.
  auto object = plat::GameObject::CreateUI("ShopCard");
  auto card = object->AddComponent<UIShopDetailInfo>();
  auto stockArea = plat::GameObject::CreateUI("StockArea", object.get());
  card->balloonArea.Set(stockArea->GetComponent<plat::Transform>());
  auto stock = MakeText("Stock", 400.0f, stockArea.get());
  card->stockQuantityText.Set(stock.control);
  auto ticketArea = plat::GameObject::CreateUI("TicketArea", object.get());
  card->ticketBalloonArea.Set(ticketArea->GetComponent<plat::Transform>());
  auto ticket = MakeText("Ticket", 400.0f, ticketArea.get());
  card->ticketStockText.Set(ticket.control);
  auto balloon = plat::GameObject::CreateUI("Balloon", object.get());
  // GetComponent is asked for the base type, so the cast is needed to reach the rectangle that the
  // card's field takes.
  card->bonusBalloon.Set(std::dynamic_pointer_cast<plat::RectTransform>(balloon->GetComponent<plat::Transform>()));
  auto bonusText = MakeText("BonusText", 400.0f, balloon.get());
  card->bonusBalloonText.Set(bonusText.control);
  auto icon = plat::GameObject::CreateUI("Icon", balloon.get())->AddComponent<plat::RawImage>();
  card->bonusIcon.Set(icon);
  engine.RunFrame(0.125f);

  const auto model = PeerShopModel(withExtras);
  auto init = card->InitializeAsync(model, {});
  ASSERT_TRUE(engine.RunUntil([&] { return init.IsCompleted(); }));
  // Looked up the same way as the card's own text, so the expected strings hold whatever a missing
  // entry reads as.
  const std::string left = kiv::KivLocalize::Str(UIShopDetailInfo::kShopTable, "Left");
  EXPECT_TRUE(stockArea->activeSelf());
  EXPECT_EQ(stock.control->GetText(), "3/3 " + left);
  EXPECT_TRUE(balloon->activeSelf());
  // The bonus has its own stock, 2 of 5, on a second line under the description; it is separate
  // from the item's 3 of 3.
  EXPECT_EQ(bonusText.control->GetText(), "Extra gems\n2/5 " + left);
  // The address alone decides this: no image was put into the empty asset root.
  EXPECT_TRUE(icon->gameObject().activeSelf()) << "an icon address shows the icon";
  EXPECT_TRUE(ticketArea->activeSelf());
  EXPECT_TRUE(model->CanUseTicket());
  EXPECT_EQ(model->availableTicket->ticket->name, "Shop Ticket");

  // Redraws the same card rather than a new one, so each area must be switched off again and not
  // merely left hidden.
  auto again = card->InitializeAsync(PeerShopModel(plain), {});
  ASSERT_TRUE(engine.RunUntil([&] { return again.IsCompleted(); }));
  EXPECT_FALSE(stockArea->activeSelf());
  EXPECT_FALSE(balloon->activeSelf());
  EXPECT_FALSE(ticketArea->activeSelf());
  EXPECT_FLOAT_EQ(card->BonusProtrusion(), 0.0f);
}

}  // namespace
}  // namespace nerolu::test
