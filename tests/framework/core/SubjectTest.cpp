/*
 * Checks how KivSubject notifies its observers, and how the weak references and weak owners behave
 * that tell whether an owner is still alive. A notification walks the observers from the highest
 * priority down, skips those that are stopped, removed or without a living owner, and purges the
 * dead ones after the walk. Notify calls the plain callbacks and NotifyAsync the awaitable ones,
 * one after another. Several tests change the subject from inside a callback to pin what a running
 * walk still sees. Most of them share the fixture's subject, its living owner and the `calls` list
 * in which the order is recorded.
 */
#include <gtest/gtest.h>

#include "tests/support/TestOwners.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/lifetime/KivDisposableWeakReference.h"
#include "framework/core/lifetime/KivMonoWeakReference.h"
#include "framework/core/subject/KivSubject.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv {
namespace {

using Owner = testing::DisposableOwner;
using testing::OwnerComponent;
// An owner that is a disposable object and an engine component at once, so that it can end in two
// ways: by Dispose or by the destruction of its object.
class DualOwner : public ServiceMonoBehaviourBase {};

// A subject of ints whose observers write their name into `calls`.
struct SubjectFixture : ::testing::Test {
  plat::Engine engine;
  // Stays alive for the whole test, so an observer registered with it is dropped only when the
  // test removes it.
  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
  KivSubject<int> subject{8};
  std::vector<std::string> calls;

  // An empty `by` is replaced by the fixture's owner, because an observer without an owner counts
  // as destroyed from the start and would never be called.
  KivSubject<int>::ObserverPtr Add(const std::string& name, std::int32_t priority = 0, KivWeakOwner by = {}) {
    return subject.AddObserver([this, name](const int&) { calls.push_back(name); },
                               by.HasOwner() ? by : KivWeakOwner(owner), priority);
  }
};

TEST_F(SubjectFixture, CallsHighestPriorityFirstWhateverTheOrderOfAddition) {
  const std::vector<std::vector<std::int32_t>> orders = {{0, 10, 5}, {10, 5, 0}, {5, 0, 10}, {0, 5, 10}};
  for (const auto& order : orders) {
    // A new subject for each order, since the observers of the previous round would otherwise be
    // called as well.
    KivSubject<int> s;
    std::vector<std::int32_t> seen;
    for (std::int32_t p : order) s.AddObserver([&seen, p](const int&) { seen.push_back(p); }, owner, p);
    s.Notify(1);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 5, 0}));
  }
}

TEST_F(SubjectFixture, PassesTheParameterToEveryObserver) {
  std::vector<int> got;
  subject.AddObserver([&](const int& v) { got.push_back(v); }, owner);
  // Both observers have the default priority, so the expected 7 before 70 also pins that equal
  // priorities run in the order of addition.
  subject.AddObserver([&](const int& v) { got.push_back(v * 10); }, owner);
  subject.Notify(7);
  EXPECT_EQ(got, (std::vector<int>{7, 70}));
}

TEST_F(SubjectFixture, RemovedObserverCountsUntilTheNextNotificationPurgesIt) {
  auto a = Add("a");
  Add("b");
  subject.RemoveObserver(a);
  EXPECT_TRUE(a->IsDestory());
  EXPECT_EQ(subject.CountObserver(), 2) << "removal only marks";
  // The result tells whether this notification purged something, not whether it called anyone: the
  // second Notify below still calls b and returns false.
  EXPECT_TRUE(subject.Notify(1));
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(subject.CountObserver(), 1);
  EXPECT_FALSE(subject.Notify(1)) << "nothing left to purge";
}

