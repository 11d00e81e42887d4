// The craft page against the local game server, its log proving the calls: it opens on
// the token tab and each tab shows its list without asking again; the check box keeps the
// craftable rows; a craft runs one prepare and one perform, the reveal, the reload at the
// same scroll position with the loading count back at zero; a double press crafts once; a
// recipe that cannot be crafted alerts from the button and opens the disabled dialog from
// the row; the back button returns to the tab the page was opened from; offline nothing is
// asked.

#include <gtest/gtest.h>

#include <optional>

#include "framework/ui/loading/UILoadingProvider.h"
#include "game/pages/craft/UICraft.h"
#include "game/pages/craft/UICraftMainViewModel.h"
#include "game/pages/craft/UICraftPageParameter.h"
#include "game/pages/craft/UICraftStateConst.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/Decimal.h"
#include "tests/game/pages/craft/CraftPageFixture.h"

namespace nerolu::test {
namespace {

// Drives the craft page through its button handlers and reads the outcome in three places: the
// rows of its view model, the request counts of the local server, and the script's trace of
// dialogs, alerts and reveals. Each test fills the recipe book, and the player's zavos where it
// needs them, before it opens the start page and then the craft page, because the cards show what
// the load read. A craft handler returns a task, which the fixture keeps while RunUntil and Frames
// let the page go on. Where a dialog needs a certain answer, that answer is queued under the
// dialog's name before the press that opens it.
class CraftPageTest : public CraftPageFixture {
 protected:
  // The five recipes fix the row counts the tests expect: two token rows and one row each for
  // item, capsule and avatar. Order counts as well, since index 0 of the token list is taken to be
  // the UT recipe, which uses two 1001 and yields 5.
  std::vector<PeerRecipe> Book() {
    std::vector<PeerRecipe> book;
    book.push_back({.name = "Zavo to UT", .kind = "UT", .amount = "5", .materials = {{"1001", 2}}});
    book.push_back({.name = "Zavo to GT", .kind = "GT", .amount = "2", .materials = {{"1002", 3}}});
    book.push_back({.name = "Shield lure", .kind = "ITEM", .materials = {{"1001", 1}}, .productMasterId = "2002"});
    book.push_back({.name = "Capsule", .kind = "TACKLE_BOX", .materials = {{"1003", 1}}, .productMasterId = "3001",
                    .productKind = "XT1", .hasSkill = false});
    // A load gives an avatar a row only with two revealed materials, so taking one of these away
    // would leave the avatar tab empty.
    book.push_back({.name = "Cap", .kind = "AVATAR", .materials = {{"1004", 1}, {"1005", 1}}, .productMasterId = "4001",
                    .productKind = "AVATAR", .hasSkill = false});
    return kiv::test::gameserver::SetRecipes(peer.server, std::move(book));
  }
  // Adds the items one by one, so a recipe that needs two of 1001 is met by a count of 2, and a
  // count of 0 adds nothing. The cards show the holdings that came with the recipes, so items
  // given after the load stay unseen until a reload.
  void GiveZavo(const std::string& masterId, int count) {
    for (int i = 0; i < count; ++i) (void)peer.server.AddItem(peer.player.userId, masterId, "ZAVO");
  }
  // Goes through Page() on each call, as the next accessor does, and checks nothing for null, so
  // both belong between OpenCraft and the moment the page is left.
  std::shared_ptr<UICommonListFrame> Frame() const { return Page()->listFrame.Get(*Page()); }
  std::shared_ptr<UICraftMainViewModel> Vm() const { return Page()->ViewModelOfPage(); }
  // A frame without the button counts as not shown, so the false expected on the capsule tab
  // covers a hidden button and an absent one alike.
  bool FilterShown() const {
    const auto button = Frame()->functionButton.Get(*Frame());
    return button && button->gameObject().activeSelf();
  }
  // Counts the display list of the current tab, which the filters and the check box cut down, and
  // not the full list kept beside it.
  std::size_t Shown() const { return Frame()->CurrentViewModel()->DisplayDataList.size(); }

