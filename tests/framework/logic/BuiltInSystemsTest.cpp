/*
 * Tests the built-in action systems one by one, mostly without a world driving them. Make creates
 * and initializes a system, Entry builds an action entry and runs the system's setup on it, and
 * RequestSystem hands the entry over with an end callback and a player. The tests then call
 * UpdateSystem, CompleteSystem or CancelSystem themselves and count the callbacks. The fixture's
 * world carries the players, and the systems under test stay outside it except in the factory
 * table test. Entries must be set up before they are requested, because setup is where their JSON
 * text is parsed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/FrameworkScope.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/core/variable/VariableService.h"
#include "framework/logic/actionsystem/ChangeStateActionStateSystem.h"
#include "framework/logic/actionsystem/DebugLabelDisplayActionStateSystem.h"
#include "framework/logic/actionsystem/DebugLogActionSettings.h"
#include "framework/logic/actionsystem/DebugLogActionStateSystem.h"
#include "framework/logic/actionsystem/DefaultActionWorld.h"
#include "framework/logic/actionsystem/EmptyActionStateSystem.h"
#include "framework/logic/actionsystem/GenSystemTestActionStateSystem.h"
#include "framework/logic/actionsystem/RandomIntervalActionStateSystem.h"
#include "framework/logic/actionsystem/SetVariableActionStateSystem.h"
#include "framework/logic/actionsystem/SwitchStateActionStateSystem.h"
#include "framework/logic/actionsystem/WaitTimeActionStateSystem.h"
#include "platform/engine/Application.h"
#include "tests/framework/logic/ActionStateTestSupport.h"

namespace kiv {
namespace {

using testing::DataFrom;
using testing::PlainOwner;
using BuiltInPlayer = ActionStatePlayer<PlainOwner>;

/// An entry of `system` with `text`, set up by the system.
template <class System>
std::shared_ptr<ActionData> Entry(System& system, const std::string& text, float lifeTime = 0.0f) {
  auto entry = std::make_shared<ActionData>();
  // The name comes from the system's own type, so an entry always matches the system it is set up
  // by.
  entry->actionName = System::Const::ActionName;
  entry->stringParam = text;
  entry->lifeTimeSec = lifeTime;
  auto setup = system.SetupSystemAsync(entry, {});
  // A failed setup also counts as completed; Result() then throws its exception to the caller,
  // which the test with malformed JSON relies on.
  EXPECT_TRUE(setup.IsCompleted());
  setup.Result();
  return entry;
}

class BuiltInSystemsTest : public ::testing::Test {
 protected:
  // The world ends before the dispatcher is disposed. A test may already have ended the world
  // itself, so TerminateWorld has to bear a second call.
  void TearDown() override {
    world->TerminateWorld();
    dispatcher->Dispose();
  }
  /// A player of a one-state definition with a long life time (systems are driven by hand).
  std::shared_ptr<BuiltInPlayer> MakePlayer(bool withVariables = true) {
    // Passing the third argument, even as null, gives the player a variable container; the form
    // with two arguments leaves it without one.
    auto player = withVariables ? BuiltInPlayer::Create(std::make_shared<PlainOwner>(), world, nullptr)
                                : BuiltInPlayer::Create(std::make_shared<PlainOwner>(), world);
    // Three states let the state-changing tests move from A to B and C. Their long life times keep
    // the player from moving on by itself.
    auto setup = player->SetupAsync(
        DataFrom(R"({"ActionStateList": [{"StateName": "A", "LifeTimeSec": 100}, {"StateName": "B", "LifeTimeSec": 100},
                                          {"StateName": "C", "LifeTimeSec": 100}]})"),
        {});
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    player->Play(nullptr, false);
    return player;
  }
  template <class System>
  std::shared_ptr<System> Make() {
    auto system = std::make_shared<System>();
    // Done by hand because the system is not added to a world, which would otherwise initialize
    // it.
    system->InitializeSystem();
    return system;
  }

  // Declared first and so destroyed last, after the world and the dispatcher.
  plat::Engine engine;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<DefaultActionWorld> world = std::make_shared<DefaultActionWorld>();
  int ends = 0;
  // The shared end callback; tests that use it more than once reset `ends` or count on from the
  // earlier value.
  std::function<void()> count = [this] { ++ends; };
};

TEST_F(BuiltInSystemsTest, TheDefaultFactoryListsTheTenSystemsUnderTheirNames) {
  // The order matters, as the names are compared with the table index by index.
  const std::vector<std::string> names = {
      "DebugLogActionStateSystem",         "EmptyActionStateSystem",          "ChangeStateActionStateSystem",
      "DebugLabelDisplayActionStateSystem", "DebugFrontTextActionStateSystem", "SwitchStateActionStateSystem",
      "SetVariableActionStateSystem",       "GenSystemTestActionStateSystem",  "WaitTimeActionStateSystem",
      "RandomIntervalActionStateSystem"};
  const auto table = DefaultActionStateSystemFactory::Table();
  ASSERT_EQ(table.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string full = "KivFramework.ActionState." + names[i];
    EXPECT_EQ(table[i].ActionId, Kiv::H(full));
    // Goes through the world to prove that the factory entry for an id creates a system reporting
    // that same id and name.
    const auto system = world->GetSystem(Kiv::H(full));
    ASSERT_NE(system, nullptr) << full;
    EXPECT_EQ(system->ActionName(), full);
    EXPECT_EQ(system->ActionId(), Kiv::H(full));
  }
}

TEST_F(BuiltInSystemsTest, WaitsEndAfterTheirTimeOrWithinTheRequest) {
  struct Case {
    const char* setup;
    int updatesToEnd;  // 0: ends within the request
  };
  // With steps of 0.2, a wait of 0.5 ends at the third update (0.2, 0.4, 0.6). Delay is a variable
  // set to 0.3, which ends at the second (0.2, 0.4). Zero and negative waits need no update.
  const Case cases[] = {{R"({"waitTime": "0"})", 0}, {"", 0}, {R"({"waitTime": "-1"})", 0},
                        {R"({"waitTime": "0.5"})", 3}, {R"({"waitTime": "Delay"})", 2}};
  auto player = MakePlayer();
  player->GetVariableContainer()->Set(Kiv::H("Delay"), 0.3f);
  for (const Case& c : cases) {
    auto system = Make<WaitTimeActionStateSystem>();
    ends = 0;
    system->RequestSystem(Entry(*system, c.setup), count, player, {});
    int updates = 0;
    // The cap of 10 updates turns a wait that never ends into a failed check instead of an endless
    // loop.
    while (ends == 0 && updates < 10) {
      system->UpdateSystem(0.2f, {});
      ++updates;
    }
    EXPECT_EQ(ends, 1) << c.setup;
    EXPECT_EQ(c.updatesToEnd == 0 ? 0 : updates, c.updatesToEnd) << c.setup;
    if (c.updatesToEnd == 0) {
      // For waits that need no update, a fresh system is requested and the callback counted before
      // any update runs.
      auto again = Make<WaitTimeActionStateSystem>();
      ends = 0;
      again->RequestSystem(Entry(*again, c.setup), count, player, {});
      EXPECT_EQ(ends, 1) << "within the request: " << c.setup;
    }
    // One more update after the end shows that the slot was freed and the callback is not run
    // again.
    system->UpdateSystem(0.2f, {});
    EXPECT_TRUE(system->IsNoReqData());
    EXPECT_EQ(ends, 1) << "completed once";
  }
}

TEST_F(BuiltInSystemsTest, RandomIntervalsUseTheirBoundsOrVariables) {
  auto player = MakePlayer();
  auto system = Make<RandomIntervalActionStateSystem>();
  // A fixed seed makes the draws below the same on every run.
  RandomUtil::SetSeed(7);

  system->RequestSystem(Entry(*system, R"({"minSec": "0", "maxSec": "0"})"), count, player, {});
  EXPECT_EQ(ends, 0) << "never within the request";
  // Even an interval of 0 waits for an update, and an update of no time is enough to end it.
  system->UpdateSystem(0.0f, {});
  EXPECT_EQ(ends, 1) << "at the first update after it";

  // Equal bounds leave the draw a single possible value, so the interval can be checked exactly.
  player->GetVariableContainer()->Set(Kiv::H("Lo"), 2.0f);
  player->GetVariableContainer()->Set(Kiv::H("Hi"), 2.0f);
  system->RequestSystem(Entry(*system, R"({"minSec": "Lo", "maxSec": "Hi"})"), count, player, {});
  EXPECT_FLOAT_EQ(system->Slots()[0].IntervalSec, 2.0f) << "bounds read from variables";
  // Frees the slot, so that the next request lands in slot 0 again, where the loop below reads its
  // interval.
  system->CompleteSystem(player.get());

  for (int i = 0; i < 20; ++i) {
    // Text that is not a number is looked up as a variable name. The end callback may be null.
    system->RequestSystem(Entry(*system, R"({"minSec": "Absent", "maxSec": "Missing"})"), nullptr, player, {});
    const float interval = system->Slots()[0].IntervalSec;
    EXPECT_GE(interval, 0.0f);
    EXPECT_LE(interval, 1.0f) << "absent variables fall back to 0 and 1";
    system->CompleteSystem(player.get());
  }
}

TEST_F(BuiltInSystemsTest, ChangeAndSwitchStateActionsMoveThePlayer) {
  auto player = MakePlayer();
  auto change = Make<ChangeStateActionStateSystem>();
  change->RequestSystem(Entry(*change, "next"), count, player, {});
  EXPECT_EQ(player->CurrentStateName(), "B") << "next resolves to the state after A";
  EXPECT_EQ(ends, 1);

  struct Case {
    const char* value;  // null: no variable
    const char* expected;
  };
  // The cases share one player and so depend on their order: it stands in B from the change above,
  // an absent variable leaves it there, and "C" moves it on.
  const Case cases[] = {{nullptr, "B"}, {"", "B"}, {"C", "C"}};
  for (const Case& c : cases) {
    auto switcher = Make<SwitchStateActionStateSystem>();
    auto& vars = *player->GetVariableContainer();
    // Clears the value of the previous case, so that the null case really runs without the
    // variable.
    vars.Delete(Kiv::H("Target"), VariableContainerType::String);
    if (c.value) vars.Set(Kiv::H("Target"), std::string(c.value));
    ends = 0;
    switcher->RequestSystem(Entry(*switcher, R"({"variableName": "Target"})"), count, player, {});
    EXPECT_EQ(player->CurrentStateName(), c.expected) << (c.value ? c.value : "absent");
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(BuiltInSystemsTest, SetVariableWritesThePlayersOrTheGlobalContainer) {
  test_support::FrameworkScope framework;
  auto service = framework.AddComponentService<VariableService>();
  framework.Start(engine);

  auto bare = MakePlayer(false);
  ASSERT_EQ(bare->GetVariableContainer(), nullptr);
  auto system = Make<SetVariableActionStateSystem>();
  system->RequestSystem(Entry(*system, R"({"variableName": "Mood", "variableValue": "calm"})"), count, bare, {});
  ASSERT_NE(bare->GetVariableContainer(), nullptr) << "the player is given a container";
  EXPECT_EQ(bare->GetVariableContainer()->Get(Kiv::H("Mood"), std::string()), "calm");
  EXPECT_EQ(ends, 1);

  // The last argument marks the variable as constant; the later request leaves the value alone
  // without throwing.
  bare->GetVariableContainer()->Set(Kiv::H("Fixed"), std::string("kept"), true);
  system->RequestSystem(Entry(*system, R"({"variableName": "Fixed", "variableValue": "new"})"), count, bare, {});
  EXPECT_EQ(bare->GetVariableContainer()->Get(Kiv::H("Fixed"), std::string()), "kept") << "constants keep their value";

  system->RequestSystem(Entry(*system, R"({"variableName": "G", "variableValue": "v", "isGlobal": true})"), count, bare,
                        {});
  EXPECT_EQ(service->GlobalContainer()->Get(Kiv::H("G"), std::string()), "v");
  // The world and its players end before the variable service is disposed.
  world->TerminateWorld();
  service->Dispose();
}

TEST_F(BuiltInSystemsTest, LifeTimesCancelsAndCompletionsEndEachRequestOnce) {
  auto p1 = MakePlayer();
  auto p2 = MakePlayer();
  auto system = Make<EmptyActionStateSystem>();
  int e1 = 0, e2 = 0;
  // 0.3 + 0.3 passes the life time of 0.5 at the second update. The other request has a life time
  // of 0, which sets no limit: it is still open after 0.9 seconds.
  system->RequestSystem(Entry(*system, "", 0.5f), [&] { ++e1; }, p1, {});
  system->RequestSystem(Entry(*system, ""), [&] { ++e2; }, p2, {});
  system->UpdateSystem(0.3f, {});
  EXPECT_EQ(e1, 0);
  system->UpdateSystem(0.3f, {});
  EXPECT_EQ(e1, 1) << "ended by its life time";
  system->UpdateSystem(0.3f, {});
  EXPECT_EQ(e1, 1);

  system->RequestSystem(Entry(*system, ""), [&] { ++e1; }, p1, {});
  // Completing runs the callback within the call, and just for the given player's requests.
  system->CompleteSystem(p1.get());
  EXPECT_EQ(e1, 2);
  EXPECT_EQ(e2, 0) << "another player's requests stay";
  // Cancelling leaves the callback to the next update, which ends the request even when no time
  // passes.
  system->CancelSystem(p2.get());
  EXPECT_EQ(e2, 0) << "a cancel ends at the next pass";
  system->UpdateSystem(0.0f, {});
  EXPECT_EQ(e2, 1);
  system->UpdateSystem(0.0f, {});
  EXPECT_TRUE(system->IsNoReqData());
}

TEST_F(BuiltInSystemsTest, RequestsBeyondTheFirstSlotsAreStoredAndEnd) {
  auto player = MakePlayer();
  auto system = Make<EmptyActionStateSystem>();
  // Eight more than the initial buffer holds, so the system has to add slots.
  constexpr int kRequests = EmptyActionStateSystem::ActionBufferSize + 8;
  int ended = 0;
  for (int i = 0; i < kRequests; ++i) system->RequestSystem(Entry(*system, ""), [&] { ++ended; }, player, {});
  EXPECT_EQ(ended, 0) << "every request waits in a slot of its own";
  // A slot's DataIndex must equal its position, for added slots as well as the first ones.
  for (std::size_t i = 0; i < system->Slots().size(); ++i) EXPECT_EQ(system->Slots()[i].DataIndex, static_cast<int>(i));
  // A completion that makes new requests while the pass walks the slots (and adds some).
  int again = 0;
  auto other = MakePlayer();
  auto late = MakePlayer();
  // When this callback runs, the first player's requests still hold their slots, so the new ones
  // force the storage to grow in the middle of the pass. A reference into the slots kept across
  // the callback could then dangle.
  system->RequestSystem(Entry(*system, ""), [&] {
    for (int i = 0; i < kRequests; ++i) system->RequestSystem(Entry(*system, ""), [&] { ++again; }, late, {});
  }, other, {});
  // Ends just the one request of `other`. The requests it adds belong to `late`, so they stay open
  // until that player is completed.
  system->CompleteSystem(other.get());
  system->CompleteSystem(player.get());
  EXPECT_EQ(ended, kRequests) << "no request is dropped";
  system->CompleteSystem(late.get());
  EXPECT_EQ(again, kRequests);
  system->UpdateSystem(0.0f, {});
  EXPECT_TRUE(system->IsNoReqData());
}

TEST_F(BuiltInSystemsTest, RequestsOfAnotherSystemsKindFailBeforeTakingASlot) {
  auto player = MakePlayer();
  auto system = Make<WaitTimeActionStateSystem>();
  auto wrongSetup = Entry(*system, "");
  // Replaces the setup that Entry made with one of another system's type, which the request must
  // reject by its cast.
  wrongSetup->SetActionSetup(std::make_shared<SetVariableActionStateSystem::SetupData>());
  EXPECT_THROW(system->RequestSystem(wrongSetup, count, player, {}), std::bad_cast);
  auto wrongAction = Entry(*system, "");
  wrongAction->action = std::make_shared<DebugLogActionSettings>();
  EXPECT_THROW(system->RequestSystem(wrongAction, count, player, {}), std::bad_cast);
  // The types are checked before a slot is taken; otherwise a failed request would leave a slot in
  // use and the system would never become idle.
  for (const auto& slot : system->Slots()) EXPECT_FALSE(slot.IsUsed);
  EXPECT_THROW((void)Entry(*system, "{not json"), nlohmann::json::parse_error);
}

TEST_F(BuiltInSystemsTest, DebugLabelsSplitTheirTextAtTheComma) {
  struct Case {
    const char* text;
    const char* label;
    int index;
  };
  // An index that is not a number becomes 0, as does a missing one. In "a,4,5" the part after the
  // second comma is ignored, giving label "a" and index 4.
  const Case cases[] = {{"label,3", "label", 3}, {"label", "label", 0}, {"label,x", "label", 0}, {"a,4,5", "a", 4}};
  auto player = MakePlayer();
  for (const Case& c : cases) {
    auto system = Make<DebugLabelDisplayActionStateSystem>();
    auto entry = Entry(*system, c.text);
    system->RequestSystem(entry, nullptr, player, {});
    EXPECT_EQ(system->Slots()[0].StringParam, c.label) << c.text;
    EXPECT_EQ(system->Slots()[0].Index, c.index) << c.text;
    // The split text goes into the slot, so the entry can be requested again with its full text.
    EXPECT_EQ(entry->stringParam, c.text) << "the entry keeps its text";
  }
}

TEST_F(BuiltInSystemsTest, DebugLogWritesItsMessageAndEndsAtOnce) {
  // Created before the requests so that it collects the messages they log.
  plat::MemoryLogSink log;
  KivLog::SetIsEnableLog(true);
  auto player = MakePlayer();
  auto system = Make<DebugLogActionStateSystem>();
  system->RequestSystem(Entry(*system, "from text"), count, player, {});
  auto withSettings = std::make_shared<ActionData>();
  auto settings = std::make_shared<DebugLogActionSettings>();
  settings->message = "from settings";
  // When an entry carries settings, their message is logged and the string parameter is left out.
  withSettings->action = settings;
  withSettings->stringParam = "ignored";
  // Set up by hand, since Entry fills just the string parameter and not the action.
  auto setup = system->SetupSystemAsync(withSettings, {});
  system->RequestSystem(withSettings, count, player, {});
  EXPECT_EQ(ends, 2);
  // Joined into one text so that the checks search for parts and do not depend on what else a log
  // line contains.
  std::string all;
  for (const auto& m : log.messages()) all += m.condition + "\n";
  EXPECT_NE(all.find("from text"), std::string::npos);
  EXPECT_NE(all.find("from settings"), std::string::npos);
  EXPECT_EQ(all.find("ignored"), std::string::npos);
}

TEST_F(BuiltInSystemsTest, GenSystemTestReadsItsJsonOverTheDefaults) {
  auto system = Make<GenSystemTestActionStateSystem>();
  // Just two keys are given; stringValue and isBoolFlag must keep the defaults of the setup type.
  auto entry = Entry(*system, R"({"floatValue": 2.5, "colorValue": {"r": 0.5, "g": 0, "b": 0, "a": 1}})");
  // ActionSetup() returns the general interface, so the cast also checks that setup stored this
  // system's own type.
  const auto setup = std::dynamic_pointer_cast<GenSystemTestActionStateSystem::SetupData>(entry->ActionSetup());
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->stringValue, "default");
  EXPECT_FLOAT_EQ(setup->floatValue, 2.5f);
  EXPECT_EQ(setup->colorValue, glm::vec4(0.5f, 0, 0, 1));
  EXPECT_FALSE(setup->isBoolFlag);
  auto player = MakePlayer();
  system->RequestSystem(entry, count, player, {});
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace kiv
