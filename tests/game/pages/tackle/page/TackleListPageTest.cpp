// The tackle list page against the local game server, its log proving the calls: each tab
// opened by its parameter loads its own list alone and shows its buttons; offline nothing
// is asked; a tapped card is marked seen and opens its detail page with the shown ids; the
// returns from the tackle detail page (each result kind, a server update) come back to the
// right tab; the foreground reload runs only past the threshold and asks the server for the
// shown list and the counts on every tab; a failing load gives back
// the loading counts and the rows and still reports its failure.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/app/util/MarkerUtil.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "game/pages/craft/UICraftPageParameter.h"
#include "game/pages/tackle/list/TackleListSortFilter.h"
#include "game/pages/tackle/list/UITackleList.h"
#include "game/pages/tackle/list/UITackleListMainViewModel.h"
#include "game/pages/tackle/list/UITackleListStateConst.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/params/UITackleDetailOverlayResultParameter.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/pages/tackle/ticketdetail/UITicketDetail.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailMainViewModel.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/tackle/page/TacklePageFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Helpers here open the page, read what it shows and snapshot the server's call counts. The usual
// order is GiveInventory, then OpenStart, then OpenList, so that the inventory is on the server
// before the page's first load. The visibility helpers read the active flags of page objects, so a
// test needs no rendering.
class TackleListPageTest : public TacklePageFixture {
 protected:
  TackleListPageTest() { realTackleList = true; }

  /// Three tackles, two boxes, two zavo, one other item and two tickets beside the
  /// player's starting inventory.
  void GiveInventory() {
    const auto user = peer.player.userId;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(user);
      for (std::uint64_t id : {9001u, 9002u, 9003u}) {
        kiv::test::gameserver::TackleState tackle;
        tackle.id = id;
        player.tackles[id] = tackle;
      }
      for (std::uint64_t id : {7001u, 7002u}) {
        kiv::test::gameserver::TackleBoxState box;
        box.id = id;
        player.tackleBoxes[id] = box;
      }
      const struct {
        std::uint64_t id;
        const char* kind;
        const char* master;
      } items[] = {{6001, "ZAVO", "Z001"}, {6002, "ZAVO", "Z002"}, {6003, "SKILL_ITEM", "I001"}};
      for (const auto& row : items) {
        kiv::test::gameserver::ItemState item;
        item.id = row.id;
        item.kind = row.kind;
        item.itemMasterId = row.master;
        player.items[row.id] = item;
      }
      // The starting tickets go away so that the list holds exactly two, with ids 500 and 501 and
      // names "T0" and "T1". The carousel test waits for a size of 2 and expects "T1" at index 1.
      // Tackles, boxes and items are added to what the player already has.
      player.tickets.clear();
      for (int i = 0; i < 2; ++i) {
        kiv::test::gameserver::TicketState ticket;
        ticket.id = 500 + static_cast<std::uint64_t>(i);
        ticket.name = "T" + std::to_string(i);
        ticket.allPurposeAmount = 1;
        player.tickets.push_back(ticket);
      }
    });
  }

  // Without a mode the page gets a null parameter and opens on its tackle tab. The thirty frames
  // let the page settle but do not prove that the server has answered, so online tests still wait
  // for their data. The check of the page is an EXPECT, because a function with a return value
  // cannot use ASSERT; callers test the pointer themselves.
  std::shared_ptr<UITackleList> OpenList(std::optional<UITackleListDisplayMode> mode) {
    std::shared_ptr<kiv::IPageParameter> parameter;
    if (mode) parameter = std::make_shared<UITackleListPageParameter>(*mode);
    ChangeTo("tackle_list", parameter, "TackleList");
    auto page = std::dynamic_pointer_cast<UITackleList>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    engine.StepFrames(30);
    return page;
  }

  /// Back on "Start" (when not there already), then the list opened on `mode`.
  std::shared_ptr<UITackleList> ReopenList(std::optional<UITackleListDisplayMode> mode) {
    // The tackle_list event is opened from "Start", whose event list names it, so a page still on
    // the list has to go back first. SettledPage waits for a running change to finish before the
    // name is compared.
    if (SettledPage() != "Start") kiv::KivPage::ChangePage("back");
    EXPECT_EQ(SettledPage(), "Start");
    return OpenList(mode);
  }

  std::shared_ptr<UICommonListFrame> Frame(const std::shared_ptr<UITackleList>& page) { return page->listFrame.Get(*page); }
  // Tells whether the scroll area is switched on, not whether it holds rows: an empty list can
  // count as shown. A missing frame or area counts as hidden, so the helper can be polled while
  // the page is still being built.
  bool RowsShown(const std::shared_ptr<UITackleList>& page) {
    const auto frame = Frame(page);
    const auto area = frame ? frame->listScrollArea.Get(*frame) : nullptr;
    return area && area->gameObject().activeSelf();
  }
  bool CraftShown(const std::shared_ptr<UITackleList>& page) {
    const auto craft = page->craftBtn.Get(*page);
    return craft && craft->gameObject().activeSelf();
  }
  bool SortFilterShown(const std::shared_ptr<UITackleList>& page) {
    const auto frame = Frame(page);
    const auto button = frame ? frame->functionButton.Get(*frame) : nullptr;
    return button && button->gameObject().activeSelf();
  }
  // Snapshot of how often the server was asked for each of six fields. Tests take one before an
  // action and one after it, then compare single entries or the whole map. Comparing whole maps
  // fails on a call to any of the six, while a field outside the list goes unnoticed.
  std::map<std::string, std::size_t> Calls() {
    std::map<std::string, std::size_t> calls;
    for (const char* field : {"tackles", "tackleBoxes", "zavoCollection", "tickets", "items", "inventoryStats"})
      calls[field] = peer.Count(field);
    return calls;
  }

  /// A card bound to `info`, as a row of the list shows it.
  template <class Card, class Info>
  std::shared_ptr<Card> CardFor(const std::shared_ptr<Info>& info) {
    // Only the component is returned, so the member vector keeps a reference to the object beyond
    // this call. The card is bound to the same info instance the caller passes, which lets a test
    // see changes a tap makes to it.
    auto object = plat::GameObject::CreateUI("Card");
    cards.push_back(object);
    auto card = object->AddComponent<Card>();
    card->SetViewModel(info, false);
    return card;
  }

  /// Steps frames until `done` holds (the peer answers in real time); false when it never does.
  bool WaitFor(const std::function<bool()>& done) { return engine.RunUntil(done, 100000); }

  std::vector<std::shared_ptr<plat::GameObject>> cards;
};

