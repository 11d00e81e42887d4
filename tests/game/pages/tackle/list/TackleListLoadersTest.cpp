// The tackle list's five loads, its header and its counts against the local game server,
// the server's log proving which calls each makes and how often: the rows, caches and id
// lists each builds, what each card shows (zones, sell labels, kinds, weights), the list
// frame showing the loaded list, the forced loads, the offline twin and a failing load.

#include <gtest/gtest.h>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "game/pages/tackle/list/UITackleListTestMainViewModel.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/ui/card/label/UISellLabel.h"
#include "tests/game/pages/tackle/list/TackleListTestSupport.h"

namespace nerolu::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using PeerModel = kiv::test::gameserver::ModelState;

class TackleListLoaders : public TackleListPeerFixture {};

// The server numbers its ids, while the cards hold them as text. The tests compare the text, which
// also matters for order: "10" sorts before "9".
std::string Text(std::uint64_t id) { return std::to_string(id); }

TEST_F(TackleListLoaders, TacklesNewestFirstWithoutOnChainOnesIdsInDisplayOrderAndTheFrameShowsThem) {
  std::vector<std::uint64_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(server.AddTackle(player.userId));
  // Cleared first, so that finding it set after the load proves that the load raised it.
  frame->SetWasChangedFlag(false);
  // Acquired an hour apart, the third newest; the fourth is on the chain.
  const std::int64_t now = peerClock->NowMs();
  // One entry for each id in the order added, mixed so that neither the order of adding nor its
  // reverse gives the expected rows.
  const std::int64_t hoursAgo[] = {4, 3, 0, 2, 1};
  for (int i = 0; i < 5; ++i) kiv::test::gameserver::SetAcquiredAt(server, player.userId, ids[i], now - hoursAgo[i] * 3600000);
  server.SetTackleOnChain(player.userId, ids[3], "88");

  Run(viewModel->OnGetTacklesApiAsync(false, {}));
  // By age the order is ids[2], ids[4], ids[3], ids[1], ids[0]. Leaving out ids[3], which is on
  // the chain, gives four cards and so two full rows.
  EXPECT_EQ(TackleRows(), (Rows{{Text(ids[2]), Text(ids[4])}, {Text(ids[1]), Text(ids[0])}}));
  std::vector<std::string> shown;
  // The id list follows the shown order and not the load order of the cache, so it must equal the
  // rows read from left to right.
  for (const auto& id : viewModel->TackleIdList) shown.push_back(id.Value.value_or(""));
  EXPECT_EQ(shown, Flat(TackleRows()));
  ASSERT_TRUE(viewModel->AllTackleDataList);
  EXPECT_EQ(viewModel->AllTackleDataList->size(), 4u) << "the cache keeps the load order, all four";
  EXPECT_EQ(frame->DisplayDataList.size(), 2u);
  EXPECT_TRUE(frame->WasChangedFlag()) << "the frame redraws";
  EXPECT_EQ(Count("tackles"), 1u);
  EXPECT_EQ(Count("balance"), 1u) << "the header's balances, read once for header and market";

  // Entering the tab again answers from the caches; a pull-to-refresh goes to the server.
  Run(viewModel->OnGetTacklesApiAsync(false, {}));
  // Still 1: the second unforced load made no call.
  EXPECT_EQ(Count("tackles"), 1u);
  Run(viewModel->OnGetTacklesApiAsync(true, {}));
  EXPECT_EQ(Count("tackles"), 2u);
}

