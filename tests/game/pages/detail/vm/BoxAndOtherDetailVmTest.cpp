// The tackle box and other-item detail view models against the local game server: the
// box's parents, mode and probability text (against a Python reference), its opening and
// listing; the item's rarity, weight, deck cell and availabilities with the wallet and
// in-app-market rules, and its listing; both offline twins.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"
#include "game/pages/shop/otherdetail/UIOtherDetailTestMainViewModel.h"
#include "game/pages/shop/params/UIOtherDetailPageParameter.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailTestMainViewModel.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/help/UIHelpPopup.h"
#include "tests/game/pages/detail/vm/DetailVmTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::DeckCell;
using kiv::test::gameserver::ItemState;
using kiv::test::gameserver::PlayerState;
using kiv::test::gameserver::TackleBoxState;

// Runs the view models without pages: a test shapes the player's state on the server, and Loaded
// reads it through the info service into a new view model by way of LoadAsync. The prepare calls
// fill view models that the fixture shares, such as confirmSell and boxOpenScene, and the test
// then plays the dialog by calling the action stored there. The results are read from the view
// model, from the count of requests at the server and from the recorded events. Edits to the
// server must come before Loaded, since a view model shows what was read at its loading.
class BoxDetailVmTest : public DetailVmFixture {
 protected:
  std::shared_ptr<UITackleBoxDetailMainViewModel> Loaded(std::uint64_t boxId) {
    // The service is a parameter and not a capture: a coroutine copies its parameters into its own
    // frame, while captures live in the lambda object, which is a temporary here.
    Run([](std::shared_ptr<TackleBoxInfoService> service) -> plat::Task<> {
      (void)co_await service->GetTackleBoxInfoAsync(true);
    }(boxes));
    auto vm = UITackleBoxDetailMainViewModel::Create(*root);
    auto p = std::make_shared<UITackleBoxDetailPageParameter>();
    p->TackleBoxId = TackleBoxId(std::to_string(boxId));
    // The list holds only the box itself, so the view model has no other box to turn to.
    p->TackleBoxIdList = {p->TackleBoxId};
    Run(vm->LoadAsync("tackle_list", std::any(p), {}));
    return vm;
  }
  // Changes one box of the player in place on the server. The lookups use at(), so an unknown id
  // throws and does not quietly create an empty box.
  template <class Edit>
  void EditBox(std::uint64_t id, Edit edit) {
    server.EditState([&](kiv::test::gameserver::ModelState& s) { edit(s.players.at(player.userId).tackleBoxes.at(id)); });
  }
};

TEST_F(BoxDetailVmTest, LoadShowsParentsInOrderModeAndTheProbabilityText) {
  const auto parentA = server.AddTackle(player.userId, "EPIC");
  const auto parentB = server.AddTackle(player.userId, "COMMON");
  const auto boxId = server.AddTackleBox(player.userId, "RARE");
  EditBox(boxId, [&](TackleBoxState& b) {
    b.parentA = parentA;
    b.parentB = parentB;
    // The list price is what puts the box into SellMode. The second box below has none and comes
    // up in ShelfMode.
    b.listPrice = "4";
    b.listedAtMs = 5;
  });
  auto vm = Loaded(boxId);
  EXPECT_EQ(vm->DisplayMode, UITackleBoxDetailDisplayMode::SellMode);
  EXPECT_TRUE(vm->HasParentTackles);
  ASSERT_EQ(vm->MintedFromTackleDetailInfoViewModelList.size(), 2u);
  // The box shows its parents as A, then B. The tackle that comes out of it shows them the other
  // way round, as a later test checks.
  EXPECT_EQ(vm->MintedFromTackleDetailInfoViewModelList[0]->TackleId, TackleId(std::to_string(parentA)));
  EXPECT_EQ(vm->MintedFromTackleDetailInfoViewModelList[1]->TackleId, TackleId(std::to_string(parentB)));
  EXPECT_EQ(vm->SellLabelViewModel->PriceValue, "4");
  // The value counts from zero: COMMON 0, UNCOMMON 1, RARE 2. The EPIC box in the opening test
  // gives 3.
  EXPECT_EQ(vm->TackleBoxRarityValue, 2);
  EXPECT_FALSE(vm->IsTransferableToChain);
  // The reference gets the box's rarity and its single rate, RARE at 1, and the whole popup text
  // must match its answer.
  const auto expected = Oracle({{"probability",
                                 {{"box", "RARE"}, {"boxWord", ""}, {"tackleWord", ""}, {"rates", nlohmann::json::array({nlohmann::json::array({"RARE", "1"})})}}}});
  EXPECT_EQ(vm->ProbabilityPopupViewModel->PopupStringContent, expected["probability"].get<std::string>());
  EXPECT_TRUE(vm->ProbabilityPopupViewModel->IsSetLayout);

  // Only one parent: two empty cards.
  const auto lone = server.AddTackleBox(player.userId, "COMMON");
  // Parent B stays unset. One known parent is not enough: HasParentTackles is false and even the
  // card for A stays empty, though the list keeps its two places.
  EditBox(lone, [&](TackleBoxState& b) { b.parentA = parentA; });
  SetWalletCreated(true);
  auto other = Loaded(lone);
  EXPECT_FALSE(other->HasParentTackles);
  ASSERT_EQ(other->MintedFromTackleDetailInfoViewModelList.size(), 2u);
  // The id holds an optional, and the empty card is known by its having no value.
  EXPECT_FALSE(other->MintedFromTackleDetailInfoViewModelList[0]->TackleId.Value);
  // This box is not listed and the wallet now exists, so it is shown for the shelf and may be
  // transferred.
  EXPECT_EQ(other->DisplayMode, UITackleBoxDetailDisplayMode::ShelfMode);
  EXPECT_TRUE(other->IsTransferableToChain);
}

