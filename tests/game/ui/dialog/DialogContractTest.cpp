// What every game dialog does alike, on a probe dialog beside the client's own: buttons bound
// to handlers by the names their templates give (a name the view lacks fails the creation),
// the decision guard (one run at a time, the controls switched off meanwhile and back after
// a failure, which reaches the unobserved-failure hook; a destroyed dialog's decision ends
// quietly; the work kept alive while it runs), the long-press close over the guard panel,
// and the pick of a chain's colour entry.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/model/DataModelContainer.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/UIDialogLongPressClose.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/ui/event/PointerEventData.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {
namespace {

using Json = nlohmann::json;

/// The probe's view model: its decision's delegate, and how often it ran.
class UIDecisionProbeDialogViewModel : public kiv::ViewModelBase {
 public:
  UIDecisionProbeDialogViewModel() : kiv::ViewModelBase(true) {}
  // When empty, the decision awaits nothing and goes straight to its close; tests set it to hold
  // the decision back or make it throw.
  std::function<plat::Task<>(plat::CancellationToken)> DecideApiAction;
  // Counted inside the guarded work, not in the click handler, so a press that the guard drops
  // leaves it unchanged. It adds up across openings because they share one view model.
  int decideCalls = 0;
  int otherCalls = 0;
  // A copy kept here so that a test can still ask whether the token was cancelled once the dialog
  // is gone.
  plat::CancellationToken lastToken;
  /// Held by the work of the last press only.
  std::weak_ptr<int> lastKeepsake;
};

/// A dialog of the contract's shape: a decision that awaits its view model's delegate
/// under the guard and closes with "Decision", and a second handler without work.
class UIDecisionProbeDialog : public UIGameDialog<UIDecisionProbeDialog, UIDecisionProbeDialogViewModel> {
 public:
  UIDecisionProbeDialog() = default;
  UIDecisionProbeDialog(const UIDecisionProbeDialog& other) = default;

  // Every call makes a new keepsake and stores it in the view model before the guard decides, so
  // an ignored press also replaces lastKeepsake, with one that dies as soon as its dropped work
  // does.
  void OnClickDecision() {
    auto viewModel = DialogViewModel();
    auto keepsake = std::make_shared<int>(0);
    viewModel->lastKeepsake = keepsake;
    // The captures of a coroutine lambda live in the closure, not in the coroutine frame. The body
    // reads viewModel and keepsake after it may have been suspended, so the closure has to outlive
    // the whole run; the keepsake makes that lifetime visible to the tests.
    StartDecision([this, viewModel, keepsake](plat::CancellationToken token) -> plat::Task<> {
      ++viewModel->decideCalls;
      ++*keepsake;
      viewModel->lastToken = token;
      if (viewModel->DecideApiAction) {
        plat::Task<> decide = viewModel->DecideApiAction(token);
        co_await decide;
      }
      // The close is part of the guarded work and comes after the delegate, so an exception from
      // the delegate skips it and the dialog stays open.
      plat::Task<> close = CloseAsync(kiv::UIDialogResult::Decision, nullptr, token);
      co_await close;
    });
  }
  // Bypasses StartDecision, so it neither starts a guarded run nor closes the dialog; its count
  // alone shows that the button reached its handler.
  void OnClickOther() { ++DialogViewModel()->otherCalls; }
};

// The defaults are empty arrays rather than null, so "components" and "children" are arrays in
// every object. Children given here form the paths used by the tests, such as "Buttons/Decision".
Json ProbeObject(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
  return Json{{"name", name}, {"rect", true}, {"components", std::move(components)}, {"children", std::move(children)}};
}
Json ProbeButton(const std::string& name, const std::string& handler) {
  Json button = {{"$type", "Button"}};
  // Without a handler the key is left out altogether instead of being written as an empty string;
  // this is how the "Plain" button is made.
  if (!handler.empty()) button["onClick"] = handler;
  return ProbeObject(name, Json::array({{{"$type", "Image"}}, button}));
}
/// The probe's template; `decisionHandler` names the decision button's handler.
Json ProbeTemplate(const std::string& decisionHandler) {
  // The two guard panels and the button group are siblings under the root, and the root component
  // refers to the panels by object name, so renaming either panel means changing both places.
  // OnClickCancel is named here although the fixture's own handler table does not list it.
  return ProbeObject(
      "UIDecisionProbeDialog",
      Json::array({{{"$type", "UIDecisionProbeDialog"}, {"touchGuardUnder", "Guard"}, {"touchGuardOver", "TouchGuardOver"}}}),
      Json::array({ProbeObject("Guard", Json::array({{{"$type", "Image"}}, {{"$type", "UIDialogLongPressClose"}}})),
                   ProbeObject("Buttons", Json::array(),
                               Json::array({ProbeButton("Decision", decisionHandler), ProbeButton("Cancel", "OnClickCancel"),
                                            ProbeButton("Other", "OnClickOther"), ProbeButton("Plain", "")})),
                   ProbeObject("TouchGuardOver", Json::array({{{"$type", "Image"}}}))}));
}

class DialogContractFixture : public DialogFixture {
 protected:
  // The base set-up runs first because the provider used below comes from it. The component type
  // is registered before the templates that name it are put to use.
  void SetUp() override {
    DialogFixture::SetUp();
    RegisterGameDialogComponent<UIDecisionProbeDialog>(
        "UIDecisionProbeDialog",
        {{"OnClickDecision", &UIDecisionProbeDialog::OnClickDecision}, {"OnClickOther", &UIDecisionProbeDialog::OnClickOther}});
    Put("Test/UIDecisionProbeDialog.prefab", ProbeTemplate("OnClickDecision"));
    Put("Test/UIMisnamedProbeDialog.prefab", ProbeTemplate("OnClickDecide"));
    auto registerProbe = provider->CreateAsync("Test/UIDecisionProbeDialog.prefab", "DecisionProbe", true, {});
    Run(registerProbe);
    // Registering the misnamed template is expected to succeed here, in the set-up of every test;
    // its wrong handler name is to come out only when a test fetches the dialog.
    auto registerMisnamed = provider->CreateAsync("Test/UIMisnamedProbeDialog.prefab", "MisnamedProbe", true, {});
    Run(registerMisnamed);
    // The long-press cases are timed around this value: waits of 0.3 and 0.4 seconds fall short of
    // it, 0.6 and 1.0 go past it.
    settings->touchCloseTimeMilliseconds = 500;
  }
  // The component name is given up last, after the base has torn down, so that the next test's
  // set-up can register it again.
  void TearDown() override {
    projectUtil.reset();
    DialogFixture::TearDown();
    plat::ComponentRegistry::Unregister("UIDecisionProbeDialog");
  }

