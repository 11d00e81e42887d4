#pragma once
// ThreadUtil: which thread is the main thread. The engine records the thread it is made
// on, and the framework start records it again first thing; IsMainThread is answered
// without a lock from any thread.

#include <cstdint>

namespace kiv {

class ThreadUtil {
 public:
  /// Records the calling thread as the main thread.
  static void SetMainThreadReference() noexcept;
  /// Forgets the recorded thread (a restart records it again; tests start clean).
  static void ResetMainThreadReference() noexcept;
  /// Whether the caller is the recorded thread; while nothing is recorded, whether it is
  /// the thread the running engine was made on (false without an engine).
  [[nodiscard]] static bool IsMainThread() noexcept;
  /// Blocks the calling thread for `milliseconds` (nothing for 0 or less).
  static void Wait(std::int32_t milliseconds);
};

}  // namespace kiv
