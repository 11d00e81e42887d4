// The in-game event set: every id to its handler, the per-system override table, finished
// systems that hear nothing more (even inside the publication that finishes them), awaited
// events, device events and mistyped cell records.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

// A system that acts on the handlers named in `overrides` (as a system of the game that
// overrides them would) and records each call by handler name.
class EventTableSystem final : public InGameSystemBase {
 public:
  // The names in `overrides` decide what is recorded. A handler outside the set leaves no trace,
  // so an empty set gives a system that reports nothing.
  explicit EventTableSystem(std::set<std::string> overrides) : overrides_(std::move(overrides)) {}
  // Kept in call order and with duplicates, so a handler that runs twice for one event leaves two
  // entries.
  std::vector<std::string> calls;
  // Runs inside the handler, after its name is recorded, which lets a case finish another system
  // or publish again in the middle of a publication.
  std::function<void(const std::string&)> onCall;
  // Stays at -1 until a system that names OnEnterForeGround hears it, so a missed delivery cannot
  // look like the 12.5 seconds the fixture publishes.
  float foregroundSeconds = -1;
  // How many frames the two async handlers wait before they end. Set it before publishing, because
  // the handler reads it as it begins to wait.
  int asyncFrames = 0;

  // The flow handlers ignore their parameter and pass their own name to Hear. The literal must be
  // spelled as in kAllEventHandlers and the two tables, because the match is by string and an
  // unlisted name is dropped silently.
  void OnEndLoadEvent(const kiv::EventParameter&) override { Hear("OnEndLoadEvent"); }
  void OnPostFadeInEvent(const kiv::EventParameter&) override { Hear("OnPostFadeInEvent"); }
  void OnStartMainUIEvent(const kiv::EventParameter&) override { Hear("OnStartMainUIEvent"); }
  void OnPreInitGameEvent(const kiv::EventParameter&) override { Hear("OnPreInitGameEvent"); }
  void OnPostInitGameEvent(const kiv::EventParameter&) override { Hear("OnPostInitGameEvent"); }
  void OnPreStartGameEvent(const kiv::EventParameter&) override { Hear("OnPreStartGameEvent"); }
  void OnPostPreStartGameEvent(const kiv::EventParameter&) override { Hear("OnPostPreStartGameEvent"); }
  void OnStartGameEvent(const kiv::EventParameter&) override { Hear("OnStartGameEvent"); }
  void OnStartPlayCutScene(const kiv::EventParameter&) override { Hear("OnStartPlayCutScene"); }
  void OnEndPlayCutScene(const kiv::EventParameter&) override { Hear("OnEndPlayCutScene"); }
  void OnTimeUpEvent(const kiv::EventParameter&) override { Hear("OnTimeUpEvent"); }
  void OnFinishGameEvent(const kiv::EventParameter&) override { Hear("OnFinishGameEvent"); }
  void OnPollGameEvent(const kiv::EventParameter&) override { Hear("OnPollGameEvent"); }
  void OnPreAllSkillEffectEvent(const kiv::EventParameter&) override { Hear("OnPreAllSkillEffectEvent"); }
  void OnPostAllSkillEffectEvent(const kiv::EventParameter&) override { Hear("OnPostAllSkillEffectEvent"); }
  // Cell handlers receive the typed record, so they go through HearCell, which keeps the deck
  // position as well as the name.
  void OnTapHitZavoDeckEvent(const InGameEventParameter& ep) override { HearCell("OnTapHitZavoDeckEvent", ep); }
  void OnTapMultiHitZavoDeckEvent(const InGameEventParameter& ep) override { HearCell("OnTapMultiHitZavoDeckEvent", ep); }
  void OnHitZavoEvent(const InGameEventParameter& ep) override { HearCell("OnHitZavoEvent", ep); }
  void OnMultiHitZavoEvent(const InGameEventParameter& ep) override { HearCell("OnMultiHitZavoEvent", ep); }
  void OnTryCatchZavoEvent(const InGameEventParameter& ep) override { HearCell("OnTryCatchZavoEvent", ep); }
  void OnTryMultiHitCatchZavoEvent(const InGameEventParameter& ep) override { HearCell("OnTryMultiHitCatchZavoEvent", ep); }
  void OnTapMissEvent(const InGameEventParameter& ep) override { HearCell("OnTapMissEvent", ep); }
  void OnCatchZavoSuccessEvent(const InGameEventParameter& ep) override { HearCell("OnCatchZavoSuccessEvent", ep); }
  void OnCatchZavoFailedEvent(const InGameEventParameter& ep) override { HearCell("OnCatchZavoFailedEvent", ep); }
  void OnCatchZavoFailedAndBreakEvent(const InGameEventParameter& ep) override {
    HearCell("OnCatchZavoFailedAndBreakEvent", ep);
  }
  void OnCatchZavoFailedAndBreakAndRepairEvent(const InGameEventParameter& ep) override {
    HearCell("OnCatchZavoFailedAndBreakAndRepairEvent", ep);
  }
  void OnEntrySeagullEvent(const kiv::EventParameter&) override { Hear("OnEntrySeagullEvent"); }
  void OnPlayCutSceneUIEvent(const kiv::EventParameter&) override { Hear("OnPlayCutSceneUIEvent"); }
  void OnEnterBackGround() override { Hear("OnEnterBackGround"); }
  void OnEnterForeGround(float seconds) override {
    // Needs its own name test because it runs ahead of the one in Hear. Without it, a system that
    // does not name the handler would still change its seconds.
    if (overrides_.contains("OnEnterForeGround")) foregroundSeconds = seconds;
    Hear("OnEnterForeGround");
  }
  void OnCrossSeagullEvent(const kiv::EventParameter&) override { Hear("OnCrossSeagullEvent"); }
  // The call is recorded before the wait, so `calls` shows that the handler began, not that it
  // ended. A system that does not name the handler skips the wait and does not hold up the awaited
  // publication.
  plat::Task<> OnInitGameEventAsync(const kiv::EventParameter&, plat::CancellationToken token) override {
    Hear("OnInitGameEventAsync");
    if (overrides_.contains("OnInitGameEventAsync")) co_await plat::DelayFrame(asyncFrames, plat::PlayerLoopTiming::Update, token);
  }
  plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter&, plat::CancellationToken token) override {
    Hear("OnPostInitGameEventAsync");
    // With asyncFrames at 5 this keeps the handler open for five frames after its call was
    // recorded.
    if (overrides_.contains("OnPostInitGameEventAsync")) co_await plat::DelayFrame(asyncFrames, plat::PlayerLoopTiming::Update, token);
  }

  // Starts at 0, so the 7 that the fixture sends cannot be mistaken for the initial value.
  int lastCell = 0;

 private:
  // The name is stored before onCall runs, so a callback that publishes again puts the nested
  // handler after the outer one. An unlisted name reaches neither `calls` nor onCall.
  void Hear(const std::string& name) {
    if (!overrides_.contains(name)) return;
    calls.push_back(name);
    if (onCall) onCall(name);
  }
  // Takes the position first, so an onCall callback already sees the new lastCell. The name is
  // tested here too, because the early return in Hear would come too late to protect the field.
  void HearCell(const std::string& name, const InGameEventParameter& ep) {
    if (overrides_.contains(name)) lastCell = ep.DeckPosition.Value;
    Hear(name);
  }
  std::set<std::string> overrides_;
};