  /// Opens the probe as the facade opens a game dialog: fetched, given the view model,
  /// initialised, opened, waited for.
  plat::Task<std::int64_t> OpenProbe(std::string key = "DecisionProbe") {
    // The key is taken by value so that it lives in the coroutine frame across the awaits; a
    // reference to a caller's temporary could dangle. A failed creation throws out of this await
    // and reaches whoever awaits the opening.
    auto dialog = co_await provider->GetAsync<UIDecisionProbeDialog>(kiv::Kiv::H(key), {});
    // The view model has to be in place before any button can be pressed, since the handlers use
    // it without a null check. All openings of one test get the same instance.
    dialog->SetDialogViewModel(probeModel);
    co_await dialog->InitializeAsync({});
    co_await provider->OpenAsync(kiv::Kiv::H(key), {});
    co_return co_await provider->WaitCloseAsync(kiv::Kiv::H(key), {});
  }
  // Returns with the opening still running, so the caller has to bring the dialog to a close and
  // finish the task with RunToEnd.
  plat::Task<std::int64_t> OpenProbeShown() {
    auto opening = OpenProbe();
    // An opening that ends early, for instance by an exception, also stops the wait; its error
    // then shows when the caller runs the task to its end.
    EXPECT_TRUE(RunUntil([&] { return opening.IsCompleted() || IsShown("DecisionProbe"); }));
    return opening;
  }
  [[nodiscard]] std::shared_ptr<UIDecisionProbeDialog> Probe() const { return DialogAs<UIDecisionProbeDialog>("DecisionProbe"); }
  // Null when the panel or its component is not found.
  [[nodiscard]] std::shared_ptr<UIDialogLongPressClose> GuardPanel() const {
    auto* guard = Find("DecisionProbe", "Guard");
    return guard ? guard->GetComponent<UIDialogLongPressClose>() : nullptr;
  }
  /// Runs frames for `seconds` of game time.
  void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }

  std::shared_ptr<UIDecisionProbeDialogViewModel> probeModel = std::make_shared<UIDecisionProbeDialogViewModel>();
  // Has to stay declared above projectUtil: members are initialised in declaration order, and the
  // initialiser below reads this pointer.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::unique_ptr<ProjectUtil> projectUtil = std::make_unique<ProjectUtil>(
      std::make_shared<kiv::DataModelContainer>(), settings, std::make_shared<ProjectLocalizeSettings>());
};

// --- handlers by name ------------------------------------------------------------------------------

