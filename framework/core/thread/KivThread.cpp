#include "framework/core/thread/KivThread.h"

#include <mutex>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/thread/MainThreadExecuter.h"

namespace kiv {

namespace {
// Guards the binding: a thread hands its request over while holding it, so the
// executor cannot be unbound (and then destroyed) in the middle of a hand-over.
std::mutex g_mutex;
MainThreadExecuter* g_executer = nullptr;

// The binding as the facade registry sees it: a reset takes the same lock.
class ExecuterSlot final : public FacadeSlotBase {
 public:
  ExecuterSlot() : FacadeSlotBase("KivThread") {}
  [[nodiscard]] bool IsBound() const noexcept override {
    const std::lock_guard<std::mutex> lock(g_mutex);
    return g_executer != nullptr;
  }
  void Reset() noexcept override {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_executer = nullptr;
  }
};
ExecuterSlot g_kivThreadSlot;
}  // namespace

void KivThread::Bind(MainThreadExecuter* executer) noexcept {
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_executer = executer;
}

void KivThread::Unbind(const MainThreadExecuter* executer) noexcept {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_executer == executer) g_executer = nullptr;
}

bool KivThread::IsBound() noexcept {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return g_executer != nullptr;
}

void KivThread::Execute(std::function<void()> action, std::int32_t delayCount, std::function<bool()> check) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_executer != nullptr) g_executer->Execute(std::move(action), delayCount, std::move(check));
}

void KivThread::Execute(std::function<void()> action, float delayTime, std::function<bool()> check) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_executer != nullptr) g_executer->Execute(std::move(action), delayTime, std::move(check));
}

}  // namespace kiv