// Builds the boxes by hand and hands them to SetTackleBox, which allows rates that the server's
// own boxes need not have.
TEST_F(BoxDetailVmTest, ProbabilityTextsAndStarsFollowTheReference) {
  struct Case {
    const char* box;
    std::vector<std::pair<std::string, std::string>> rates;
  };
  // The rates cover whole numbers, a fraction, a value far below one, the rarity NUM and a box
  // with no rates at all.
  const std::vector<Case> cases = {
      {"COMMON", {{"COMMON", "50"}, {"UNCOMMON", "30.5"}, {"LEGENDARY", "0.01"}}},
      {"LEGENDARY", {{"EPIC", "99"}, {"NUM", "1"}}},
      {"EPIC", {}},
  };
  // One view model takes all the cases in turn, so each SetTackleBox also has to replace the text
  // left by the case before it.
  auto vm = UITackleBoxDetailMainViewModel::Create(*root);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    TackleBox box;
    box.id = "9";
    box.rarity = c.box;
    // The rates are optional. Creating the list first makes the EPIC case a list that is present
    // but empty, which is not the same as no list.
    box.tackleRarityRates.emplace();
    nlohmann::json rates = nlohmann::json::array();
    for (const auto& [rarity, rate] : c.rates) {
      auto entry = std::make_shared<TackleRarityRate>();
      entry->rarity = rarity;
      entry->rate = rate;
      box.tackleRarityRates->push_back(entry);
      // The same pair goes to the reference, in the same order, so both sides work from equal
      // input.
      rates.push_back(nlohmann::json::array({rarity, rate}));
    }
    vm->SetTackleBox(box);
    const auto expected =
        Oracle({{"probability", {{"box", c.box}, {"boxWord", ""}, {"tackleWord", ""}, {"rates", rates}}}});
    EXPECT_EQ(vm->ProbabilityPopupViewModel->PopupStringContent, expected["probability"].get<std::string>());
  }
  EXPECT_EQ(UITackleBoxDetailMainViewModel::GetStarsForRarity("RARE"), "\u2605\u2605\u2605");
  // NUM is accepted and gets five stars, while a name that is not a rarity throws, as the next
  // line shows.
  EXPECT_EQ(UITackleBoxDetailMainViewModel::GetStarsForRarity("NUM"), "\u2605\u2605\u2605\u2605\u2605");
  EXPECT_ANY_THROW((void)UITackleBoxDetailMainViewModel::GetStarsForRarity("SHINY"));
}