// Names all 33 handlers that EventTableSystem can report, as many as kEventTable has rows. A
// handler added to one list and not the other fails the size check in the first case.
const std::vector<std::string> kAllEventHandlers = {
    "OnEndLoadEvent", "OnPostFadeInEvent", "OnStartMainUIEvent", "OnPreInitGameEvent", "OnPostInitGameEvent",
    "OnPreStartGameEvent", "OnPostPreStartGameEvent", "OnStartGameEvent", "OnStartPlayCutScene",
    "OnEndPlayCutScene", "OnTimeUpEvent", "OnFinishGameEvent", "OnPollGameEvent", "OnPreAllSkillEffectEvent",
    "OnPostAllSkillEffectEvent", "OnTapHitZavoDeckEvent", "OnTapMultiHitZavoDeckEvent", "OnHitZavoEvent",
    "OnMultiHitZavoEvent", "OnTryCatchZavoEvent", "OnTryMultiHitCatchZavoEvent", "OnTapMissEvent",
    "OnCatchZavoSuccessEvent", "OnCatchZavoFailedEvent", "OnCatchZavoFailedAndBreakEvent",
    "OnCatchZavoFailedAndBreakAndRepairEvent", "OnEntrySeagullEvent", "OnPlayCutSceneUIEvent",
    "OnEnterBackGround", "OnEnterForeGround", "OnCrossSeagullEvent", "OnInitGameEventAsync",
    "OnPostInitGameEventAsync"};

