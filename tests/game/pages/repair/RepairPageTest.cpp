// The tackle repair page's view over its view model and the local game server, its world
// outside scripted (the dialogs, cut scenes, alert, fade and page changes answer what a
// test queued and are traced): a tap previews, a refused preview alerts and leaves Repair
// unusable, a second tap on the chosen card asks nothing, a long press opens the card's
// detail page without a preview, a cancelled dialog sends nothing, a repair plays its cut
// scenes and returns with an empty arrow list (with a rarity rise under the touch guard),
// a press during a repair does nothing, and a failing repair leaves the page usable.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/parameter/IPageParameter.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/pages/tackle/repair/UITackleRepair.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Transform.h"
#include "tests/game/pages/repair/RepairTestSupport.h"

namespace nerolu::test {
namespace {

// The test body and the page's scripted actions share one instance through a `shared_ptr`, so the
// lambdas the page holds keep it alive. `answers` is keyed by opener name and used up front to
// back, `trace` lists the calls in the order they happened, and `parameters` gains one entry per
// page change.
struct RepairScript {
  std::map<std::string, std::deque<std::int64_t>> answers;
  std::vector<std::string> trace;
  std::vector<std::shared_ptr<kiv::IPageParameter>> parameters;
  /// While set, the repair dialog stays open until it is completed.
  std::shared_ptr<plat::TaskCompletionSource<std::int64_t>> heldRepairDialog;

  // `operator[]` makes an empty queue for an opener that no test scripted, and an empty queue
  // answers 0, so an unscripted dialog still completes. With two answers queued under "Repair",
  // the first two opens take one each and a third gets 0.
  std::int64_t Next(const std::string& opener) {
    auto& queue = answers[opener];
    if (queue.empty()) return 0;
    const auto answer = queue.front();
    queue.pop_front();
    return answer;
  }
  // Compares whole entries, so "Repair" does not count "RepairCutScene". This counts scripted
  // calls; the fixture's own `Count`, used without `script->`, is the one the tests give server
  // operation names.
  [[nodiscard]] std::size_t Count(const std::string& entry) const {
    return static_cast<std::size_t>(std::count(trace.begin(), trace.end(), entry));
  }
};

class RepairPageTest : public RepairPeerFixture {
 protected:
  void SetUp() override {
    RepairPeerFixture::SetUp();
    // The guard is a child of the page and the overlay a child of the guard. The path set on
    // `touchGuard` below has to match the name given to the guard here.
    pageObject = plat::GameObject::Create("UITackleRepair");
    auto guard = plat::GameObject::Create("TouchGuard");
    guard->transform().SetParent(&pageObject->transform());
    auto overlay = plat::GameObject::Create("ClickGuardOverlayBack");
    overlay->transform().SetParent(&guard->transform());
    guardObject = guard;
    overlayObject = overlay;
    // Awake runs when the object becomes active, with the guard's link and the actions set.
    pageObject->SetActive(false);
    page = pageObject->AddComponent<UITackleRepair>();
    page->touchGuard.SetPath("TouchGuard");
    page->actions = Scripted();
    pageObject->SetActive(true);
  }
  // Gives up the page reference and destroys the cards and the page object while the view models
  // behind them still exist; the base teardown, which releases those, has to come last. The null
  // check covers a `SetUp` that ended before the page object was made.
  void TearDown() override {
    page.reset();
    for (auto& card : cardObjects) plat::Object::DestroyImmediate(card.get());
    if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
    RepairPeerFixture::TearDown();
  }

