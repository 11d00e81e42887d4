// The sanitizer build's main-thread check: each entry meant for the main thread aborts,
// naming itself, when a worker thread calls it, and answers as usual on the main thread.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/EventParameter.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/thread/ThreadUtil.h"
#include "framework/core/util/Kiv.h"
#include "platform/async/MainThread.h"
#include "platform/async/TaskScope.h"
#include "platform/di/Container.h"

namespace kiv {
namespace {

constexpr std::int64_t Ping = Kiv::H("Ping");

struct Thing {
  int value = 7;
};

class Owner : public IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
};

// The entries under test, over their own bus, slots, scope and container; the main thread
// recorded as the framework start records it.
class MainThreadCheckTest : public ::testing::Test {
 protected:
  struct Entry {
    const char* name;  // what the failure names
    std::function<void()> call;
  };

  MainThreadCheckTest() {
    ThreadUtil::SetMainThreadReference();
    slot.Bind(thing, this);
    hook = [] {};
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance(thing);
    container = builder.Build();
  }
  ~MainThreadCheckTest() override {
    events->Dispose();
    ThreadUtil::ResetMainThreadReference();
  }

  [[nodiscard]] std::vector<Entry> Entries() {
    return {
        {"MainThreadCheckTest.Thing", [this] { (void)slot.Get(); }},
        {"MainThreadCheckTest.Hook", [this] { hook(); }},
        {"KivEvent.Publish", [this] { events->Publish(EventParameter(Ping)); }},
        {"KivEvent.Subscribe",
         [this] { handles.push_back(events->Subscribe(owner, EventDispatcher::Handler([](const EventParameter&) {}), {})); }},
        {"TaskScope.Start", [this] { tasks.Start([](plat::CancellationToken) -> plat::Task<> { co_return; }); }},
        {"Container.Resolve", [this] { (void)container->Resolve<Thing>(); }},
    };
  }

  static void OnWorker(const std::function<void()>& call) { std::thread(call).join(); }

  std::shared_ptr<Thing> thing = std::make_shared<Thing>();
  FacadeSlot<Thing> slot{"MainThreadCheckTest.Thing"};
  HookSlot<void()> hook{"MainThreadCheckTest.Hook"};
  std::shared_ptr<EventDispatcher> events = std::make_shared<EventDispatcher>();
  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
  std::vector<Handle> handles;
  plat::TaskScope tasks;
  std::shared_ptr<plat::di::Container> container;
};

TEST_F(MainThreadCheckTest, EachEntryAbortsNamingItselfWhenAWorkerThreadCallsIt) {
  if constexpr (!plat::kMainThreadChecks) GTEST_SKIP() << "the check is compiled out of this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Entry& entry : Entries()) {
    SCOPED_TRACE(entry.name);
    EXPECT_DEATH(OnWorker(entry.call), std::string(entry.name) + " was called off the main thread");
  }
}

TEST_F(MainThreadCheckTest, TheSameCallsOnTheMainThreadAnswer) {
  for (const Entry& entry : Entries()) {
    SCOPED_TRACE(entry.name);
    entry.call();
  }
  EXPECT_EQ(slot.Get(), thing);
  EXPECT_EQ(container->Resolve<Thing>(), thing);
  EXPECT_EQ(handles.size(), 1U);
}

TEST_F(MainThreadCheckTest, AWorkerPassesWhileNoMainThreadIsKnown) {
  // Before the framework start records one (and without an engine), nothing is checked.
  ThreadUtil::ResetMainThreadReference();
  ASSERT_EQ(plat::MainThread::EngineThread(), std::thread::id()) << "no engine runs";
  int got = 0;
  OnWorker([&] { got = slot.Get()->value; });
  EXPECT_EQ(got, 7);
}

}  // namespace
}  // namespace kiv