// How each event travels: a flow event with the attribute "InGame" (plain or awaited), a
// cell record without attributes, or a framework event.
enum class EventRoute { Flow, Awaited, Cell, Framework, Device };

// Pairs an event id with the way it has to be sent and the one handler expected to answer.
// `handler` points at a string literal, so copying a row involves no ownership.
struct EventTableRow {
  std::int64_t id;
  EventRoute route;
  const char* handler;
};

// Drives both table-wide cases, in this order of publication. The route has to suit the id:
// InitGameAsync sent as Flow would reach no handler, and its row would then fail with an empty
// call list.
const std::vector<EventTableRow> kEventTable = {
    {InGameEvent::EndLoad, EventRoute::Flow, "OnEndLoadEvent"},
    {InGameEvent::StartMainUI, EventRoute::Flow, "OnStartMainUIEvent"},
    {InGameEvent::PreInitGame, EventRoute::Flow, "OnPreInitGameEvent"},
    {InGameEvent::InitGameAsync, EventRoute::Awaited, "OnInitGameEventAsync"},
    {InGameEvent::PostInitGame, EventRoute::Flow, "OnPostInitGameEvent"},
    {InGameEvent::PostInitGameAsync, EventRoute::Awaited, "OnPostInitGameEventAsync"},
    {InGameEvent::PostAllSkillEffect, EventRoute::Flow, "OnPostAllSkillEffectEvent"},
    {InGameEvent::PreAllSkillEffect, EventRoute::Flow, "OnPreAllSkillEffectEvent"},
    {InGameEvent::PreStartGame, EventRoute::Flow, "OnPreStartGameEvent"},
    {InGameEvent::PostPreStartGame, EventRoute::Flow, "OnPostPreStartGameEvent"},
    {InGameEvent::StartGame, EventRoute::Flow, "OnStartGameEvent"},
    {InGameEvent::PollGame, EventRoute::Flow, "OnPollGameEvent"},
    {InGameEvent::TimeUp, EventRoute::Flow, "OnTimeUpEvent"},
    {InGameEvent::FinishGame, EventRoute::Flow, "OnFinishGameEvent"},
    {InGameEvent::HitZavo, EventRoute::Cell, "OnHitZavoEvent"},
    {InGameEvent::TapHitZavoDeck, EventRoute::Cell, "OnTapHitZavoDeckEvent"},
    {InGameEvent::TapMiss, EventRoute::Cell, "OnTapMissEvent"},
    {InGameEvent::TryCatchZavo, EventRoute::Cell, "OnTryCatchZavoEvent"},
    {InGameEvent::CatchZavoSuccess, EventRoute::Cell, "OnCatchZavoSuccessEvent"},
    {InGameEvent::CatchZavoFailed, EventRoute::Cell, "OnCatchZavoFailedEvent"},
    {InGameEvent::CatchZavoFailedAndBreak, EventRoute::Cell, "OnCatchZavoFailedAndBreakEvent"},
    {InGameEvent::CatchZavoFailedAndBreakAndRepair, EventRoute::Cell, "OnCatchZavoFailedAndBreakAndRepairEvent"},
    {InGameEvent::StartPlayCutScene, EventRoute::Flow, "OnStartPlayCutScene"},
    {InGameEvent::EndPlayCutScene, EventRoute::Flow, "OnEndPlayCutScene"},
    {InGameEvent::EntrySeagull, EventRoute::Flow, "OnEntrySeagullEvent"},
    {InGameEvent::PostFadeIn, EventRoute::Flow, "OnPostFadeInEvent"},
    {InGameEvent::CrossSeagull, EventRoute::Flow, "OnCrossSeagullEvent"},
    {InGameEvent::TapMultiHitZavoDeck, EventRoute::Cell, "OnTapMultiHitZavoDeckEvent"},
    {InGameEvent::MultiHitZavo, EventRoute::Cell, "OnMultiHitZavoEvent"},
    {InGameEvent::TryMultiHitCatchZavo, EventRoute::Cell, "OnTryMultiHitCatchZavoEvent"},
    {kiv::KivFrameworkEvent::PlayCutSceneUI, EventRoute::Framework, "OnPlayCutSceneUIEvent"},
    {kiv::KivFrameworkEvent::OnAppBackGround, EventRoute::Device, "OnEnterBackGround"},
    {kiv::KivFrameworkEvent::OnAppForeGround, EventRoute::Device, "OnEnterForeGround"},
};