TEST_F(BoxDetailVmTest, OpeningFillsTheCutSceneAndTheListingFlowChangesTheServerOnce) {
  const auto boxId = server.AddTackleBox(player.userId, "EPIC");
  auto vm = Loaded(boxId);
  // A refused price ends in the preparation: the flag stays false and the reason goes into the
  // alert text. The count of one listing further down shows that nothing was listed for it.
  Run(vm->OnPrepareListingTackleBoxApiAsync(vm->TackleBoxId, "-1", {}));
  EXPECT_FALSE(vm->IsEnableListing);
  EXPECT_EQ(vm->AlertDialogMessage, "The price must be above zero: -1");
  Run(vm->OnPrepareListingTackleBoxApiAsync(vm->TackleBoxId, "2.50", {}));
  EXPECT_TRUE(vm->IsEnableListing);
  EXPECT_EQ(confirmSell->UIConfirmTackleSellDialogNftType, UIConfirmTackleSellDialogNftType::TackleBox);
  // The preparation only fills the dialog. The listing is sent when the dialog's action runs, here
  // with the id and price that the dialog itself holds.
  Run(confirmSell->ListingApiAction(ObjectId(confirmSell->AssetId), confirmSell->ListPriceValue, {}));
  EXPECT_EQ(Count("listTackleBox"), 1u);
  EXPECT_EQ(vm->SellLabelViewModel->PriceValue, "2.5") << "the preview's list price, not the typed text";
  ASSERT_EQ(EventNames(), std::vector<std::string>{"MarketList"});
  // The cast must name the exact stored type. A value kept as a character pointer would throw here
  // and not compare equal.
  EXPECT_EQ(std::any_cast<std::string>(recorder->events[0].parameters.at("cp_item_type")), "Capsule");
  // The listing is taken back before the opening, so the box is unlisted again when it is opened.
  Run(vm->OnCancelListingTackleBoxApiAsync(vm->TackleBoxId, {}));
  EXPECT_EQ(Count("cancelListingTackleBox"), 1u);

  Run(vm->OnOpenTackleBoxApiAsync(vm->TackleBoxId, {}));
  EXPECT_EQ(Count("openTackleBox"), 1u);
  EXPECT_TRUE(vm->IsEnableOpening);
  // Opening uses the box up: it was the player's only one, and the server now has none.
  EXPECT_TRUE(server.TackleBoxIds(player.userId).empty());
  ASSERT_TRUE(boxOpenScene->RaritySymbolViewModel);
  EXPECT_EQ(boxOpenScene->RaritySymbolViewModel->DisplayType, EUIRaritySymbolDisplayType::StarOnly);
  // Box and tackle are both EPIC, rank 3. The success flag checked at the end is false because the
  // tackle does not rank above its box.
  EXPECT_EQ(boxOpenScene->TackleBoxRarity, 3);
  EXPECT_EQ(boxOpenScene->TackleRarity, 3);
  EXPECT_FLOAT_EQ(boxOpenScene->LureViewModel->InitialValue, 10.0f);
  EXPECT_FLOAT_EQ(boxOpenScene->LureViewModel->MaxValue, 100.0f);
  // The two events are the listing and the opening. The cancellation between them recorded none.
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[1].name, "CapsuleOpen");
  EXPECT_FALSE(std::any_cast<bool>(recorder->events[1].parameters.at("cp_is_great_success")))
      << "a tackle of the box's own rarity is no great success";
}

TEST_F(BoxDetailVmTest, TheOpenedTacklesDetailNamesItsParentsBThenA) {
  const auto parentA = server.AddTackle(player.userId, "EPIC");
  const auto parentB = server.AddTackle(player.userId, "UNCOMMON");
  const auto boxId = server.AddTackleBox(player.userId, "EPIC");
  EditBox(boxId, [&](TackleBoxState& b) {
    b.parentA = parentA;
    b.parentB = parentB;
  });
  // Reads the parents into the tackle service before the box is opened. The last check needs more
  // than their ids, namely the rarity of parent B.
  Run([](std::shared_ptr<TackleInfoService> service) -> plat::Task<> { (void)co_await service->GetTackleInfoAsync(true); }(tackles));
  auto box = Loaded(boxId);
  Run(box->OnOpenTackleBoxApiAsync(box->TackleBoxId, {}));

  auto vm = UITackleDetailMainViewModel::Create(*root);
  auto p = std::make_shared<UITackleDetailPageParameter>();
  // The id comes from the cut scene's view model, the same place from which the page flow takes
  // it.
  p->TackleId = boxOpenScene->TackleId;
  p->IsGetByOpeningTackleBox = true;
  Run(vm->LoadAsync("tackle_box_detail", std::any(p), {}));
  EXPECT_TRUE(vm->IsGetByOpeningTackleBox);
  EXPECT_TRUE(vm->HasParentTackles);
  ASSERT_EQ(vm->MintedFromTackleDetailInfoViewModelList.size(), 2u);
  // Parent B, the UNCOMMON one, comes first and A, the EPIC one, second. The different rarities
  // make a swap visible on the cards as well.
  EXPECT_EQ(vm->MintedFromTackleDetailInfoViewModelList[0]->TackleId, TackleId(std::to_string(parentB)));
  EXPECT_EQ(vm->MintedFromTackleDetailInfoViewModelList[1]->TackleId, TackleId(std::to_string(parentA)));
  EXPECT_EQ(vm->MintedFromTackleDetailInfoViewModelList[0]->RaritySymbolViewModel->RarityType, "UNCOMMON");
}