  /// A card bound to a row's view model, as the list shows it.
  template <class Card, class Info>
  std::shared_ptr<Card> CardFor(const std::shared_ptr<Info>& info) {
    auto object = plat::GameObject::CreateUI("Card");
    // The fixture holds the game object until the test ends. The caller gets just the component,
    // and a craft started with it runs over many frames.
    cards.push_back(object);
    auto card = object->AddComponent<Card>();
    card->SetViewModel(info, false);
    return card;
  }
  // Keeps the task alive beyond the statement that began it, since a craft waits for frames,
  // replies and dialogs. The stored tasks are not awaited, so a test learns that a craft has ended
  // from Settled, the trace and the request counts.
  void Start(plat::Task<> task) { tasks.push_back(std::move(task)); }
  // True when none of the four craft gates is taken; gate 0 belongs to the token crafts. It is
  // true before a craft has begun as well, so a wait needs a second sign that something happened,
  // such as a trace entry, or a gate seen taken beforehand.
  bool Settled() const {
    return !Page()->IsCraftGateTaken(0) && !Page()->IsCraftGateTaken(1) && !Page()->IsCraftGateTaken(2) &&
           !Page()->IsCraftGateTaken(3);
  }

  std::vector<std::shared_ptr<plat::GameObject>> cards;
  std::vector<plat::Task<>> tasks;
};

TEST_F(CraftPageTest, OpensOnTheTokenTabAndEachTabShowsItsListWithoutAskingAgain) {
  (void)Book();
  OpenStart(true);
  OpenCraft(std::make_shared<UICraftPageParameter>(UITackleListDisplayMode::TicketMode));
  // Waits for the kind and the rows together, because the kind alone does not tell whether the
  // recipe reply has been read.
  ASSERT_TRUE(RunUntil([&] { return Frame()->CurrentListType() == CommonListType::TokenCraft && Shown() == 2; }));
  Frames(5);  // the load ends a frame after it showed the rows
  EXPECT_TRUE(Page()->CheckState(UICraftStateConst::TokenCraft));
  EXPECT_EQ(peer.Count("recipes"), 1u);
  EXPECT_TRUE(FilterShown());
  EXPECT_EQ(loading->OpenCounter(), 0) << "the load closed its overlay level";

  // One entry per tab, with the rows that Book gives it; the capsule tab alone goes without the
  // filter button. The token tab stands last, so it is entered from another tab and is the current
  // one when it is pressed again below.
  const struct {
    void (UICraft::*tap)();
    std::int64_t state;
    CommonListType kind;
    std::size_t rows;
    bool filter;
  } tabs[] = {{&UICraft::OnSelectItemsTabBtn, UICraftStateConst::ItemCraft, CommonListType::ItemCraft, 1, true},
              {&UICraft::OnSelectCapsuleTabBtn, UICraftStateConst::CapsuleCraft, CommonListType::CapsuleCraft, 1, false},
              {&UICraft::OnSelectAvatarTabBtn, UICraftStateConst::AvatarCraft, CommonListType::AvatarCraft, 1, true},
              {&UICraft::OnSelectTokenTabBtn, UICraftStateConst::TokenCraft, CommonListType::TokenCraft, 2, true}};
  for (const auto& tab : tabs) {
    ((*Page()).*tab.tap)();
    Frames(5);
    EXPECT_TRUE(Page()->CheckState(tab.state));
    EXPECT_EQ(Frame()->CurrentListType(), tab.kind);
    EXPECT_EQ(Shown(), tab.rows);
    EXPECT_EQ(FilterShown(), tab.filter);
  }
  EXPECT_EQ(peer.Count("recipes"), 1u) << "the lists hold: no tab asks again";
  Frame()->CurrentViewModel()->SetWasChangedFlag(false);
  Page()->OnSelectTokenTabBtn();
  Frames(5);
  EXPECT_EQ(peer.Count("recipes"), 1u) << "the current tab again does nothing";

  // The capsule tab's filter button does nothing.
  Page()->OnSelectCapsuleTabBtn();
  Frames(5);
  Page()->OnClickSortFilterBtn();
  Frames(5);
  // An opened filter dialog would leave its name in the trace, as TokenFilter does in the filter
  // test, so an empty trace means that no press in this whole test brought up a dialog.
  EXPECT_TRUE(script->trace.empty());
}

TEST_F(CraftPageTest, TheCheckBoxKeepsOnlyTheRecipesThePlayerCanCraftNow) {
  (void)Book();
  GiveZavo("1001", 2);  // enough for the UT recipe; the GT one needs three 1002
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  // No frame runs between the press and the checks, so the handler has to rebuild the display list
  // before it returns.
  Page()->OnClickCheckBox();
  EXPECT_TRUE(Page()->IsCheck());
  EXPECT_EQ(Shown(), 1u);
  Page()->OnClickCheckBox();
  EXPECT_EQ(Shown(), 2u) << "off again: the whole display list";
}

TEST_F(CraftPageTest, ATokenCraftPreparesPerformsRevealsAndReloadsAtTheSameScrollPosition) {
  const auto book = Book();
  GiveZavo("1001", 3);
  // Starts the balance at its default, so the 5 checked after the craft is the yield of this one
  // recipe.
  peer.server.SetBalance(peer.player.userId, kiv::test::PeerBalance{});
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  // Both counts are taken after the first load, so the later checks measure the craft alone.
  const std::size_t recipesRead = peer.Count("recipes");
  const std::size_t balanceRead = peer.Count("balance");
  Frame()->SetCurrentListScrollPosition(0.25f);
  // The end of the test compares with the position read back here and not with 0.25, so it holds
  // even where the list adjusts the value it was given.
  const float scrolled = Frame()->GetCurrentListScrollPosition();

  script->Answer("TokenCraft", {Decision()});
  // Holding the reveal stops the craft between the perform and the reload, the one moment at which
  // the gain is announced but the header does not count up yet.
  script->holdReveals = true;
  const auto card = CardFor<UITokenCraftDetailInfo>(Vm()->TokenCraftListViewModel[0]->DetailInfo);
  Start(Page()->OnClickTokenCraftButton(card));
  ASSERT_TRUE(RunUntil([&] { return script->Count("Reveal:Token") == 1; }));
  const auto pageHeader = UIUtil::GetPageHeader();
  ASSERT_TRUE(pageHeader);
  EXPECT_EQ(pageHeader->PendingIncrease(ETokenType::UT), plat::Decimal::Parse("5")) << "announced";
  EXPECT_FALSE(pageHeader->IsTokenAnimActive(ETokenType::UT)) << "not yet counting during the reveal";
  script->holdReveals = false;
  // The count has to pass recipesRead + 1, so the wait covers two further recipe requests: with
  // one request before the craft it ends at the third. Free gates alone would not show that the
  // reload has been asked for.
  ASSERT_TRUE(RunUntil([&] { return Settled() && peer.Count("recipes") > recipesRead + 1; }));
  EXPECT_TRUE(pageHeader->IsTokenAnimActive(ETokenType::UT)) << "counting up once the lists are back";
  Frames(30);

  EXPECT_EQ(peer.Count("preparePerformingRecipe"), 1u);
  EXPECT_EQ(peer.Count("performRecipeV2"), 1u);
  EXPECT_EQ(kiv::test::gameserver::Crafts(peer.server).size(), 1u);
  EXPECT_EQ(peer.server.Balance(peer.player.userId).ut, "5");
  EXPECT_EQ(peer.Count("balance"), balanceRead + 1) << "the header's balances read again";
  // Compares the whole trace, so an extra alert or a second dialog fails here just as a missing
  // reveal does.
  EXPECT_EQ(script->trace, (std::vector<std::string>{"TokenCraft", "Reveal:Token"}));
  EXPECT_EQ(loading->OpenCounter(), 0) << "every load closed what it opened";
  EXPECT_FLOAT_EQ(Frame()->GetCurrentListScrollPosition(), scrolled);
  // The reloaded list shows what the craft left: one zavo of the two needed.
  ASSERT_EQ(Vm()->TokenCraftListViewModel.size(), 2u);
  // Of the three 1001 given, the craft used two, hence the 1 below. The layout mode is checked
  // too, since the dialog shows the entries in a layout of its own and has to hand them back in
  // the card's.
  const auto& entries = Vm()->TokenCraftListViewModel[0]->DetailInfo->ZavoCountDisplayViewModelList->ZavoCountDisplayViewModelList;
  EXPECT_EQ(entries[0]->CurrentZavoCount, 1);
  EXPECT_EQ(entries[0]->ZavoCountDisplayMode, UIZavoCountDisplayMode::DetailInfo);
  // A perform clears this flag and a finished recipe load sets it, so true here means that the
  // reload went through after the craft.
  EXPECT_TRUE(Vm()->CanSkipRecipeReload());
  (void)book;
}

TEST_F(CraftPageTest, LeavingDuringATokenRevealDropsTheAnnouncedCountUp) {
  (void)Book();
  GiveZavo("1001", 2);
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  script->Answer("TokenCraft", {Decision()});
  // The held reveal keeps the craft half done while the back button is pressed: the server has
  // crafted and the header knows the gain, but the reload has not run.
  script->holdReveals = true;
  Start(Page()->OnClickTokenCraftButton(CardFor<UITokenCraftDetailInfo>(Vm()->TokenCraftListViewModel[0]->DetailInfo)));
  ASSERT_TRUE(RunUntil([&] { return script->Count("Reveal:Token") == 1; }));
  const auto pageHeader = UIUtil::GetPageHeader();
  ASSERT_TRUE(pageHeader);
  ASSERT_EQ(pageHeader->PendingIncrease(ETokenType::UT), plat::Decimal::Parse("5"));
  // Taken during the reveal, with the craft already done on the server, so a higher count later
  // could only come from a reload after the page was left.
  const std::size_t recipesRead = peer.Count("recipes");
  footer->OnBackButtonAction();
  ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "TackleList"; }));
  // The page has changed by now; the extra frames give a craft that wrongly lives on the time to
  // start its count-up or its reload before the checks.
  Frames(30);
  EXPECT_EQ(pageHeader->PendingIncrease(ETokenType::UT), plat::Decimal{}) << "the cancelled craft's count-up is dropped";
  EXPECT_FALSE(pageHeader->IsTokenAnimActive(ETokenType::UT));
  EXPECT_EQ(peer.Count("recipes"), recipesRead) << "no reload for a page that has gone";
  EXPECT_EQ(kiv::test::gameserver::Crafts(peer.server).size(), 1u) << "the craft itself was done";
  EXPECT_EQ(loading->OpenCounter(), 0);
}