TEST_F(SubjectFixture, ObserverWhoseOwnerIsGoneIsSkippedAndPurged) {
  // `make` puts the strong reference into `keep` and returns only a weak owner, so `keep` decides
  // how long the owner lives. `end` gets the same pointer with its type erased and must cast it
  // back to exactly the type that `make` stored: Owner for the disposable, GameObject for the
  // other two.
  struct Case {
    const char* name;
    std::function<KivWeakOwner(std::shared_ptr<void>& keep)> make;  // the owner, alive
    std::function<void(std::shared_ptr<void>& keep)> end;           // ends it
  };
  auto disposable = [](std::shared_ptr<void>& keep) {
    auto o = std::make_shared<Owner>();
    keep = o;
    return KivWeakOwner(o);
  };
  auto component = [](std::shared_ptr<void>& keep) {
    auto go = plat::GameObject::Create("owner");
    auto c = go->AddComponent<OwnerComponent>();
    keep = go;
    return KivWeakOwner(c);
  };
  auto dual = [](std::shared_ptr<void>& keep) {
    auto go = plat::GameObject::Create("service");
    auto c = go->AddComponent<DualOwner>();
    keep = go;
    // The subject sees just the disposable side here, yet the "dual owner destroyed" case expects
    // it to notice the end of the engine object too.
    return KivWeakOwner(static_cast<IDisposeObject*>(c.get()));  // passed as one base only
  };
  auto destroyObject = [](std::shared_ptr<void>& keep) {
    plat::Object::DestroyImmediate(static_cast<plat::GameObject*>(keep.get()));
  };
  auto disposeDual = [](std::shared_ptr<void>& keep) {
    static_cast<plat::GameObject*>(keep.get())->GetComponent<DualOwner>()->Dispose();
  };
  const std::vector<Case> cases = {
      {"disposed", disposable, [](std::shared_ptr<void>& k) { static_cast<Owner*>(k.get())->SetIsDisposed(true); }},
      {"released", disposable, [](std::shared_ptr<void>& k) { k.reset(); }},
      {"component destroyed", component, destroyObject},
      {"dual owner destroyed", dual, destroyObject},
      {"dual owner disposed", dual, disposeDual},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KivSubject<int> s;
    std::shared_ptr<void> keep;
    int called = 0;
    s.AddObserver([&](const int&) { ++called; }, c.make(keep));
    // A second observer with a living owner shows that the purge is selective: the count goes from
    // 2 to 1, not to 0.
    s.AddObserver([](const int&) {}, owner);
    s.Notify(1);
    EXPECT_EQ(called, 1) << "alive at first";
    c.end(keep);
    EXPECT_TRUE(s.Notify(1));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(s.CountObserver(), 1) << "purged by that notification";
  }
}

TEST_F(SubjectFixture, ObserverWithoutOwnerIsNeverCalled) {
  int called = 0;
  // A null owner is accepted without an exception. The returned observer is already marked
  // destroyed, and the next notification leaves none behind.
  auto o = subject.AddObserver([&](const int&) { ++called; }, nullptr);
  EXPECT_TRUE(o->IsDestory());
  subject.Notify(1);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(subject.CountObserver(), 0);
}