TEST_F(BoxDetailVmTest, OfflineTwinsCallNoService) {
  // Must come before Create, which picks the offline twin or the real view model at that moment.
  kiv::Kiv::SetOnline(false);
  const std::size_t from = LogSize();
  auto box = UITackleBoxDetailMainViewModel::Create(*root);
  ASSERT_TRUE(std::dynamic_pointer_cast<UITackleBoxDetailTestMainViewModel>(box));
  // The twin loads without a page parameter, so an empty one is passed.
  Run(box->LoadAsync("", {}, {}));
  // The twins fill the dialog with different units: GT for a box here, UT for an item below.
  EXPECT_EQ(confirmSell->ListPriceUnit, ETokenType::GT);
  Run(box->OnPrepareListingTackleBoxApiAsync(TackleBoxId("1"), "7", {}));
  EXPECT_EQ(confirmSell->ListPriceValue, "7");
  EXPECT_TRUE(box->IsEnableListing);
  Run(box->OnOpenTackleBoxApiAsync(TackleBoxId("1"), {}));
  EXPECT_TRUE(box->IsEnableOpening);
  auto other = UIOtherDetailMainViewModel::Create(*root);
  ASSERT_TRUE(std::dynamic_pointer_cast<UIOtherDetailTestMainViewModel>(other));
  Run(other->LoadAsync("", {}, {}));
  EXPECT_EQ(confirmSell->ListPriceUnit, ETokenType::UT);
  Run(other->OnGetDeckApiAsync({}));
  EXPECT_EQ(other->ZoneNum, 1);
  Run(other->OnPrepareListingItemApiAsync(ItemId("1"), "8", {}));
  EXPECT_EQ(confirmSell->ListPriceValue, "8");
  // The server's log has not grown since the start, so none of the calls above reached it. The
  // next line shows that they recorded no events either.
  EXPECT_EQ(LogSize(), from);
  EXPECT_TRUE(recorder->events.empty());
}

// Every test works on the one item that SetUp creates. Loaded and EditItem take its id from the
// member, so they need no argument for it.
class OtherDetailVmTest : public DetailVmFixture {
 protected:
  void SetUp() override {
    // The base has to run first, because the server and the player used on the next line belong to
    // it.
    DetailVmFixture::SetUp();
    itemId = server.AddItem(player.userId, "301", "SKILL_ITEM");
  }
  std::shared_ptr<UIOtherDetailMainViewModel> Loaded() {
    Run([](std::shared_ptr<ItemInfoService> service) -> plat::Task<> { (void)co_await service->GetItemInfoAsync(true); }(items));
    auto vm = UIOtherDetailMainViewModel::Create(*root);
    auto p = std::make_shared<UIOtherDetailPageParameter>();
    p->OtherItemId = ItemId(std::to_string(itemId));
    p->OtherItemIdList = {p->OtherItemId};
    Run(vm->LoadAsync("tackle_list", std::any(p), {}));
    return vm;
  }
  template <class Edit>
  void EditItem(Edit edit) {
    server.EditState([&](kiv::test::gameserver::ModelState& s) { edit(s.players.at(player.userId).items.at(itemId)); });
  }
  std::uint64_t itemId = 0;
};

TEST_F(OtherDetailVmTest, RarityWeightAndDeckCellFromTheServer) {
  struct Case {
    int stars;
    const char* rarity;
  };
  // Star 1 is the lowest rarity, so 3 gives RARE and 5 gives LEGENDARY. No stars falls back to
  // COMMON and does not run off the low end.
  for (const Case c : {Case{0, "COMMON"}, Case{1, "COMMON"}, Case{3, "RARE"}, Case{5, "LEGENDARY"}}) {
    SCOPED_TRACE(c.stars);
    EditItem([&](ItemState& i) {
      i.stars = c.stars;
      i.weight = "";
    });
    auto vm = Loaded();
    EXPECT_EQ(vm->RaritySymbolViewModel->RarityType, c.rarity) << "no stars shows the lowest rarity";
    EXPECT_FLOAT_EQ(vm->Weight, 0.0f);
  }
  EditItem([](ItemState& i) {
    i.weight = "2.75";
    i.listPrice = "9";
  });
  // Puts the item alone into cell 4, with the tackle slot empty. The cell names the player's first
  // land, so the player must own at least one.
  EditPlayer([&](PlayerState& p) { p.deck[4] = DeckCell{p.lands.begin()->first, std::nullopt, itemId}; });
  // The loads in the loop above came before this deck change. Without the clearing, the view model
  // could still be given the deck read earlier, without the item.
  deck->ClearCache();
  auto vm = Loaded();
  EXPECT_FLOAT_EQ(vm->Weight, 2.75f);
  EXPECT_EQ(vm->ZoneNum, 4);
  EXPECT_EQ(vm->DisplayMode, UIOtherDetailDisplayMode::SellMode);
  EXPECT_TRUE(vm->IsShowSellLabel);
  // The sell dialog has its own copy of the item's data, so the zone is checked there as well as
  // on the view model.
  EXPECT_EQ(sell->DetailInfoDisplayData->OtherDetailInfoData->ZoneNum, 4);
  EXPECT_EQ(confirmTransfer->UIConfirmTransferNftDialogNftType, UIConfirmTransferNFTDialogNftType::Other);
}