TEST_F(CraftPageTest, ADoublePressPreparesAndCraftsOnceAndACancelledDialogCraftsNothing) {
  // The deciding case comes first and uses two of the four 1001. The two left over still suffice
  // for the recipe, so the cancel case opens an enabled craft and not the alert for missing
  // materials.
  const struct {
    const char* label;
    bool decide;
  } cases[] = {{"decision", true}, {"cancel", false}};
  (void)Book();
  GiveZavo("1001", 4);
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Both cases run on one page, so the trace is emptied and the request counts are read afresh;
    // each check below is relative to these.
    script->trace.clear();
    const std::size_t recipesRead = peer.Count("recipes");
    const std::size_t prepared = peer.Count("preparePerformingRecipe");
    const std::size_t performed = peer.Count("performRecipeV2");
    // The held dialog keeps the gate taken while the further presses arrive. Without it the first
    // craft could be over before they are tried.
    script->holdDialogs = true;
    script->Answer("TokenCraft", {c.decide ? Decision() : Cancel()});
    const auto card = CardFor<UITokenCraftDetailInfo>(Vm()->TokenCraftListViewModel[0]->DetailInfo);
    Start(Page()->OnClickTokenCraftButton(card));
    // No frame runs between the two presses, so the second one meets the gate of the first and not
    // a craft that has finished.
    Start(Page()->OnClickTokenCraftButton(card));
    ASSERT_TRUE(RunUntil([&] { return script->Count("TokenCraft") == 1; }));
    // The row is another way into the same kind of craft, and it has to stop at the same gate as
    // the button.
    Start(Page()->OnSelectTokenCraft(card, false, nullptr));
    Frames(30);
    EXPECT_TRUE(Page()->IsCraftGateTaken(0));
    EXPECT_FALSE(Page()->IsCraftGateTaken(1)) << "another kind has its own gate";
    script->holdDialogs = false;
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    Frames(30);
    // One more prepare in both cases: it is sent whatever the dialog answers, and only the perform
    // depends on the decision.
    EXPECT_EQ(peer.Count("preparePerformingRecipe"), prepared + 1);
    EXPECT_EQ(script->Count("TokenCraft"), 1u);
    EXPECT_EQ(peer.Count("performRecipeV2"), performed + (c.decide ? 1u : 0u));
    EXPECT_EQ(script->Count("Reveal:Token"), c.decide ? 1u : 0u);
    if (c.decide) {
      EXPECT_GT(peer.Count("recipes"), recipesRead) << "the lists come fresh after a craft";
    } else {
      EXPECT_EQ(peer.Count("recipes"), recipesRead) << "no reload after a cancel";
    }
    const auto& entries = Vm()->TokenCraftListViewModel[0]->DetailInfo->ZavoCountDisplayViewModelList->ZavoCountDisplayViewModelList;
    EXPECT_EQ(entries[0]->ZavoCountDisplayMode, UIZavoCountDisplayMode::DetailInfo) << "the card layout back";
  }
  // Four button presses and two row presses over the two cases come down to one craft.
  EXPECT_EQ(kiv::test::gameserver::Crafts(peer.server).size(), 1u);
}