// Each row opens the list afresh from "Start" and names the expected state, list kind, server
// field and two buttons. The tackle tab alone has no craft button, and the ticket tab alone has no
// sort and filter button.
TEST_F(TackleListPageTest, EachTabOpensByItsParameterLoadingItsOwnListWithItsButtons) {
  GiveInventory();
  OpenStart(true);
  struct Row {
    std::optional<UITackleListDisplayMode> mode;
    std::int64_t state;
    CommonListType kind;
    const char* field;
    bool craft;
    bool sortFilter;
  };
  const Row rows[] = {
      {std::nullopt, UITackleListStateConst::TackleList, CommonListType::Tackle, "tackles", false, true},
      {UITackleListDisplayMode::TackleBoxMode, UITackleListStateConst::TackleBoxList, CommonListType::TackleBox, "tackleBoxes",
       true, true},
      {UITackleListDisplayMode::ZavoMode, UITackleListStateConst::ZavoList, CommonListType::Zavo, "zavoCollection", true, true},
      {UITackleListDisplayMode::TicketMode, UITackleListStateConst::TicketList, CommonListType::Ticket, "tickets", true, false},
      {UITackleListDisplayMode::OtherItemMode, UITackleListStateConst::OtherList, CommonListType::Other, "items", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    // Taken before the page opens, because opening it already starts the load that is being
    // counted.
    const auto before = Calls();
    const auto page = ReopenList(row.mode);
    ASSERT_NE(page, nullptr);
    // The tab shows its list once the server answered.
    EXPECT_TRUE(WaitFor([&] {
      // The three conditions cover different moments: the request has reached the server, the
      // frame has switched to the expected kind, and the rows are switched on. The count alone can
      // rise before the page has handled the answer.
      return peer.Count(row.field) > before.at(row.field) && Frame(page)->CurrentListType() == row.kind && RowsShown(page);
    }));
    // The extra frames give a second, unwanted request time to appear before the exact count is
    // compared.
    engine.StepFrames(10);
    EXPECT_TRUE(page->CheckState(row.state));
    EXPECT_EQ(Frame(page)->CurrentListType(), row.kind);
    EXPECT_EQ(CraftShown(page), row.craft);
    EXPECT_EQ(SortFilterShown(page), row.sortFilter);
    EXPECT_TRUE(RowsShown(page));
    const auto after = Calls();
    EXPECT_EQ(after.at(row.field), before.at(row.field) + 1) << "its own list, once";
    // The tab's own field is skipped, as it was checked just above. Tackles and inventoryStats are
    // not among these names, so calls to them while another tab opens are not judged here.
    for (const char* other : {"tackleBoxes", "zavoCollection", "tickets", "items"})
      if (std::string(other) != row.field) EXPECT_EQ(after.at(other), before.at(other)) << other << " is not loaded";
  }
  // The loop ended on the other-items row, so the current page stands on that tab. The checks
  // below rely on it, as the tap at the end must hit the tab already shown.
  const auto page = std::dynamic_pointer_cast<UITackleList>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(page, nullptr);
  const auto& vm = page->ViewModelOfPage();
  EXPECT_FALSE(vm->OtherListData.empty());
  // The counts: a badge per tab with its count, none for an empty inventory.
  ASSERT_EQ(page->countObjList.size(), 5u);
  ASSERT_TRUE(vm->CountList.has_value());
  for (std::size_t i = 0; i < 5; ++i) {
    const auto badge = page->countObjList[i].Get(*page);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->gameObject().activeSelf(), (*vm->CountList)[i] > 0) << i;
    if ((*vm->CountList)[i] > 0)
      EXPECT_EQ(page->countTextList[i].Get(*page)->GetText(), std::to_string((*vm->CountList)[i])) << i;
  }
  // A tap on the tab already shown does nothing.
  const auto calls = Calls();
  page->OnSelectOtherBtn();
  engine.StepFrames(3);
  EXPECT_TRUE(page->CheckState(UITackleListStateConst::OtherList));
  EXPECT_EQ(Calls(), calls);
}

