/*
 * Checks the Updater, which calls subscribed handlers in every frame, and KivUpdate, the static
 * facade in front of it. A subscription names a group, a priority and an owner, and goes into the
 * table for the update, fixed or late part of the frame. Tests step the engine when the parts of a
 * frame matter, and call UpdateRoot directly when they need exactly one pass or want its
 * exception. Subscriptions of dead owners are swept at the end of a pass, which an exception
 * skips. The last tests work without the fixture to cover an Updater that was never started, was
 * disposed or was destroyed.
 */
#include <gtest/gtest.h>

#include "tests/support/FrameworkScope.h"
#include "tests/support/TestOwners.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/update/KivUpdate.h"
#include "framework/core/update/Updater.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv {
namespace {

using Owner = testing::DisposableOwner;
using testing::OwnerComponent;

// 0.05 / 0.02 is 2.5, so a frame has room for two whole physics steps. The two values differ so
// that a handler's argument shows which time step it was given.
plat::EngineSettings Settings() {
  plat::EngineSettings settings;
  settings.stepDelta = 0.05f;  // two physics steps of 0.02 s per frame
  settings.fixedDeltaTime = 0.02f;
  return settings;
}

struct UpdaterFixture : ::testing::Test {
  plat::Engine engine{Settings()};
  test_support::FrameworkScope framework;
  std::shared_ptr<Updater> updater = framework.AddUpdater();
  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
  std::vector<std::string> calls;

  // The member initialisers have already added the Updater, so this start takes it through the
  // first phase. Before that its subjects do not exist and Subscribe throws.
  UpdaterFixture() { framework.Start(engine); }

  // The name is copied into the action, while `calls` is reached through the fixture, which
  // outlives the subscriptions made in a test.
  KivUpdate::Action Record(const std::string& name) {
    return [this, name](const float&) { calls.push_back(name); };
  }
};

TEST_F(UpdaterFixture, GroupsRunInOrderAndHigherPrioritiesFirstWithinAGroup) {
  struct Sub {
    UpdatePriority group;
    std::int32_t priority;
    const char* name;
  };
  const std::vector<Sub> subs = {
      {UpdatePriority::Default, 100, "default"},     {UpdatePriority::State, 10, "state 10"},
      {UpdatePriority::View, 0, "view 0"},           {UpdatePriority::View, 10, "view 10"},
      {UpdatePriority::MainThreadExecuter, 0, "mte"}, {UpdatePriority::AppScene, -5, "scene"},
  };
  // Dropping the handle does not end a subscription; it lasts as long as its owner. The group
  // outranks the priority: "default" has 100 and still runs last, "scene" has -5 and runs first.
  for (const Sub& s : subs) (void)KivUpdate::Subscribe(s.group, Record(s.name), owner, s.priority);
  engine.StepFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "view 10", "view 0", "state 10", "mte", "default"}));
}

TEST_F(UpdaterFixture, EachTableRunsInItsPartOfTheFrameWithItsTimeStep) {
  std::vector<std::pair<std::string, float>> seen;
  // `name` is copied because it is a parameter of the outer lambda, which has returned by the time
  // the handler runs.
  auto record = [&](std::string name) { return [&seen, name](const float& dt) { seen.emplace_back(name, dt); }; };
  (void)updater->SubscribePost(UpdatePriority::AppScene, record("late"), owner);
  (void)KivUpdate::Subscribe(UpdatePriority::Default, record("update"), owner);
  (void)KivUpdate::SubscribeFixed(UpdatePriority::View, record("fixed"), owner);
  engine.StepFrame();  // 0.05 s of frame: two physics steps of 0.02 s
  // The subscriptions were made in the reverse order, so the part of the frame alone decides this
  // sequence.
  const std::vector<std::pair<std::string, float>> expected = {
      {"fixed", 0.02f}, {"fixed", 0.02f}, {"update", 0.05f}, {"late", 0.05f}};
  EXPECT_EQ(seen, expected);
}

TEST_F(UpdaterFixture, HandlesAreSharedAcrossTablesAndStartAtZero) {
  // One counter serves the three tables, so a handle identifies a subscription without naming its
  // table. The first handle is 0 and valid, so test a handle with IsValid() and never against
  // zero.
  EXPECT_EQ(KivUpdate::Subscribe(UpdatePriority::View, Record("a"), owner), 0);
  EXPECT_EQ(KivUpdate::SubscribeFixed(UpdatePriority::View, Record("b"), owner), 1);
  EXPECT_EQ(updater->SubscribePost(UpdatePriority::View, Record("c"), owner), 2);
  EXPECT_EQ(updater->CountSubscription(), 3u);
}