TEST_F(TackleListLoaders, TackleBoxesKeepTheServiceOrderOnEqualTimesInBothDirections) {
  std::vector<std::string> ids;
  for (const char* rarity : {"RARE", "COMMON", "EPIC"}) ids.push_back(Text(server.AddTackleBox(player.userId, rarity)));
  // All boxes get one acquisition time, so the sort by time sees nothing but ties. This relies on
  // the clock giving the same value for each box in the loop.
  server.EditState([&](PeerModel& s) {
    for (auto& [id, box] : s.players.at(player.userId).tackleBoxes) box.createdAtMs = peerClock->NowMs();
  });
  Run(viewModel->OnGetTackleBoxesApiAsync(false, {}));
  EXPECT_EQ(Flat(BoxRows()), ids) << "Collect downwards, all equal";
  ASSERT_TRUE(viewModel->TackleBoxIdList);
  EXPECT_EQ(viewModel->TackleBoxIdList->size(), 3u);
  // Changing the direction does not reorder anything by itself; the filter pass after it does.
  frame->IsAscending = true;
  viewModel->FilterTackleBoxListData();
  EXPECT_EQ(Flat(BoxRows()), ids) << "upwards too";
  boxChoices->SortDisplayOrder = "Rarity";
  viewModel->FilterTackleBoxListData();
  // The boxes were added as RARE, COMMON, EPIC. Upwards by rarity the second comes first, then the
  // first, then the third.
  EXPECT_EQ(Flat(BoxRows()), (std::vector<std::string>{ids[1], ids[0], ids[2]}));
  EXPECT_EQ(Count("tackleBoxes"), 1u) << "a filter pass calls nobody";
}

TEST_F(TackleListLoaders, ZavoInIdTextOrderThenByMasterIdDownwardsAndTheDialogListsThem) {
  // These master ids tell text order from number order: as numbers 1001 would lead downwards, but
  // as text "301" and "20" both stand above "1001".
  const auto a = server.AddItem(player.userId, "301", "ZAVO");
  const auto b = server.AddItem(player.userId, "1001", "ZAVO");
  const auto c = server.AddItem(player.userId, "20", "ZAVO");
  EditItem(b, [](auto& i) { i.weight = "12.25"; });
  Run(viewModel->OnGetZavoApiAsync(false, {}));
  // "ZavoType" downwards by master id text: "301", "20", "1001".
  EXPECT_EQ(Flat(ZavoRows()), (std::vector<std::string>{"Zavo 301", "Zavo 20", "Zavo 1001"}));
  ASSERT_EQ(zavoChoices->ZavoTypeList.size(), 3u);
  std::vector<std::string> listed;
  for (const auto& item : zavoChoices->ZavoTypeList) listed.push_back(*item->id);
  // The server's ids need not grow in text order as they grow in number, so the expected list is
  // sorted as text too.
  auto expected = std::vector<std::string>{Text(a), Text(b), Text(c)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected) << "the dialog's zavo in id text order";
  // Starts at a value that no expectation accepts, so a missing card fails the check below.
  float weight = -1;
  for (const auto& entry : *viewModel->AllZavoDataList)
    if (entry.DetailInfo->ZavoName == "Zavo 1001") weight = entry.DetailInfo->Weight;
  // 12.25 has an exact binary form, so the float can be compared without a tolerance.
  EXPECT_EQ(weight, 12.25f);
  EXPECT_EQ(Count("zavoCollection"), 1u);
  // Zavo have a call of their own; loading them does not fetch the items.
  EXPECT_EQ(Count("items"), 0u);

  // A forced load that finds no zavo leaves the dialog's list empty.
  server.EditState([&](PeerModel& s) { s.players.at(player.userId).items.clear(); });
  // Forced, because an unforced load would answer from the cache and still show the three zavo.
  Run(viewModel->OnGetZavoApiAsync(true, {}));
  EXPECT_TRUE(zavoChoices->ZavoTypeList.empty());
  EXPECT_TRUE(viewModel->ZavoListData.empty());
  EXPECT_TRUE(frame->DisplayDataList.empty());
}