// No inventory is given, since the counts shown offline do not come from the server. The log size
// is taken after OpenStart, so only requests made by opening the list and switching its tab would
// change it. Comparing the whole log also catches fields that Calls does not follow.
TEST_F(TackleListPageTest, OfflineTheTabsOpenWithoutACallAndTheCannedCountsShowWithSeparators) {
  OpenStart(false);
  const std::size_t before = peer.server.Log().size();
  const auto page = OpenList(UITackleListDisplayMode::TicketMode);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->CheckState(UITackleListStateConst::TicketList));
  EXPECT_TRUE(CraftShown(page));
  EXPECT_FALSE(SortFilterShown(page));
  page->OnSelectTackleBtn();
  engine.StepFrames(3);
  EXPECT_TRUE(page->CheckState(UITackleListStateConst::TackleList));
  EXPECT_FALSE(CraftShown(page));
  EXPECT_EQ(peer.server.Log().size(), before);
  // The count 2434 has to appear with a thousands separator, which a plain std::to_string would
  // not produce.
  EXPECT_EQ(page->countTextList[0].Get(*page)->GetText(), "2,434");
  EXPECT_TRUE(page->countObjList[3].Get(*page)->gameObject().activeSelf());
  EXPECT_FALSE(page->countObjList[4].Get(*page)->gameObject().activeSelf()) << "a count of 0 hides its badge";
}

