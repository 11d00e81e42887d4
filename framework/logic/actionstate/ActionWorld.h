#pragma once
// ActionWorld: owns the action-state players of one owner group and one system per
// action kind in use, and drives both once per frame with a time scale. Systems are
// created lazily through the world's factory the first time they are asked for.
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/logic/actionstate/ActionStateSystemFactoryBase.h"
#include "framework/logic/actionstate/IActionStatePlayer.h"
#include "platform/async/CancellationToken.h"
#include "platform/di/LifetimeScope.h"

namespace kiv {

class ActionWorld {
 public:
  /// The lowest time scale the world hands on.
  static constexpr float MinTimeScale = 0.0001f;

  explicit ActionWorld(std::shared_ptr<ActionStateSystemFactoryBase> factory);
  virtual ~ActionWorld() = default;
  ActionWorld(const ActionWorld&) = delete;
  ActionWorld& operator=(const ActionWorld&) = delete;

  /// Multiplies every frame time the world hands on (1 at the start).
  [[nodiscard]] float TimeScale() const noexcept { return timeScale_; }
  void SetTimeScale(float timeScale) noexcept { timeScale_ = timeScale; }

  /// Systems registered afterwards get their services from this scope's container.
  void SetSystemInjectLifeTimeScope(std::weak_ptr<plat::di::LifetimeScope> scope) {
    systemInjectLifetimeScope_ = std::move(scope);
  }
  /// Appends the player (no duplicate test); players call it when they are made.
  void AddPlayer(std::shared_ptr<IActionStatePlayer> player);
  /// Injects, initialises and registers the system; std::invalid_argument for an id
  /// already registered.
  void AddSystem(std::shared_ptr<ActionStateSystemBase> system);
  /// The system of `actionId`, created through the factory on first use; null when
  /// no factory in reach lists the id.
  [[nodiscard]] std::shared_ptr<ActionStateSystemBase> GetSystem(std::int64_t actionId);

  /// Steps every playing player with a live owner, drops players whose owner is gone
  /// (their running requests are cancelled and end within the frame), then updates every
  /// system with live requests; all by max(TimeScale, 0.0001) × deltaTime.
  void UpdateFrame(float deltaTime, plat::CancellationToken cancelToken);
  /// Disposes every system, then every player, and forgets them; the world can be used again.
  /// Called from within a frame (a completion that ends the page), the disposed ones are
  /// released when the frame's pass has returned, so that the update running now ends on a
  /// live object.
  void TerminateWorld();

  /// The players in creation order.
  [[nodiscard]] const std::vector<std::shared_ptr<IActionStatePlayer>>& Players() const noexcept { return playerList_; }
  /// The systems in registration order.
  [[nodiscard]] const std::vector<std::shared_ptr<ActionStateSystemBase>>& Systems() const noexcept {
    return systemOrder_;
  }

 private:
  void DropPlayersWithoutOwner();

  float timeScale_ = 1.0f;
  /// Frame passes running now (a completion may run a nested one).
  int framePasses_ = 0;
  /// What TerminateWorld let go of during a frame pass, released after the outermost.
  std::vector<std::shared_ptr<ActionStateSystemBase>> endedSystems_;
  std::vector<std::shared_ptr<IActionStatePlayer>> endedPlayers_;
  std::vector<std::shared_ptr<IActionStatePlayer>> playerList_;
  std::unordered_map<std::int64_t, std::shared_ptr<ActionStateSystemBase>> actionSystemMap_;
  std::vector<std::shared_ptr<ActionStateSystemBase>> systemOrder_;
  std::weak_ptr<plat::di::LifetimeScope> systemInjectLifetimeScope_;
  std::shared_ptr<ActionStateSystemFactoryBase> actionStateSystemFactory_;
};

}  // namespace kiv