// The handlers each system of the game overrides (besides initialise, terminate, update).
const std::map<std::string, std::set<std::string>> kOverrideTable = {
    {"server request", {"OnPreStartGameEvent", "OnStartGameEvent", "OnTimeUpEvent", "OnFinishGameEvent",
                        "OnTapHitZavoDeckEvent", "OnTapMultiHitZavoDeckEvent"}},
    {"input", {"OnStartGameEvent", "OnStartPlayCutScene", "OnEndPlayCutScene", "OnTimeUpEvent",
               "OnPreAllSkillEffectEvent", "OnPostAllSkillEffectEvent"}},
    {"random event", {"OnStartGameEvent", "OnTimeUpEvent"}},
    {"timer", {"OnStartGameEvent", "OnTimeUpEvent", "OnPollGameEvent"}},
    {"phase machine", {"OnEndLoadEvent", "OnPreInitGameEvent", "OnPostPreStartGameEvent", "OnFinishGameEvent",
                       "OnPostInitGameEventAsync"}},
    {"tackle state", {"OnTimeUpEvent", "OnPollGameEvent", "OnTapHitZavoDeckEvent", "OnTapMultiHitZavoDeckEvent",
                      "OnHitZavoEvent", "OnMultiHitZavoEvent", "OnTryCatchZavoEvent", "OnTryMultiHitCatchZavoEvent",
                      "OnTapMissEvent", "OnCatchZavoSuccessEvent", "OnCatchZavoFailedEvent",
                      "OnCatchZavoFailedAndBreakEvent", "OnCatchZavoFailedAndBreakAndRepairEvent",
                      "OnPostInitGameEventAsync"}},
    {"advertisement", {"OnStartMainUIEvent", "OnPostPreStartGameEvent", "OnPlayCutSceneUIEvent",
                       "OnEnterBackGround", "OnEnterForeGround", "OnPostInitGameEventAsync"}},
    {"hit sign", {"OnStartGameEvent", "OnTimeUpEvent", "OnPostInitGameEventAsync"}},
    {"cut-scene job", {"OnPostInitGameEvent"}},
    {"tackle job", {"OnPostInitGameEventAsync"}},
    {"skill-effect job", {}},
    {"land job", {}},
    {"random job", {"OnEntrySeagullEvent", "OnCrossSeagullEvent"}},
    {"multi-hit job", {"OnPostInitGameEventAsync"}},
};