TEST_F(TackleListPageTest, ATapMarksTheCardClearsItsBadgeAndOpensItsDetailPageWithTheShownIds) {
  GiveInventory();
  OpenStart(true);
  const auto page = OpenList(std::nullopt);
  ASSERT_NE(page, nullptr);
  const auto& vm = page->ViewModelOfPage();
  ASSERT_TRUE(WaitFor([&] { return !vm->TackleListData.empty() && RowsShown(page); }));
  // The list data is made of rows, each with its own list of tackles, so this is the first tackle
  // of the first row. The pointer is shared with the view model, so what the tap changes in it is
  // what the page holds.
  const auto info = vm->TackleListData.front()->TackleDetailDataList->front().DetailInfo;
  // The icon is switched on by hand, and the marker is checked to be absent, so that the opposite
  // values after the tap can only come from the tap.
  info->IsDisplayNewIcon = true;
  const std::string id = info->TackleId.Value.value_or("");
  ASSERT_FALSE(MarkerUtil::IsTackleListTackleMarker(id));
  const auto card = CardFor<UITackleDetailInfo>(info);
  // Another component is not a card of the list: nothing happens.
  auto other = CardFor<UITackleBoxDetailInfo>(std::make_shared<UITackleBoxDetailInfoViewModel>());
  // The tap handler returns a task, which is run to its end before the page is checked. Without
  // that, the unchanged page could merely mean that the handler had not finished yet.
  auto refused = page->OnSelectTackleList(other, false, nullptr);
  engine.RunUntilComplete(refused);
  EXPECT_EQ(SettledPage(), "TackleList");

  auto tap = page->OnSelectTackleList(card, false, nullptr);
  engine.RunUntilComplete(tap);
  EXPECT_TRUE(MarkerUtil::IsTackleListTackleMarker(id));
  EXPECT_FALSE(info->IsDisplayNewIcon);
  ASSERT_EQ(SettledPage(), "TackleDetail");
  const auto detail = std::dynamic_pointer_cast<UIPlaceholderPage>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  const auto parameter = std::dynamic_pointer_cast<UITackleDetailPageParameter>(detail->parameter());
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->TackleId, info->TackleId);
  EXPECT_EQ(parameter->DisplayMode, UITackleDetailDisplayMode::ShelfMode);
  // The detail page receives the ids of the whole list beside the tapped one, in the order the
  // list page holds them. The size check against all tackle data shows that the ids are not
  // limited to the tapped card's row.
  EXPECT_EQ(parameter->TackleIdList, vm->TackleIdList);
  EXPECT_EQ(parameter->TackleIdList.size(), vm->AllTackleDataList->size());
}

TEST_F(TackleListPageTest, ATicketCardOpensTheCarouselAtItsIndexAndTheCraftButtonKeepsTheTab) {
  GiveInventory();
  OpenStart(true);
  auto page = OpenList(UITackleListDisplayMode::TicketMode);
  ASSERT_NE(page, nullptr);
  const auto& vm = page->ViewModelOfPage();
  ASSERT_TRUE(WaitFor([&] { return vm->AllTicketDataList && vm->AllTicketDataList->size() == 2 && RowsShown(page); }));
  // A ticket card that is not in the list opens nothing.
  auto stray = CardFor<UITicketDetailInfo>(std::make_shared<UITicketDetailInfoViewModel>());
  auto refused = page->OnSelectTicketList(stray, false, nullptr);
  engine.RunUntilComplete(refused);
  EXPECT_EQ(SettledPage(), "TackleList");

  // The second ticket is tapped on purpose: an index of 1 has to be handed over, whereas 0 could
  // also be the carousel's starting value. Index 1 is the ticket GiveInventory named "T1".
  auto card = CardFor<UITicketDetailInfo>((*vm->AllTicketDataList)[1].DetailInfo);
  auto tap = page->OnSelectTicketList(card, false, nullptr);
  engine.RunUntilComplete(tap);
  ASSERT_EQ(SettledPage(), "TicketDetail");
  const auto detail = std::dynamic_pointer_cast<UITicketDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  // The index can be set before the tickets are loaded, so both are awaited. Reading the ticket
  // name below needs the loaded entry.
  EXPECT_TRUE(WaitFor([&] { return detail->ViewModelOfPage()->TicketIndex == 1 && !detail->ViewModelOfPage()->tickets.empty(); }));
  EXPECT_EQ(detail->ViewModelOfPage()->TicketDetailInfoViewModel->TicketName, "T1");

  // Its back button comes to the ticket tab, whose craft button opens the craft page with it.
  ASSERT_TRUE(footer->OnBackButtonAction);
  // The footer view model is the instance the fixture registered in the container, so the test can
  // run the detail page's back action directly, without pressing a button on screen.
  footer->OnBackButtonAction();
  ASSERT_EQ(SettledPage(), "TackleList");
  // The page is looked up again after the way back, so the checks work on the page that is current
  // now. They wait for the ticket tab and its craft button because a settled page change does not
  // mean that the tab is restored.
  page = std::dynamic_pointer_cast<UITackleList>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitFor([&] { return page->CheckState(UITackleListStateConst::TicketList) && CraftShown(page); }));
  page->OnClickCraftBtn();
  ASSERT_EQ(SettledPage(), "Craft");
  const auto craft = std::dynamic_pointer_cast<UIPlaceholderPage>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(craft, nullptr);
  const auto parameter = std::dynamic_pointer_cast<UICraftPageParameter>(craft->parameter());
  ASSERT_NE(parameter, nullptr);
  // The craft page is told which tab to return to, so the mode has to be the shown tab's and not
  // the one a page without a parameter opens on.
  EXPECT_EQ(parameter->ReturnToTackleListDisplayMode, UITackleListDisplayMode::TicketMode);
}