TEST_F(CraftPageTest, NotCraftableAlertsFromTheButtonAndOpensTheDisabledDialogFromTheRow) {
  (void)Book();  // the player holds no zavo
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  const auto card = CardFor<UITokenCraftDetailInfo>(Vm()->TokenCraftListViewModel[0]->DetailInfo);
  Start(Page()->OnClickTokenCraftButton(card));
  // The gates are free before the task has got anywhere, so the trace entry is what shows that the
  // press was handled.
  ASSERT_TRUE(RunUntil([&] { return !script->trace.empty() && Settled(); }));
  Frames(5);
  ASSERT_EQ(script->trace.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix, and the entry is printed when it fails.
  EXPECT_EQ(script->trace[0].rfind("Alert:", 0), 0u) << script->trace[0];
  EXPECT_NE(script->trace[0].find("|Not enough materials."), std::string::npos);

  Start(Page()->OnSelectTokenCraft(card, false, nullptr));
  // No answer is queued for this dialog. The wait needs the gate free again, so the dialog must
  // have closed, and the perform count below shows that this crafted nothing.
  ASSERT_TRUE(RunUntil([&] { return script->Count("TokenCraft") == 1 && Settled(); }));
  EXPECT_FALSE(tokenDialog->IsEnableCraft);
  // Compares pointers: the dialog has to show the very object of the row, not a copy with equal
  // values.
  EXPECT_EQ(tokenDialog->TokenCraftDetailInfoViewModel, Vm()->TokenCraftListViewModel[0]->DetailInfo) << "the row's own card";
  EXPECT_EQ(peer.Count("performRecipeV2"), 0u);

  // A capsule recipe with a real id alerts from its button too.
  Page()->OnSelectCapsuleTabBtn();
  Frames(10);
  const auto capsule = CardFor<UICapsuleCraftDetailInfo>(Vm()->CapsuleCraftListViewModel[0]->DetailInfo);
  Start(Page()->OnClickCapsuleCraftButton(capsule));
  // The token alert and the token dialog are already in the trace, so the third entry, at index 2,
  // is the capsule's.
  ASSERT_TRUE(RunUntil([&] { return script->trace.size() == 3 && Settled(); }));
  EXPECT_EQ(script->trace[2].rfind("Alert:", 0), 0u);
}

TEST_F(CraftPageTest, AnItemCraftPutsThePreparedImageOnTheCardAndTheAvatarLeavesItsList) {
  (void)Book();
  // One 1001 pays for the item recipe, and one 1004 with one 1005 for the avatar. The UT recipe
  // would need two 1001, so it is out of reach here.
  GiveZavo("1001", 1);
  GiveZavo("1004", 1);
  GiveZavo("1005", 1);
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  Page()->OnSelectItemsTabBtn();
  Frames(10);
  script->Answer("ItemCraft", {Decision()});
  // Held from before the craft, so the image is looked up on the row the card was bound to,
  // whatever the reload does with the list.
  const auto row = Vm()->ItemCraftListViewModel[0]->DetailInfo;
  Start(Page()->OnClickItemCraftButton(CardFor<UIItemCraftDetailInfo>(row)));
  ASSERT_TRUE(RunUntil([&] { return script->Count("Reveal:Item") == 1 && Settled(); }));
  // Asserted first because two null pointers would also compare equal in the next check.
  ASSERT_TRUE(row->UrlImageViewModel);
  EXPECT_EQ(row->UrlImageViewModel, Vm()->ItemImageUrlViewModel) << "the prepared recipe's image";

  Frames(30);
  Page()->OnSelectAvatarTabBtn();
  ASSERT_TRUE(RunUntil([&] { return Frame()->CurrentListType() == CommonListType::AvatarCraft && Shown() == 1; }));
  script->Answer("AvatarCraft", {Decision()});
  Start(Page()->OnClickAvatarCraftButton(CardFor<UIAvatarCraftDetailInfo>(Vm()->AvatarCraftListViewModel[0]->DetailInfo)));
  ASSERT_TRUE(RunUntil([&] { return script->Count("Reveal:Avatar") == 1 && Settled(); }));
  // The perform takes the avatar out of the lists at once, so the count falls from 1 to 0 and
  // comes back with the reload, which these frames let finish.
  Frames(30);
  EXPECT_EQ(kiv::test::gameserver::Crafts(peer.server).size(), 2u);
  EXPECT_EQ(Shown(), 1u) << "the reload lists the avatar again (the server keeps the recipe)";
  EXPECT_EQ(loading->OpenCounter(), 0);
}

TEST_F(CraftPageTest, PullToRefreshForcesAReloadAndAFailedOneGivesBackTheOverlayAndKeepsTheList) {
  (void)Book();
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  Frames(5);
  const auto lists = Frame()->CommonLists();
  ASSERT_EQ(lists.size(), 4u) << "token, item, capsule, avatar";
  // The first list is the token list, the one on show, and its refresh function carries the pull
  // indicator that RefreshItems has to end.
  const auto refresh = lists[0]->RefreshFunction();
  ASSERT_TRUE(refresh);
  const std::size_t read = peer.Count("recipes");
  Page()->RefreshItems(refresh);
  // Request, indicator and overlay end at different moments, so the wait asks for all three and
  // the frames after it would reveal a second request.
  ASSERT_TRUE(RunUntil([&] { return peer.Count("recipes") == read + 1 && !refresh->IsRefreshing() && loading->OpenCounter() == 0; }));
  Frames(30);
  EXPECT_EQ(peer.Count("recipes"), read + 1) << "past the service's cache";
  EXPECT_EQ(Shown(), 2u);

  peer.server.FailNextWithError("recipes", "APP_INTERNAL", "down");
  Page()->RefreshItems(refresh);
  // A failed request is counted by the server as well, which is why the wait can look for read +
  // 2.
  ASSERT_TRUE(RunUntil([&] { return peer.Count("recipes") == read + 2; }));
  // The reply comes back on the peer's thread: the load ends once it has been read.
  EXPECT_TRUE(RunUntil([&] { return loading->OpenCounter() == 0; })) << "the failed load closed its level too";
  Frames(30);
  EXPECT_FALSE(refresh->IsRefreshing()) << "and ended the indicator";
  EXPECT_EQ(Shown(), 2u) << "the shown list stays";
}

TEST_F(CraftPageTest, TheFilterButtonSavesADecisionAndFiltersAndACancelChangesNothing) {
  (void)Book();
  OpenStart(true);
  OpenCraft(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown() == 2; }));
  // The dialog's choice as the player leaves it: only recipes that use zavo 1002.
  script->Answer("TokenFilter", {Cancel(), Decision()});
  // This press takes the first queued answer, the cancel; the second press gets the decision.
  Page()->OnClickSortFilterBtn();
  ASSERT_TRUE(RunUntil([&] { return script->Count("TokenFilter") == 1; }));
  tokenChoices->FilterDisplayZavoTypeList = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Zavo 1002"});
  Frames(10);
  EXPECT_EQ(Shown(), 2u) << "a cancel neither saves nor filters";
  script->holdDialogs = true;
  Page()->OnClickSortFilterBtn();
  ASSERT_TRUE(RunUntil([&] { return script->Count("TokenFilter") == 2; }));
  // The load before the dialog read the saved (default) choice back; the player picks again.
  EXPECT_TRUE(tokenChoices->FilterDisplayZavoTypeList->empty());
  // The choice has to be set again while the dialog is held, because the load before the dialog
  // has replaced the earlier one. On release the decision saves and applies what the view model
  // holds at that time.
  tokenChoices->FilterDisplayZavoTypeList = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Zavo 1002"});
  script->holdDialogs = false;
  // Zavo 1002 is used by the GT recipe alone, so two rows become one.
  ASSERT_TRUE(RunUntil([&] { return Shown() == 1; }));
  // Goes to another tab and back, because a return to the tab must not bring the unfiltered rows
  // back.
  Page()->OnSelectItemsTabBtn();
  Frames(10);
  Page()->OnSelectTokenTabBtn();
  Frames(10);
  EXPECT_EQ(Shown(), 1u) << "the filtered display list";
  EXPECT_EQ(peer.Count("recipes"), 1u) << "filters ask nobody";
}

