/*
 * Lets one caller run the game-play start while later callers queue in waiters_, then settles them
 * all with the same outcome in FinishStart. The flags and the queue are plain members without a
 * lock, so calls belong on one thread.
 */
#include "game/app/boot/ProjectService.h"

#include <exception>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/ui/facade/KivUI.h"

namespace nerolu {

namespace {

/// Closes the overlay when the call ends, by return, exception or cancellation.
class OverlayScope {
 public:
  // The close function is copied, so the overlay can still be closed if the service is destroyed
  // while a call is suspended.
  explicit OverlayScope(const ProjectService::LoadingOverlay& overlay) : close_(overlay.close) { overlay.open(); }
  OverlayScope(const OverlayScope&) = delete;
  OverlayScope& operator=(const OverlayScope&) = delete;
  ~OverlayScope() { close_(); }

 private:
  std::function<void()> close_;
};

}  // namespace

ProjectService::ProjectService(std::shared_ptr<IGamePlayScope> gamePlayScope, LoadingOverlay overlay)
    : gamePlayScope_(std::move(gamePlayScope)), overlay_(std::move(overlay)) {
  if (!overlay_.open) overlay_.open = [] { kiv::KivUI::OpenLoading(); };
  if (!overlay_.close) overlay_.close = [] { kiv::KivUI::CloseLoading(false); };
}

ProjectService::~ProjectService() {
  for (auto& waiter : waiters_) waiter.TrySetCanceled();
}

void ProjectService::SetOnline(bool isOnline) {
  isOnline_ = isOnline;
  kiv::Kiv::SetOnline(isOnline);
}

plat::Task<> ProjectService::InitializeGamePlayAsync(plat::CancellationToken token) {
  // Opened before the started check, so even a call that completes at once opens and closes the
  // overlay.
  OverlayScope overlay(overlay_);
  if (started_) co_return;
  if (running_) {
    co_await WaitForStartAsync(token);
  } else {
    co_await RunStartAsync(token);
  }
}

plat::Task<> ProjectService::RunStartAsync(plat::CancellationToken token) {
  // Set before the first suspension, so a call arriving during the start waits instead of starting
  // a second one.
  running_ = true;
  std::exception_ptr error;
  try {
    if (!built_) {
      gamePlayScope_->Build();
      // Reached only if Build returned: a failed build is repeated on retry, a failed
      // initialization is not rebuilt.
      built_ = true;
    }
    co_await gamePlayScope_->InitializeAsync(token);
  } catch (...) {
    error = std::current_exception();
  }
  FinishStart(error);
  if (error) std::rethrow_exception(error);
}

void ProjectService::FinishStart(std::exception_ptr error) {
  running_ = false;
  started_ = !error;
  // The queue is emptied before anyone resumes, because a resumed caller may call again and add to
  // waiters_ during the loop.
  auto waiters = std::exchange(waiters_, {});
  for (auto& waiter : waiters) {
    if (error) {
      waiter.TrySetException(error);
    } else {
      waiter.TrySetResult();
    }
  }
}

plat::Task<> ProjectService::WaitForStartAsync(plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  // Copies share one state, so cancelling through the token ends this wait, and the later TrySet
  // call on the queued copy changes nothing.
  plat::TaskCompletionSource<> done;
  waiters_.push_back(done);
  auto registration = token.Register([done] { done.TrySetCanceled(); });
  co_await done.GetTask();
}

std::function<std::optional<ChangeColorChainEnum>()> ProjectService::ChainKindSource(
    std::weak_ptr<const ProjectService> service) {
  return [service = std::move(service)]() -> std::optional<ChangeColorChainEnum> {
    if (auto live = service.lock()) return live->CurrentChainKind();
    return std::nullopt;
  };
}

}  // namespace nerolu