TEST_F(TackleListPageTest, TheSortArrowTurnsEachSortKeyBothWaysAfterTheFrameFlipsItsDirection) {
  // Four tackles whose six sort keys never tie, each key ordering them differently and none
  // in the service's (id) order, so an order by the wrong key or direction shows.
  const auto user = peer.player.userId;
  struct Tackle {
    std::uint64_t id;
    std::int64_t createdAtMs;
    const char* rarity;
    int level;
    double hearts;
    int mints;
    int skillLevel;
  };
  // Read upwards, creation time gives 9103, 9101, 9104, 9102 and level gives 9104, 9103, 9102,
  // 9101. Rarity must follow rank, COMMON, UNCOMMON, RARE, EPIC, which gives 9102, 9104, 9101,
  // 9103; sorting the names as text would put EPIC second and fail. Changing one value means
  // working out the expected orders again.
  const Tackle tackles[] = {{9101, 2'000, "RARE", 9, 0.5, 1, 3},
                            {9102, 4'000, "COMMON", 5, 2.0, 0, 1},
                            {9103, 1'000, "EPIC", 3, 1.5, 3, 2},
                            {9104, 3'000, "UNCOMMON", 1, 3.0, 2, 0}};
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
    auto& player = state.players.at(user);
    // The starting tackles are removed because the expected orders list exactly these four ids,
    // and the wait below looks for a list of four.
    player.tackles.clear();
    for (const Tackle& t : tackles) {
      kiv::test::gameserver::TackleState tackle;
      tackle.id = t.id;
      tackle.createdAtMs = 1'700'000'000'000 + t.createdAtMs;
      tackle.rarity = t.rarity;
      tackle.level = t.level;
      tackle.durabilityHearts = t.hearts;
      tackle.mintingCount = t.mints;
      tackle.skillLevel = t.skillLevel;
      player.tackles[t.id] = tackle;
    }
  });
  OpenStart(true);
  const auto page = OpenList(std::nullopt);
  ASSERT_NE(page, nullptr);
  const auto& vm = page->ViewModelOfPage();
  ASSERT_TRUE(WaitFor([&] { return vm->TackleIdList.size() == 4 && RowsShown(page); }));
  const auto frame = Frame(page);
  const auto arrow = frame->sortArrowButton.Get(*frame);
  ASSERT_TRUE(arrow && arrow->Button());
  // Two views of the same order are compared. This one flattens the rows the list displays into
  // one sequence of ids; the next reads TackleIdList, which is what a detail page receives. A sort
  // that updated only one of them would show up.
  const auto shownIds = [&] {
    std::vector<std::string> ids;
    for (const auto& entry : TackleListEntriesOfRows(vm->TackleListData, &UICommonTackleListItemViewModel::TackleDetailDataList))
      ids.push_back(entry.DetailInfo->TackleId.Value.value_or(""));
    return ids;
  };
  const auto listedIds = [&] {
    std::vector<std::string> ids;
    for (const auto& id : vm->TackleIdList) ids.push_back(id.Value.value_or(""));
    return ids;
  };
  using Ids = std::vector<std::string>;
  // The page opens downwards on "Collect", the newest first.
  EXPECT_FALSE(vm->ListFrameViewModel->IsAscending);
  // The creation offsets are 4000, 3000, 2000 and 1000 ms in this order, so the newest tackle
  // comes first.
  EXPECT_EQ(shownIds(), (Ids{"9102", "9104", "9101", "9103"}));
  const struct {
    const char* key;
    Ids upwards;
  } orders[] = {{"Collect", {"9103", "9101", "9104", "9102"}}, {"Rarity", {"9102", "9104", "9101", "9103"}},
                {"TackleLV", {"9104", "9103", "9102", "9101"}}, {"HP", {"9101", "9103", "9102", "9104"}},
                {"Mint", {"9102", "9101", "9104", "9103"}},     {"SkillLV", {"9104", "9102", "9103", "9101"}}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.key);
    // The key is written straight into the dialog's view model, and the next press of the arrow
    // makes the list use it. Each round starts downwards and presses twice, so it ends downwards
    // again and the first press of the next round always turns upwards.
    vm->SortFilterTackleListDialogViewModel->SortDisplayOrder = order.key;
    ASSERT_TRUE(arrow->Button()->Press());
    engine.StepFrames(2);
    EXPECT_TRUE(vm->ListFrameViewModel->IsAscending);
    EXPECT_EQ(shownIds(), order.upwards);
    EXPECT_EQ(listedIds(), order.upwards) << "the detail pages step through the shown order";
    ASSERT_TRUE(arrow->Button()->Press());
    engine.StepFrames(2);
    EXPECT_FALSE(vm->ListFrameViewModel->IsAscending);
    // Downwards is the exact reverse only because no two tackles tie on a key. With a tie, a
    // stable sort could keep the tied pair in the same order both ways.
    const Ids downwards(order.upwards.rbegin(), order.upwards.rend());
    EXPECT_EQ(shownIds(), downwards);
    EXPECT_EQ(listedIds(), downwards);
  }
}

// All rows reuse one list page, with the detail page opened over it and closed again with a
// result. The row gives the result kind, whether server data changed meanwhile, and the tab
// expected afterwards: opening a box leads to the tackle tab, the others stay on the box tab.
TEST_F(TackleListPageTest, ReturnsFromTheTackleDetailPageComeBackToTheRightTab) {
  GiveInventory();
  OpenStart(true);
  const auto page = OpenList(UITackleListDisplayMode::TackleBoxMode);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !page->ViewModelOfPage()->TackleBoxListData.empty() && RowsShown(page); }));
  struct Row {
    UITackleDetailResultKind kind;
    bool serverUpdate;
    std::int64_t tab;
  };
  const Row rows[] = {
      {UITackleDetailResultKind::Back, false, UITackleListStateConst::TackleBoxList},
      {UITackleDetailResultKind::Buy, false, UITackleListStateConst::TackleBoxList},
      {UITackleDetailResultKind::Transfer, false, UITackleListStateConst::TackleBoxList},
      {UITackleDetailResultKind::Back, true, UITackleListStateConst::TackleBoxList},
      {UITackleDetailResultKind::OpenTackleBox, false, UITackleListStateConst::TackleList},
      {UITackleDetailResultKind::OpenTackleBox, true, UITackleListStateConst::TackleList},
  };
  for (const Row& row : rows) {
    // Joins both inputs into one number for the failure message. The update flag adds 0 or 1 to a
    // multiple of ten, so the rows get different numbers.
    SCOPED_TRACE(static_cast<int>(row.kind) * 10 + row.serverUpdate);
    // Resets the tab for each row, since a return after opening a box leaves the page on the
    // tackle tab.
    page->ChangeState(UITackleListStateConst::TackleBoxList);
    engine.StepFrames(3);
    ASSERT_TRUE(page->CheckState(UITackleListStateConst::TackleBoxList));
    auto open = std::make_shared<UITackleDetailPageParameter>();
    ChangeTo("tackle_detail_open", open, "TackleDetail");
    if (row.serverUpdate) {
      // Published while the detail page is on top, so the list page learns of the change before it
      // is returned to.
      kiv::KivEvent::Publish(kiv::KivFrameworkEvent::PostServerDataUpdate, kiv::KivFrameworkEvent::EventAtt);
    }
    const auto before = Calls();
    bool hiddenOnReturn = false;
    // The rows are sampled inside the event, at the moment the detail page is popped. After the
    // change has settled they may be shown again, and the short hiding would be missed. If the
    // event did not come, the flag would stay false and the rows expecting true would fail.
    auto watch = kiv::KivEvent::Subscribe(
        dispatcher.get(),
        [&](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::KivFrameworkEvent::PostPopOverlayPage) hiddenOnReturn = !RowsShown(page);
        },
        kiv::KivFrameworkEvent::EventAtt);
    kiv::KivPage::ChangePage("back", std::make_shared<UITackleDetailOverlayResultParameter>(row.kind));
    ASSERT_EQ(SettledPage(), "TackleList");
    EXPECT_TRUE(WaitFor([&] { return page->CheckState(row.tab) && RowsShown(page); })) << "the rows are shown again";
    engine.StepFrames(10);
    // The handler refers to locals of this loop pass, so it has to be removed before they go out
    // of scope.
    kiv::KivEvent::UnSubscribe(watch);
    // With Back and no update the old rows are still right and stay visible. With Back and an
    // update, or with OpenTackleBox, they may be out of date and must be hidden until the reload
    // is done.
    EXPECT_EQ(hiddenOnReturn, row.serverUpdate || row.kind == UITackleDetailResultKind::OpenTackleBox)
        << "a changed list hides its old rows on the way back";
    const auto after = Calls();
    EXPECT_EQ(after.at("tackleBoxes"), before.at("tackleBoxes")) << "a return reloads from the caches";
  }
}

