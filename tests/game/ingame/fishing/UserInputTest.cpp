// The in-game input: which taps count in which phase and cut-scene gap, what a plain and
// a long tap do on a biting, double-biting and quiet cell, the skip button, and the back
// button with the back-home confirmation (which ends the game even while input is off).
// Taps arrive through the deck view model's callbacks, as the deck view makes them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/input/InGameUserInputEventSystem.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "tests/game/ingame/fishing/FishingTestSupport.h"

namespace nerolu {
namespace {

using namespace fishing_test;
using InputConst = InGameUserInputEventSystemStateConst;

// Runs the real input system on top of the tackle system, with the page replaced by callbacks that
// write to the fields below. Tests send taps through the view model and read back both the events
// and these fields.
class UserInputTest : public FishingFixture {
 protected:
  UserInputTest() { settings->inGameUserInputStateSettings = GameStateSettings("InGameUserInputStateSettings.asset"); }
  ~UserInputTest() override {
    // input is null when a test never called StartInput. Terminating here, in the destructor's
    // body, happens while the fields its callbacks write to still exist.
    if (input) input->TerminateSystem();
  }
  void StartInput() {
    // Start comes first because the services below take the tackle system from it.
    Start();
    InGameUserInputEventSystem::Services services;
    services.runtimeState = state;
    services.tackleStateControlSystem = system;
    services.fishingDeckViewModel = deckViewModel;
    services.pageFooterViewModel = footer;
    services.confirmationDisplayViewModel = confirmation;
    services.requestDeckDetail = [this](DeckPosition position) { details.push_back(position.Value); };
    services.page.openFooter = [] {};
    services.page.playFooterExit = [] {};
    services.page.setSkipButtonActive = [this](bool active) { skipShown = active; };
    // The three panel callbacks share panelShown, so the input system sees the panel it opened
    // before. That is what lets a second long tap take the reload path instead of opening again.
    services.page.isCellPanelShown = [this] { return panelShown; };
    services.page.openCellPanel = [this](DeckPosition) {
      panelShown = true;
      ++panelOpens;
    };
    services.page.closeCellPanel = [this] { panelShown = false; };
    services.page.showBackHomeConfirmation = [this] { confirmationShown = true; };
    services.page.hideBackHomeConfirmation = [this] { confirmationShown = false; };
    input = std::make_shared<InGameUserInputEventSystem>(std::move(services));
    plat::Task<> init = input->InitializeSystemAsync({});
    engine.RunUntilComplete(init, 10);
  }
  // Stands in for the phase system, which this fixture does not run. The publish is synchronous,
  // so the input has reacted when this returns.
  void Phase(std::int64_t id) {
    muted = true;
    kiv::KivEvent::Publish(id, InGameEvent::EventAtt);
    muted = false;
  }
  void PlainTap(int cell) { deckViewModel->OnSelectDeckCellAction(DeckPosition(cell), false); }
  void LongTap(int cell) { deckViewModel->OnSelectDeckCellAction(DeckPosition(cell), true); }
  // The list covers the whole test so far, not just the last tap, so later expectations repeat the
  // earlier entries.
  [[nodiscard]] std::vector<FishingSeen> Taps() const {
    return Seen({InGameEvent::TapHitZavoDeck, InGameEvent::TapMultiHitZavoDeck, InGameEvent::TimeUp});
  }

