/*
 * Drives a world of nested system groups through initialise, start, update, terminate and dispose,
 * and compares the calls that reach the systems with exact expected lists. Recording systems
 * append to one log owned by the fixture, so the order of entries shows the path of a pass through
 * the groups. Tests build the tree first and empty the log between steps, so that a comparison
 * covers just the last one. The closing test needs no world: it follows one system's liveness
 * token through disposal, revival and destruction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/core/lifetime/LivenessToken.h"
#include "framework/logic/system/GameSystemWorld.h"
#include "platform/async/Awaitables.h"
#include "tests/framework/logic/LogicTestSupport.h"

namespace kiv {
namespace {

using Log = std::vector<std::string>;

// A system that records its calls; its initialisation can wait a frame or fail.
class Recorder : public GameSystemBase {
 public:
  Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  bool waitFrameInInit = false;
  bool failInit = false;
  std::function<void()> onUpdate;

  void InitializeBase() override { log_.push_back("base " + name_); }
  // No expected list contains this entry, so the exact comparisons after Terminate() also show
  // that ending the world does not come through here.
  void TerminateBase() override { log_.push_back("terminate base " + name_); }
  plat::Task<> InitializeSystemAsync(plat::CancellationToken) override {
    log_.push_back("init " + name_);
    // Suspends between the "init" and "inited" entries, which lets a test look at the world while
    // this initialisation is half done.
    if (waitFrameInInit) co_await plat::NextFrame();
    // Thrown inside a coroutine, the exception is kept by the task and comes out where the task is
    // run to its end, not at the call that started it.
    if (failInit) throw std::runtime_error("init failed");
    log_.push_back("inited " + name_);
  }
  plat::Task<> StartSystemAsync(plat::CancellationToken) override {
    log_.push_back("start " + name_);
    co_return;
  }
  void UpdateSystem(float, plat::CancellationToken) override {
    log_.push_back("update " + name_);
    // Runs after the log entry, so a callback that throws still leaves its system's update entry
    // behind.
    if (onUpdate) onUpdate();
  }
  void TerminateSystem() override { log_.push_back("terminate " + name_); }
  void Dispose() override {
    GameSystemBase::Dispose();
    log_.push_back("dispose " + name_);
  }

 private:
  std::string name_;
  Log& log_;
};

// The log is declared before world and systems and is therefore destroyed after them; the
// recorders hold a reference to it.
struct GameSystemWorldTest : testing::LogicFixture {
  Log log;
  GameSystemWorld world;
  std::vector<std::shared_ptr<Recorder>> systems;

  /// Groups Event, Job and Control under the root, one system in each, and one in the root.
  void BuildThreeGroups() {
    for (const char* g : {"Event", "Job", "Control"}) {
      world.SystemGroup().AddSystemGroup(std::make_shared<SystemGroup>(Kiv::H(g)));
    }
    // Systems are added in the reverse of the group order, with the root's last, so a pass that
    // followed their insertion instead of the tree would show up. Tests index by this order:
    // systems[0] is Control's, [1] Job's, [2] Event's and [3] the root's.
    for (const char* g : {"Control", "Job", "Event"}) Add(g, std::string("sys") + g);
    Add("Root", "sysRoot");
  }
  std::shared_ptr<Recorder> Add(const char* group, const std::string& name) {
    auto s = std::make_shared<Recorder>(name, log);
    // Kept here even when the world does not take the system, so an entry in systems does not
    // prove that a group holds it.
    systems.push_back(s);
    world.AddSystemToGroupRecursive(Kiv::H(group), s);
    return s;
  }
  void Run(plat::Task<> task) { engine.RunUntilComplete(task); }
  void InitAndStart() {
    Run(world.InitializeAsync({}));
    Run(world.StartRecursiveAsync({}));
  }
  // Hands out the entries and leaves the same log object empty, so the references held by the
  // recorders stay valid.
  Log Take() { return std::exchange(log, {}); }
};

TEST_F(GameSystemWorldTest, PassesVisitAGroupsSystemsFirstThenItsChildrenInTheOrderAdded) {
  BuildThreeGroups();
  InitAndStart();
  EXPECT_EQ(Take(), (Log{"base sysRoot", "init sysRoot", "inited sysRoot", "base sysEvent", "init sysEvent",
                         "inited sysEvent", "base sysJob", "init sysJob", "inited sysJob", "base sysControl",
                         "init sysControl", "inited sysControl", "start sysRoot", "start sysEvent", "start sysJob",
                         "start sysControl"}));
  world.UpdateRecursive(0.1f, {});
  EXPECT_EQ(Take(), (Log{"update sysRoot", "update sysEvent", "update sysJob", "update sysControl"}));
  world.Terminate();
  EXPECT_EQ(Take(), (Log{"terminate sysRoot", "dispose sysRoot", "terminate sysEvent", "dispose sysEvent",
                         "terminate sysJob", "dispose sysJob", "terminate sysControl", "dispose sysControl"}));
  world.Terminate();
  world.UpdateRecursive(0.1f, {});
  EXPECT_TRUE(log.empty());
}

TEST_F(GameSystemWorldTest, InitialisationsRunOneAtATime) {
  BuildThreeGroups();
  systems[2]->waitFrameInInit = true;  // Event's system waits a frame
  // The pass runs inside this call up to its first wait, with no frame stepped: the root's system
  // finishes, Event's stops at NextFrame() and Job's has not begun.
  plat::Task<> init = world.InitializeAsync({});
  EXPECT_EQ(log.back(), "init sysEvent");
  EXPECT_FALSE(systems[1]->IsInitialized());
  engine.RunUntilComplete(init);
  EXPECT_TRUE(systems[1]->IsInitialized());
}

TEST_F(GameSystemWorldTest, AFailedInitialisationEndsThePassAndLaterSystemsStayUninitialised) {
  BuildThreeGroups();
  systems[1]->failInit = true;  // Job's system
  plat::Task<> init = world.InitializeAsync({});
  EXPECT_THROW(engine.RunUntilComplete(init), std::runtime_error);
  EXPECT_TRUE(systems[2]->IsInitialized());   // Event, before it
  EXPECT_FALSE(systems[1]->IsInitialized());
  EXPECT_FALSE(systems[0]->IsInitialized());  // Control, after it
  Take();
  world.UpdateRecursive(0.1f, {});
  // No start pass was run, so being initialised is enough to be updated.
  EXPECT_EQ(Take(), (Log{"update sysRoot", "update sysEvent"}));
}

TEST_F(GameSystemWorldTest, ADisabledGroupIsSkippedByEveryPass) {
  BuildThreeGroups();
  world.SystemGroup().SetEnableRecursive(Kiv::H("Job"), false);
  InitAndStart();
  EXPECT_FALSE(systems[1]->IsInitialized());
  world.SystemGroup().SetEnableRecursive(Kiv::H("Job"), true);
  Take();
  world.UpdateRecursive(0.1f, {});  // enabled later, never initialised: no update
  EXPECT_EQ(Take(), (Log{"update sysRoot", "update sysEvent", "update sysControl"}));
  world.SystemGroup().GetSystemGroupRecursive(Kiv::H("Event"))->SetEnable(false);
  world.UpdateRecursive(0.1f, {});
  EXPECT_EQ(Take(), (Log{"update sysRoot", "update sysControl"}));
  // sysJob was never initialised, so it gets neither a terminate nor a dispose entry, although its
  // group is enabled again.
  world.Terminate();
  // Disabled when the world ends, the group's initialised system is still terminated.
  EXPECT_EQ(Take(), (Log{"terminate sysRoot", "dispose sysRoot", "terminate sysEvent", "dispose sysEvent",
                         "terminate sysControl", "dispose sysControl"}));
}

TEST_F(GameSystemWorldTest, UpdateSwitchAndFinishGateUpdates) {
  BuildThreeGroups();
  InitAndStart();
  struct Case {
    const char* name;
    std::function<void(Recorder&)> act;
    bool updated;
  };
  // The cases share one system and build on each other: the second undoes the first, and finishing
  // comes last because its effect is checked after the loop.
  const std::vector<Case> cases = {
      {"switched off", [](Recorder& s) { s.SetUpdateDisable(); }, false},
      {"switched on again", [](Recorder& s) { s.SetUpdateEnable(); }, true},
      {"finished", [](Recorder& s) { s.FinishSystem(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(*systems[3]);
    Take();
    world.UpdateRecursive(0.1f, {});
    // The root's system is updated first, so it is at the front if it ran at all; otherwise
    // sysEvent is there.
    EXPECT_EQ(!log.empty() && log.front() == "update sysRoot", c.updated);
  }
  EXPECT_TRUE(systems[3]->IsDisposed());
  EXPECT_FALSE(systems[3]->IsUpdateEnable());
  Take();
  systems[3]->FinishSystem();  // a second finish disposes nothing
  EXPECT_TRUE(log.empty());
}

TEST_F(GameSystemWorldTest, DisposeBeforeTerminateTerminatesNothingAndStopsEverything) {
  BuildThreeGroups();
  InitAndStart();
  world.Dispose();
  Take();
  world.UpdateRecursive(0.1f, {});
  world.Terminate();
  Run(world.InitializeAsync({}));
  Add("Root", "late");
  EXPECT_TRUE(log.empty());
  // Still just sysRoot: disposal keeps the list, and "late" was not added.
  EXPECT_EQ(world.SystemGroup().SystemList().size(), 1u);
}

TEST_F(GameSystemWorldTest, GroupsAreFoundByIdDepthFirstAndUnknownIdsAreIgnored) {
  BuildThreeGroups();
  auto nested = std::make_shared<SystemGroup>(Kiv::H("Job"));  // a second "Job" below Event
  world.SystemGroup().AddSystemGroup(Kiv::H("Event"), nested);
  // The search goes through Event's children before it reaches the Job group directly under the
  // root, so the nested one wins.
  EXPECT_EQ(world.SystemGroup().GetSystemGroupRecursive(Kiv::H("Job")), nested.get());
  EXPECT_EQ(world.SystemGroup().GetSystemGroupRecursive(Kiv::H("Nope")), nullptr);
  Add("Nope", "lost");
  world.SystemGroup().SetEnableRecursive(Kiv::H("Nope"), false);
  world.SystemGroup().AddSystemGroup(Kiv::H("Nope"), std::make_shared<SystemGroup>(1));
  EXPECT_EQ(world.SystemGroup().SystemList().size(), 1u);
  EXPECT_EQ(world.SystemGroup().SystemGroupChildList().size(), 3u);
  world.SystemGroup().RemoveSystemGroup(Kiv::H("Event"), nested);
  EXPECT_TRUE(world.SystemGroup().GetSystemGroupRecursive(Kiv::H("Event"))->SystemGroupChildList().empty());
}

TEST_F(GameSystemWorldTest, ChangingAGroupDuringAPassIsAnError) {
  BuildThreeGroups();
  InitAndStart();
  systems[3]->onUpdate = [this] { Add("Root", "added during the pass"); };
  Take();
  EXPECT_THROW(world.UpdateRecursive(0.1f, {}), std::logic_error);
  // The throw ends the pass at the root, so no child group is updated.
  EXPECT_EQ(Take(), (Log{"update sysRoot"}));
  systems[3]->onUpdate = nullptr;
  world.UpdateRecursive(0.1f, {});  // the guard was released by the failure
  EXPECT_EQ(Take().size(), 4u);
}

}  // namespace
}  // namespace kiv

namespace {

// Subscriptions read a system's liveness from its token in one load: the token must
// carry the disposal flag from construction on, and follow every change of it.
struct LivenessProbeSystem final : kiv::GameSystemBase {
  void InitializeBase() override {}
  void TerminateBase() override {}
};

TEST(GameSystemLiveness, TheTokenMirrorsTheDisposalFlagFromConstructionOn) {
  auto system = std::make_shared<LivenessProbeSystem>();
  const auto token = system->Liveness();
  EXPECT_TRUE(token->IsMirrored());
  EXPECT_EQ(token->Read(), kiv::LivenessToken::Answer::Live);
  system->Dispose();
  EXPECT_EQ(token->Read(), kiv::LivenessToken::Answer::Gone);
  system->SetIsDisposed(false);
  EXPECT_EQ(token->Read(), kiv::LivenessToken::Answer::Live);
  // The flag was set back to live above, so the Gone read below comes from the destruction alone;
  // the token outlives its system.
  system.reset();
  EXPECT_EQ(token->Read(), kiv::LivenessToken::Answer::Gone);
}

}  // namespace
