/*
 * Keeps players and systems in step: a frame first updates the playing players, which may request
 * work from systems, then prunes ownerless players, then updates the systems that have requests.
 * Each system sits both in a map for lookup by action id and in a vector that fixes the update
 * order. Player and system calls can re-enter the world, even terminate it, so loops re-read list
 * sizes and ended objects are parked until the outermost frame pass returns.
 */
#include "framework/logic/actionstate/ActionWorld.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kiv {

ActionWorld::ActionWorld(std::shared_ptr<ActionStateSystemFactoryBase> factory)
    : actionStateSystemFactory_(std::move(factory)) {
  playerList_.reserve(128);
}

void ActionWorld::AddPlayer(std::shared_ptr<IActionStatePlayer> player) { playerList_.push_back(std::move(player)); }

void ActionWorld::AddSystem(std::shared_ptr<ActionStateSystemBase> system) {
  if (!system) throw std::invalid_argument("no system to add");
  // Injection is skipped when the scope has expired, is no longer alive or has no container; the
  // system is still initialised and registered.
  if (const auto scope = systemInjectLifetimeScope_.lock(); scope && scope->IsAlive() && scope->container()) {
    system->InjectDependencies(*scope->container());
  }
  system->InitializeSystem();
  const std::int64_t id = system->ActionId();
  if (!actionSystemMap_.emplace(id, system).second) {
    throw std::invalid_argument("a system of action id " + std::to_string(id) + " is already registered");
  }
  systemOrder_.push_back(std::move(system));
}

std::shared_ptr<ActionStateSystemBase> ActionWorld::GetSystem(std::int64_t actionId) {
  if (const auto it = actionSystemMap_.find(actionId); it != actionSystemMap_.end()) return it->second;
  if (!actionStateSystemFactory_) return nullptr;
  auto system = actionStateSystemFactory_->CreateActionSystem(actionId, false);
  // A null result is not remembered, so the next call for this id asks the factory again.
  if (!system) return nullptr;
  AddSystem(system);
  return system;
}

void ActionWorld::UpdateFrame(float deltaTime, plat::CancellationToken cancelToken) {
  // A scale of 0 or below still advances time slightly: with deltaTime 0.02 the step is 0.000002.
  const float scaled = std::max(timeScale_, MinTimeScale) * deltaTime;
  // The pass calls into players and systems through the lists without holding them: one
  // that ends the world in its update stays alive until the outermost pass has returned.
  struct FramePass {
    ActionWorld& world;
    explicit FramePass(ActionWorld& w) : world(w) { ++world.framePasses_; }
    ~FramePass() {
      if (--world.framePasses_ != 0) return;
      // Moving into locals empties the members before anything is destroyed, so a destructor that
      // reaches back into the world does not touch a list being cleared.
      auto systems = std::move(world.endedSystems_);
      auto players = std::move(world.endedPlayers_);
      world.endedSystems_.clear();
      world.endedPlayers_.clear();
    }
    FramePass(const FramePass&) = delete;
    FramePass& operator=(const FramePass&) = delete;
  };
  const FramePass pass(*this);
  bool needsCleaning = false;
  // Players made during the pass join the next one.
  const std::size_t playerCount = playerList_.size();
  // The size is read again because an update may empty the list: if the second of five players
  // terminates the world, the loop stops at i = 2.
  for (std::size_t i = 0; i < playerCount && i < playerList_.size(); ++i) {
    IActionStatePlayer* player = playerList_[i].get();
    if (player == nullptr || !player->OwnerWeakReference().IsAlive()) {
      needsCleaning = true;
      continue;
    }
    if (player->IsPlaying()) player->UpdateFrame(scaled, cancelToken);
  }
  if (needsCleaning) DropPlayersWithoutOwner();
  const std::size_t systemCount = systemOrder_.size();
  for (std::size_t i = 0; i < systemCount && i < systemOrder_.size(); ++i) {
    ActionStateSystemBase* system = systemOrder_[i].get();
    if (!system->IsNoReqData()) system->UpdateSystem(scaled, cancelToken);
  }
}

void ActionWorld::DropPlayersWithoutOwner() {
  std::vector<std::shared_ptr<IActionStatePlayer>> dropped;
  std::erase_if(playerList_, [&dropped](const std::shared_ptr<IActionStatePlayer>& player) {
    if (player && player->OwnerWeakReference().IsAlive()) return false;
    // Null entries are erased too, but have no requests to cancel.
    if (player) dropped.push_back(player);
    return true;
  });
  // A dropped player's running requests end now, so no slot waits for an owner that is gone.
  for (const auto& player : dropped) {
    for (const auto& system : systemOrder_) system->CancelSystem(player.get());
  }
  if (dropped.empty()) return;
  const std::size_t systemCount = systemOrder_.size();
  for (std::size_t i = 0; i < systemCount && i < systemOrder_.size(); ++i) {
    const std::shared_ptr<ActionStateSystemBase> system = systemOrder_[i];
    // Zero time lets systems process the cancellations without advancing other requests.
    system->UpdateSystem(0.0f, plat::CancellationToken());
  }
}

void ActionWorld::TerminateWorld() {
  // The lists are detached first, so a Dispose that calls back finds an empty world.
  const auto systems = std::move(systemOrder_);
  const auto players = std::move(playerList_);
  systemOrder_.clear();
  playerList_.clear();
  actionSystemMap_.clear();
  for (const auto& system : systems) system->Dispose();
  for (const auto& player : players) {
    if (player) player->Dispose();
  }
  if (framePasses_ == 0) return;
  endedSystems_.insert(endedSystems_.end(), systems.begin(), systems.end());
  endedPlayers_.insert(endedPlayers_.end(), players.begin(), players.end());
}

}  // namespace kiv