  std::shared_ptr<FishingDeckViewModel> deckViewModel = std::make_shared<FishingDeckViewModel>();
  std::shared_ptr<UIPageFooterViewModel> footer = UIPageFooterViewModel::Create();
  std::shared_ptr<UIInGameConfirmationDisplayViewModel> confirmation =
      std::make_shared<UIInGameConfirmationDisplayViewModel>();
  std::shared_ptr<InGameUserInputEventSystem> input;
  std::vector<int> details;
  bool skipShown = false;
  bool panelShown = false;
  // Counted apart from panelShown, which could not tell a reload from a second opening.
  int panelOpens = 0;
  bool confirmationShown = false;
};

TEST_F(UserInputTest, TapsCountOnlyOnceTheGameIsOnAndOutsideCutScenes) {
  StartInput();
  AddHit(1, "bite", 100, 9000);
  FramesUntil(200);
  // Makes sure the cell really bites, so that the missing taps below are due to the phase and not
  // to a quiet cell.
  ASSERT_TRUE(state->IsDeckHitFinish(DeckPosition(1)));
  PlainTap(1);  // before the opening effects
  Phase(InGameEvent::PreAllSkillEffect);
  EXPECT_TRUE(skipShown);
  PlainTap(1);  // during them
  Phase(InGameEvent::PostAllSkillEffect);
  EXPECT_FALSE(skipShown);
  PlainTap(1);  // after them, before StartGame: input is still off
  EXPECT_TRUE(Taps().empty());
  Phase(InGameEvent::StartGame);
  Phase(InGameEvent::StartPlayCutScene);
  PlainTap(1);
  EXPECT_TRUE(Taps().empty()) << "a cut scene switches input off";
  Phase(InGameEvent::EndPlayCutScene);
  PlainTap(1);
  // Exactly one entry: the four taps made while input was off were dropped, not kept for later.
  EXPECT_EQ(Taps(), (std::vector<FishingSeen>{{200, InGameEvent::TapHitZavoDeck, 1}}));
  EXPECT_FALSE(footer->IsAutoClearCallback);
}

TEST_F(UserInputTest, APlainOrLongTapActsByWhatTheCellShows) {
  StartInput();
  Phase(InGameEvent::StartGame);
  AddHit(1, "first", 100, 9000);
  AddHit(1, "second", 300, 9000);
  AddHit(2, "bite", 100, 9000);
  FramesUntil(200);
  // The fixture's own tap, not one through the view model; it leaves no entry in Taps(), which the
  // first row expects to be empty.
  Tap(1);  // cell 1 fights, and bites again at 300
  FramesUntil(300);
  ASSERT_TRUE(state->IsDeckMultiHitFinish(DeckPosition(1)));
  // The rows build on each other. taps, detailsAfter and opensAfter are running totals, so moving
  // or removing a row changes what the later ones must expect.
  struct Case {
    const char* what;
    int cell;
    bool isLong;
    std::vector<FishingSeen> taps;
    std::int64_t shownAfter;
    int detailsAfter;
    int opensAfter;
  };
  const std::vector<Case> cases = {
      {"a long tap on a biting cell does nothing", 2, true, {}, TackleConst::HitZavo, 0, 0},
      {"a long tap on a fighting cell does nothing", 1, true, {}, TackleConst::Fight, 0, 0},
      {"a plain tap on a biting cell taps it", 2, false, {{300, InGameEvent::TapHitZavoDeck, 2}},
       TackleConst::HitZavo, 0, 0},
      {"a plain tap on a second bite taps the multi hit", 1, false,
       {{300, InGameEvent::TapHitZavoDeck, 2}, {300, InGameEvent::TapMultiHitZavoDeck, 1}}, TackleConst::Fight, 0, 0},
      {"a plain tap on a quiet cell starts the penalty", 3, false,
       {{300, InGameEvent::TapHitZavoDeck, 2}, {300, InGameEvent::TapMultiHitZavoDeck, 1}}, TackleConst::MissTap, 0,
       0},
      {"a long tap on a quiet cell opens its panel", 5, true,
       {{300, InGameEvent::TapHitZavoDeck, 2}, {300, InGameEvent::TapMultiHitZavoDeck, 1}}, TackleConst::WaitZavo, 1,
       1},
      {"a long tap on another quiet cell reloads the open panel", 5, true,
       {{300, InGameEvent::TapHitZavoDeck, 2}, {300, InGameEvent::TapMultiHitZavoDeck, 1}}, TackleConst::WaitZavo, 2,
       1},
  };
  // No frame runs between rows, so the tap times all read 300 and Shown gives the state straight
  // after the tap. Over the last two rows the detail requests go from 1 to 2 while the panel
  // openings stay at 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.isLong) {
      LongTap(c.cell);
    } else {
      PlainTap(c.cell);
    }
    EXPECT_EQ(Taps(), c.taps);
    EXPECT_EQ(Shown(c.cell), c.shownAfter);
    EXPECT_EQ(static_cast<int>(details.size()), c.detailsAfter);
    EXPECT_EQ(panelOpens, c.opensAfter);
  }
  EXPECT_EQ(state->CurrentSelectedDeckPosition.Value, 5);
  // Position -1 stands for no cell, and the state holds the same value once the selection is
  // cleared.
  deckViewModel->OnUnSelectDeckCellAction(false, DeckPosition(-1));
  EXPECT_FALSE(panelShown);
  EXPECT_EQ(state->CurrentSelectedDeckPosition.Value, -1);
}

TEST_F(UserInputTest, TheSkipButtonWorksOnlyWhileTheEffectsShow) {
  StartInput();
  input->OnAllEffectSkip();
  EXPECT_FALSE(state->IsAllEffectSkipped);
  Phase(InGameEvent::PreAllSkillEffect);
  input->OnAllEffectSkip();
  EXPECT_TRUE(state->IsAllEffectSkipped);
  // Cleared by hand, or the skip that worked would still be set and fail the last check.
  state->IsAllEffectSkipped = false;
  Phase(InGameEvent::PostAllSkillEffect);
  input->OnAllEffectSkip();
  EXPECT_FALSE(state->IsAllEffectSkipped);
}

TEST_F(UserInputTest, BackHomeConfirmationEndsTheGameAndNothingCountsAfter) {
  StartInput();
  footer->OnBackButtonAction();
  EXPECT_FALSE(confirmationShown) << "not before the game is on";
  Phase(InGameEvent::PostAllSkillEffect);
  Phase(InGameEvent::StartGame);
  footer->OnBackButtonAction();
  EXPECT_TRUE(confirmationShown);
  confirmation->OnClickContinueAction();
  EXPECT_FALSE(confirmationShown);
  // Continue has closed the confirmation, so it is opened again while input is still on; the cut
  // scene then switches input off before the answer.
  footer->OnBackButtonAction();
  Phase(InGameEvent::StartPlayCutScene);  // input is off, the confirmation still answers
  confirmation->OnClickConfirmAction();
  // The time is 0 because no frame has run in this test, and TimeUp belongs to no cell, hence cell
  // 0.
  EXPECT_EQ(Taps(), (std::vector<FishingSeen>{{0, InGameEvent::TimeUp, 0}}));
  EXPECT_TRUE(input->IsDisposed());
  EXPECT_FALSE(input->IsEnableInput());
  AddHit(1, "late", 0, 9000);
  PlainTap(1);
  footer->OnBackButtonAction();
  // Still the one TimeUp: neither the tap nor the back button added an event after the end.
  EXPECT_EQ(Taps().size(), 1u);
}

}  // namespace
}  // namespace nerolu