TEST_F(TackleListPageTest, TheForegroundReloadRunsOnlyPastTheThresholdAndClosesTheOverlay) {
  GiveInventory();
  OpenStart(true);
  const auto page = OpenList(std::nullopt);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !page->ViewModelOfPage()->TackleListData.empty() && peer.Count("inventoryStats") > 0; }));
  engine.StepFrames(10);
  auto before = Calls();
  // The fixture sets reloadBackGroundTimeSec to 30 and the comparison is strict: 30.0 s away asks
  // for nothing, 30.5 s starts the reload.
  page->OnEnterForeGround(30.0f);
  engine.StepFrames(10);
  EXPECT_EQ(Calls(), before) << "30 s is not above the threshold of 30 s";
  page->OnEnterForeGround(30.5f);
  // A closed overlay and visible rows also hold before the reload has begun, so the rise of the
  // call count is what shows that it really ran.
  ASSERT_TRUE(WaitFor([&] {
    return Calls().at("tackles") == before.at("tackles") + 1 && RowsShown(page) && !kiv::KivUI::IsOpenLoading();
  })) << "the shown list is loaded from the server behind the overlay, which closes at the end";
  engine.StepFrames(10);
  EXPECT_EQ(Calls().at("tackles"), before.at("tackles") + 1);
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
  EXPECT_TRUE(RowsShown(page));
  EXPECT_TRUE(page->CheckState(UITackleListStateConst::TackleList));
}

