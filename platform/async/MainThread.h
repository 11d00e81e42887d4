#pragma once
// MainThread: which thread is the main one, and the sanitizer build's check that an entry
// meant for it is not called from another thread, in the manner of a sequence checker.
//
// Two ids are kept, each read from any thread without a lock: the thread the framework
// start records (kiv::ThreadUtil::SetMainThreadReference), and the thread the running
// engine was made on. The main thread is the recorded one, else the engine's; while
// neither is known, every thread passes.
//
// CheckMainThread(entry) aborts the process, with a message naming `entry`, when it is
// called from a thread other than the main one. The build defines KIV_MAIN_THREAD_CHECKS
// only for the sanitizer preset; elsewhere the check compiles to nothing.
//
//   void EventDispatcher::Publish(...) { plat::CheckMainThread("KivEvent.Publish"); ... }

#include <thread>

namespace plat {

#if defined(KIV_MAIN_THREAD_CHECKS)
inline constexpr bool kMainThreadChecks = true;
#else
inline constexpr bool kMainThreadChecks = false;
#endif

class MainThread {
 public:
  /// The thread the framework start recorded (a default id: none).
  static void SetRecorded(std::thread::id id) noexcept;
  [[nodiscard]] static std::thread::id Recorded() noexcept;
  /// The thread the running engine was made on (a default id: no engine runs).
  static void SetEngineThread(std::thread::id id) noexcept;
  [[nodiscard]] static std::thread::id EngineThread() noexcept;

  /// Whether a main thread is known and the caller is another thread.
  [[nodiscard]] static bool IsOtherThread() noexcept;
  /// Writes "<entry> was called off the main thread" to standard error and aborts.
  [[noreturn]] static void FailOffMainThread(const char* entry) noexcept;
};

/// Aborts, naming `entry`, when the caller is not the main thread (sanitizer build only).
inline void CheckMainThread(const char* entry) noexcept {
  if constexpr (kMainThreadChecks) {
    if (MainThread::IsOtherThread()) MainThread::FailOffMainThread(entry);
  } else {
    (void)entry;
  }
}

}  // namespace plat