TEST_F(DialogContractFixture, EachButtonRunsTheHandlerItsTemplateNamesAndCancelIsInEveryTable) {
  struct Case {
    const char* button;
    int decideCalls;
    int otherCalls;
    bool closes;
    std::int64_t result;
  };
  const Case cases[] = {
      {"Buttons/Decision", 1, 0, true, kiv::UIDialogResult::Decision},
      {"Buttons/Cancel", 0, 0, true, kiv::UIDialogResult::Cancel},
      {"Buttons/Other", 0, 1, false, 0},
      {"Buttons/Plain", 0, 0, false, 0},  // names no handler: bound to nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The view model is shared by all cases, so the counts start again from zero for each one.
    probeModel->decideCalls = probeModel->otherCalls = 0;
    auto opening = OpenProbeShown();
    EXPECT_TRUE(Tap("DecisionProbe", c.button));
    Frames(2);
    EXPECT_EQ(probeModel->decideCalls, c.decideCalls);
    EXPECT_EQ(probeModel->otherCalls, c.otherCalls);
    EXPECT_EQ(opening.IsCompleted(), c.closes);
    // A dialog that stayed open is closed by Cancel, so that its task can end and the next case
    // opens it afresh. For "Buttons/Other", the tap gives otherCalls 1 and no close, then this tap
    // ends the opening with Cancel.
    if (!c.closes) EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Cancel"));
    const std::int64_t result = RunToEnd(opening);
    EXPECT_EQ(result, c.closes ? c.result : kiv::UIDialogResult::Cancel);
  }
}

TEST_F(DialogContractFixture, AButtonNamingAHandlerTheViewLacksFailsTheDialogsCreation) {
  auto opening = OpenProbe("MisnamedProbe");
  try {
    // Rethrows the exception of the creation, so the line after it is reached only when nothing
    // was thrown.
    RunToEnd(opening);
    ADD_FAILURE() << "the creation did not fail";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"OnClickDecide\""), std::string::npos) << e.what();
  }
}

// --- the decision guard ------------------------------------------------------------------------------

TEST_F(DialogContractFixture, ADoublePressRunsTheDelegateOnceWhileTheControlsAreSwitchedOff) {
  plat::TaskCompletionSource<> reply;
  // The delegate's task stays pending until the test completes the reply, which holds the decision
  // in its running state for as long as needed.
  probeModel->DecideApiAction = [&reply](plat::CancellationToken) { return reply.GetTask(); };
  auto opening = OpenProbeShown();

  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  // Copied now because the direct OnClickDecision call below overwrites lastKeepsake; reading the
  // field later would watch the dropped press instead of the running one.
  const std::weak_ptr<int> running = probeModel->lastKeepsake;
  Frames(1);
  EXPECT_FALSE(Tap("DecisionProbe", "Buttons/Decision"));
  // A press that reaches the handler by another way is still ignored.
  Probe()->OnClickDecision();
  EXPECT_EQ(probeModel->decideCalls, 1);
  EXPECT_TRUE(Probe()->IsDecisionRunning());
  for (const char* button : {"Buttons/Decision", "Buttons/Cancel", "Buttons/Other"}) {
    EXPECT_FALSE(IsInteractable("DecisionProbe", button)) << button;
  }
  EXPECT_FALSE(Tap("DecisionProbe", "Buttons/Cancel"));
  // The view model holds only a weak pointer, so an unexpired keepsake means that the guard still
  // holds the closure.
  EXPECT_FALSE(running.expired()) << "the running work was released";

  reply.TrySetResult();
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
  EXPECT_EQ(probeModel->decideCalls, 1);
  EXPECT_FALSE(Probe()->IsDecisionRunning());
  EXPECT_TRUE(running.expired()) << "the ended work is still kept";
  EXPECT_TRUE(failures.empty());

  // The next opening takes presses again.
  probeModel->DecideApiAction = nullptr;
  // With the delegate cleared, the work goes straight to its close, and the count goes from 1 to
  // 2.
  auto again = OpenProbeShown();
  EXPECT_TRUE(IsInteractable("DecisionProbe", "Buttons/Decision"));
  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(again), kiv::UIDialogResult::Decision);
  EXPECT_EQ(probeModel->decideCalls, 2);
}

