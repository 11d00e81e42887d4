#pragma once
// GamePlayLifeTimeScope: the signed-in game's scope. Build makes its container (verified on
// build) under the root scope's: the game's chain controller, the wallet repository (online
// or offline by the online flag), the wallet service, the balance cache and the phrase
// cipher on scene objects, and the wallet facade; it installs the wallet's hooks into the
// application layer. The start runs the services one at a time in two phases, then
// connects the game's chain controller to the loading overlay and hands the wallet to the
// page-common domain. Destroying the scope disposes the container (the facade unbinds, the
// services end) and removes its scene objects and hooks, so nothing calls into it later.
// After its own registrations the container holds the filled places of GamePlayPlaces (in
// their fixed order), and its start list ends with the services of the filled service
// places (the deck's and the animals', after the wallet's). While a scope's container lives it is the current one, from which
// parts created in the scene take their view models and services (without one they are
// not injected).

#include <memory>
#include <string>
#include <vector>

#include "game/app/boot/GamePlayServiceList.h"
#include "game/app/boot/ProjectService.h"
#include "platform/di/Container.h"

namespace plat {
class GameObject;
}

namespace nerolu {

class LocalUserWalletController;
class LocalUserWalletCacheController;
class EvmProjectChainController;
class RecoveryPhraseEncryptionController;

class GamePlayLifeTimeScope final : public IGamePlayScope {
 public:
  /// The asset ids of the wallet settings and the balance cache's settings (the local
  /// catalogue maps them to their addresses under Assets/Project/Runtime/Asset/Local/Wallet).
  static constexpr const char* WalletSettingsAssetId = "3b8f6e21c4d94a0f9e7a15c2d8b0f463";
  static constexpr const char* WalletCacheSettingsAssetId = "a71c09d5e2b84f6c8d3e4b1f07a92c58";
  /// Registers the game's chain controller as a component type and the wallet's settings
  /// types by name (once per process).
  static void RegisterComponents();

  explicit GamePlayLifeTimeScope(std::weak_ptr<plat::di::Container> parent = {});
  ~GamePlayLifeTimeScope() override;
  GamePlayLifeTimeScope(const GamePlayLifeTimeScope&) = delete;
  GamePlayLifeTimeScope& operator=(const GamePlayLifeTimeScope&) = delete;

  void Build() override;
  plat::Task<> InitializeAsync(plat::CancellationToken token) override;

  [[nodiscard]] const std::shared_ptr<plat::di::Container>& Container() const noexcept { return container_; }
  [[nodiscard]] const GamePlayServiceList& Services() const noexcept { return services_; }
  /// Disposes the container and removes the scope's objects and hooks (also on destruction).
  void Dispose();

  /// The container of the game-play scope that lives now, or null.
  [[nodiscard]] static std::shared_ptr<plat::di::Container> CurrentContainer();

 private:
  std::weak_ptr<plat::di::Container> parent_;
  std::shared_ptr<plat::di::Container> container_;
  std::vector<std::shared_ptr<plat::GameObject>> objects_;
  GamePlayServiceList services_;
};

}  // namespace nerolu
