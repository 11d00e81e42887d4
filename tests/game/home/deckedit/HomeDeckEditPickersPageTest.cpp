// The pickers on the home page against the local game server: the panel's slots open a
// picker only while a cell is edited, a tap places the card on the cell through the edit
// cache and moves the selected marks, the panel's copy shows no zone number or selected
// frame, a tap on the tackle already there changes nothing, an item's long tap places it,
// the remove button takes the tackle off, confirming sends the deck the taps made, and a
// player without tackles gets the "ZONE" alert, whose decision opens the shop.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;

class HomePickersPageTest : public HomeDeckEditPageTest {
 public:
  /// The page with the sort-filter dialogs' settings objects the application scope holds.
  void OpenPickers() {
    OpenEditor();
    viewModel->SortFilterTackleListDialogViewModel = std::make_shared<UISortFilterTackleListDialogViewModel>();
    viewModel->SortFilterLandListDialogViewModel = std::make_shared<UISortFilterLandListDialogViewModel>();
    viewModel->SortFilterItemListDialogViewModel = std::make_shared<UISortFilterItemCraftListDialogViewModel>();
  }
  /// A card view bound to the cached card of that tackle (as the list would show it).
  std::shared_ptr<UITackleDetailInfo> TackleCard(std::uint64_t id) {
    for (const auto& card : viewModel->AllTackleDataList)
      if (card && card->TackleId == TackleId(id)) {
        auto object = plat::GameObject::CreateUI("TackleCard");
        objects.push_back(object);
        auto view = object->AddComponent<UITackleDetailInfo>();
        view->SetViewModel(card, false);
        return view;
      }
    ADD_FAILURE() << "no card for tackle " << id;
    return nullptr;
  }
  std::shared_ptr<UIItemDetailInfo> ItemCard(std::uint64_t id) {
    for (const auto& card : viewModel->AllItemDataList)
      if (card && card->ItemId == ItemId(id)) {
        auto object = plat::GameObject::CreateUI("ItemCard");
        objects.push_back(object);
        auto view = object->AddComponent<UIItemDetailInfo>();
        view->SetViewModel(card, false);
        return view;
      }
    ADD_FAILURE() << "no card for item " << id;
    return nullptr;
  }
  void Run(plat::Task<> task) { engine.RunUntilComplete(task, 2000); }
  /// The tackles whose cards show the selected mark.
  [[nodiscard]] std::set<std::string> MarkedTackles() const {
    std::set<std::string> out;
    for (const auto& card : viewModel->AllTackleDataList)
      if (card && card->IsDisplaySelected) out.insert(card->TackleId.Value.value_or(""));
    return out;
  }
  void WaitQuiet() {
    ASSERT_TRUE(engine.RunUntil([&] { return !kiv::KivUI::IsOpenLoading(); }, 400));
    engine.StepFrames(3);
  }

  std::vector<std::shared_ptr<plat::GameObject>> objects;
};

TEST_F(HomePickersPageTest, TapsPlaceCardsOnTheEditedCellAndConfirmSendsWhatTheyMade) {
  BuildDeck();
  item = peer.server.AddItem(peer.player.userId, "1");
  OpenPickers();
  Centre();
  home->OnClickSetDeckTackle();
  engine.StepFrames(5);
  EXPECT_TRUE(viewModel->AllTackleDataList.empty()) << "outside the edit the slots do nothing";

  Select(1);
  home->OnClickSetDeckTackle();
  WaitQuiet();
  ASSERT_TRUE(failures.empty()) << failures.front();
  ASSERT_FALSE(viewModel->AllTackleDataList.empty());
  EXPECT_TRUE(MarkedTackles().empty()) << "cell 1 has no tackle";

  // Tackle A sits on cell 3: the tap stages it on cell 1, and the marks follow it.
  const auto cardA = TackleCard(a);
  const auto cardB = TackleCard(b);
  ASSERT_TRUE(cardA && cardB);
  EXPECT_EQ(cardA->CurrentViewModel()->ZoneNum, 3);
  Run(home->OnSelectTackleList(cardB, false, nullptr));
  EXPECT_EQ(MarkedTackles(), (std::set<std::string>{Text(b)}));
  Run(home->OnSelectTackleList(cardA, false, cardB));
  EXPECT_EQ(viewModel->StagedTackleId(), TackleId(a)) << "the later tap replaces the earlier pick";
  EXPECT_EQ(MarkedTackles(), (std::set<std::string>{Text(a)}));
  const auto& panel = viewModel->DeckCellSetInfoViewModel;
  ASSERT_NE(panel->TackleDetailInfoViewModel, nullptr);
  EXPECT_EQ(panel->TackleDetailInfoViewModel->TackleId, TackleId(a));
  EXPECT_EQ(panel->TackleDetailInfoViewModel->ZoneNum, 0) << "the panel's copy shows no zone number";
  EXPECT_FALSE(panel->TackleDetailInfoViewModel->IsDisplaySelected);
  EXPECT_NE(panel->TackleDetailInfoViewModel, cardA->CurrentViewModel()) << "a copy, not the list's card";

  // A tap on the tackle the cell holds now changes nothing.
  const auto staged = viewModel->StagedTackleId();
  Run(home->OnSelectTackleList(cardA, false, cardA));
  EXPECT_EQ(viewModel->StagedTackleId(), staged);
  EXPECT_EQ(MarkedTackles(), (std::set<std::string>{Text(a)}));

  // An item's long tap places it like a tap.
  home->OnClickSetDeckItem();
  WaitQuiet();
  const auto itemCard = ItemCard(item);
  ASSERT_TRUE(itemCard);
  Run(home->OnSelectItemList(itemCard, true, nullptr));
  EXPECT_EQ(viewModel->GetCurrentDeckCellItemId(), ItemId(item));
  ASSERT_NE(panel->ItemDetailInfoViewModel, nullptr);
  EXPECT_EQ(panel->ItemDetailInfoViewModel->ZoneNum, 0);
  EXPECT_TRUE(itemCard->CurrentViewModel()->IsDisplaySelected);

  const auto from = LogSize();
  home->OnClickModifyDeckConfirmButton();
  SettleIn(UIHomeStateConst::Idle);
  ASSERT_TRUE(failures.empty()) << failures.front();
  const auto sent = SentDecksSince(from);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Deck([this](json& d) {
              d[0]["tackleId"] = a;
              d[0]["itemId"] = item;
              d[2].erase("tackleId");
            }))
      << sent[0].dump();
}

