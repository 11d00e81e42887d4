/*
 * Reboots the application in place and counts the failures that lead to reboots. What has to
 * outlive a controller sits in one static BootState, because a reboot destroys the controller it
 * started from. Both RebootGame and RebootGameAfterFailure go through StartReboot, which copies
 * the scene addresses, forgets the current controller and lets ReBootAsync run detached. Awake of
 * the next controller makes a reboot possible again.
 */
#include "framework/page/boot/KivBootController.h"

#include <exception>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/GC.h"
#include "platform/engine/Object.h"

namespace kiv {

namespace {

struct BootState {
  std::weak_ptr<KivBootController> instance;
  std::vector<std::weak_ptr<plat::GameObject>> rootLifeTimeList;
  std::optional<std::string> failure;
  // The cause of the failures that started the last reboots, and how many in a row.
  std::string failureCause;
  int consecutiveFailures = 0;
  int pagesReached = 0;  // page changes ended on their page since the boot controller woke
  bool isAssetDownloadAfter = false;
};

// Built on the first call, so it does not depend on the order in which static objects of other
// source files are initialized.
BootState& State() {
  static BootState state;
  return state;
}

}  // namespace

std::string DescribeBootFailure(const std::exception_ptr& error) {
  // Rethrowing is how the type behind an exception_ptr can be told; the pointer must not be null,
  // which std::rethrow_exception requires.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown failure";
  }
}

void KivBootController::Awake() {
  State().instance = std::static_pointer_cast<KivBootController>(SharedSelf());
  // The failure count and its cause are left alone here: they have to span reboots, or a start
  // that fails the same way each time would never reach the limit.
  State().failure.reset();
  State().pagesReached = 0;
}

void KivBootController::NotePageReached() noexcept {
  BootState& state = State();
  // The test is for equality, so the reset happens once per wake: page 3 clears the count, while
  // page 4 and later ones leave failures counted since then in place.
  if (++state.pagesReached == StartThroughPages) {
    state.consecutiveFailures = 0;
    state.failureCause.clear();
  }
}

std::shared_ptr<KivBootController> KivBootController::Instance() noexcept {
  auto instance = State().instance.lock();
  return instance && !instance->IsDisposed() ? instance : nullptr;
}

std::vector<std::weak_ptr<plat::GameObject>>& KivBootController::RootLifeTimeList() {
  return State().rootLifeTimeList;
}

plat::Task<> KivBootController::WaitBootEnd(plat::CancellationToken token) {
  // After the wait begins the controller may be destroyed, so the check goes through this weak
  // pointer and not through `this`.
  std::weak_ptr<KivBootController> weak = std::static_pointer_cast<KivBootController>(SharedSelf());
  auto isBootEnd = [&weak] {
    auto self = weak.lock();
    if (!self || self->IsDisposed()) throw plat::OperationCanceledException();
    return self->IsBootEnd();
  };
  // A boot that has already ended completes here without waiting for a frame and without looking
  // at the token.
  if (isBootEnd()) co_return;
  co_await plat::WaitUntil(isBootEnd, plat::PlayerLoopTiming::Update, token);
}

void KivBootController::SetAssetDownloadAfterBoot() noexcept { State().isAssetDownloadAfter = true; }
bool KivBootController::IsAssetDownloadAfterBootCheckOnly() noexcept { return State().isAssetDownloadAfter; }
bool KivBootController::IsAssetDownloadAfterBoot() noexcept {
  return std::exchange(State().isAssetDownloadAfter, false);
}

void KivBootController::RebootGame() {
  if (!Instance()) return;
  State().failureCause.clear();
  State().consecutiveFailures = 0;
  StartReboot();
}

void KivBootController::RebootGameAfterFailure(const std::string& cause) {
  if (!Instance()) return;
  BootState& state = State();
  // With the limit at 3, the causes A, A, A count 1, 2, 3 and the third stops the reboots; A, B, A
  // counts 1, 1, 1 and reboots each time.
  state.consecutiveFailures = state.consecutiveFailures > 0 && state.failureCause == cause
                                  ? state.consecutiveFailures + 1
                                  : 1;
  state.failureCause = cause;
  if (state.consecutiveFailures >= ConsecutiveFailureLimit) {
    // The controller stays current on this path, so another failure of the same cause counts on to
    // 4 and is recorded again.
    SetBootFailure("the start failed " + std::to_string(state.consecutiveFailures) + " times in a row: " + cause);
    return;
  }
  plat::Debug::LogWarning("rebooting after a failure (" + std::to_string(state.consecutiveFailures) + " of " +
                          std::to_string(ConsecutiveFailureLimit) + " in a row): " + cause);
  StartReboot();
}

int KivBootController::ConsecutiveFailures() noexcept { return State().consecutiveFailures; }

void KivBootController::StartReboot() {
  auto instance = Instance();
  if (!instance) return;
  std::string rebootAddress = instance->rebootScene.RuntimeKey();
  std::string reStartAddress = instance->reStartScene.RuntimeKey();
  // Forgotten first, so that a call made while the reboot tears down does nothing.
  State().instance.reset();
  // ReBootAsync runs synchronously up to its first wait, so a reference kept here could hold the
  // old controller alive during its own tear-down.
  instance.reset();
  // forget: the reboot replaces every scene, this controller's included; it uses only static state and its values
  ReBootAsync(std::move(rebootAddress), std::move(reStartAddress)).Forget();
}

plat::Task<> KivBootController::ReBootAsync(std::string rebootAddress, std::string reStartAddress) {
  try {
    // A page change under way finishes first (at once when none runs): the error paths
    // ask for a reboot from anywhere, a change's set-up included.
    plat::Task<> change = KivPage::WaitPageChangeEndAsync();
    co_await change;
    Terminate();
    co_await SceneChanger::RemoveAllAddSceneAsync();
    co_await SceneChanger::ChangeSceneAsync(rebootAddress);
    co_await plat::Delay(0.06, plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update);
    plat::GC::Collect();
    co_await SceneChanger::ChangeSceneAsync(reStartAddress);
  } catch (const plat::OperationCanceledException&) {
    // The engine shut down meanwhile.
  } catch (...) {
    // The task is forgotten, so no caller would see the exception; the recorded failure is what
    // KivStartup::WaitBootEnd polls.
    SetBootFailure("the reboot failed: " + DescribeBootFailure(std::current_exception()));
  }
}

void KivBootController::Terminate() {
  KivEvent::OnLifeTimeApplicationEnd();
  // Taken out before anything is destroyed: disposing the boot controller calls Terminate again,
  // and that nested call must find an empty list, not the one being walked.
  auto objects = std::exchange(State().rootLifeTimeList, {});
  for (auto& weak : objects) {
    if (auto object = weak.lock(); object && object->IsAlive()) plat::Object::Destroy(object.get());
  }
  AddressableController::UnloadAll();
  plat::GC::Collect();
}

void KivBootController::SetBootFailure(const std::string& cause) {
  State().failure = cause;
  plat::Debug::LogError(cause);
}

void KivBootController::ResetForTest() noexcept { State() = BootState{}; }

const std::optional<std::string>& KivBootController::BootFailure() noexcept { return State().failure; }

void KivBootController::Dispose() {
  // Read before the base call, after which a first Dispose could not be told from a repeated one;
  // Terminate must run for the first only.
  const bool wasDisposed = IsDisposed();
  ServiceMonoBehaviourBase::Dispose();
  if (wasDisposed) return;
  Terminate();
  // An old controller disposed late must not clear the entry of a newer one that has already
  // woken.
  if (auto current = State().instance.lock(); current.get() == this) State().instance.reset();
}

}  // namespace kiv
