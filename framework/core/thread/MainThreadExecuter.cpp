/*
 * Keeps requests in one list under mutex_ and drains it by swapping the whole list out, ageing
 * each request, then sorting out which run now and which wait. The waiting ones go back before the
 * selected actions run, so a Cancel from an action drops them too. Binding happens at construction
 * but the frame subscription comes later, so requests made in between sit in the list without
 * ageing.
 */
#include "framework/core/thread/MainThreadExecuter.h"

#include <exception>
#include <iterator>
#include <utility>

#include "framework/core/thread/KivThread.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/update/UpdatePriority.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

// Reports a failure of an action or a check on the log stream (cancellation is not a failure).
void Report(const std::exception_ptr& e) {
  if (!plat::IsCancellation(e)) plat::Debug::LogException(e);
}

// A check that throws counts as false: its request stays queued and is asked again at the next
// drain.
bool RunCheck(const std::function<bool()>& check) {
  try {
    return check();
  } catch (...) {
    Report(std::current_exception());
    return false;
  }
}

}  // namespace

MainThreadExecuter::MainThreadExecuter() { KivThread::Bind(this); }

MainThreadExecuter::~MainThreadExecuter() { KivThread::Unbind(this); }

void MainThreadExecuter::Execute(std::function<void()> action, std::int32_t delayCount,
                                 std::function<bool()> check) {
  ActionData data;
  data.Action = std::move(action);
  data.DelayFrameCount = delayCount;
  data.IsDelayFrameCount = true;
  data.CheckExecCallbackAction = std::move(check);
  Enqueue(std::move(data), true);
}

void MainThreadExecuter::Execute(std::function<void()> action, float delayTime, std::function<bool()> check) {
  ActionData data;
  data.Action = std::move(action);
  data.DelayTime = delayTime;
  data.IsDelayFrameCount = false;
  data.CheckExecCallbackAction = std::move(check);
  Enqueue(std::move(data), false);
}

void MainThreadExecuter::Enqueue(ActionData data, bool shrinkWhenEmpty) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (shrinkWhenEmpty && actionDataList_.empty()) actionDataList_.shrink_to_fit();
  actionDataList_.push_back(std::move(data));
}

void MainThreadExecuter::Cancel() {
  std::vector<ActionData> dropped;  // destroyed after the lock is released
  // Dropping a request destroys its captures, and a destructor that called Execute under this lock
  // would lock the non-recursive mutex_ twice.
  const std::lock_guard<std::mutex> lock(mutex_);
  dropped.swap(actionDataList_);
  ++cancelGeneration_;
}

void MainThreadExecuter::UpdateMainThread(float deltaTime) {
  std::vector<ActionData> pending;
  std::uint64_t generation = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (actionDataList_.empty()) return;
    pending.swap(actionDataList_);
    generation = cancelGeneration_;
  }

  for (ActionData& data : pending) {
    if (data.IsDelayFrameCount) {
      --data.DelayFrameCount;
    } else {
      data.DelayTime -= deltaTime;
    }
  }

  std::vector<std::function<void()>> selected;
  std::vector<ActionData> remaining;
  for (ActionData& data : pending) {
    // A frame delay of 3 counts 2, 1, 0 and is due in the third drain; 0.5 seconds with steps of
    // 0.2 is also due in the third.
    const bool due = data.IsDelayFrameCount ? data.DelayFrameCount < 1 : data.DelayTime <= 0;
    if (due) {
      selected.push_back(std::move(data.Action));
      continue;
    }
    // The action is copied, not moved, because the request stays queued and needs it again.
    if (data.CheckExecCallbackAction && RunCheck(data.CheckExecCallbackAction)) selected.push_back(data.Action);
    remaining.push_back(std::move(data));
  }

  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // If a check calls Cancel, the generation no longer matches and the waiting requests are
    // discarded, while anything queued after that Cancel stays in actionDataList_.
    if (generation == cancelGeneration_ && !remaining.empty()) {
      // What was queued during the drain arrived after every request taken out.
      remaining.insert(remaining.end(), std::make_move_iterator(actionDataList_.begin()),
                       std::make_move_iterator(actionDataList_.end()));
      actionDataList_.swap(remaining);
    }
  }

  // Runs with mutex_ released, so an action may call Execute or Cancel. An empty action throws
  // std::bad_function_call, which is reported like other failures.
  for (const std::function<void()>& action : selected) {
    try {
      action();
    } catch (...) {
      Report(std::current_exception());
    }
  }
}

plat::Task<> MainThreadExecuter::OnAllServiceInitializedAsync(plat::CancellationToken) {
  updateHandle_ = KivUpdate::Subscribe(
      UpdatePriority::MainThreadExecuter, [this](const float& deltaTime) { UpdateMainThread(deltaTime); }, this, 0);
  return plat::Task<>::CompletedTask();
}

void MainThreadExecuter::Dispose() {
  // Unbinding comes before Cancel, so no request can arrive through the facade after the queue has
  // been emptied.
  KivThread::Unbind(this);
  KivUpdate::UnSubscribe(updateHandle_);
  Cancel();
  ServiceBase::Dispose();
}

}  // namespace kiv