TEST_F(DialogContractFixture, ARedrawWhileTheDecisionRunsShowsNoLiveButtonAndTheViewsSwitchHoldsAfter) {
  plat::TaskCompletionSource<> reply;
  probeModel->DecideApiAction = [&reply](plat::CancellationToken) { return reply.GetTask(); };
  auto opening = OpenProbeShown();
  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  Frames(1);
  // What a view's redraw does meanwhile: its own switch of each button, from its model.
  Find("DecisionProbe", "Buttons/Decision")->GetComponent<plat::Button>()->set_interactable(true);
  // The opposite switch: this one has to survive the end of the decision, so the guard may not
  // simply turn every button on when it finishes.
  Find("DecisionProbe", "Buttons/Other")->GetComponent<plat::Button>()->set_interactable(false);
  // The button's own switch was just set to true, so what keeps it off here has to be the guard
  // and not that switch.
  EXPECT_FALSE(IsInteractable("DecisionProbe", "Buttons/Decision")) << "a live button while the decision runs";
  EXPECT_FALSE(Tap("DecisionProbe", "Buttons/Decision"));
  // Failing the reply ends the decision without closing the dialog, which leaves the buttons on
  // screen to be checked after the guard lets go.
  reply.TrySetException(std::make_exception_ptr(std::runtime_error("refused")));
  Frames(2);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(IsInteractable("DecisionProbe", "Buttons/Decision"));
  EXPECT_FALSE(IsInteractable("DecisionProbe", "Buttons/Other")) << "the view switched it off; the guard gave it back on";
  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Cancel);
}

TEST_F(DialogContractFixture, APressHandedOnAfterTheDecisionClosedTheDialogCountsForNothingUntilTheNextOpening) {
  auto opening = OpenProbeShown();
  const auto decision = Find("DecisionProbe", "Buttons/Decision")->GetComponent<plat::Button>();
  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));  // the delegate answers at once
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
  // A press that a game button's press animation hands on late reaches the bound listener
  // itself.
  decision->onClick().Invoke();
  // Invoking the listener directly skips the interactable check that Tap makes. A late Cancel is
  // tried too, since it could otherwise replace the recorded Decision result.
  Find("DecisionProbe", "Buttons/Cancel")->GetComponent<plat::Button>()->onClick().Invoke();
  // Gives work that was started by mistake a few frames to run and show up in the checks below.
  Frames(3);
  EXPECT_EQ(probeModel->decideCalls, 1);
  EXPECT_EQ(Probe()->DialogResult(), kiv::UIDialogResult::Decision);
  EXPECT_TRUE(failures.empty());

  auto again = OpenProbeShown();
  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(again), kiv::UIDialogResult::Decision);
  EXPECT_EQ(probeModel->decideCalls, 2);
}

TEST_F(DialogContractFixture, AFailingDelegateLeavesTheDialogOpenAndInteractiveAndASecondPressRetries) {
  int attempt = 0;
  probeModel->DecideApiAction = [&attempt](plat::CancellationToken token) -> plat::Task<> {
    // Waiting a frame first makes the exception come from a resumed coroutine, not from within the
    // tap itself.
    co_await plat::NextFrame(plat::PlayerLoopTiming::Update, token);
    // The first attempt throws; the second finds the counter at 2 and completes, so the retry
    // closes the dialog.
    if (++attempt == 1) throw std::runtime_error("the server refused the first attempt");
  };
  auto opening = OpenProbeShown();

  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  Frames(3);
  // Has to be an ASSERT, because the next step reads failures[0].
  ASSERT_EQ(failures.size(), 1u) << "the failure did not reach the unobserved-failure hook";
  try {
    std::rethrow_exception(failures[0]);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the server refused the first attempt");
  }
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_TRUE(IsShown("DecisionProbe"));
  EXPECT_EQ(Probe()->DialogResult(), kiv::UIDialogResult::Selecting);
  EXPECT_FALSE(Probe()->IsDecisionRunning());
  for (const char* button : {"Buttons/Decision", "Buttons/Cancel", "Buttons/Other"}) {
    EXPECT_TRUE(IsInteractable("DecisionProbe", button)) << button;
  }

  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
  EXPECT_EQ(probeModel->decideCalls, 2);
  // Still the one failure of the first attempt: the successful retry adds none.
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(DialogContractFixture, ADecisionOfADestroyedDialogEndsQuietly) {
  probeModel->DecideApiAction = [](plat::CancellationToken token) -> plat::Task<> {
    // One hour of game time, far longer than the test runs, so only cancellation through the token
    // can end this wait.
    co_await plat::Delay(std::chrono::milliseconds(3600000), plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update,
                         token);
  };
  auto opening = OpenProbeShown();
  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  Frames(2);
  ASSERT_EQ(probeModel->decideCalls, 1);
  EXPECT_FALSE(probeModel->lastToken.IsCancellationRequested());

  // The page ends: the provider releases the dialog it made for that page.
  plat::Object::Destroy(&Probe()->gameObject());
  // Destroying the dialog must also finish the pending opening, with Cancel as its result, instead
  // of leaving the caller waiting.
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Cancel);
  Frames(3);
  EXPECT_TRUE(probeModel->lastToken.IsCancellationRequested());
  EXPECT_TRUE(failures.empty()) << "the cancelled decision was reported as a failure";
}