TEST_F(TackleListPageTest, TheForegroundReloadAsksTheServerForTheShownListAndTheCountsOnEachTab) {
  GiveInventory();
  OpenStart(true);
  struct Row {
    std::optional<UITackleListDisplayMode> mode;
    const char* field;
  };
  const Row rows[] = {
      {std::nullopt, "tackles"},
      {UITackleListDisplayMode::TackleBoxMode, "tackleBoxes"},
      {UITackleListDisplayMode::ZavoMode, "zavoCollection"},
      {UITackleListDisplayMode::TicketMode, "tickets"},
      {UITackleListDisplayMode::OtherItemMode, "items"},
  };
  // New ids start above those GiveInventory uses, 500 to 9003. The model keeps tackles, boxes and
  // items in maps keyed by id, so a repeated id would replace an entry instead of adding one and
  // the counts would not rise.
  std::uint64_t nextId = 20000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    const auto opened = Calls();
    const auto page = ReopenList(row.mode);
    ASSERT_NE(page, nullptr);
    const auto& vm = page->ViewModelOfPage();
    ASSERT_TRUE(WaitFor([&] {
      return peer.Count(row.field) > opened.at(row.field) && vm->CountList.has_value() && RowsShown(page);
    }));
    engine.StepFrames(10);
    // A copy, not a reference: the reload replaces the page's counts, and the old numbers are
    // needed afterwards for the comparison.
    const std::vector<std::int32_t> shown = *vm->CountList;
    ASSERT_EQ(shown.size(), 5u);
    // While the game was away the player got one more of everything.
    const auto user = peer.player.userId;
    // One of each of the five kinds is added directly on the server, so the page knows nothing of
    // it until it reloads. All five counts must then be one higher, whichever tab is shown.
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(user);
      kiv::test::gameserver::TackleState tackle;
      tackle.id = ++nextId;
      player.tackles[tackle.id] = tackle;
      kiv::test::gameserver::TackleBoxState box;
      box.id = ++nextId;
      player.tackleBoxes[box.id] = box;
      for (const char* kind : {"ZAVO", "SKILL_ITEM"}) {
        kiv::test::gameserver::ItemState item;
        item.id = ++nextId;
        item.kind = kind;
        // The kind is turned into a std::string because comparing two const char pointers with ==
        // would compare addresses, not text.
        item.itemMasterId = std::string(kind) == "ZAVO" ? "Z001" : "I001";
        player.items[item.id] = item;
      }
      kiv::test::gameserver::TicketState ticket;
      ticket.id = ++nextId;
      ticket.name = "T" + std::to_string(ticket.id);
      ticket.allPurposeAmount = 1;
      player.tickets.push_back(ticket);
    });
    const auto before = Calls();
    page->OnEnterForeGround(30.0f);
    engine.StepFrames(10);
    EXPECT_EQ(Calls(), before) << "30 s is not above the threshold of 30 s";

    page->OnEnterForeGround(30.5f);
    EXPECT_TRUE(WaitFor([&] {
      return Calls().at(row.field) > before.at(row.field) && Calls().at("inventoryStats") > before.at("inventoryStats") &&
             RowsShown(page) && !kiv::KivUI::IsOpenLoading();
    }));
    engine.StepFrames(10);
    const auto after = Calls();
    // Goes through all six fields. On the ticket tab, for example, tickets and inventoryStats must
    // each rise by one while the other four stay as they were.
    for (const auto& [field, count] : before) {
      const bool asked = field == row.field || field == "inventoryStats";
      EXPECT_EQ(after.at(field), count + (asked ? 1 : 0)) << field;
    }
    ASSERT_TRUE(vm->CountList.has_value());
    for (std::size_t i = 0; i < 5; ++i) {
      // Only one list was loaded again, so the new counts of the other four tabs can only have
      // come with the inventoryStats answer.
      EXPECT_EQ((*vm->CountList)[i], shown[i] + 1) << "the server's new count " << i;
      const auto badge = page->countObjList[i].Get(*page);
      ASSERT_NE(badge, nullptr);
      EXPECT_TRUE(badge->gameObject().activeSelf()) << i;
      EXPECT_EQ(page->countTextList[i].Get(*page)->GetText(), std::to_string(shown[i] + 1)) << "badge " << i;
    }
  }
}