TEST_F(TackleListLoaders, TicketsInServiceOrderIgnoringEveryChoice) {
  server.EditState([&](PeerModel& s) {
    // The ids run 42, 7, 9, so sorting them as numbers in either direction would change the rows.
    s.players.at(player.userId).tickets = {{42, "Gold Ticket", 2, 1}, {7, "Capsule Ticket", 0, 3}, {9, "A Ticket", 1, 1}};
  });
  // A sort chosen for tackles, which must not reach the tickets: they are expected in the order
  // the server holds them.
  tackleChoices->SortDisplayOrder = "Rarity";
  Run(viewModel->OnGetTicketsApiAsync(false, {}));
  Rows names = RowIds(viewModel->TicketListData, &UICommonTicketListItemViewModel::TicketDetailDataList,
                      [](const UITicketDetailInfoViewModel& t) { return t.TicketName; });
  EXPECT_EQ(names, (Rows{{"Gold Ticket", "Capsule Ticket"}, {"A Ticket"}}));
  ASSERT_TRUE(viewModel->AllTicketDataList);
  EXPECT_EQ((*viewModel->AllTicketDataList)[1].DetailInfo->PurposeLimitedAmount, 3);
  EXPECT_EQ(frame->DisplayDataList.size(), 2u);
  EXPECT_EQ(Count("tickets"), 1u);
  // Loading tickets must not write the saved choices of the tackle list, even though one of them
  // was just changed.
  EXPECT_FALSE(SaveFileExists(SavaDataConst::TackleListSortFilterTackleListSaveFileName));
}

TEST_F(TackleListLoaders, OtherItemsWithZonesSellLabelsKindsAndSkills) {
  const auto land1 = server.AddLand(player.userId);
  const auto land2 = server.AddLand(player.userId);
  const auto land3 = server.AddLand(player.userId);
  const auto onDeck = server.AddItem(player.userId, "2001", "SKILL_ITEM");
  const auto listed = server.AddItem(player.userId, "2002", "VIRTUAL");
  const auto chained = server.AddItem(player.userId, "2003", "SKILL_ITEM");
  // The deck's third entry holds the item; the first two hold none.
  server.PutOnDeck(player.userId, 1, land1, std::nullopt, std::nullopt);
  server.PutOnDeck(player.userId, 2, land2, std::nullopt, std::nullopt);
  // The zone number is the place in the deck, counted from 1. Since the first two entries hold no
  // item, counting only entries with an item would give 1 instead of the expected 3.
  server.PutOnDeck(player.userId, 3, land3, std::nullopt, onDeck);
  EditItem(listed, [](auto& i) { i.listPrice = "7.5"; });
  EditItem(onDeck, [](auto& i) { i.skillEffect = "SHIELD"; i.skillRange = "CROSS"; });
  server.SetItemOnChain(player.userId, chained, "99");
  // Cleared so that the check after the load can show that the header was left alone.
  header->SetWasChangedFlag(false);

  Run(viewModel->OnGetItemsApiAsync(false, {}));
  ASSERT_TRUE(viewModel->AllOtherDataList);
  ASSERT_EQ(viewModel->AllOtherDataList->size(), 3u) << "an on-chain item stays in the list";
  // Gives the card with this id, or a null pointer if there is none. The expectations below use
  // the result unchecked, so pass only ids of loaded items.
  const auto card = [&](std::uint64_t id) {
    for (const auto& e : *viewModel->AllOtherDataList)
      if (e.DetailInfo->OtherItemId.Value == Text(id)) return e.DetailInfo;
    return std::shared_ptr<UIOtherDetailInfoViewModel>();
  };
  EXPECT_EQ(card(onDeck)->ZoneNum, 3);
  EXPECT_EQ(card(listed)->ZoneNum, 0);
  EXPECT_TRUE(card(listed)->IsShowSellLabel);
  EXPECT_EQ(card(listed)->SellLabelViewModel->PriceValue, "7.5");
  EXPECT_FALSE(card(chained)->IsShowSellLabel) << "ON_CHAIN is no sale";
  EXPECT_EQ(card(listed)->Kind, EItemMasterKind::VIRTUAL);
  // An item without a skill has a null pointer here, not a value that means none, so code reading
  // the effect must test it first.
  EXPECT_FALSE(card(listed)->SkillEffect) << "no skill: no skill values";
  ASSERT_TRUE(card(onDeck)->SkillEffect);
  EXPECT_EQ(card(onDeck)->SkillEffect->ItemSkillEffectType, EItemSkillEffectType::SHIELD);
  EXPECT_EQ(card(onDeck)->SkillRange->ItemSkillRangeType, EItemSkillRangeType::CROSS);
  EXPECT_EQ(viewModel->OtherItemIdList.size(), 3u);
  EXPECT_FALSE(header->WasChangedFlag()) << "the other items refresh no header";

  // The key is in lower case while the item's effect is SHIELD. The two items without a skill drop
  // out as soon as an effect is chosen.
  otherChoices->FilterDisplaySkillEffectList = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"shield"});
  viewModel->FilterOtherListData();
  EXPECT_EQ(Flat(OtherRows()), std::vector<std::string>{Text(onDeck)});
}

