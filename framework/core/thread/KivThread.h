#pragma once
// KivThread: the static facade of the main-thread executor (MainThreadExecuter),
// callable from any thread. The executor binds itself when it is made and unbinds in
// Dispose; a request made while none is bound is dropped without notice.
//
//   KivThread::Execute([] { ShowResult(); }, 0);        // next drain, on the main thread
//   KivThread::Execute([] { Retry(); }, 0.5f);          // after half a second of frames

#include <cstdint>
#include <functional>

namespace kiv {

class MainThreadExecuter;

class KivThread {
 public:
  /// Makes the facade forward to `executer` (called by the executor).
  static void Bind(MainThreadExecuter* executer) noexcept;
  /// Forgets `executer` if it is the bound one; once it returns, no other thread is
  /// still handing a request to it.
  static void Unbind(const MainThreadExecuter* executer) noexcept;
  [[nodiscard]] static bool IsBound() noexcept;

  /// Queues `action` to run on the main thread after `delayCount` drains.
  static void Execute(std::function<void()> action, std::int32_t delayCount, std::function<bool()> check = {});
  /// Queues `action` to run once `delayTime` seconds of frame time have passed.
  static void Execute(std::function<void()> action, float delayTime, std::function<bool()> check = {});
};

}  // namespace kiv