// GoogleTest builds a new fixture for each case, so the engine, folder and dispatcher are not
// carried from one case to the next. The systems are locals of the test bodies, which release them
// before these members are destroyed.
class InGameEventTest : public ::testing::Test {
 protected:
  std::shared_ptr<EventTableSystem> MakeSystem(std::set<std::string> overrides) {
    auto system = std::make_shared<EventTableSystem>(std::move(overrides));
    // Done here so that a case can publish as soon as it has the system.
    system->SetEventEnable();
    return system;
  }
  // Sends a row by the route it names. Awaited rows are run to their end as well, so a caller can
  // compare `calls` as soon as this returns.
  void Publish(const EventTableRow& row) {
    switch (row.route) {
      case EventRoute::Flow:
        kiv::KivEvent::Publish(row.id, InGameEvent::EventAtt);
        break;
      // The braces confine `task` to this case. Without them, the jump to a later label would
      // cross its initialisation and the switch would not compile.
      case EventRoute::Awaited: {
        plat::Task<> task = kiv::KivEvent::PublishAsync(row.id, {}, InGameEvent::EventAtt);
        // Async handlers may need frames to finish, so the engine is driven here instead of
        // leaving a pending task to the caller.
        engine.RunUntilComplete(task);
        break;
      }
      case EventRoute::Cell:
        // Cell handlers need this record type rather than a plain EventParameter. Position 7 is
        // what lastCell is compared with later.
        kiv::KivEvent::Publish(InGameEventParameter(row.id, DeckPosition(7), "hit", std::nullopt, InGameEvent::EventAtt));
        break;
      case EventRoute::Framework:
        // Framework events carry the framework's own attribute, not the one of InGameEvent.
        kiv::KivEvent::Publish(row.id, kiv::KivFrameworkEvent::EventAtt);
        break;
      // Sent with a value map and no attribute. Both device rows get the same map, although
      // OnEnterBackGround takes no seconds and just OnEnterForeGround reports the 12.5.
      case EventRoute::Device: {
        auto values = std::make_shared<kiv::ParameterMap>();
        values->emplace(kiv::KivFrameworkEventParameterId::BackGroundTimeSec, 12.5f);
        kiv::KivEvent::Publish(row.id, values);
        break;
      }
    }
  }

  test_support::TemporaryFolder folder;
  // Built from `folder`, which must stay declared above it: members are initialised in declaration
  // order and destroyed in reverse, so the engine is gone before its folder.
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
};

TEST_F(InGameEventTest, EachEventReachesItsOwnHandler) {
  auto all = MakeSystem({kAllEventHandlers.begin(), kAllEventHandlers.end()});
  // Stops the case at once when the lists differ in length, since a handler without a row would
  // otherwise go unchecked.
  ASSERT_EQ(kEventTable.size(), kAllEventHandlers.size());
  for (const EventTableRow& row : kEventTable) {
    // Cleared for each row, so the comparison below sees the effect of a single publication.
    all->calls.clear();
    Publish(row);
    // Comparing the whole vector catches a missing call, a second call and a call to some other
    // handler alike.
    EXPECT_EQ(all->calls, std::vector<std::string>{row.handler}) << row.handler;
  }
  EXPECT_EQ(all->lastCell, 7);
  EXPECT_FLOAT_EQ(all->foregroundSeconds, 12.5f);
  all->calls.clear();
  // An id that belongs to no row, sent with the right attribute, shows that the attribute alone
  // does not reach a handler.
  kiv::KivEvent::Publish(kiv::Kiv::H("SomethingElse"), InGameEvent::EventAtt);
  kiv::KivEvent::Publish(InGameEvent::InitGameAsync, InGameEvent::EventAtt);  // only awaited
  EXPECT_TRUE(all->calls.empty());
}