TEST_F(TackleListPageTest, AFailingLoadGivesBackTheLoadingCountsAndTheRowsAndReportsItsFailure) {
  GiveInventory();
  OpenStart(true);
  const auto page = OpenList(std::nullopt);
  ASSERT_NE(page, nullptr);
  // The load from opening the page has to be finished first. A ForceEndCount of 0 means that no
  // skip-animation request is still held, which gives the later comparison a clean start.
  ASSERT_TRUE(WaitFor([&] { return !page->ViewModelOfPage()->TackleListData.empty() && CommonListUtil::ForceEndCount() == 0; }));
  const auto lists = Frame(page)->CommonLists();
  ASSERT_FALSE(lists.empty());
  const auto refresh = lists[0]->RefreshFunction();
  ASSERT_NE(refresh, nullptr);
  std::vector<std::exception_ptr> reported;
  // Exceptions of tasks that nobody awaits arrive here. The handler refers to the local vector, so
  // the previous one must be put back before the test returns. That is why the checks up to that
  // point are EXPECTs: a failing ASSERT would leave early and skip the restore.
  const auto previous = plat::SetUnobservedExceptionHandler([&](std::exception_ptr e) { reported.push_back(e); });
  const auto countBefore = CommonListUtil::ForceEndCount();
  peer.server.FailNextWithError("tackles", "APP_TEST", "the load fails");
  const std::size_t tackleCalls = peer.Count("tackles");
  // The refresh is started without being awaited, so its failure cannot be caught here and has to
  // travel through the unobserved exception handler.
  page->RefreshItems(refresh);
  // Reporting the failure and giving back the count may happen in either order, so the wait covers
  // both.
  EXPECT_TRUE(WaitFor([&] { return !reported.empty() && CommonListUtil::ForceEndCount() == 0; }));
  engine.StepFrames(10);
  EXPECT_EQ(peer.Count("tackles"), tackleCalls + 1) << "the forced load asked the server";
  plat::SetUnobservedExceptionHandler(previous);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), countBefore) << "the skip-animation request is given back";
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
  EXPECT_TRUE(RowsShown(page));
  EXPECT_FALSE(reported.empty()) << "the failure reaches the exception handling";
  EXPECT_EQ(SettledPage(), "TackleList");
}

}  // namespace
}  // namespace nerolu::test
