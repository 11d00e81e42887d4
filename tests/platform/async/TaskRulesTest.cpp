// The rules of tasks: one await each, scopes that cancel and drain, weak member work,
// registrations that wait for a running callback, and one rule for failing loop work.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/async/Awaitables.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"

namespace plat {
namespace {

// Braced construction of an awaiter must not be aggregate initialisation (gcc 12 destroys
// an aggregate temporary of co_await twice): every awaiter declares its constructors.
static_assert(!std::is_aggregate_v<Task<>::Awaiter>);
static_assert(!std::is_aggregate_v<Task<int>::Awaiter>);
static_assert(!std::is_aggregate_v<detail::PromiseBase::FinalAwaiter>);
static_assert(!std::is_aggregate_v<detail::ThreadPoolAwaiter>);
static_assert(!std::is_aggregate_v<detail::MainThreadAwaiter>);
static_assert(!std::is_aggregate_v<detail::WhenAwaiter>);
static_assert(!std::is_aggregate_v<detail::CompletionAwaiter<int>>);
static_assert(!std::is_aggregate_v<detail::YieldAwaiter>);
static_assert(!std::is_aggregate_v<detail::DelayAwaiter>);

// Runs each test on its own loop and collects what the unobserved-exception handler receives.
// Tests move time only through StepFrame, so a wait ends at a point the test chooses. Several
// tests check a task with no step in between, which proves that its body already ran inside the
// call.
class TaskRules : public ::testing::Test {
 protected:
  // One whole frame of 1/30 s: BeginFrame comes first, then each timing runs in ascending enum
  // order, so Update work runs before LateUpdate work.
  void StepFrame() {
    loop.BeginFrame(1.0f / 30.0f);
    for (int t = 0; t < kPlayerLoopTimingCount; ++t) loop.RunTiming(static_cast<PlayerLoopTiming>(t));
  }
  // An exception_ptr can be read only by rethrowing it. The pointer must not be null, so callers
  // assert IsFaulted first; an exception not derived from std::exception leaves this function.
  static std::string FailureText(const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      return ex.what();
    }
  }

  // Declared before the handler that writes to it and before the loop, so it is built first and
  // destroyed last.
  std::vector<std::string> unobserved;
  UnobservedExceptionHandler previous = SetUnobservedExceptionHandler(
      [this](std::exception_ptr e) { unobserved.push_back(FailureText(e)); });
  PlayerLoop loop;

  // The installed handler captures this, so it has to be replaced before the fixture's members are
  // destroyed.
  void TearDown() override { SetUnobservedExceptionHandler(previous); }
};

// Takes the task by reference so that both awaits hit the same object. The caller must keep that
// task alive until this coroutine has ended.
Task<int> AwaitTwice(Task<int>& task) {
  const int first = co_await task;
  const int second = co_await task;
  co_return first + second;
}

Task<> AwaitOnce(Task<>& task) { co_await task; }

TEST_F(TaskRules, AwaitingAnEmptyTaskFailsWithAClearMessage) {
  Task<> empty;
  Task<> movedFrom = Task<>::CompletedTask();
  Task<> taken = std::move(movedFrom);
  // A task that never held work and one whose work was moved away must fail alike.
  for (Task<>* target : {&empty, &movedFrom}) {
    auto waiter = AwaitOnce(*target);
    ASSERT_TRUE(waiter.IsFaulted());
    EXPECT_NE(FailureText(waiter.Exception()).find("empty Task"), std::string::npos);
  }
}

TEST_F(TaskRules, AwaitingATaskTwiceFailsInsteadOfReturningAMovedValue) {
  auto source = Task<int>::FromResult(21);
  // The first await yields 21; the second throws inside AwaitTwice, so the sum is never formed and
  // the failure ends up in the returned task.
  auto twice = AwaitTwice(source);
  ASSERT_TRUE(twice.IsFaulted());
  EXPECT_NE(FailureText(twice.Exception()).find("awaited twice"), std::string::npos);
  EXPECT_THROW((void)source.Result(), std::logic_error) << "the value was taken by the await";

  // Still running when awaited the second time: the second await fails at once.
  TaskCompletionSource<int> tcs;
  auto pending = tcs.GetTask();
  auto both = AwaitTwice(pending);
  EXPECT_FALSE(both.IsCompleted());
  // Completing the source resumes AwaitTwice within this call: first becomes 4, the second await
  // throws, and the result can be checked without a frame.
  tcs.TrySetResult(4);
  ASSERT_TRUE(both.IsFaulted());
  EXPECT_NE(FailureText(both.Exception()).find("awaited twice"), std::string::npos);
}

// --- the player loop's rule for failing work --------------------------------------------------

class ThrowingItem final : public LoopItem {
 public:
  // The count lives in the test, so it stays readable after the loop has dropped the item.
  explicit ThrowingItem(int& runs) : runs_(runs) {}
  bool MoveNext() override {
    // Counted before the throw, so a run that fails is counted too.
    ++runs_;
    throw std::runtime_error("item failed");
  }
  void Abandon() override {}

