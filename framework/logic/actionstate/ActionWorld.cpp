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
  if (!system) return nullptr;
  AddSystem(system);
  return system;
}

void ActionWorld::UpdateFrame(float deltaTime, plat::CancellationToken cancelToken) {
  const float scaled = std::max(timeScale_, MinTimeScale) * deltaTime;
  bool needsCleaning = false;
  // Players made during the pass join the next one.
  const std::size_t playerCount = playerList_.size();
  for (std::size_t i = 0; i < playerCount && i < playerList_.size(); ++i) {
    const IActionStatePlayer* listed = playerList_[i].get();
    if (listed == nullptr || !listed->OwnerWeakReference().IsAlive()) {
      needsCleaning = true;
      continue;
    }
    if (!listed->IsPlaying()) continue;
    // Held for its update: the update may end the world, which lets go of its players.
    const std::shared_ptr<IActionStatePlayer> player = playerList_[i];
    player->UpdateFrame(scaled, cancelToken);
  }
  if (needsCleaning) DropPlayersWithoutOwner();
  const std::size_t systemCount = systemOrder_.size();
  for (std::size_t i = 0; i < systemCount && i < systemOrder_.size(); ++i) {
    if (systemOrder_[i]->IsNoReqData()) continue;
    // Held for its update, as the players are.
    const std::shared_ptr<ActionStateSystemBase> system = systemOrder_[i];
    system->UpdateSystem(scaled, cancelToken);
  }
}

void ActionWorld::DropPlayersWithoutOwner() {
  std::vector<std::shared_ptr<IActionStatePlayer>> dropped;
  std::erase_if(playerList_, [&dropped](const std::shared_ptr<IActionStatePlayer>& player) {
    if (player && player->OwnerWeakReference().IsAlive()) return false;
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
    system->UpdateSystem(0.0f, plat::CancellationToken());
  }
}

void ActionWorld::TerminateWorld() {
  const auto systems = std::move(systemOrder_);
  const auto players = std::move(playerList_);
  systemOrder_.clear();
  playerList_.clear();
  actionSystemMap_.clear();
  for (const auto& system : systems) system->Dispose();
  for (const auto& player : players) {
    if (player) player->Dispose();
  }
}

}  // namespace kiv