  // Builds the page's outside world. The tasks returned here are already complete, apart from a
  // held repair dialog, so a flow runs on without real dialogs or timelines. Each lambda copies
  // the `script` pointer and not the fixture.
  TackleRepairPageActions Scripted() {
    TackleRepairPageActions a;
    const auto s = script;
    // One name serves as both the trace entry and the key into `answers`. It is captured by copy
    // because the returned lambda outlives this call.
    const auto opener = [s](std::string name) {
      return [s, name](plat::CancellationToken) -> plat::Task<std::int64_t> {
        s->trace.push_back(name);
        return plat::Task<std::int64_t>::FromResult(s->Next(name));
      };
    };
    // Written out instead of using `opener` because the held dialog is looked up when the dialog
    // opens. A test can therefore set `heldRepairDialog` long after `SetUp` installed the actions.
    // While it is set, the queue under "Repair" is left untouched.
    a.OpenRepairDialog = [s](plat::CancellationToken) -> plat::Task<std::int64_t> {
      s->trace.push_back("Repair");
      if (s->heldRepairDialog) return s->heldRepairDialog->GetTask();
      return plat::Task<std::int64_t>::FromResult(s->Next("Repair"));
    };
    a.OpenSortFilterTackleListDialog = opener("SortFilter");
    a.PlayRepairCutScene = [s](plat::CancellationToken) {
      s->trace.push_back("RepairCutScene");
      return plat::Task<>::CompletedTask();
    };
    a.PlayRarityCutScene = [s](plat::CancellationToken) {
      s->trace.push_back("RarityCutScene");
      return plat::Task<>::CompletedTask();
    };
    // The first string is dropped and the description goes into the trace in full, so a test can
    // check the exact wording the player would read.
    a.OpenAlert = [s](std::string, std::string description, plat::CancellationToken) {
      s->trace.push_back("Alert:" + description);
      return plat::Task<std::int64_t>::FromResult(kiv::Kiv::H("Decision"));
    };
    a.FadeOutWhite = [s](plat::CancellationToken) {
      s->trace.push_back("Fade");
      return plat::Task<>::CompletedTask();
    };
    // The entry and its parameter are pushed together, so the last parameter belongs to the last
    // "Page:" entry. The event "back" with a forced fade is traced as "Page:back:fade", and
    // "tackle_detail" without one as "Page:tackle_detail".
    a.ChangePage = [s](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter, bool isForceFade) {
      s->trace.push_back("Page:" + event + (isForceFade ? ":fade" : ""));
      s->parameters.push_back(std::move(parameter));
    };
    return a;
  }

  /// The page opened on `target` (RARE, one heart) with `materials` EPIC materials.
  std::vector<std::uint64_t> Open(int materials) {
    // The returned ids hold the target at index 0 and the materials from index 1 on, in the order
    // they were made.
    std::vector<std::uint64_t> ids{server.AddTackle(player.userId, "RARE")};
    EditTackle(ids[0], [&](auto& t) { t.durabilityHearts = 1; });
    for (int i = 0; i < materials; ++i) ids.push_back(server.AddTackle(player.userId, "EPIC"));
    // The container hands the page the fixture's own `repair`, so what a test reads from the view
    // model is what the page changed. The scope is kept in a member so that it lasts as long as
    // the test.
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<UITackleRepairMainViewModel>(repair);
    pageScope = builder.Build();
    page->Inject(*pageScope);
    // The arrow ids "5" and "6" stand for the list the detail page passes in. They differ from an
    // empty list, which lets the tests tell a list handed back from one that was emptied.
    Run(page->InitializeMainUIAsync("TackleDetail", "TackleRepair", std::any(RepairParameter(ids[0], {"5", "6"})), {}));
    return ids;
  }
  /// A card view bound to the shown card of `id`.
  UICommonListBase::CardPtr Card(std::uint64_t id) {
    // The id has to be among the shown rows, since `ShownCard` gives null otherwise. The card is
    // bound to the list's own view model and not a copy, so a selection made by the page shows up
    // through `ShownCard` too.
    auto object = plat::GameObject::Create("Card" + std::to_string(id));
    cardObjects.push_back(object);
    auto card = object->AddComponent<UITackleDetailInfo>();
    card->SetViewModel(ShownCard(id), false);
    return card;
  }
  // Runs the page's handler and then steps frames until the work it started has ended, so a
  // preview has answered when this returns. A failed assertion in `Settle` ends `Settle` alone;
  // the test body goes on.
  void Tap(const UICommonListBase::CardPtr& card, const UICommonListBase::CardPtr& previous = nullptr, bool isLong = false) {
    Run(page->OnSelectTackleList(card, isLong, previous));
    Settle();
  }
  /// Frames until every task the page started has ended.
  void Settle() { ASSERT_TRUE(engine.RunUntil([&] { return page->RunningWorkCount() == 0; })); }
  // Null both when no page change happened and when the last one carried another parameter type,
  // so the tests assert on the result before reading it.
  [[nodiscard]] std::shared_ptr<UITackleDetailPageParameter> LastPageParameter() const {
    return script->parameters.empty() ? nullptr : std::dynamic_pointer_cast<UITackleDetailPageParameter>(script->parameters.back());
  }