TEST_F(SubjectFixture, StoppedObserverStaysAndIsCalledAgainOnceRestarted) {
  auto a = Add("a");
  // Stopping is reversible and leaves the observer in the list, unlike RemoveObserver, whose mark
  // leads to the purge.
  a->SetStop(true);
  subject.Notify(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(subject.CountObserver(), 1);
  a->SetStop(false);
  subject.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(SubjectFixture, StoppedObserverOfAGoneOwnerIsStillPurged) {
  auto gone = std::make_shared<Owner>();
  auto a = subject.AddObserver([](const int&) {}, gone);
  // The purge goes by the owner and not by the stop flag. If stopped observers were passed over
  // before that check, one with a dead owner would stay in the list for good.
  a->SetStop(true);
  gone->SetIsDisposed(true);
  EXPECT_TRUE(subject.Notify(1));
  EXPECT_EQ(subject.CountObserver(), 0);
}

TEST_F(SubjectFixture, EachNotificationCallsOnlyItsOwnKindOfObserver) {
  int plain = 0;
  int awaited = 0;
  subject.AddObserver([&](const int&) { ++plain; }, owner);
  // The signature of the callback decides its kind: one with a cancellation token that returns a
  // Task is awaitable. This one never suspends, so the NotifyAsync task below is complete on
  // return without an engine step.
  subject.AddObserver(
      [&](const int&, plat::CancellationToken) -> plat::Task<> {
        ++awaited;
        co_return;
      },
      owner);
  subject.Notify(1);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(awaited, 0);
  auto task = subject.NotifyAsync(1, {});
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(awaited, 1);
}

TEST_F(SubjectFixture, NotifyPurgesGoneAwaitableObserversToo) {
  auto gone = std::make_shared<Owner>();
  // Notify does not call this observer, since it is awaitable, but the purge covers both kinds and
  // takes the count from 2 to 1.
  subject.AddObserver([](const int&, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }, gone);
  Add("a");
  gone->SetIsDisposed(true);
  EXPECT_TRUE(subject.Notify(1));
  EXPECT_EQ(subject.CountObserver(), 1);
}

TEST_F(SubjectFixture, AwaitableObserversRunOneAfterAnother) {
  std::vector<std::string> events;
  auto slow = [&](std::string name) {
    // The captures live in the lambda object and not in the coroutine's frame, so the stored
    // callback must stay alive while its task is suspended. `name` is copied because the parameter
    // of the outer lambda is gone by then.
    return [&events, name](const int&, plat::CancellationToken token) -> plat::Task<> {
      events.push_back(name + " start");
      co_await plat::DelayFrame(2, token);
      events.push_back(name + " end");
    };
  };
  subject.AddObserver(slow("first"), owner, 1);
  subject.AddObserver(slow("second"), owner, 0);
  auto task = subject.NotifyAsync(1, {});
  // NotifyAsync runs at once up to the first wait, so the first observer has begun before the
  // engine steps. The second begins only after the first one's two frames are over.
  EXPECT_EQ(events, (std::vector<std::string>{"first start"}));
  engine.RunUntilComplete(task);
  EXPECT_EQ(events, (std::vector<std::string>{"first start", "first end", "second start", "second end"}));
}

TEST_F(SubjectFixture, AwaitableObserverFailureFailsTheTaskAndStopsTheWalk) {
  int third = 0;
  subject.AddObserver(
      [](const int&, plat::CancellationToken) -> plat::Task<> {
        // Waiting a frame first makes the failure arrive while the engine runs the task, not
        // inside the NotifyAsync call itself.
        co_await plat::NextFrame();
        throw std::runtime_error("second failed");
      },
      owner, 1);
  subject.AddObserver(
      [&](const int&, plat::CancellationToken) -> plat::Task<> {
        ++third;
        co_return;
      },
      owner, 0);
  auto task = subject.NotifyAsync(1, {});
  EXPECT_THROW(engine.RunUntilComplete(task), std::runtime_error);
  EXPECT_EQ(third, 0);
}

TEST_F(SubjectFixture, ObserverAddedDuringANotificationWaitsForTheNextOne) {
  subject.AddObserver(
      [&](const int&) {
        calls.push_back("adder");
        // The size check adds the observer only once. In the second notification "late" runs first
        // because of its priority 100, so the size is already 2 when this line is reached.
        if (calls.size() == 1) Add("late", 100);
      },
      owner);
  subject.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  calls.clear();
  subject.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "adder"}));
}

TEST_F(SubjectFixture, ObserverRemovedOrStoppedBeforeItsTurnIsNotCalled) {
  KivObserver<int>* later = nullptr;  // only the subject holds it, so a purge frees it
  KivSubject<int>::ObserverPtr stopped;
  // The callback captures both pointers by reference and reads them when Notify runs, so they may
  // be assigned after it is registered. Its priority 10 puts it ahead of the observers it removes
  // and stops, whose state is therefore looked at again when their turn comes.
  subject.AddObserver(
      [&](const int&) {
        subject.RemoveObserver(*later);
        stopped->SetStop(true);
        subject.ClearDestroyedObserver();  // purging mid-notification must not free what the walk holds
      },
      owner, 10);
  later = Add("later", 5).get();
  stopped = Add("stopped", 4);
  Add("last", 0);
  subject.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
}

TEST_F(SubjectFixture, RemoveAllDuringANotificationStillCallsTheSnapshot) {
  // RemoveAll differs from RemoveObserver here: it empties the list without keeping the observers
  // of the running walk from being called, so b still gets its turn. The end of the walk must not
  // put them back, hence the count of 0.
  subject.AddObserver([&](const int&) { subject.RemoveAll(); }, owner, 10);
  Add("b", 5);
  subject.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(subject.CountObserver(), 0);
}

