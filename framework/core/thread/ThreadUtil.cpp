#include "framework/core/thread/ThreadUtil.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/async/MainThread.h"
#include "platform/engine/Engine.h"

namespace kiv {

// The recorded thread is kept with the platform, whose main-thread checks read it too; a
// default id names no thread, so nothing is the main thread until one is recorded.
void ThreadUtil::SetMainThreadReference() noexcept { plat::MainThread::SetRecorded(std::this_thread::get_id()); }

void ThreadUtil::ResetMainThreadReference() noexcept { plat::MainThread::SetRecorded(std::thread::id()); }

bool ThreadUtil::IsMainThread() noexcept {
  const std::thread::id recorded = plat::MainThread::Recorded();
  if (recorded != std::thread::id()) return recorded == std::this_thread::get_id();
  return plat::Engine::IsMainThread();  // the engine records the thread it was made on
}

void ThreadUtil::Wait(std::int32_t milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kiv
