#pragma once
// MainThreadExecuter: takes actions from any thread and runs them on the main thread,
// in the frame dispatcher's frame update at UpdatePriority::MainThreadExecuter, after a
// delay in frames or seconds, or earlier in every drain in which the caller's check
// says so. Reached through the static facade KivThread.
//
// A frame request with delay 0 or 1 runs in the first drain after it was queued, one
// with delay n in the n-th; a second request runs in the first drain at which the
// summed time steps since it was queued reach its delay. A request whose check selects
// it before then stays queued and runs again at each drain its check selects, and once
// more when its delay runs out.
//
// The queue is locked only while requests are added or the due ones are taken out;
// actions run unlocked, so an enqueuing thread never waits for them, and an action may
// queue more (it runs in a later drain). A failing action or check is reported on the
// log stream as an exception and the drain goes on with the next one.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class MainThreadExecuter : public ServiceBase {
 public:
  /// One queued request.
  struct ActionData {
    std::function<void()> Action;
    /// Frames still to wait (when IsDelayFrameCount).
    std::int32_t DelayFrameCount = 0;
    /// Seconds still to wait (otherwise).
    float DelayTime = 0;
    bool IsDelayFrameCount = true;
    /// Optional: selects the request for the current drain when it returns true.
    std::function<bool()> CheckExecCallbackAction;
  };

  /// Binds KivThread to this executor.
  MainThreadExecuter();
  ~MainThreadExecuter() override;
  MainThreadExecuter(const MainThreadExecuter&) = delete;
  MainThreadExecuter& operator=(const MainThreadExecuter&) = delete;

  /// Queues `action` to run after `delayCount` drains (any thread).
  void Execute(std::function<void()> action, std::int32_t delayCount = 0, std::function<bool()> check = {});
  /// Queues `action` to run once `delayTime` seconds of frame time have passed (any thread).
  void Execute(std::function<void()> action, float delayTime, std::function<bool()> check = {});
  /// Drops every queued request (the ones a running drain has already taken out still run).
  void Cancel();

  /// One drain: counts the delays down, takes out the due and check-selected
  /// requests and runs them in queue order. Main thread.
  void UpdateMainThread(float deltaTime);

  /// Subscribes the drain to the frame update (KivUpdate), with itself as owner.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Unbinds KivThread, unsubscribes, empties the queue; ends with the base Dispose.
  void Dispose() override;

 private:
  void Enqueue(ActionData data, bool shrinkWhenEmpty);

  std::mutex mutex_;
  std::vector<ActionData> actionDataList_;
  /// Advanced by Cancel, so that a drain drops the requests it took out meanwhile.
  std::uint64_t cancelGeneration_ = 0;
  Handle updateHandle_ = Handle::InvalidHandle;
};

}  // namespace kiv