// --- the long-press close ------------------------------------------------------------------------------

TEST_F(DialogContractFixture, AHeldPressOnTheGuardPanelClosesWithCancelAndAReleaseBeforeKeepsTheDialog) {
  struct Case {
    const char* what;
    std::vector<std::pair<char, double>> steps;  // 'd' press, 'u' release, 'w' wait seconds
    bool closes;
  };
  const Case cases[] = {
      {"held shorter than the time", {{'d', 0}, {'w', 0.4}}, false},
      {"held to the time", {{'d', 0}, {'w', 0.6}}, true},
      {"released before the time", {{'d', 0}, {'w', 0.3}, {'u', 0}, {'w', 1.0}}, false},
      {"pressed again: the time runs from the new press", {{'d', 0}, {'w', 0.3}, {'d', 0}, {'w', 0.3}}, false},
      {"pressed again and held", {{'d', 0}, {'w', 0.3}, {'d', 0}, {'w', 0.6}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opening = OpenProbeShown();
    const auto guard = GuardPanel();
    ASSERT_NE(guard, nullptr);
    plat::PointerEventData touch;
    // RunSeconds turns the waits into frames at 30 per second: 0.3 gives 9, 0.4 gives 12 and 0.6
    // gives 18. In the fourth case the two waits make 18 frames together, past the limit of 500
    // ms, but only 9 since the second press, so the dialog stays.
    for (const auto& [kind, seconds] : c.steps) {
      if (kind == 'd') guard->OnPointerDown(touch);
      if (kind == 'u') guard->OnPointerUp(touch);
      if (kind == 'w') RunSeconds(seconds);
    }
    Frames(1);
    EXPECT_EQ(opening.IsCompleted(), c.closes);
    if (!c.closes) {
      // Lifts a press that is still held, so that its time does not run on while Cancel is tapped;
      // some cases have already released it.
      guard->OnPointerUp(touch);
      EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Cancel"));
    }
    // Both ways of closing give Cancel, so only the IsCompleted check above tells a long-press
    // close from the tap.
    EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Cancel);
  }
}

TEST_F(DialogContractFixture, AHeldPressDoesNotCloseTheDialogWhileItsDecisionRuns) {
  plat::TaskCompletionSource<> reply;
  probeModel->DecideApiAction = [&reply](plat::CancellationToken) { return reply.GetTask(); };
  auto opening = OpenProbeShown();
  EXPECT_TRUE(Tap("DecisionProbe", "Buttons/Decision"));
  GuardPanel()->OnPointerDown(plat::PointerEventData{});
  // Twice the close time of 500 ms, so the press would have closed the dialog if no decision were
  // running.
  RunSeconds(1.0);
  EXPECT_FALSE(opening.IsCompleted());
  reply.TrySetResult();
  // The result is the decision's own, which shows that the held press left no Cancel behind.
  EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
}

// --- chain colours -------------------------------------------------------------------------------------

struct ProbeColorEntry {
  // The chain an entry belongs to; several entries may share one, and then their order in the list
  // decides.
  ChangeColorChainEnum chainEnum;
  const char* name;
};

TEST_F(DialogContractFixture, TheColourEntryInUseIsTheFirstOfTheCurrentChain) {
  // Polygon appears twice, with another chain between, to show that the earlier entry wins. Base
  // is left out, so picking for it has to give null and not fall back to some other entry.
  const std::vector<ProbeColorEntry> entries = {{ChangeColorChainEnum::Polygon, "polygon first"},
                                                {ChangeColorChainEnum::NoChain, "spending"},
                                                {ChangeColorChainEnum::Polygon, "polygon second"}};
  struct Case {
    ChangeColorChainEnum chain;
    const char* picked;  // null: none
  };
  const Case cases[] = {{ChangeColorChainEnum::Polygon, "polygon first"},
                        {ChangeColorChainEnum::NoChain, "spending"},
                        {ChangeColorChainEnum::Base, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.chain));
    // PickCurrent is given only the entries, so the current chain has to be set before it is
    // called.
    SetChain(c.chain);
    const auto* picked = GameDialogChainColor::PickCurrent(entries);
    if (!c.picked) {
      EXPECT_EQ(picked, nullptr);
    } else {
      ASSERT_NE(picked, nullptr);
      EXPECT_STREQ(picked->name, c.picked);
    }
  }
}

}  // namespace
}  // namespace nerolu::test