TEST_F(UpdaterFixture, UnsubscribingStopsASubscriptionOfAnyTable) {
  struct Case {
    const char* name;
    // Default arguments are not part of a function pointer's type, so the call below has to pass
    // the priority itself.
    Handle (*subscribe)(UpdatePriority, KivUpdate::Action, KivWeakOwner, std::int32_t);
  };
  const std::vector<Case> cases = {{"update", &KivUpdate::Subscribe},
                                   {"fixed", &KivUpdate::SubscribeFixed},
                                   {"mono update", &KivUpdate::SubscribeMono},
                                   {"mono fixed", &KivUpdate::SubscribeMonoFixed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    Handle h = c.subscribe(UpdatePriority::State, Record(c.name), owner, 0);
    engine.StepFrame();
    // Checks only that something was called, because a fixed handler may run more than once in a
    // frame.
    EXPECT_FALSE(calls.empty());
    calls.clear();
    KivUpdate::UnSubscribe(h);
    // UnSubscribe takes the handle by reference and invalidates it, so the caller is not left with
    // one that looks usable.
    EXPECT_FALSE(h.IsValid());
    engine.StepFrame();
    EXPECT_TRUE(calls.empty());
  }
  EXPECT_EQ(updater->CountSubscription(), 0u);
}

TEST_F(UpdaterFixture, ASubscriptionWhoseOwnerGoesIsDroppedAtTheEndOfThePass) {
  auto go = plat::GameObject::Create("view");
  auto component = go->AddComponent<OwnerComponent>();
  auto disposable = std::make_shared<Owner>();
  (void)KivUpdate::SubscribeMono(UpdatePriority::View, Record("component"), component);
  (void)KivUpdate::Subscribe(UpdatePriority::View, Record("disposable"), disposable);
  (void)KivUpdate::Subscribe(UpdatePriority::Default, Record("stays"), owner);
  engine.StepFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"component", "disposable", "stays"}));

  calls.clear();
  plat::Object::DestroyImmediate(component.get());
  disposable->SetIsDisposed(true);
  // Runs a single update pass without the rest of the frame, so the count below is the result of
  // this pass's own sweep.
  updater->UpdateRoot();
  EXPECT_EQ(calls, (std::vector<std::string>{"stays"}));
  EXPECT_EQ(updater->CountSubscription(), 1u);
}

TEST_F(UpdaterFixture, AThrowingHandlerEndsThePassAndTheNextPassRunsInFull) {
  bool fail = true;
  (void)KivUpdate::Subscribe(UpdatePriority::View, Record("before"), owner);
  (void)KivUpdate::Subscribe(
      UpdatePriority::State,
      [&](const float&) {
        calls.push_back("thrower");
        if (fail) throw std::runtime_error("handler failed");
      },
      owner);
  (void)KivUpdate::Subscribe(UpdatePriority::Default, Record("after"), owner);
  auto gone = std::make_shared<Owner>();
  (void)KivUpdate::Subscribe(UpdatePriority::AppScene, Record("gone"), gone);
  // Its group comes first, so the pass skips this handler before the thrower ends it. The dead
  // subscription still counts among the 4, and the next complete pass brings the count to 3.
  gone->SetIsDisposed(true);

  EXPECT_THROW(updater->UpdateRoot(), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "thrower"}));
  EXPECT_EQ(updater->CountSubscription(), 4u) << "the sweep was skipped";

  calls.clear();
  fail = false;
  updater->UpdateRoot();
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "thrower", "after"}));
  EXPECT_EQ(updater->CountSubscription(), 3u);
}

TEST_F(UpdaterFixture, SubscriptionsMadeDuringAPassJoinTheNextNotification) {
  Handle removable;
  bool subscribed = false;
  (void)KivUpdate::Subscribe(
      UpdatePriority::View,
      [&](const float&) {
        calls.push_back("first");
        // The exchange makes this branch run in the first pass only. Each group takes its handlers
        // when its own turn comes: View is already being walked and misses "same group", while
        // Default comes later and includes "later group". "removed" is still waiting for its turn
        // in View and is dropped from it.
        if (!std::exchange(subscribed, true)) {
          (void)KivUpdate::Subscribe(UpdatePriority::View, Record("same group"), owner, -1);
          (void)KivUpdate::Subscribe(UpdatePriority::Default, Record("later group"), owner);
          KivUpdate::UnSubscribe(removable);
        }
      },
      owner, 1);
  removable = KivUpdate::Subscribe(UpdatePriority::View, Record("removed"), owner, 0);
  updater->UpdateRoot();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later group"}))
      << "a later group is notified after the subscription was made";
  calls.clear();
  updater->UpdateRoot();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "same group", "later group"}));
}

TEST_F(UpdaterFixture, LatePassWithoutSubscribersDoesNothing) {
  EXPECT_NO_THROW(updater->LateUpdateRoot());
  EXPECT_EQ(updater->CountSubscription(), 0u);
}

TEST(UpdaterLifecycleTest, TheFacadeWithoutAnUpdaterReturnsInvalidHandles) {
  plat::Engine engine;
  auto owner = std::make_shared<Owner>();
  {
    auto go = plat::GameObject::Create("Framework");
    auto updater = go->AddComponent<Updater>();
    EXPECT_THROW((void)updater->Subscribe(UpdatePriority::View, [](const float&) {}, owner), std::logic_error)
        << "the subjects do not exist before the first start phase";
    updater->UpdateRoot();  // nothing to run yet
    updater->Dispose();
  }
  EXPECT_FALSE(KivUpdate::IsBound());
  // With no Updater bound the facade answers with an invalid handle, where a direct Subscribe on
  // an Updater that has not started throws.
  Handle h = KivUpdate::Subscribe(UpdatePriority::View, [](const float&) {}, owner);
  EXPECT_FALSE(h.IsValid());
  Handle kept = 7;
  KivUpdate::UnSubscribe(kept);
  EXPECT_EQ(kept, 7) << "ignored without an Updater";
}

TEST(UpdaterLifecycleTest, ADestroyedUpdaterUnbindsTheFacade) {
  plat::Engine engine;
  auto go = plat::GameObject::Create("Framework");
  // Held weakly so that the test itself does not keep the Updater alive. Adding the component is
  // enough to bind the facade; no start is needed.
  std::weak_ptr<Updater> weak = go->AddComponent<Updater>();
  EXPECT_TRUE(KivUpdate::IsBound());
  plat::Object::DestroyImmediate(go.get());
  // The destroyed game object is still held by this pointer, so it has to be let go before the
  // weak reference can expire.
  go.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(KivUpdate::IsBound());
}

}  // namespace
}  // namespace kiv