TEST_F(TackleListLoaders, AForcedOtherItemLoadClearsThePageCommonCacheAndAnnouncesBeforeAskingEvenWhenItFails) {
  server.AddItem(player.userId, "2001", "SKILL_ITEM");
  // Fills the caches and makes the first items call, which gives the forced load something to
  // clear.
  Run(viewModel->OnGetItemsApiAsync(false, {}));
  // Holds the number of items calls made at each announcement. Expecting exactly {1} checks two
  // things at once: there was a single announcement, and it came before the forced load's own
  // call.
  std::vector<std::size_t> itemCallsAtAnnouncement;
  auto handle = kiv::KivEvent::Subscribe(events.get(), [&](const kiv::EventParameter& e) {
    if (e.Id == kiv::Kiv::H("UpdateItemListCache")) itemCallsAtAnnouncement.push_back(Count("items"));
  });
  server.FailNextWithError("items", "APP_ERROR", "no items now");
  // The task is driven by hand, so that its failure can be awaited here and then read through
  // Result().
  plat::Task<> forced = viewModel->OnGetItemsApiAsync(true, {});
  ASSERT_TRUE(engine.RunUntil([&] { return forced.IsCompleted(); }));
  EXPECT_ANY_THROW(forced.Result());
  EXPECT_EQ(itemCallsAtAnnouncement, std::vector<std::size_t>{1}) << "announced before the second items call";
  // The cache is dropped before the server is asked, and the failed call does not bring it back.
  EXPECT_FALSE(pageCommon->IsCachedPageCommonInfo());
  // The handler refers to local variables, so it must be gone before they are.
  kiv::KivEvent::UnSubscribe(handle);
}

TEST_F(TackleListLoaders, CountsFromTheInventoryStatsOnceUntilTheirCacheIsClearedOrTheLoadIsForced) {
  server.AddTackleBox(player.userId);
  server.AddItem(player.userId, "301", "ZAVO");
  server.AddItem(player.userId, "2001", "SKILL_ITEM");
  Run(viewModel->OnGetInventoryStatsApiAsync(false, {}));
  ASSERT_TRUE(viewModel->CountList);
  EXPECT_EQ(*viewModel->CountList, (std::vector<std::int32_t>{1, 1, 1, 0, 1}));
  Run(viewModel->OnGetInventoryStatsApiAsync(false, {}));
  EXPECT_EQ(Count("inventoryStats"), 1u) << "a tab change reloads no counts";
  // Clearing this cache is enough for the next unforced load to ask again; that load then sees the
  // second box.
  pageCommon->ClearInventoryStatsCache();
  server.AddTackleBox(player.userId);
  Run(viewModel->OnGetInventoryStatsApiAsync(false, {}));
  EXPECT_EQ((*viewModel->CountList)[1], 2);
  // This time nothing is cleared, so the third box can show up only because the load is forced.
  server.AddTackleBox(player.userId);
  Run(viewModel->OnGetInventoryStatsApiAsync(true, {}));
  // The three calls are the first load, the one after the clearing and the forced one.
  EXPECT_EQ(Count("inventoryStats"), 3u) << "a forced load asks the server";
  EXPECT_EQ((*viewModel->CountList)[1], 3);
}