  // Initialised here and not in `SetUp`, because `Scripted` copies this pointer while `SetUp` is
  // still running.
  std::shared_ptr<RepairScript> script = std::make_shared<RepairScript>();
  std::shared_ptr<plat::GameObject> pageObject, guardObject, overlayObject;
  std::vector<std::shared_ptr<plat::GameObject>> cardObjects;
  std::shared_ptr<UITackleRepair> page;
  std::shared_ptr<plat::di::Container> pageScope;
};

TEST_F(RepairPageTest, ATapPreviewsAndASecondTapOnTheSameCardAsksNothing) {
  const auto ids = Open(2);
  const auto card = Card(ids[1]);
  Tap(card);
  EXPECT_EQ(Count("prepareRepairingTackle"), 1u);
  EXPECT_TRUE(repair->IsRepairReady());
  EXPECT_EQ(repair->MaterialTackleId().Value, std::optional<std::string>(std::to_string(ids[1])));
  EXPECT_TRUE(ShownCard(ids[1])->IsDisplaySelected);
  EXPECT_FALSE(ShownCard(ids[2])->IsDisplaySelected);
  // The same card is given as the tapped and as the previous one. The server's count staying at 1
  // shows that no second preview went out.
  Tap(card, card);
  EXPECT_EQ(Count("prepareRepairingTackle"), 1u);
  EXPECT_TRUE(script->trace.empty());
}

TEST_F(RepairPageTest, ARefusedPreviewAlertsWithTheReasonsAndRepairDoesNothing) {
  const auto ids = Open(1);
  // The material goes on the deck after `Open` has built the list. Done earlier, the list would
  // leave it out and there would be no card to tap.
  PutOnDeck(1, ids[1]);
  const auto card = Card(ids[1]);
  Tap(card);
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Alert:The consumed tackle is on the deck."}));
  EXPECT_TRUE(ShownCard(ids[1])->IsDisplaySelected);
  page->OnClickRepairBtn();
  Settle();
  EXPECT_EQ(script->Count("Repair"), 0u);
  EXPECT_EQ(Count("repairTackle"), 0u);
}

TEST_F(RepairPageTest, ALongPressOpensTheDetailPageWithoutAPreviewAndTheReturnWaitsForOne) {
  const auto ids = Open(2);
  Tap(Card(ids[1]));
  ASSERT_TRUE(repair->IsRepairReady());
  const auto other = Card(ids[2]);
  Tap(other, nullptr, true);
  EXPECT_EQ(Count("prepareRepairingTackle"), 1u);
  ASSERT_EQ(script->trace, (std::vector<std::string>{"Page:tackle_detail"}));
  const auto parameter = LastPageParameter();
  ASSERT_TRUE(parameter);
  EXPECT_EQ(parameter->DisplayMode, UITackleDetailDisplayMode::HomeMode);
  EXPECT_EQ(parameter->TackleId.Value, std::optional<std::string>(std::to_string(ids[2])));
  EXPECT_EQ(IdTexts(parameter->TackleIdList), IdTexts(repair->TackleIdList));
  // The long-pressed card is the material now, without a preview of its own.
  EXPECT_EQ(repair->MaterialTackleId().Value, std::optional<std::string>(std::to_string(ids[2])));
  EXPECT_FALSE(repair->IsRepairReady());
  // Switched on by hand so that the return to the page has something to hide. `activeSelf` reads
  // the overlay's own flag, so the check below does not depend on whether the guard above it is
  // active.
  overlayObject->SetActive(true);
  Run(page->OnPopPageAsync("TackleDetail", "TackleRepair", {}, false, {}));
  EXPECT_FALSE(overlayObject->activeSelf());
  page->OnClickRepairBtn();
  Settle();
  EXPECT_EQ(script->Count("Repair"), 0u);
}

TEST_F(RepairPageTest, ALongPressWhileAPreviewIsOutLeavesRepairWaiting) {
  const auto ids = Open(2);
  const auto first = Card(ids[1]);
  // Calls the handler directly because `Tap` would settle first, and the preview would be over
  // before the long press arrives.
  Run(page->OnSelectTackleList(first, false, nullptr));
  Run(page->OnSelectTackleList(Card(ids[2]), true, first));
  Settle();
  EXPECT_EQ(Count("prepareRepairingTackle"), 1u);
  EXPECT_FALSE(repair->IsRepairReady());
  page->OnClickRepairBtn();
  Settle();
  EXPECT_EQ(script->Count("Repair"), 0u);
}

TEST_F(RepairPageTest, ACancelledRepairDialogSendsNothing) {
  const auto ids = Open(1);
  Tap(Card(ids[1]));
  script->answers["Repair"] = {kiv::Kiv::H("Cancel")};
  page->OnClickRepairBtn();
  Settle();
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Repair"}));
  EXPECT_EQ(Count("repairTackle"), 0u);
  EXPECT_FALSE(page->IsFlowRunning());
}

TEST_F(RepairPageTest, ARepairPlaysItsCutSceneAndReturnsWithAnEmptyArrowList) {
  const auto ids = Open(1);
  Tap(Card(ids[1]));
  script->answers["Repair"] = {kiv::Kiv::H("Decision")};
  page->OnClickRepairBtn();
  Settle();
  // The flow stops at the cut scene: the fade and the page change come only after the scene's
  // close callback has run.
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Repair", "RepairCutScene"}));
  // One preview and one commit for the one flow.
  EXPECT_EQ(Count("prepareRepairingTackle"), 1u);
  EXPECT_EQ(Count("repairTackle"), 1u);
  ASSERT_TRUE(repairScene->OnClickCloseBtnAction);
  Run(repairScene->OnClickCloseBtnAction());
  Settle();
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Repair", "RepairCutScene", "Fade", "Page:back:fade"}));
  const auto parameter = LastPageParameter();
  ASSERT_TRUE(parameter);
  EXPECT_EQ(parameter->DisplayMode, UITackleDetailDisplayMode::ShelfMode);
  EXPECT_EQ(parameter->TackleId.Value, std::optional<std::string>(std::to_string(ids[0])));
  EXPECT_TRUE(parameter->TackleIdList.empty());
  EXPECT_FALSE(page->IsTouchGuardActive());
}

TEST_F(RepairPageTest, ARarityRisePlaysTheRarityUpCutSceneUnderTheTouchGuard) {
  // Has to be scripted before the commit. The one `true` makes this repair raise the target from
  // RARE to EPIC.
  server.ScriptRepairRarityUps({true});
  const auto ids = Open(1);
  Tap(Card(ids[1]));
  script->answers["Repair"] = {kiv::Kiv::H("Decision")};
  page->OnClickRepairBtn();
  Settle();
  bool guardedDuringScene = false;
  // Replaces the action after the page is already running, so the guard can be sampled in the
  // middle of the scene. The captured local stays valid because `Settle` ends the page's work
  // before the test returns.
  page->actions.PlayRarityCutScene = [this, &guardedDuringScene](plat::CancellationToken) {
    script->trace.push_back("RarityCutScene");
    guardedDuringScene = page->IsTouchGuardActive();
    return plat::Task<>::CompletedTask();
  };
  Run(repairScene->OnClickCloseBtnAction());
  Settle();
  // No "Fade" yet: with a rarity rise, closing the repair scene leads to the second scene, and the
  // way back waits until that one is closed.
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Repair", "RepairCutScene", "RarityCutScene"}));
  EXPECT_TRUE(guardedDuringScene);
  EXPECT_FALSE(page->IsTouchGuardActive());
  ASSERT_TRUE(rarityUpScene->RaritySymbolDirectionViewModel);
  EXPECT_EQ(rarityUpScene->RaritySymbolDirectionViewModel->RaritySymbolType, static_cast<std::int32_t>(ETackleRarity::EPIC));
  EXPECT_EQ(rarityUpScene->MaterialTackleDetailInfoViewModel, repair->MaterialTackleDetailInfoViewModel);
  EXPECT_EQ(rarityUpScene->TackleHp, 3.0f);
  // Closing the rarity-up cut scene goes back.
  ASSERT_TRUE(rarityUpScene->OnClickCloseBtnAction);
  Run(rarityUpScene->OnClickCloseBtnAction());
  Settle();
  EXPECT_EQ(script->trace.back(), "Page:back:fade");
}

// A close button pressed again while its cut scene still shows (its timeline runs on after
// a close) acts once: one rarity-up cut scene, one way back.
TEST_F(RepairPageTest, ACutScenesSecondClosePressDoesNothing) {
  server.ScriptRepairRarityUps({true});
  const auto ids = Open(1);
  Tap(Card(ids[1]));
  script->answers["Repair"] = {kiv::Kiv::H("Decision")};
  page->OnClickRepairBtn();
  Settle();
  // The two closes follow each other with no `Settle` between them, so the second arrives without
  // extra frames for the page to finish in.
  Run(repairScene->OnClickCloseBtnAction());
  Run(repairScene->OnClickCloseBtnAction());
  Settle();
  ASSERT_TRUE(rarityUpScene->OnClickCloseBtnAction);
  Run(rarityUpScene->OnClickCloseBtnAction());
  Run(rarityUpScene->OnClickCloseBtnAction());
  Settle();
  EXPECT_EQ(script->trace,
            (std::vector<std::string>{"Repair", "RepairCutScene", "RarityCutScene", "Fade", "Page:back:fade"}));
  EXPECT_FALSE(page->IsTouchGuardActive());
}

TEST_F(RepairPageTest, BackBeforeAnyRepairHandsTheArrowListBack) {
  const auto ids = Open(1);
  page->OnClickBackBtn();
  Settle();
  const auto parameter = LastPageParameter();
  ASSERT_TRUE(parameter);
  EXPECT_EQ(IdTexts(parameter->TackleIdList), (std::vector<std::string>{"5", "6"}));
  (void)ids;
}

TEST_F(RepairPageTest, APressWhileTheRepairRunsDoesNothing) {
  const auto ids = Open(2);
  Tap(Card(ids[1]));
  // The held source stops the flow at the open dialog. `StepFrames` is used until it is completed,
  // because `Settle` waits for the running work to reach zero.
  script->heldRepairDialog = std::make_shared<plat::TaskCompletionSource<std::int64_t>>();
  page->OnClickRepairBtn();
  engine.StepFrames(3);
  page->OnClickRepairBtn();
  // A tap on another card while the dialog is open changes nothing either.
  Run(page->OnSelectTackleList(Card(ids[2]), false, nullptr));
  engine.StepFrames(3);
  EXPECT_EQ(script->Count("Repair"), 1u);
  EXPECT_EQ(Count("prepareRepairingTackle"), 1u);
  script->heldRepairDialog->TrySetResult(kiv::Kiv::H("Decision"));
  Settle();
  EXPECT_EQ(Count("repairTackle"), 1u);
  // The tap made during the dialog left no mark: the material is still the first card, the one
  // that was previewed and committed.
  EXPECT_EQ(repair->MaterialTackleId().Value, std::optional<std::string>(std::to_string(ids[1])));
}

TEST_F(RepairPageTest, AFailingRepairEndsTheFlowAndLeavesThePageUsable) {
  const auto ids = Open(2);
  Tap(Card(ids[1]));
  // Two answers, because both presses open the dialog and each takes one. The scripted failure
  // applies to the first commit alone, and the final count of 2 includes that failed request.
  script->answers["Repair"] = {kiv::Kiv::H("Decision"), kiv::Kiv::H("Decision")};
  server.FailNextWithError("repairTackle", "APP_INTERNAL", "the repair is not available");
  page->OnClickRepairBtn();
  Settle();
  EXPECT_FALSE(page->IsFlowRunning());
  EXPECT_EQ(script->Count("RepairCutScene"), 0u);
  EXPECT_FALSE(repair->IsRepairSuccess);
  // The page goes on: the next press repairs.
  page->OnClickRepairBtn();
  Settle();
  EXPECT_EQ(script->Count("RepairCutScene"), 1u);
  EXPECT_EQ(Count("repairTackle"), 2u);
}

TEST_F(RepairPageTest, TheSortFilterDecisionSavesAndRebuildsAndAnyOtherCloseDoesNot) {
  const auto ids = Open(3);
  int rebuilt = 0;
  // Counts the end of a filter pass, which is how a rebuilt list shows here. It is set after
  // `Open`, so the pass made while loading is not counted.
  repair->OnFilteredEndListAction = [&] { ++rebuilt; };
  const auto repairFile = SavaDataConst::TackleRepairSortFilterTackleListSaveFileName;
  script->answers["SortFilter"] = {kiv::Kiv::H("Cancel")};
  page->OnClickSortFilterBtn();
  Settle();
  EXPECT_FALSE(SaveFileExists(repairFile));
  EXPECT_EQ(rebuilt, 0);
  script->answers["SortFilter"] = {kiv::Kiv::H("Decision")};
  page->OnClickSortFilterBtn();
  Settle();
  EXPECT_TRUE(SaveFileExists(repairFile));
  EXPECT_EQ(rebuilt, 1);
  (void)ids;
}

}  // namespace
}  // namespace nerolu::test
