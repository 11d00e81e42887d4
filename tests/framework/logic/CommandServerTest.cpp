/*
 * Compares two ways of running sent commands: CommandServer runs its whole list in one update,
 * while CommandServer2 keeps a queue and starts the next command only after the one at its head
 * has ended or been cancelled. ServerProbe writes each execution to a static log, and Take returns
 * that log and empties it, so every check sees what happened since the last one. Probes come from
 * a CommandCache, and SetEnd gives them back to it even while a queue still holds the same
 * pointer. Several tests are about that overlap of pool and queue, where one instance stands for
 * two sends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/command/CommandBase.h"
#include "framework/logic/command/CommandCache.h"
#include "framework/logic/command/CommandServer.h"
#include "framework/logic/command/CommandServer2.h"
#include "framework/logic/command/CommandFactoryBase.h"
#include "framework/logic/command/ICommandFactory.h"
#include "platform/di/LifetimeScope.h"
#include "tests/framework/logic/LogicTestSupport.h"

namespace kiv {
namespace {

using Log = std::vector<std::string>;

// Resolved by type from a scope; the name shows which registration it came from.
struct Dependency {
  std::string name;
};

// A command that records its execution; tests script what its Execute does.
class ServerProbe : public CommandBase<ServerProbe> {
 public:
  // The command type in JSON is "Probe", not the name of the class.
  ServerProbe() : CommandBase("Probe") {}

  static Log& log() {
    static Log l;
    return l;
  }
  std::string label = "?";
  // Runs inside Execute with the probe itself as argument, so a test can end the command, throw,
  // or send another one at exactly that moment.
  std::function<void(ServerProbe&)> onExecute;
  std::shared_ptr<Dependency> dependency;
  int injections = 0;

  void Execute(plat::CancellationToken) override {
    // Logged before the script runs, so a command that throws still appears in the log.
    log().push_back("exec " + label);
    if (onExecute) onExecute(*this);
  }
  void Inject(plat::di::IObjectResolver& resolver) override {
    ++injections;
    dependency = resolver.Resolve<Dependency>();
  }
  [[nodiscard]] std::shared_ptr<ICommand> DeepCopy() const override {
    // Only the label is carried over by hand; the script, the dependency and the injection count
    // stay with the original.
    auto copy = DeepCopyBase();
    copy->label = label;
    return copy;
  }

 protected:
  void WriteJson(nlohmann::json& j) const override { j["label"] = label; }
  void ReadJson(const nlohmann::json& j) override { label = j.value("label", label); }
};

struct CommandServerTest : testing::LogicFixture {
  std::shared_ptr<CommandCache<ServerProbe>> cache = std::make_shared<CommandCache<ServerProbe>>(true, 32, 32);

  CommandServerTest() { ServerProbe::log().clear(); }
  // Takes the probe from the pool, so the result may be an instance that ended earlier, and the
  // label has to be set anew for each use.
  std::shared_ptr<ServerProbe> Make(const std::string& label) {
    auto p = cache->Get();
    p->label = label;
    return p;
  }
  Log Take() { return std::exchange(ServerProbe::log(), {}); }
};

// None of the three ends itself, yet one update runs them all in the order sent and forgets them.
// Each is stamped with the frame of that update, 42, and the update at 43 finds nothing.
TEST_F(CommandServerTest, ACommandServerRunsEverythingSentInOneUpdateAndEmptiesItsList) {
  CommandServer server;
  std::vector<std::shared_ptr<ServerProbe>> sent = {Make("a"), Make("b"), Make("c")};
  for (const auto& p : sent) server.Send(p);
  server.UpdateFrame(0.1f, 42, {});
  EXPECT_EQ(Take(), (Log{"exec a", "exec b", "exec c"}));
  for (const auto& p : sent) {
    EXPECT_TRUE(p->IsBegin());
    EXPECT_EQ(p->FrameCount(), 42);
    EXPECT_TRUE(p->CheckFrameCount(42));
  }
  server.UpdateFrame(0.1f, 43, {});
  EXPECT_TRUE(Take().empty());
}

// With a, b and c queued, frame 1 starts a, and frames 2 and 3 only wait for it. SetEnd marks a as
// ended but does not touch the queue, so the count is still 3; the update at frame 4 removes a,
// starts b and leaves 2. A command's frame count is the frame it started in, hence 4 for b.
TEST_F(CommandServerTest, ACommandServer2RunsOneCommandAtATime) {
  CommandServer2 server;
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  for (const auto& p : {a, b, c}) server.Send(p);
  server.UpdateFrame(0.1f, 1, {});
  EXPECT_EQ(Take(), (Log{"exec a"}));
  server.UpdateFrame(0.1f, 2, {});
  server.UpdateFrame(0.1f, 3, {});
  EXPECT_TRUE(Take().empty());
  a->SetEnd();
  EXPECT_EQ(server.CommandQueueCount(), 3u);
  server.UpdateFrame(0.1f, 4, {});
  EXPECT_EQ(Take(), (Log{"exec b"}));
  EXPECT_EQ(server.CommandQueueCount(), 2u);
  EXPECT_FALSE(a->IsBegin());  // reset when it left the queue
  EXPECT_EQ(b->FrameCount(), 4);
}

TEST_F(CommandServerTest, CancelledCommandsLeaveTheQueue) {
  struct Case {
    const char* name;
    bool cancelBeforeStart;
    // Expected log of the update that drops a. In the first case that is the first update, as a
    // never ran.
    Log secondUpdate;
  };
  for (const Case& c : {Case{"cancelled before it started", true, {"exec b"}},
                        Case{"cancelled while it ran", false, {"exec b"}}}) {
    SCOPED_TRACE(c.name);
    CommandServer2 server;
    auto a = Make("a");
    auto b = Make("b");
    server.Send(a);
    server.Send(b);
    if (c.cancelBeforeStart) {
      a->Cancel();
      server.UpdateFrame(0.1f, 1, {});
      EXPECT_EQ(Take(), c.secondUpdate);  // dropped unexecuted; b started in the same update
    } else {
      server.UpdateFrame(0.1f, 1, {});
      EXPECT_EQ(Take(), (Log{"exec a"}));
      a->Cancel();
      EXPECT_TRUE(a->IsEnd());
      server.UpdateFrame(0.1f, 2, {});
      EXPECT_EQ(Take(), c.secondUpdate);
    }
    // What remains is b, which has started but not ended.
    EXPECT_EQ(server.CommandQueueCount(), 1u);
    EXPECT_TRUE(a->IsCancel());
    // Reset leaves the cancelled mark in place; taking the command from the pool again does clear
    // it, as a later test shows.
    a->Reset();
    EXPECT_TRUE(a->IsEnd());  // a cancelled command stays ended
  }
}

// The same pointer can sit in the queue as an old entry and be sent again as a new command. The
// queue must tell the two apart: if it judged the old entry by the object's present state, the
// fresh send could be dropped or run twice.
TEST_F(CommandServerTest, PooledCommandsEndedAfterTheQueueDroppedThemRunWhenReused) {
  struct Case {
    const char* name;
    bool cancelWhileRunning;  // else it ends normally and is taken out of the pool at once
  };
  for (const Case& c : {Case{"cancelled while it ran, ended later", true},
                        Case{"ended and reused before the queue dropped it", false}}) {
    SCOPED_TRACE(c.name);
    CommandServer2 server;
    auto first = cache->Get();
    first->label = "first";
    server.Send(first);
    server.UpdateFrame(0.1f, 1, {});
    EXPECT_EQ(Take(), (Log{"exec first"}));
    if (c.cancelWhileRunning) {
      first->Cancel();
      server.UpdateFrame(0.1f, 2, {});  // the queue lets go of the cancelled command
      first->SetEnd();                  // its run ends later: back to the pool
    } else {
      first->SetEnd();  // back to the pool while its entry is still at the head
    }
    auto reused = cache->Get();
    // The rest of the case means something only if the pool hands back this very instance.
    ASSERT_EQ(reused, first);
    reused->label = "reused";
    server.Send(reused);
    server.UpdateFrame(0.1f, 3, {});
    EXPECT_EQ(Take(), (Log{"exec reused"})) << "the player's action runs";
    reused->SetEnd();
    // Two further updates, because a leftover entry for the same pointer would start the command a
    // second time here.
    server.UpdateFrame(0.1f, 4, {});
    server.UpdateFrame(0.1f, 5, {});
    EXPECT_EQ(Take(), Log{}) << "and runs once";
    EXPECT_EQ(server.CommandQueueCount(), 0u);
    (void)cache->Get();  // empty the pool for the next case
  }
}

// Each command ends inside its own Execute, so the next could start at once; the queue still waits
// for the following update. Four updates therefore log 1, 1, 1 and 0 executions.
TEST_F(CommandServerTest, SynchronousCommandsRunOnePerUpdate) {
  CommandServer2 server;
  for (const char* l : {"a", "b", "c"}) {
    auto p = Make(l);
    p->onExecute = [](ServerProbe& self) { self.SetEnd(); };
    server.Send(p);
  }
  Log seen;
  for (int frame = 0; frame < 4; ++frame) {
    server.UpdateFrame(0.1f, frame, {});
    seen.push_back(std::to_string(Take().size()));
  }
  EXPECT_EQ(seen, (Log{"1", "1", "1", "0"}));
  EXPECT_EQ(server.CommandQueueCount(), 0u);
}

// No UpdateFrame is called: the send includes the update, so with nothing ahead of it the command
// runs before the call returns.
TEST_F(CommandServerTest, SendWidthUpdateStartsAtOnceOnAnEmptyQueue) {
  CommandServer2 two;
  two.SendWidthUpdate(Make("a"), 0.1f, 9, {});
  EXPECT_EQ(Take(), (Log{"exec a"}));
  CommandServer one;
  one.SendWidthUpdate(Make("b"), 0.1f, 9, {});
  EXPECT_EQ(Take(), (Log{"exec b"}));
}

TEST_F(CommandServerTest, CommandsAreInjectedOnceFromALiveScope) {
  auto scope = plat::di::LifetimeScope::Create("page", nullptr, [](plat::di::ContainerBuilder& b) {
    b.RegisterInstance(std::make_shared<Dependency>(Dependency{"page"}));
  });
  CommandServer server;
  server.SetCommandInjectLifeTimeScope(scope);
  auto a = Make("a");
  server.Send(a);
  // The injected mark stays on the instance, so the second send does not inject it again and the
  // count remains 1.
  server.Send(a);  // the same instance twice
  server.UpdateFrame(0.1f, 1, {});
  EXPECT_EQ(a->injections, 1);
  ASSERT_NE(a->dependency, nullptr);
  EXPECT_EQ(a->dependency->name, "page");
  // The test still holds its pointer to the scope, so the server has to notice that the object was
  // destroyed, not merely that a pointer expired. Command b then runs without a dependency.
  plat::Object::DestroyImmediate(&scope->gameObject());
  auto b = Make("b");
  server.Send(b);
  server.UpdateFrame(0.1f, 2, {});
  EXPECT_EQ(b->injections, 0);  // the scope is gone
  EXPECT_TRUE(b->IsBegin());
}

// Each command knows its pool, and SetEnd releases it there. A second SetEnd throws, since the
// same instance would otherwise be handed out to two users. The cancelled mark, injected mark and
// frame count set here are gone when the command is taken again.
TEST_F(CommandServerTest, PooledCommandsComeBackFreshAndTheirPoolRefusesDoubleReleases) {
  auto a = cache->Get();
  EXPECT_EQ(a->Cache(), cache);
  a->Cancel();
  a->SetInjected();
  a->SetFrameCount(5);
  a->SetEnd();  // back in the pool
  EXPECT_EQ(cache->CountInactive(), 1u);
  EXPECT_THROW(a->SetEnd(), std::logic_error);
  auto again = cache->Get();
  EXPECT_EQ(again, a);
  EXPECT_FALSE(again->IsCancel());
  EXPECT_FALSE(again->IsInjected());
  EXPECT_EQ(again->FrameCount(), 0);
  // A reused command that was cancelled once runs again.
  again->label = "reused";
  CommandServer2 server;
  server.Send(again);
  server.UpdateFrame(0.1f, 1, {});
  EXPECT_EQ(Take(), (Log{"exec reused"}));

  // A pool that keeps one command: both x and y are taken out, x fills the only place when it
  // ends, and y is let go.
  auto small = std::make_shared<CommandCache<ServerProbe>>(true, 1, 1);
  auto x = small->Get();
  auto y = small->Get();
  x->SetEnd();
  y->SetEnd();  // beyond the maximum size: dropped
  EXPECT_EQ(small->CountInactive(), 1u);
  small->Release(std::shared_ptr<ICommand>());  // not a ServerProbe: ignored
}

TEST_F(CommandServerTest, AnInstanceTakenAgainBeforeTheQueueDroppedItRunsForBothSends) {
  CommandServer2 server;
  auto a = Make("first");
  // Ends during its first update, so the instance is back in the pool while the queue has yet to
  // remove its entry.
  a->onExecute = [](ServerProbe& self) { self.SetEnd(); };
  server.Send(a);
  server.UpdateFrame(0.1f, 1, {});
  auto same = Make("second");  // the pool hands the ended instance out again
  ASSERT_EQ(same, a);
  // The script belongs to the instance, so it is cleared by hand; otherwise the second run would
  // end itself and not stay active through frame 3.
  same->onExecute = nullptr;
  server.Send(same);
  server.UpdateFrame(0.1f, 2, {});
  server.UpdateFrame(0.1f, 3, {});
  same->SetEnd();
  server.UpdateFrame(0.1f, 4, {});
  server.UpdateFrame(0.1f, 5, {});
  EXPECT_EQ(Take(), (Log{"exec first", "exec second"}));
  EXPECT_EQ(server.CommandQueueCount(), 0u);
}

TEST_F(CommandServerTest, AFailingCommandIsDroppedAndTheFailureReachesTheCaller) {
  auto failing = [this](const char* label) {
    auto p = Make(label);
    p->onExecute = [](ServerProbe&) { throw std::runtime_error("server call failed"); };
    return p;
  };
  CommandServer2 two;
  two.Send(failing("bad"));
  two.Send(Make("next"));
  EXPECT_THROW(two.UpdateFrame(0.1f, 1, {}), std::runtime_error);
  // The failed command is off the queue by the time the exception arrives, so the count is 1 and
  // the next update moves on instead of failing again.
  EXPECT_EQ(two.CommandQueueCount(), 1u);
  two.UpdateFrame(0.1f, 2, {});
  EXPECT_EQ(Take(), (Log{"exec bad", "exec next"}));

  CommandServer one;
  // The update stops at the failing command. Those up to and including it are not run again, and c
  // waits for the next update.
  for (auto p : {Make("a"), failing("bad"), Make("c")}) one.Send(p);
  EXPECT_THROW(one.UpdateFrame(0.1f, 1, {}), std::runtime_error);
  one.UpdateFrame(0.1f, 2, {});  // "a" does not run twice; "c" runs now
  EXPECT_EQ(Take(), (Log{"exec a", "exec bad", "exec c"}));
}

TEST_F(CommandServerTest, SendingDuringAnUpdateIsAnErrorForCommandServerAndQueuedForCommandServer2) {
  CommandServer one;
  auto a = Make("a");
  // The list being run must not change under the loop, so this nested send throws, and the error
  // passes through Execute to the caller of UpdateFrame.
  a->onExecute = [&one, this](ServerProbe&) { one.Send(Make("inner")); };
  one.Send(a);
  EXPECT_THROW(one.UpdateFrame(0.1f, 1, {}), std::logic_error);

  CommandServer2 two;
  auto b = Make("b");
  b->onExecute = [&two, this](ServerProbe& self) {
    two.Send(Make("inner"));
    self.SetEnd();
  };
  two.Send(b);
  two.UpdateFrame(0.1f, 1, {});
  // The two are b, which has ended but is still at the head, and inner, which starts one update
  // later.
  EXPECT_EQ(two.CommandQueueCount(), 2u);
  two.UpdateFrame(0.1f, 2, {});
  EXPECT_EQ(Take(), (Log{"exec a", "exec b", "exec inner"}));
}

TEST_F(CommandServerTest, CommandsSerialiseTheirFieldsAndCopyDeeply) {
  auto a = Make("catch");
  a->SetFrameCount(12);
  const nlohmann::json j = nlohmann::json::parse(a->Serialize());
  // The frame count and command type come from the base class, and WriteJson adds only the label.
  EXPECT_EQ(j, (nlohmann::json{{"frameCount", 12}, {"commandType", "Probe"}, {"label", "catch"}}));
  ServerProbe read;
  read.Deserialize(j);
  EXPECT_EQ(read.label, "catch");
  EXPECT_EQ(read.FrameCount(), 12);
  auto copy = std::dynamic_pointer_cast<ServerProbe>(a->DeepCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a);
  EXPECT_EQ(copy->label, "catch");
  EXPECT_EQ(copy->FrameCount(), 12);
  // The copy belongs to no pool, although its original came from one.
  EXPECT_EQ(copy->Cache(), nullptr);
}

// Two checks with the same name: the interface's version throws on null, while the base class's
// version reports it as false.
TEST_F(CommandServerTest, FactoriesCheckForNullCommands) {
  EXPECT_THROW(ICommandFactory::CheckCommand(nullptr), std::invalid_argument);
  EXPECT_NO_THROW(ICommandFactory::CheckCommand(Make("a")));
  EXPECT_FALSE(CommandFactoryBase::CheckCommand(nullptr));
  EXPECT_TRUE(CommandFactoryBase::CheckCommand(Make("a")));
}

}  // namespace
}  // namespace kiv
