#pragma once
// ProjectService: the game's root service. It owns the online flag and the signed-in
// game's scope, which it builds and starts once per run, behind the loading overlay,
// on the first InitializeGamePlayAsync.
//
// One start is shared: a call made while the start runs waits for that start and ends
// as it ends (a waiter's own cancellation ends only its wait). Every call closes the
// overlay it opened, however it ends. A start that fails can be retried: the next call
// starts again (building the scope again only when the build itself failed). Once a
// start has succeeded, later calls complete at once.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/service/IService.h"
#include "game/app/util/ChangeColorDefine.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace nerolu {

/// The signed-in game's scope as the root service drives it.
class IGamePlayScope {
 public:
  virtual ~IGamePlayScope() = default;
  /// Builds the scope's container (its registrations).
  virtual void Build() = 0;
  /// Activates, resolves and starts the scope's objects. Called again after a failed start.
  virtual plat::Task<> InitializeAsync(plat::CancellationToken token) = 0;
};

class ProjectService final : public kiv::IService {
 public:
  /// The loading overlay; both default to KivUI's (the close not forced).
  struct LoadingOverlay {
    std::function<void()> open;
    std::function<void()> close;
  };

  explicit ProjectService(std::shared_ptr<IGamePlayScope> gamePlayScope, LoadingOverlay overlay = {});
  /// Calls still waiting for a start end with cancellation.
  ~ProjectService() override;
  ProjectService(const ProjectService&) = delete;
  ProjectService& operator=(const ProjectService&) = delete;

  /// Sets IsOnline and the framework's online flag to the same value.
  void SetOnline(bool isOnline);
  [[nodiscard]] bool IsOnline() const noexcept { return isOnline_; }

  /// Builds and starts the game-play scope once per run (see the header comment).
  plat::Task<> InitializeGamePlayAsync(plat::CancellationToken token);

  /// The chain the build runs on (a setting of the scene), read through
  /// ProjectUtil::GetCurrentChainKind.
  [[nodiscard]] ChangeColorChainEnum CurrentChainKind() const noexcept { return currentChainKind_; }
  void SetCurrentChainKind(ChangeColorChainEnum kind) noexcept { currentChainKind_ = kind; }
  /// A source of the chain kind that holds `service` weakly: empty once it is gone.
  [[nodiscard]] static std::function<std::optional<ChangeColorChainEnum>()> ChainKindSource(
      std::weak_ptr<const ProjectService> service);

  /// Whether the game-play scope has been started successfully in this run.
  [[nodiscard]] bool IsGamePlayStarted() const noexcept { return started_; }

  // The root service's phases complete at once.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken) override { co_return; }
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken) override { co_return; }

 private:
  plat::Task<> RunStartAsync(plat::CancellationToken token);
  plat::Task<> WaitForStartAsync(plat::CancellationToken token);
  void FinishStart(std::exception_ptr error);

  std::shared_ptr<IGamePlayScope> gamePlayScope_;
  LoadingOverlay overlay_;
  bool isOnline_ = false;
  ChangeColorChainEnum currentChainKind_ = ChangeColorChainEnum::NoChain;
  bool built_ = false;
  bool started_ = false;
  bool running_ = false;
  std::vector<plat::TaskCompletionSource<>> waiters_;
};

}  // namespace nerolu