TEST_F(CraftPageTest, BackReturnsToTheTabThePageWasOpenedFrom) {
  // Two cases pass a mode and expect the same one back; the third passes no parameter and falls
  // back to ZavoMode. The mode called Default is an ordinary value here and not that fallback.
  const struct {
    std::optional<UITackleListDisplayMode> opened;
    UITackleListDisplayMode back;
  } cases[] = {{UITackleListDisplayMode::TicketMode, UITackleListDisplayMode::TicketMode},
               {UITackleListDisplayMode::Default, UITackleListDisplayMode::Default},
               {std::nullopt, UITackleListDisplayMode::ZavoMode}};
  (void)Book();
  OpenStart(true);
  for (const auto& c : cases) {
    script->pageParameters.clear();
    // The case before this one ended on the tackle list, so the page goes back to Start; the first
    // case is there already.
    if (changer->CurrentPageName() != "Start") {
      kiv::KivPage::ChangePageName("Start");
      ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }));
    }
    OpenCraft(c.opened ? std::make_shared<UICraftPageParameter>(*c.opened) : nullptr);
    ASSERT_TRUE(footer->OnBackButtonAction);
    footer->OnBackButtonAction();
    ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "TackleList"; }));
    ASSERT_EQ(script->pageParameters.size(), 1u);
    const auto parameter = std::dynamic_pointer_cast<UITackleListPageParameter>(script->pageParameters[0]);
    // The cast gives null for a parameter of another class, so this catches a wrong type before
    // its mode is read.
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->DisplayMode, c.back);
  }
}

TEST_F(CraftPageTest, OfflineThePageOpensWithEmptyListsAndAsksNobody) {
  (void)Book();
  OpenStart(false);
  // Compares the length of the whole log and not the count of one request, so a call of whatever
  // kind made by the craft page would fail the test.
  const std::size_t requests = peer.server.Log().size();
  OpenCraft(std::make_shared<UICraftPageParameter>(UITackleListDisplayMode::OtherItemMode));
  // There is no reply to wait for offline, so a fixed number of frames stands in for RunUntil.
  Frames(30);
  EXPECT_EQ(peer.server.Log().size(), requests);
  EXPECT_TRUE(Vm()->TokenCraftListViewModel.empty());
  EXPECT_EQ(Vm()->ReturnToTackleListDisplayMode, UITackleListDisplayMode::OtherItemMode);
  EXPECT_EQ(loading->OpenCounter(), 0);
}

}  // namespace
}  // namespace nerolu::test