TEST_F(OtherDetailVmTest, AvailabilitiesFollowTheWalletAndInAppMarketRules) {
  struct Case {
    const char* name;
    bool wallet;
    bool inAppMarket;
    bool listable;
    bool transferable;
    bool lastLineRed;
  };
  // Listing needs the wallet or the in-app market, while a transfer needs the wallet in every
  // case. Where the rule allows an action, the server's availability decides.
  const std::vector<Case> cases = {
      {"no wallet, no in-app market: neither", false, false, false, false, true},
      {"no wallet, in-app market: the server decides the listing", false, true, true, false, false},
      {"wallet: the server decides both", true, false, true, true, false},
  };
  const std::string plain = "・It is not listed yet.\n・It is not on the deck.";
  // Only the last reason is wrapped in the colour tag. The line break before it stays outside.
  const std::string red = "・It is not listed yet.\n<color=#FF0000>・It is not on the deck.</color>";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWalletCreated(c.wallet);
    // The features are set in each round, to an empty list if need be, so that the market of one
    // case does not leak into the next.
    SetFeatures(c.inAppMarket ? std::vector<std::string>{"show_in_app_market"} : std::vector<std::string>{});
    auto vm = Loaded();
    EXPECT_EQ(vm->IsListableOnMarket, c.listable);
    EXPECT_EQ(vm->IsTransferableToChain, c.transferable);
    // The flag speaks of the listing text alone. In the second case the listing text is plain
    // while the transfer text is red, as the market helps only the listing.
    EXPECT_EQ(vm->ListingUnavailableMessage, c.lastLineRed ? red : plain);
    EXPECT_EQ(vm->TransferUnavailableMessage,
              c.wallet ? "・It is not listed.\n・It is not on the deck."
                       : "・It is not listed.\n<color=#FF0000>・It is not on the deck.</color>");
  }
  // The text splits into "a" and an empty part after the break. That empty part counts as the last
  // line, so the tag closes around nothing.
  EXPECT_EQ(UIOtherDetailMainViewModel::DecorateLastLineAsError("a\n"), "a\n<color=#FF0000></color>")
      << "an empty last part is kept and wrapped";
}

TEST_F(OtherDetailVmTest, ListingSendsTheConfirmedPriceTextOnce) {
  auto vm = Loaded();
  // The typed "3.10" goes in with its trailing zero. The label and the event below both carry
  // "3.1".
  Run(vm->OnPrepareListingItemApiAsync(vm->OtherItemId, "3.10", {}));
  EXPECT_TRUE(vm->IsEnableListing);
  EXPECT_EQ(confirmSell->UIConfirmTackleSellDialogNftType, UIConfirmTackleSellDialogNftType::Other);
  Run(confirmSell->ListingApiAction(ObjectId(confirmSell->AssetId), confirmSell->ListPriceValue, {}));
  EXPECT_EQ(Count("listItem"), 1u);
  EXPECT_EQ(vm->SellLabelViewModel->PriceValue, "3.1");
  ASSERT_EQ(EventNames(), std::vector<std::string>{"MarketList"});
  EXPECT_EQ(std::any_cast<std::string>(recorder->events[0].parameters.at("cp_item_type")), "XT1");
  EXPECT_EQ(std::any_cast<std::string>(recorder->events[0].parameters.at("cp_market_price")), "3.1");
  Run(vm->OnCancelListingItemApiAsync(vm->OtherItemId, {}));
  EXPECT_EQ(Count("cancelListingItem"), 1u);
  // Cancelling reaches the server but records no event, so the one from the listing is still the
  // only one.
  EXPECT_EQ(recorder->events.size(), 1u);
}

}  // namespace
}  // namespace nerolu::test
