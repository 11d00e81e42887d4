/*
 * Runs action state definitions, written as JSON text, through a player frame by frame and checks
 * which actions start, which state is current and when the completion callback fires. State and
 * Def build the JSON, Make turns it into a player that is already set up, Play starts the run, and
 * Step moves it on through the engine and the test world. Probe actions leave "req:" and "end:"
 * lines in ProbeLog, and many tests read their result from there. That log is shared by all tests,
 * so it has to be emptied before a run whose lines are checked. The tests at the end turn to the
 * facade, which shares parsed data between players, and to the unique-id texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "platform/engine/Application.h"
#include "tests/framework/logic/ActionStateTestSupport.h"

namespace Project {
/// An owner type in a namespace, for the unique-id texts.
class FishingDeckCell : public kiv::IDisposeObject {
 public:
  // Both overrides are stubs: the type serves only as a template argument of GenUniq, and no
  // object of it is made here.
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
};
// The values leave gaps, so a test can cast 9, a number without an enumerator, and expect the
// digit in the id text.
enum class CellState { WaitZavo = 2, Hit = 5 };
// The parameter is never read; its type alone selects the overload. An enumerator left out of this
// table has no name to show.
[[nodiscard]] constexpr std::array<kiv::EnumEntry<CellState>, 2> EnumEntries(CellState) noexcept {
  // The outer braces stand for std::array, the next for the built-in array inside it, and the
  // inner ones for the entries.
  return {{{CellState::WaitZavo, "WaitZavo"}, {CellState::Hit, "Hit"}}};
}
}  // namespace Project

namespace kiv {
namespace {

using testing::Action;
using testing::DataFrom;
using testing::PlainOwner;
using testing::Probe;
using testing::ProbeLog;
using Player = ActionStatePlayer<PlainOwner, int>;

/// A definition of the given states (each a JSON object text), with optional extras.
std::string Def(const std::vector<std::string>& states, const std::string& extra = "") {
  // The extra members go before the state list, so the comma follows them and is written only if
  // there are any. Nothing is escaped or checked here: both arguments have to be valid JSON text
  // already.
  std::string json = "{" + extra + (extra.empty() ? "" : ",") + "\"ActionStateList\": [";
  for (std::size_t i = 0; i < states.size(); ++i) json += (i ? "," : "") + states[i];
  return json + "]}";
}
/// A state entry.
std::string State(const std::string& name, const std::vector<std::string>& actions = {},
                  const std::string& extra = "") {
  // Here the comma leads the extra text, because the name always precedes it. State("A", {},
  // "\"IsLoop\": true") gives {"StateName": "A","IsLoop": true, "ActionList": []}.
  std::string json = "{\"StateName\": \"" + name + "\"" + (extra.empty() ? "" : "," + extra) + ", \"ActionList\": [";
  for (std::size_t i = 0; i < actions.size(); ++i) json += (i ? "," : "") + actions[i];
  return json + "]}";
}

// Gives each test its own engine, dispatcher and world. gtest builds a new fixture object per
// test, so completions starts at 0 again, and a test needs to reset it only between several runs
// of its own.
class ActionStatePlayerTest : public ::testing::Test {
 protected:
  // The log outlives the fixture object, so lines left by an earlier test have to be dropped here.
  void SetUp() override { ProbeLog().clear(); }
  void TearDown() override {
    // A test may leave a player running, so its world is ended while the dispatcher and the engine
    // still exist.
    world->TerminateWorld();
    dispatcher->Dispose();
  }

  std::shared_ptr<Player> Make(const std::string& json) {
    auto player = Player::Create(std::make_shared<PlainOwner>(), world, nullptr);
    auto setup = player->SetupAsync(DataFrom(json), {});
    // Setup has to finish within the call, since no frame is stepped before the player is handed
    // out. An ASSERT macro cannot be used here, because it returns void from a function that
    // returns a value.
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    return player;
  }
  void Step(int frames = 1) { testing::Step(engine, *world, frames); }
  /// Frames stepped until `predicate` holds (at most 200).
  template <class P>
  int FramesUntil(P predicate) {
    // Steps before it asks, so the smallest result is 1 even if the predicate already holds.
    // Running out of frames gives -1, which the callers' checks on the frame count reject.
    for (int i = 1; i <= 200; ++i) {
      Step();
      if (predicate()) return i;
    }
    return -1;
  }

  plat::Engine engine;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<testing::ProbeWorld> world = std::make_shared<testing::ProbeWorld>();
  int completions = 0;
  // Captures this, so a player holding it must not call it after the fixture is gone.
  std::function<void()> count = [this] { ++completions; };
};

TEST_F(ActionStatePlayerTest, PlaysTheInitialStateOrElseTheFirstAndFollowsDefaultNextStates) {
  struct Case {
    std::string extra;
    std::vector<std::string> expected;
  };
  // Without an initial state the run starts at A, the first of the list, and goes on to B through
  // A's default next state. With B as the initial state, A is never entered.
  const std::vector<Case> cases = {
      {"", {"req:instant-a@", "req:instant-b@"}},
      {R"("InitStateName": "B")", {"req:instant-b@"}},
  };
  for (const Case& c : cases) {
    ProbeLog().clear();
    completions = 0;
    auto player = Make(Def({State("A", {Probe("instant-a")}, R"("DefaultNextStateName": "B")"), State("B", {Probe("instant-b")})},
                           c.extra));
    player->Play(7, count, false);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Parameter, 7);
    // The state sees the parameter of Play wrapped in std::any, and the cast throws unless it
    // holds exactly an int.
    EXPECT_EQ(std::any_cast<int>(player->CurrentStateParameter()), 7);
    Step(6);
    std::vector<std::string> requests;
    for (const auto& line : ProbeLog()) {
      // Cuts behind the '@', as the rest of the line is not part of the expectation; lines with
      // other prefixes are left out.
      if (line.starts_with("req:")) requests.push_back(line.substr(0, line.find('@') + 1));
    }
    EXPECT_EQ(requests, c.expected) << c.extra;
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(player->IsPlaying());
    // Waiting after the run has ended completes at once; it does not wait for another play.
    auto wait = player->WaitCompleteAsync({});
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
  }
}

TEST_F(ActionStatePlayerTest, PassesOverWhatCannotRun) {
  struct Case {
    const char* what;
    std::string json;
    std::vector<std::string> requests;
  };
  const std::string unknown = R"({"actionName": "No.Such.System"})";
  const std::string disabled = R"({"actionName": "Test.ProbeActionStateSystem", "stringParam": "off", "isDisable": true})";
  // In each case the run still has to complete exactly once, so what is passed over must neither
  // hold its state open nor end the run early. The disabled state is left for its default next
  // state, and its probe "a" never shows up in the log.
  const std::vector<Case> cases = {
      {"an action no factory knows", Def({State("A", {unknown, Probe("instant-a")})}), {"instant-a"}},
      {"a disabled action", Def({State("A", {disabled, Probe("instant-a")})}), {"instant-a"}},
      {"a disabled state", Def({State("A", {Probe("a")}, R"("IsOff": true, "DefaultNextStateName": "B")"),
                                State("B", {Probe("instant-b")})}),
       {"instant-b"}},
  };
  for (const Case& c : cases) {
    ProbeLog().clear();
    completions = 0;
    auto player = Make(c.json);
    player->Play(0, count, false);
    Step(6);
    std::vector<std::string> requests;
    for (const auto& line : ProbeLog()) {
      // Keeps only the probe's text: in "req:instant-a@..." the '@' is at index 13, so 9
      // characters are taken from index 4.
      if (line.starts_with("req:")) requests.push_back(line.substr(4, line.find('@') - 4));
    }
    EXPECT_EQ(requests, c.requests) << c.what;
    EXPECT_EQ(completions, 1) << c.what;
  }
}

TEST_F(ActionStatePlayerTest, AFailedSetupFailsAndLeavesTheDataNotSetUp) {
  // The broken text is a string value inside a valid definition, so DataFrom succeeds and the
  // parse error comes up only when the action is set up.
  auto data = DataFrom(Def({State("A", {Action("WaitTimeActionStateSystem", "{broken")})}));
  auto player = Player::Create(std::make_shared<PlainOwner>(), world, nullptr);
  auto setup = player->SetupAsync(data, {});
  // SetupAsync does not throw itself: the task completes with the exception, and Result throws it.
  // The flag stays false, so the data does not pass for set up.
  ASSERT_TRUE(setup.IsCompleted());
  EXPECT_THROW(setup.Result(), nlohmann::json::parse_error);
  EXPECT_FALSE(data->IsSetupEnd);
}

TEST_F(ActionStatePlayerTest, AStateWithoutActionsEndsAtOnceUnlessItHasALifeTime) {
  auto quick = Make(Def({State("A")}));
  quick->Play(0, count, false);
  Step();
  EXPECT_EQ(completions, 1) << "ends in its first step";

  completions = 0;
  auto timed = Make(Def({State("A", {}, R"("LifeTimeSec": 0.5)")}));
  timed->Play(0, count, false);
  // At 30 frames a second 0.5 s is 15 frames; one frame either way is tolerated.
  const int frames = FramesUntil([&] { return completions == 1; });
  EXPECT_NEAR(frames, 15, 1) << "0.5 s of 1/30 s frames";
}

TEST_F(ActionStatePlayerTest, AWaitingActionStartsAfterTheEarlierOnesAndTheirPlannedEnd) {
  // The third probe carries the wait flag. It is held back by the longest planned time of the
  // earlier ones, 0.4 s or 12 frames, not by their sum of 0.6 s, which would be 18 frames.
  auto player = Make(Def({State(
      "A", {Probe("x", 0, 0.2f), Probe("y", 0, 0.4f), Probe("w", 0, 0, true)})}));
  player->Play(0, count, false);
  Step();
  ASSERT_EQ(ProbeLog().size(), 2u) << "the two actions without the wait flag start in the same frame";
  EXPECT_EQ(ProbeLog()[0].substr(0, 6), "req:x@");
  EXPECT_EQ(ProbeLog()[1].substr(0, 6), "req:y@");
  const int frames = FramesUntil([] { return ProbeLog().back().starts_with("req:w"); });
  EXPECT_NEAR(frames, 12, 1) << "after both ended and 0.4 s passed";
}

TEST_F(ActionStatePlayerTest, StartDelaysAndWaitsFollowTheWorldTimeScale) {
  struct Case {
    float timeScale;
    double expectedSeconds;
  };
  // Delays count in world time: at scale 3 a delay of 1 s is over after 1/3 s of engine time,
  // which is 10 frames instead of 30.
  const Case cases[] = {{1.0f, 1.0}, {3.0f, 1.0 / 3.0}};
  for (const Case& c : cases) {
    ProbeLog().clear();
    completions = 0;
    world->SetTimeScale(c.timeScale);
    auto delayed = Make(Def({State("A", {Probe("late", 1.0f)})}));
    auto waiting = Make(Def({State("A", {Action("WaitTimeActionStateSystem", R"({"waitTime": "1"})")})}));
    delayed->Play(0, nullptr, false);
    waiting->Play(0, count, false);
    // Taken after both plays and before the first step, so the two measurements below share one
    // starting point.
    const double start = plat::Time::time();
    const int frames = FramesUntil([] { return !ProbeLog().empty(); });
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(plat::Time::time() - start, c.expectedSeconds, 1.5 / 30.0) << "delay at scale " << c.timeScale;
    // FramesUntil always steps at least once, so even a wait that ended together with the delay is
    // measured a frame later. That is why the tolerance below is 2.5 frames and not 1.5.
    const int more = FramesUntil([&] { return completions == 1; });
    ASSERT_GE(more, 0);
    EXPECT_NEAR(plat::Time::time() - start, c.expectedSeconds, 2.5 / 30.0) << "wait at scale " << c.timeScale;
    // Ended here so that nothing of this run reaches the log once the next case has cleared it.
    delayed->Cancel();
  }
}

TEST_F(ActionStatePlayerTest, FinishEntersTheReservedStateOrEndsTheRun) {
  // "Finish" is a reserved state name: Finish() enters the state of that name if the definition
  // has one, and the run completes when that state ends.
  auto with = Make(Def({State("A", {Probe("hold")}), State("Finish", {Probe("instant")})}));
  with->Play(0, count, false);
  Step();
  with->Finish();
  EXPECT_EQ(with->CurrentStateName(), "Finish");
  Step(3);
  EXPECT_EQ(completions, 1);
  // The old state's action ends before the new state's action starts, so the lines are start and
  // end of "hold", then start and end of "instant".
  ASSERT_EQ(ProbeLog().size(), 4u);
  EXPECT_EQ(ProbeLog()[1], "end:hold");
  EXPECT_EQ(ProbeLog()[3], "end:instant");

  completions = 0;
  auto without = Make(Def({State("A", {Probe("hold")})}));
  without->Play(0, count, false);
  Step();
  // With no reserved state to enter, the run ends inside this call: the callback has already fired
  // although no frame is stepped afterwards.
  without->FinishSuccess();
  EXPECT_FALSE(without->IsPlaying()) << "a change to no state ends the run";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(without->CurrentStateName(), "A") << "the left state is still named";
  auto wait = without->WaitCompleteAsync({});
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(ActionStatePlayerTest, KeywordsResolveToTheNextAndPreviousStates) {
  auto player = Make(Def({State("A", {Probe("a")}), State("B", {Probe("b")}), State("C", {Probe("c")})}));
  player->Play(0, count, false);
  // The keyword is an id like any other to the caller, and the player replaces it with a real
  // state id. No frame is stepped in this test, so each change takes effect within its call.
  player->ChangeState(ActionStateConst::SystemStateKeyWordNextStateId, false);
  EXPECT_EQ(player->CurrentStateName(), "B");
  // The path is B, C, back to B, then C again, and the last step asks for a state behind C, which
  // ends the run.
  player->ChangeState(Kiv::H("C"), false);
  player->ChangeState(ActionStateConst::SystemStateKeyWorkPrevStateId, false);
  EXPECT_EQ(player->CurrentStateName(), "B");
  player->ChangeState(ActionStateConst::SystemStateKeyWordNextStateId, false);
  player->ChangeState(ActionStateConst::SystemStateKeyWordNextStateId, false);
  EXPECT_FALSE(player->IsPlaying()) << "the last state has no next state";

  // The player above ended its run and shares the callback, so the count has to start over for the
  // new one.
  completions = 0;
  auto fresh = Make(Def({State("A", {Probe("a")})}));
  fresh->Play(0, count, false);
  fresh->ChangeState(ActionStateConst::SystemStateKeyWorkPrevStateId, false);
  EXPECT_FALSE(fresh->IsPlaying()) << "no previous state after the first play";
  EXPECT_EQ(completions, 1);
}

TEST_F(ActionStatePlayerTest, LoopingStatesAndScriptsCountTheirRounds) {
  auto state = Make(Def({State("A", {Probe("a")}, R"("LifeTimeSec": 0.1, "IsLoop": true)")}));
  state->Play(0, count, false);
  std::vector<int> stateCounts;
  // Twelve frames are 0.4 s, about four rounds of 0.1 s. A count is stored only when it differs
  // from the last one, so the list holds one value per round.
  for (int i = 0; i < 12; ++i) {
    Step();
    if (stateCounts.empty() || stateCounts.back() != state->StateCount()) stateCounts.push_back(state->StateCount());
  }
  EXPECT_GE(stateCounts.size(), 3u);
  EXPECT_EQ(stateCounts[1], stateCounts[0] + 1);
  // Repeating a state is not a new play: only the state count rises, and the run stays open
  // without calling back.
  EXPECT_EQ(state->PlayCount(), 1);
  EXPECT_EQ(completions, 0);
  state->Stop();

  auto script = Make(Def({State("A", {Probe("instant")})}, R"("IsLoop": true)"));
  script->Play(0, count, false);
  // Here the whole definition loops: each pass counts as a play, and the callback stays silent
  // because the run never completes.
  Step(8);
  EXPECT_GE(script->PlayCount(), 3);
  EXPECT_EQ(completions, 0);
  script->Stop();
  EXPECT_FALSE(script->IsPlaying());
}

TEST_F(ActionStatePlayerTest, CancelStopsTheRunAndIgnoresChangesUntilTheNextPlay) {
  auto player = Make(Def({State("A", {Probe("hold")}), State("B")}));
  player->Play(0, count, false);
  Step();
  player->Cancel();
  EXPECT_EQ(ProbeLog().back(), "end:hold") << "running actions end at once";
  EXPECT_FALSE(player->IsPlaying());
  // After a cancel both calls have no effect: the state stays A, and the callback is not made up
  // for. Unlike Finish, Cancel never reports completion.
  player->ChangeState(Kiv::H("B"), false);
  player->Finish();
  EXPECT_EQ(player->CurrentStateName(), "A");
  EXPECT_EQ(completions, 0);
  // The same player can be used again without a new setup, and from here on changes are accepted.
  player->Play(0, count, false);
  player->ChangeState(Kiv::H("B"), false);
  EXPECT_EQ(player->CurrentStateName(), "B");
}

TEST_F(ActionStatePlayerTest, ActionsStillInTheirDelayDoNotFireInTheNextState) {
  for (const bool skip : {false, true}) {
    ProbeLog().clear();
    // The life time of 5 s keeps B open during the 20 frames below, about 0.67 s, while the
    // probe's delay of 0.3 s would be over after 9 frames. A delay that survived the change would
    // therefore show in the log.
    auto player = Make(Def({State("A", {Probe("late", 0.3f)}), State("B", {}, R"("LifeTimeSec": 5)")}));
    player->Play(0, nullptr, false);
    Step();
    if (skip) {
      player->SkipCurrentState(Kiv::H("B"), false);
    } else {
      player->ChangeState(Kiv::H("B"), false);
    }
    Step(20);
    EXPECT_TRUE(ProbeLog().empty()) << (skip ? "skip" : "change");
    EXPECT_EQ(player->CurrentStateName(), "B");
    player->Stop();
  }
}

TEST_F(ActionStatePlayerTest, AFailedActionDoesNotHoldItsStateOpen) {
  // Has to exist before the play, so that the exception logged during the steps is caught in it.
  plat::MemoryLogSink log;
  auto player = Make(Def({State("A", {Probe("throw")}), State("B")}, R"("InitStateName": "A")"));
  player->Play(0, count, false);
  Step(4);
  EXPECT_EQ(completions, 1) << "the run ends past the failed action";
  EXPECT_FALSE(log.OfType(plat::LogType::Exception).empty()) << "the failure is reported";
}

TEST_F(ActionStatePlayerTest, AChangeStateActionSwitchesAtOnceMidList) {
  // The change sits between two probes on purpose: a switch put off to the end of the list would
  // let a2 start, and one put off to the next frame would leave b1 out of the log.
  auto player = Make(Def({State("A", {Probe("a1"), Action("ChangeStateActionStateSystem", "B"), Probe("a2")}),
                          State("B", {Probe("b1")})}));
  player->Play(0, nullptr, false);
  Step();
  ASSERT_EQ(player->CurrentStateName(), "B");
  std::vector<std::string> requests;
  for (const auto& line : ProbeLog()) {
    if (line.starts_with("req:")) requests.push_back(line.substr(4, line.find('@') - 4));
  }
  EXPECT_EQ(requests, (std::vector<std::string>{"a1", "b1"})) << "a2 never starts; b1 starts in the same frame";
  player->Stop();
}

TEST_F(ActionStatePlayerTest, AChangeStateActionAimedAtItsOwnStateDoesNotHangTheFrame) {
  // Each entry into A asks for A again, so carrying out every such change within one frame would
  // never return from Step.
  auto player = Make(Def({State("A", {Action("ChangeStateActionStateSystem", "A")})}));
  player->Play(0, nullptr, false);
  Step(3);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_GT(player->StateCount(), 0);
  player->Stop();
}

TEST_F(ActionStatePlayerTest, APlayFromTheCompletionCallbackStands) {
  auto player = Make(Def({State("A", {Probe("instant")})}));
  std::shared_ptr<Player> again;
  int rounds = 0;
  // Refers to itself by reference, so it has to stay in scope until the last round is over.
  std::function<void()> restart = [&] {
    // The first completion sets rounds to 1 and plays again from inside the callback; the second
    // sets it to 2 and stops. If the player reset its run after calling back, the new play would
    // be lost and rounds would stay at 1.
    if (++rounds < 2) player->Play(0, restart, false);
  };
  player->Play(0, restart, false);
  Step(6);
  EXPECT_EQ(rounds, 2);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ActionStatePlayerTest, EveryPlayFillsTheDeclaredVariables) {
  auto player = Make(Def({State("A", {Probe("hold")})}, R"("VariableList": [
      {"Name": "S", "Type": 0, "Value": "text"},
      {"Name": "F", "Type": 1, "Value": "1.5"},
      {"Name": "BadF", "Type": 1, "Value": "x"},
      {"Name": "I", "Type": 2, "Value": "42", "IsConst": true},
      {"Name": "B", "Type": 3, "Value": "True"},
      {"Name": "H", "Type": 4, "Value": "9000000000"},
      {"Name": "V", "Type": 5, "Value": "1,2,3"},
      {"Name": "BadV", "Type": 5, "Value": "1,2"},
      {"Name": "O", "Type": 6, "Value": "ignored", "IsConst": true}])"));
  // Read before any Play: the setup alone has already filled the container.
  const auto& vars = player->GetVariableContainer();
  ASSERT_NE(vars, nullptr) << "made for the declared variables";
  struct Case {
    const char* name;
    VariableContainerType type;
    bool present;
  };
  // Bad text is handled by type: a float that does not parse leaves its variable out, while a
  // vector with too few parts is still stored.
  const Case cases[] = {{"S", VariableContainerType::String, true},  {"F", VariableContainerType::Float, true},
                        {"BadF", VariableContainerType::Float, false}, {"I", VariableContainerType::Int, true},
                        {"B", VariableContainerType::Bool, true},      {"H", VariableContainerType::Hash, true},
                        {"V", VariableContainerType::Vector3, true},   {"BadV", VariableContainerType::Vector3, true},
                        {"O", VariableContainerType::Object, true}};
  for (const Case& c : cases) EXPECT_EQ(vars->ContainsKey(Kiv::H(c.name), c.type), c.present) << c.name;
  EXPECT_EQ(vars->Get(Kiv::H("S"), std::string()), "text");
  EXPECT_FLOAT_EQ(vars->Get(Kiv::H("F"), 0.0f), 1.5f);
  // The value does not fit into 32 bits, so this also shows that hashes are kept as 64-bit
  // numbers.
  EXPECT_EQ(vars->Get(Kiv::H("H"), std::int64_t{0}), 9000000000LL);
  EXPECT_EQ(vars->Get(Kiv::H("V"), glm::vec3(0)), glm::vec3(1, 2, 3));
  // The fallback of 7 tells the two cases apart: zero means that a zero vector was stored, not
  // that the key was missing.
  EXPECT_EQ(vars->Get(Kiv::H("BadV"), glm::vec3(7)), glm::vec3(0));
  EXPECT_TRUE(vars->Get(Kiv::H("B"), false));

  vars->Set(Kiv::H("S"), std::string("changed"));
  // Writing to a constant is no error; the call is ignored and 42 stays.
  vars->Set(Kiv::H("I"), 1);
  EXPECT_EQ(vars->Get(Kiv::H("I"), 0), 42) << "constant";
  // Play writes the declared values again, so changes made at run time do not carry over into the
  // next run.
  player->Play(0, nullptr, false);
  EXPECT_EQ(vars->Get(Kiv::H("S"), std::string()), "text") << "each play starts from the declared values";
  player->Stop();
}

TEST_F(ActionStatePlayerTest, TheFacadeSharesParsedDataAndItsSetupByUniqueId) {
  auto parser = std::make_shared<ActionStateSettingsAssetParser>();
  parser->Initialize();
  // The static calls below work through the parser given here, so the facade has to live until
  // they are done; disposing it leaves Parser() null.
  KivActionState facade(parser);
  // The counter is static and also rises through probes of other tests, so it starts from zero
  // here.
  testing::ProbeActionStateSystem::setups = 0;
  auto settings = testing::SettingsFrom(Def({State("A", {Probe("a"), Probe("b")})}));
  auto globals = std::make_shared<VariableContainer>();
  globals->Set(Kiv::H("G"), 5);

  // Both calls name the unique id "Cell", so the second player gets the very data object parsed
  // for the first, although the owners differ.
  auto first = KivActionState::CreateActionStatePlayerAsync<PlainOwner, int>(
      settings, "Cell", "file", std::make_shared<PlainOwner>(), world, globals, false, {});
  auto second = KivActionState::CreateActionStatePlayerAsync<PlainOwner, int>(
      settings, "Cell", "file", std::make_shared<PlainOwner>(), world, globals, false, {});
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  const auto a = first.Result();
  const auto b = second.Result();
  EXPECT_EQ(a->GetActionStatePlayerData(), b->GetActionStatePlayerData());
  EXPECT_TRUE(a->GetActionStatePlayerData()->IsSetupEnd);
  // The definition has two actions; a setup per player would count 4.
  EXPECT_EQ(testing::ProbeActionStateSystem::setups, 2) << "set up once for both players";
  EXPECT_EQ(a->GetVariableContainer()->Get(Kiv::H("G"), 0), 5) << "the parent container is looked up";
  EXPECT_FALSE(a->IsPlaying());
  const auto& entries = a->GetActionStatePlayerData()->FindState(Kiv::H("A"))->ActionDataArray;
  // Action indices start at 1, not at 0.
  EXPECT_EQ(entries[0]->ActionIndex(), 1);
  EXPECT_EQ(entries[1]->ActionIndex(), 2);

  // Changes the settings object the data was parsed from. The reload reads it again, so B appears
  // in the shared data.
  settings->ActionStateList.push_back(testing::SettingsFrom(Def({State("B")}))->ActionStateList[0]);
  auto reload = a->ReloadAsync({});
  ASSERT_TRUE(reload.IsCompletedSuccessfully());
  EXPECT_TRUE(a->GetActionStatePlayerData()->StateMap->Contains(Kiv::H("B")));
  // State B has no actions, so the reload adds only the two setups of A to the earlier 2.
  EXPECT_EQ(testing::ProbeActionStateSystem::setups, 4) << "the reload sets the data up again";
  facade.Dispose();
  EXPECT_EQ(KivActionState::Parser(), nullptr);
}

TEST(KivActionStateUniq, NamesAreTheFullTypeNameAndTheIdOrMember) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // The namespace is joined to the type with a dot, and the id follows without a separator. A
  // number gives its digits, a listed enumerator its name, and an enum value without a name its
  // number.
  const Case cases[] = {
      {KivActionState::GenUniq<Project::FishingDeckCell>(), "Project.FishingDeckCell"},
      {KivActionState::GenUniq<Project::FishingDeckCell>(3), "Project.FishingDeckCell3"},
      {KivActionState::GenUniq<Project::FishingDeckCell>(Project::CellState::WaitZavo), "Project.FishingDeckCellWaitZavo"},
      {KivActionState::GenUniq<Project::FishingDeckCell>(static_cast<Project::CellState>(9)), "Project.FishingDeckCell9"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_TRUE(ActionStateConst::IsSystemStateName("FinishCancel"));
  EXPECT_FALSE(ActionStateConst::IsSystemStateName("next"));
}

}  // namespace
}  // namespace kiv
