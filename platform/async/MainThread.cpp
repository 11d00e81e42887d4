/*
 * Holds two thread ids in separate atomics, so they are set and read without a lock; the failure
 * path does not test the thread itself but leaves that to its caller.
 */
#include "platform/async/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
// A default id names no thread.
std::atomic<std::thread::id> g_recordedMainThread{};
std::atomic<std::thread::id> g_engineThread{};
}  // namespace

void MainThread::SetRecorded(std::thread::id id) noexcept { g_recordedMainThread.store(id, std::memory_order_release); }

std::thread::id MainThread::Recorded() noexcept { return g_recordedMainThread.load(std::memory_order_acquire); }

void MainThread::SetEngineThread(std::thread::id id) noexcept { g_engineThread.store(id, std::memory_order_release); }

std::thread::id MainThread::EngineThread() noexcept { return g_engineThread.load(std::memory_order_acquire); }

bool MainThread::IsOtherThread() noexcept {
  std::thread::id main = Recorded();
  // Storing a default id through SetRecorded brings this fallback back into use.
  if (main == std::thread::id()) main = EngineThread();
  // Without the first test, a caller would count as another thread while both ids are unset.
  return main != std::thread::id() && main != std::this_thread::get_id();
}

void MainThread::FailOffMainThread(const char* entry) noexcept {
  // Passing null to %s is undefined, hence the substitute text.
  std::fprintf(stderr, "%s was called off the main thread\n", entry != nullptr ? entry : "a main-thread entry");
  std::fflush(stderr);
  std::abort();
}

}  // namespace plat