TEST_F(SubjectFixture, ACallbackMayNotifyTheSameSubjectAgain) {
  int depth = 0;
  subject.AddObserver(
      [&](const int& v) {
        calls.push_back("outer" + std::to_string(v));
        // The counter lets only the first call notify again, which stops the recursion. Notify(1)
        // logs outer1, the nested Notify(2) logs outer2 and inner in full, and then the outer walk
        // goes on to its own inner.
        if (depth++ == 0) subject.Notify(2);
      },
      owner, 1);
  Add("inner", 0);
  subject.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "outer2", "inner", "inner"}));
}

TEST_F(SubjectFixture, AThrowingObserverEndsTheNotificationWithoutPurging) {
  auto gone = std::make_shared<Owner>();
  subject.AddObserver([](const int&) {}, gone, 20);
  Add("first", 10);
  subject.AddObserver([](const int&) { throw std::runtime_error("boom"); }, owner, 5);
  Add("third", 0);
  // The walk skips the gone observer at 20, calls "first" at 10 and ends at the thrower at 5. The
  // purge follows the walk and is not reached, so all four are still counted.
  gone->SetIsDisposed(true);
  EXPECT_THROW(subject.Notify(1), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(subject.CountObserver(), 4) << "the destroyed observer stays until a later notification";
}

TEST_F(SubjectFixture, NotifyOnAnEmptySubjectDoesNothing) {
  EXPECT_FALSE(subject.Notify(1));
  auto task = subject.NotifyAsync(1, {});
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(WeakReferenceTest, DisposableReferenceTellsDisposedFromGone) {
  auto target = std::make_shared<Owner>();
  KivDisposableWeakReference<Owner> ref(target);
  std::shared_ptr<Owner> out;
  EXPECT_TRUE(ref.IsAlive());
  EXPECT_TRUE(ref.TryGetTarget(out));
  EXPECT_EQ(out, target);

  target->SetIsDisposed(true);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_TRUE(ref.TryGetTarget(out)) << "a disposed target still exists";

  // `out` holds a strong reference from the call above, so both pointers must be released before
  // the target is really gone.
  out.reset();
  target.reset();
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(ref.TryGetTarget(out));
  EXPECT_EQ(ref.Target(), nullptr);
}

TEST(WeakReferenceTest, MonoReferenceAnswersTheEngineExistenceTest) {
  plat::Engine engine;
  auto go = plat::GameObject::Create("o");
  auto c = go->AddComponent<OwnerComponent>();
  KivMonoWeakReference<OwnerComponent> ref(c);
  std::shared_ptr<OwnerComponent> out;
  EXPECT_TRUE(ref.IsAlive());
  EXPECT_TRUE(ref.TryGetTarget(out));

  // `c` keeps the C++ object in memory after the destruction, so the reference has to ask the
  // engine whether the component exists; an expired pointer would not show it. Callers must go by
  // the returned bool and not by `out`.
  plat::Object::DestroyImmediate(c.get());
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(ref.TryGetTarget(out)) << "a destroyed component counts as absent";
  EXPECT_EQ(out, c) << "though the target itself is still handed out";
}

TEST(WeakOwnerTest, FindsBothKindsWhateverBaseItIsGivenAs) {
  plat::Engine engine;
  auto go = plat::GameObject::Create("service");
  auto service = go->AddComponent<DualOwner>();
  // The two owners are built from different base pointers of one object, and each has to find the
  // other side by itself. That is why both must answer yes to both questions, and why one
  // destruction ends both.
  const KivWeakOwner asDisposable(static_cast<const IDisposeObject*>(service.get()));
  const KivWeakOwner asComponent(static_cast<const plat::Component*>(service.get()));
  for (const KivWeakOwner* o : {&asDisposable, &asComponent}) {
    EXPECT_TRUE(o->IsDisposable());
    EXPECT_TRUE(o->IsEngineObject());
    EXPECT_TRUE(o->IsAlive());
  }
  plat::Object::DestroyImmediate(service.get());
  EXPECT_FALSE(asDisposable.IsAlive());
  EXPECT_FALSE(asComponent.IsAlive());
}

}  // namespace
}  // namespace kiv