 private:
  int& runs_;
};

TEST_F(TaskRules, FailingActionsAndItemsAreReportedOnceAndRemoved) {
  int actionRuns = 0;
  int itemRuns = 0;
  // The return type must be spelled out: a body that only throws would be deduced as void, not
  // bool.
  loop.AddAction(PlayerLoopTiming::Update, [&]() -> bool {
    ++actionRuns;
    throw std::runtime_error("action failed");
  });
  ThrowingItem item(itemRuns);
  // The loop gets the address of a local, and the fixture's loop outlives it, so the item has to
  // be out of the loop before the test returns. The ItemCount checks below confirm that.
  loop.AddItem(PlayerLoopTiming::LateUpdate, &item);
  // Three frames tell removal from repetition: work that stayed registered would reach a count of
  // 3 instead of 1.
  for (int i = 0; i < 3; ++i) StepFrame();
  EXPECT_EQ(actionRuns, 1);
  EXPECT_EQ(itemRuns, 1);
  EXPECT_EQ(unobserved, (std::vector<std::string>{"action failed", "item failed"}));
  EXPECT_EQ(loop.ItemCount(PlayerLoopTiming::Update), 0u);
  EXPECT_EQ(loop.ItemCount(PlayerLoopTiming::LateUpdate), 0u);
}

// --- cancellation registrations ---------------------------------------------------------------

TEST_F(TaskRules, DisposingARegistrationWaitsForItsCallbackRunningOnAnotherThread) {
  CancellationTokenSource cts;
  std::latch started(1);
  // The two flags and the latch force the overlap: the callback is known to be running before
  // Dispose is called, and it cannot finish until disposeCalled is set.
  std::atomic<bool> disposeCalled{false};
  std::atomic<bool> callbackReturned{false};
  auto registration = std::make_unique<CancellationRegistration>(cts.Token().Register([&] {
    started.count_down();
    while (!disposeCalled.load()) std::this_thread::yield();
    // Give a Dispose that does not wait every chance to return first.
    for (int i = 0; i < 2000; ++i) std::this_thread::yield();
    callbackReturned = true;
  }));
  // Cancel runs the callback on this second thread, which leaves the test thread free to call
  // Dispose meanwhile.
  std::thread canceller([&] { cts.Cancel(); });
  started.wait();
  disposeCalled = true;
  registration->Dispose();
  // Must be read before join. After the join the callback has returned in any case, and the check
  // would prove nothing.
  const bool returnedBeforeDispose = callbackReturned.load();
  canceller.join();
  EXPECT_TRUE(returnedBeforeDispose) << "Dispose returned while the callback still ran";
}

TEST_F(TaskRules, RegistrationDisposedInsideItsOwnCallbackDoesNotWait) {
  CancellationTokenSource cts;
  // Declared ahead of Register so that the callback can reach its own registration by reference;
  // it is assigned before the cancelling thread starts.
  CancellationRegistration self;
  int runs = 0;
  self = cts.Token().Register([&] {
    ++runs;
    self.Dispose();
  });
  // If Dispose waited for the callback it is called from, that callback could never return and
  // this join would hang.
  std::thread([&] { cts.Cancel(); }).join();
  EXPECT_EQ(runs, 1);
}

// A completed task made without a coroutine frame keeps every rule of a finished task.
TEST_F(TaskRules, CompletedTaskWithoutAFrameKeepsTheRulesOfAFinishedTask) {
  Task<> done = Task<>::CompletedTask();
  EXPECT_TRUE(done.IsValid());
  EXPECT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_FALSE(done.IsFaulted());
  EXPECT_FALSE(done.IsCanceled());
  EXPECT_EQ(done.Exception(), nullptr);
  // Reading the result does not use the task up: the await below still succeeds. Only after that
  // await does Result throw.
  EXPECT_NO_THROW(done.Result());

  auto once = AwaitOnce(done);
  EXPECT_TRUE(once.IsCompletedSuccessfully());
  EXPECT_THROW(done.Result(), std::logic_error) << "the await took it";
  auto twice = AwaitOnce(done);
  ASSERT_TRUE(twice.IsFaulted());
  EXPECT_NE(FailureText(twice.Exception()).find("awaited twice"), std::string::npos);

  // Moves carry the state; assigning over a task drops what it held.
  Task<> source = Task<>::CompletedTask();
  Task<> target;
  target = std::move(source);
  EXPECT_FALSE(source.IsValid());
  EXPECT_TRUE(target.IsCompleted());
  // The temporary closure dies at the end of this statement while the coroutine still waits. That
  // is harmless here because the lambda captures nothing.
  auto pending = []() -> Task<> { co_await NextFrame(); }();
  target = std::move(pending);
  EXPECT_FALSE(target.IsCompleted());
  StepFrame();
  EXPECT_TRUE(target.IsCompletedSuccessfully());
  EXPECT_TRUE(unobserved.empty());
}

// Work that has ended by the time the scope takes it needs no watching, but its failure is
// still reported once, a cancellation never, and the scope counts nothing running.
TEST_F(TaskRules, ScopeWorkThatEndsAtOnceIsReportedOnceAndLeavesNothingRunning) {
  // One kind of work that has ended by the time Start returns, with the exact failure texts the
  // handler must have received for it.
  struct Case {
    const char* name;
    std::function<Task<>(CancellationToken)> work;
    std::vector<std::string> reported;
  };
  const Case cases[] = {
      {"succeeds", [](CancellationToken) -> Task<> { co_return; }, {}},
      {"completed task", [](CancellationToken) { return Task<>::CompletedTask(); }, {}},
      {"fails", [](CancellationToken) -> Task<> {
         // The co_return after the throw is never reached but makes the lambda a coroutine.
         // Without it the exception would leave the call itself instead of being stored in the
         // task.
         throw std::runtime_error("failed at once");
         co_return;
       },
       {"failed at once"}},
      {"cancelled", [](CancellationToken) { return Task<>::FromCanceled(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by all rows, so reports from the row before have to be dropped.
    unobserved.clear();
    TaskScope scope;
    scope.Start(c.work);
    EXPECT_EQ(scope.RunningCount(), 0u);
    EXPECT_EQ(unobserved, c.reported);
    auto join = scope.JoinAsync();
    EXPECT_TRUE(join.IsCompletedSuccessfully());
    // A task still running afterwards is watched as before.
    scope.Start([](CancellationToken token) -> Task<> { co_await NextFrame(token); });
    EXPECT_EQ(scope.RunningCount(), 1u);
    // Taken while one task is running, so this join is pending until the step below ends that
    // task.
    auto drained = scope.JoinAsync();
    StepFrame();
    EXPECT_TRUE(drained.IsCompletedSuccessfully());
    EXPECT_EQ(unobserved, c.reported) << "nothing reported twice";
  }
}

// --- task scopes and weak member work ---------------------------------------------------------

TEST_F(TaskRules, DisposingAScopeCancelsItsTasksAndJoinCompletesWhenTheyDrained) {
  TaskScope scope;
  std::vector<std::string> ended;
  // The body uses its capture after the wait, so the closure passed to Start has to live as long
  // as the task, not just as long as this statement.
  scope.Start([&ended](CancellationToken token) -> Task<> {
    try {
      co_await DelayFrame(100, token);
      ended.push_back("long finished");
    } catch (const OperationCanceledException&) {
      ended.push_back("long cancelled");
      // Rethrowing lets the task end as cancelled; swallowing the exception here would make it end
      // as a success.
      throw;
    }
  });
  scope.Start([](CancellationToken token) -> Task<> {
    co_await NextFrame(token);
    throw std::runtime_error("scope task failed");
  });
  scope.Start([&ended](CancellationToken) -> Task<> {
    ended.push_back("quick");
    co_return;
  });
  // Three were started, but the quick one ended inside Start, which leaves the delayed and the
  // failing one.
  EXPECT_EQ(scope.RunningCount(), 2u);
  StepFrame();
  StepFrame();
  EXPECT_EQ(unobserved, (std::vector<std::string>{"scope task failed"}));
  // The failing task is gone after its one-frame wait; the delay of 100 frames is still running
  // after two.
  EXPECT_EQ(scope.RunningCount(), 1u);

  // Disposal requests cancellation, but the waiting task sees it only when the loop runs, so the
  // drain needs one more frame.
  auto drained = scope.DisposeAsync();
  EXPECT_FALSE(drained.IsCompleted()) << "the long task ends at its next wait";
  StepFrame();
  ASSERT_TRUE(drained.IsCompletedSuccessfully());
  EXPECT_EQ(ended, (std::vector<std::string>{"quick", "long cancelled"}));
  EXPECT_EQ(unobserved.size(), 1u) << "cancellation is not reported";

  bool ran = false;
  scope.Start([&ran](CancellationToken) -> Task<> {
    ran = true;
    co_return;
  });
  EXPECT_FALSE(ran) << "a disposed scope starts nothing";
}

// The counter owns the scope and the scope's work refers back only weakly. A strong reference
// there would form a cycle that keeps the counter alive for good.
class Counter : public std::enable_shared_from_this<Counter> {
 public:
  int value = 0;
  TaskScope tasks;
  // Call it only on a counter already held by a shared_ptr; otherwise weak_from_this yields an
  // empty pointer.
  void Begin() {
    tasks.Start(BindWeak(weak_from_this(), [](WeakRef<Counter> self, CancellationToken token) -> Task<> {
      // The loop has no exit of its own: it ends by an exception, either from the cancelled wait
      // or from using self after the counter is gone.
      for (;;) {
        co_await NextFrame(token);
        ++self->value;  // ends quietly once the counter is gone
      }
    }));
  }
};

TEST_F(TaskRules, WeakMemberWorkStopsWhenItsOwnerIsGone) {
  auto counter = std::make_shared<Counter>();
  // Bound without a scope or a token, so the weak reference alone decides when this work ends.
  auto bare = BindWeak(std::weak_ptr<Counter>(counter), [](WeakRef<Counter> self, int step) -> Task<int> {
    co_await NextFrame();
    self->value += step;
    co_return self->value;
  });
  counter->Begin();
  auto added = bare(10);
  StepFrame();
  StepFrame();
  ASSERT_TRUE(added.IsCompletedSuccessfully());
  // Over two frames the loop in Begin adds 1 twice and the bound call adds 10 once: 0 + 1 + 10 + 1
  // = 12.
  EXPECT_EQ(counter->value, 12);

  // The owner goes while its work waits: the scope member cancels it, and work bound
  // weakly outside the scope ends with cancellation instead of touching freed memory.
  auto orphan = bare(1);
  // Drops the last strong reference, since the bound function holds only a weak one. The counter
  // and its scope are destroyed here, while both pieces of work still wait.
  counter.reset();
  StepFrame();
  EXPECT_TRUE(orphan.IsCanceled());
  EXPECT_TRUE(unobserved.empty());
  // No frame is run before the check, so the cancelled state has to come from the call itself.
  auto late = bare(1);
  EXPECT_TRUE(late.IsCanceled()) << "calling bound work after the owner is gone starts nothing";
}

TEST_F(TaskRules, InvokeAsyncKeepsATemporaryClosureAliveAcrossWaits) {
  // The string is stored in the closure, not in the coroutine frame. Calling the temporary lambda
  // directly would leave the code after the wait reading a destroyed string, so InvokeAsync has to
  // hold the closure until the task ends.
  auto task = InvokeAsync([text = std::string("captured by a temporary closure")]() -> Task<std::string> {
    co_await NextFrame();
    co_return text;
  });
  StepFrame();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), "captured by a temporary closure");
}

}  // namespace
}  // namespace plat