TEST_F(InGameEventTest, EverySystemHearsExactlyTheEventsItOverrides) {
  std::map<std::string, std::shared_ptr<EventTableSystem>> systems;
  // All the systems exist before the first event goes out, so none can miss an early row.
  // "skill-effect job" and "land job" have empty sets and must end with no calls.
  for (const auto& [name, overrides] : kOverrideTable) systems[name] = MakeSystem(overrides);
  for (const EventTableRow& row : kEventTable) Publish(row);
  for (const auto& [name, overrides] : kOverrideTable) {
    const auto& calls = systems[name]->calls;
    // The set ignores order and repeats, so the count is compared as well. If "timer" heard
    // OnPollGameEvent twice, the set would still hold its three names while `calls` held four.
    EXPECT_EQ(std::set<std::string>(calls.begin(), calls.end()), overrides) << name;
    EXPECT_EQ(calls.size(), overrides.size()) << name << ": each once";
  }
}

TEST_F(InGameEventTest, AFinishedSystemHearsNothingEvenWithinTheSamePublication) {
  // The order of creation matters: the case expects `first` to be reached before `second`, whose
  // own OnTimeUpEvent would otherwise be recorded before it is finished.
  auto first = MakeSystem({"OnTimeUpEvent", "OnPollGameEvent"});
  auto second = MakeSystem({"OnTimeUpEvent", "OnPollGameEvent"});
  auto disposedOnly = MakeSystem({"OnTimeUpEvent"});
  disposedOnly->Dispose();  // disposed but still subscribed
  first->onCall = [&](const std::string& name) {
    // Ends the recursion. The nested PollGame event calls this callback again, and without the
    // check it would publish without end.
    if (name != "OnTimeUpEvent") return;
    // Finished before the nested publication, so `second` has to miss both PollGame and the rest
    // of the TimeUp event that is still being delivered.
    second->FinishSystem();
    kiv::KivEvent::Publish(InGameEvent::PollGame, InGameEvent::EventAtt);  // re-entrant
  };
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  EXPECT_EQ(first->calls, (std::vector<std::string>{"OnTimeUpEvent", "OnPollGameEvent"}))
      << "handled re-entrantly before the outer publish returned";
  EXPECT_TRUE(second->calls.empty());
  EXPECT_TRUE(disposedOnly->calls.empty());
  // FinishSystem must leave the system both disposed and with its update switch off, not just deaf
  // to events.
  EXPECT_TRUE(second->IsDisposed());
  EXPECT_FALSE(second->IsUpdateSwitchOn());
}

TEST_F(InGameEventTest, AnAwaitedEventEndsWhenEveryHandlerHasEnded) {
  auto quick = MakeSystem({"OnPostInitGameEventAsync"});
  auto slow = MakeSystem({"OnPostInitGameEventAsync"});
  // `quick` keeps its 0 frames, so `slow` alone decides how long the publication stays open.
  slow->asyncFrames = 5;
  plat::Task<> task = kiv::KivEvent::PublishAsync(InGameEvent::PostInitGameAsync, {}, InGameEvent::EventAtt);
  // Three frames are fewer than the five `slow` waits, so the task must still be pending.
  engine.StepFrames(3);
  EXPECT_FALSE(task.IsCompleted());
  engine.RunUntilComplete(task);
  // Waiting over several frames must not call a handler again, so one entry is expected from each
  // system.
  EXPECT_EQ(quick->calls.size(), 1U);
  EXPECT_EQ(slow->calls.size(), 1U);
}

TEST_F(InGameEventTest, ACellEventInAnotherRecordIsDropped) {
  auto system = MakeSystem({"OnTapMissEvent", "OnStartGameEvent"});
  kiv::KivEvent::Publish(InGameEvent::TapMiss);  // a plain record, no attributes
  kiv::EventParameter plain(InGameEvent::TapMiss);
  // Calls the system directly, past the dispatcher. The id is that of a cell event but the object
  // is a plain EventParameter, so the system itself has to drop it instead of treating it as a
  // cell record.
  system->OnInGameEvent(plain);
  EXPECT_TRUE(system->calls.empty());
  system->TerminateBase();
  // OnStartGameEvent is among the names this system records, so the silence here comes from
  // TerminateBase and not from the name test in Hear.
  kiv::KivEvent::Publish(InGameEvent::StartGame, InGameEvent::EventAtt);
  EXPECT_TRUE(system->calls.empty());
}

}  // namespace
}  // namespace nerolu
