#include "framework/core/thread/ThreadUtil.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/engine/Engine.h"

namespace kiv {

namespace {
// A default id names no thread, so nothing is the main thread until one is recorded.
std::atomic<std::thread::id> g_mainThread{};
}  // namespace

void ThreadUtil::SetMainThreadReference() noexcept {
  g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

void ThreadUtil::ResetMainThreadReference() noexcept {
  g_mainThread.store(std::thread::id(), std::memory_order_release);
}

bool ThreadUtil::IsMainThread() noexcept {
  const std::thread::id recorded = g_mainThread.load(std::memory_order_acquire);
  if (recorded != std::thread::id()) return recorded == std::this_thread::get_id();
  return plat::Engine::IsMainThread();  // the engine records the thread it was made on
}

void ThreadUtil::Wait(std::int32_t milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kiv