TEST_F(HomePickersPageTest, TheRemoveButtonTakesTheTackleOffAndClearsItsMark) {
  BuildDeck();
  OpenPickers();
  Centre();
  Select(3);
  home->OnClickSetDeckTackle();
  WaitQuiet();
  EXPECT_EQ(MarkedTackles(), (std::set<std::string>{Text(a)})) << "the cell's own tackle is marked";
  const auto panelCard = TackleCard(a);
  ASSERT_TRUE(panelCard);
  home->OnClickSetDeckDeSelectTackle(panelCard);
  WaitQuiet();
  EXPECT_TRUE(MarkedTackles().empty());
  EXPECT_FALSE(viewModel->GetEffectiveTackleIdForCurrentDeckCell().IsValid());
  const auto from = LogSize();
  home->OnClickModifyDeckConfirmButton();
  SettleIn(UIHomeStateConst::Idle);
  const auto sent = SentDecksSince(from);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Deck([](json& d) { d[2].erase("tackleId"); })) << sent[0].dump();
}

TEST_F(HomePickersPageTest, APlayerWithoutTacklesGetsTheZoneAlertWhoseDecisionOpensTheShop) {
  struct Case {
    const char* name;
    std::int64_t answer;
    const char* page;
  };
  // A land on cell 1 and not one tackle.
  peer.server.EditState([&](gs::ModelState& state) {
    auto& p = state.players.at(peer.player.userId);
    p.tackles.clear();
    p.deck.clear();
    p.deck[1] = gs::DeckCell{p.lands.begin()->first, std::nullopt, std::nullopt};
  });
  OpenPickers();
  ASSERT_FALSE(viewModel->IsHaveTackle);
  for (const auto& k : std::vector<Case>{{"closed", kiv::Kiv::H("Cancel"), "Home"}, {"to the store", kiv::Kiv::H("Decision"), "Shop"}}) {
    SCOPED_TRACE(k.name);
    if (!home->CheckState(UIHomeStateConst::CenterDeckIdle)) Centre();
    Select(1);
    int asked = 0;
    const std::int64_t answer = k.answer;
    home->OpenNoTackleAlert = [answer, &asked](plat::CancellationToken) -> plat::Task<std::int64_t> {
      ++asked;
      co_return answer;
    };
    home->OnClickSetDeckTackle();
    ASSERT_TRUE(engine.RunUntil([&] { return asked == 1 && !changer->IsPageChanging(); }, 400));
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == k.page; }, 3000));
    EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
    if (std::string(k.page) == "Home") {
      home->OnClickModifyDeckBackButton();
      SettleIn(UIHomeStateConst::CenterDeckIdle);
    }
  }
}

TEST_F(HomePickersPageTest, APullToRefreshReloadsTheShownPickerAndLowersItsOverlayOnEveryWayOut) {
  BuildDeck();
  OpenPickers();
  Centre();
  Select(3);
  // The page's list frame, showing the tackles.
  auto frameObject = plat::GameObject::CreateUI("CommonListFrame", &home->gameObject());
  const auto frame = frameObject->template AddComponent<UICommonListFrame>();
  auto frameModel = std::make_shared<UICommonListFrameViewModel>();
  frameModel->DisplayType = CommonListType::Tackle;
  frame->SetViewModel(frameModel, false);
  ASSERT_EQ(home->CommonListFrame(), frame);
  struct Case {
    const char* name;
    const char* failing;
  };
  for (const auto& k : std::vector<Case>{{"reloaded", nullptr}, {"the reload fails", "tackles"}}) {
    SCOPED_TRACE(k.name);
    if (k.failing) peer.server.FailNextWithError(k.failing, "APP_MAINTENANCE", "Down for a while.");
    const auto from = LogSize();
    auto refresh = home->DataLoadingAsync(nullptr, {});
    ASSERT_TRUE(engine.RunUntil([&] { return refresh.IsCompleted(); }, 400));
    EXPECT_EQ(refresh.Exception() != nullptr, k.failing != nullptr);
    EXPECT_EQ(CountSince(from, "tackles"), 1u) << "forced from the server";
    EXPECT_EQ(CommonListUtil::ForceEndCount(), 0) << "the rows' animation skip is lowered again";
    EXPECT_TRUE(engine.RunUntil([&] { return !kiv::KivUI::IsOpenLoading(); }, 100)) << "no overlay left open";
    if (!k.failing) {
      EXPECT_EQ(frameModel->DisplayDataList.size(), viewModel->TackleListData.size());
      EXPECT_TRUE(frameModel->IsDisableSelectDisplay) << "the page draws the marks";
    }
  }
}

}  // namespace
}  // namespace nerolu::test