TEST_F(TackleListLoaders, LoadSetsTheFrameAndDisplayModePointsTheFrameAtItsList) {
  Run(viewModel->LoadAsync("Home", {}, {}));
  EXPECT_TRUE(footer->IsAutoClearCallback);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::TackleList);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  EXPECT_TRUE(header->IsValueUpdate);
  EXPECT_EQ(frame->CreateTypeList, (std::vector<CommonListType>{CommonListType::Tackle, CommonListType::TackleBox,
                                                                CommonListType::Zavo, CommonListType::Ticket,
                                                                CommonListType::Other}));
  // The order of the rows matters. Default follows the other items, so Tackle there is a real
  // change, and the unknown mode comes last because it must keep the type that Default set.
  const struct {
    UITackleListDisplayMode mode;
    CommonListType type;
  } cases[] = {{UITackleListDisplayMode::TackleBoxMode, CommonListType::TackleBox},
               {UITackleListDisplayMode::ZavoMode, CommonListType::Zavo},
               {UITackleListDisplayMode::TicketMode, CommonListType::Ticket},
               {UITackleListDisplayMode::OtherItemMode, CommonListType::Other},
               {UITackleListDisplayMode::Default, CommonListType::Tackle},
               {static_cast<UITackleListDisplayMode>(9), CommonListType::Tackle}};  // unchanged
  for (const auto& c : cases) {
    viewModel->DisplayMode = c.mode;
    viewModel->SetDisplayMode();
    EXPECT_EQ(frame->DisplayType, c.type) << static_cast<int>(c.mode);
  }
  // Neither loading the page nor switching its mode asks the server for anything.
  EXPECT_EQ(server.Log().size(), 0u);
}

TEST_F(TackleListLoaders, OfflineTheTwinAnswersWithCannedCountsAndNoData) {
  // The server does hold a tackle, so the empty list at the end shows that it was not asked.
  server.AddTackle(player.userId);
  // Must come before the view model is made, since that is when the offline twin is chosen.
  kiv::Kiv::SetOnline(false);
  MakeViewModel();
  ASSERT_TRUE(std::dynamic_pointer_cast<UITackleListTestMainViewModel>(viewModel));
  // Set to false because the online view model's LoadAsync turns it on; a true value afterwards
  // would give the twin away.
  footer->IsAutoClearCallback = false;
  Run(viewModel->LoadAsync("", {}, {}));
  EXPECT_FALSE(footer->IsAutoClearCallback) << "the twin leaves the footer";
  Run(viewModel->OnGetTacklesApiAsync(true, {}));
  Run(viewModel->OnGetTackleBoxesApiAsync(true, {}));
  Run(viewModel->OnGetZavoApiAsync(true, {}));
  Run(viewModel->OnGetTicketsApiAsync(true, {}));
  Run(viewModel->OnGetItemsApiAsync(true, {}));
  Run(viewModel->OnGetInventoryStatsApiAsync(false, {}));
  EXPECT_EQ(*viewModel->CountList, (std::vector<std::int32_t>{2434, 28, 9, 4, 0}));
  EXPECT_TRUE(viewModel->TackleListData.empty());
  // The cache stays null and does not become an empty list, even after a forced load.
  EXPECT_FALSE(viewModel->AllTackleDataList);
  EXPECT_EQ(server.Log().size(), 0u);
}

TEST_F(TackleListLoaders, AFailingLoadFailsItsTaskAndLeavesTheShownRows) {
  server.AddTackle(player.userId);
  Run(viewModel->OnGetTacklesApiAsync(false, {}));
  // A copy of the rows, taken before the second tackle exists, so any row changed by the failing
  // load would differ from it.
  const Rows before = TackleRows();
  server.AddTackle(player.userId);
  server.FailNextWithError("tackles", "APP_ERROR", "tackles are away");
  plat::Task<> failing = viewModel->OnGetTacklesApiAsync(true, {});
  ASSERT_TRUE(engine.RunUntil([&] { return failing.IsCompleted(); }));
  EXPECT_ANY_THROW(failing.Result());
  EXPECT_EQ(TackleRows(), before);
  // The executing flag has to fall on the failure path too; left set, it would hold back the load
  // that follows.
  EXPECT_FALSE(viewModel->IsGetTacklesApiAsyncExecuting()) << "the next load is not blocked";
  Run(viewModel->OnGetTacklesApiAsync(true, {}));
  // The second tackle appears now, so the failure has not spoilt later loads.
  EXPECT_EQ(Flat(TackleRows()).size(), 2u);
}

}  // namespace
}  // namespace nerolu::test
