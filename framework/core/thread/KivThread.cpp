#include "framework/core/thread/KivThread.h"

#include <mutex>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/thread/MainThreadExecuter.h"

namespace kiv {

namespace {
// The executor's slot: a hand-over from another thread holds the slot's lock, so the
// executor cannot be unbound (and then destroyed) in the middle of it; a reset takes the
// same lock.
class ExecuterSlot final : public FacadeSlotBase {
 public:
  ExecuterSlot() : FacadeSlotBase("KivThread") {}
  [[nodiscard]] bool IsBound() const noexcept override {
    const std::lock_guard<std::mutex> lock(mutex_);
    return executer_ != nullptr;
  }
  void Reset() noexcept override {
    const std::lock_guard<std::mutex> lock(mutex_);
    executer_ = nullptr;
  }
  void Bind(MainThreadExecuter* executer) noexcept {
    const std::lock_guard<std::mutex> lock(mutex_);
    executer_ = executer;
  }
  void Unbind(const MainThreadExecuter* executer) noexcept {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (executer_ == executer) executer_ = nullptr;
  }
  /// Runs `use(executer)` under the lock while an executor is bound.
  template <class F>
  void WithExecuter(F use) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (executer_ != nullptr) use(*executer_);
  }

 private:
  mutable std::mutex mutex_;
  MainThreadExecuter* executer_ = nullptr;
};
ExecuterSlot g_kivThreadSlot;
}  // namespace

void KivThread::Bind(MainThreadExecuter* executer) noexcept { g_kivThreadSlot.Bind(executer); }

void KivThread::Unbind(const MainThreadExecuter* executer) noexcept { g_kivThreadSlot.Unbind(executer); }

bool KivThread::IsBound() noexcept { return g_kivThreadSlot.IsBound(); }

void KivThread::Execute(std::function<void()> action, std::int32_t delayCount, std::function<bool()> check) {
  g_kivThreadSlot.WithExecuter([&](MainThreadExecuter& executer) {
    executer.Execute(std::move(action), delayCount, std::move(check));
  });
}

void KivThread::Execute(std::function<void()> action, float delayTime, std::function<bool()> check) {
  g_kivThreadSlot.WithExecuter([&](MainThreadExecuter& executer) {
    executer.Execute(std::move(action), delayTime, std::move(check));
  });
}

}  // namespace kiv
