#pragma once
// GameSoundPlayer: the scene service that switches the background music: the home music
// each time the home page has loaded, a stop when a page change leads into the fishing
// game, and the fishing music once that game has initialised ("PostInitGame").

#include <cstdint>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace nerolu {

class GameSoundPlayer final : public plat::Cloneable<GameSoundPlayer, kiv::ServiceMonoBehaviourBase> {
 public:
  static constexpr std::int64_t ProjectEventAtt = kiv::Kiv::H("Project");
  static constexpr std::int64_t InGameEventAtt = kiv::Kiv::H("InGame");
  static constexpr std::int64_t PostInitGame = kiv::Kiv::H("PostInitGame");

  GameSoundPlayer() = default;
  /// A clone starts without subscriptions.
  GameSoundPlayer(const GameSoundPlayer& other) : Cloneable(other) {}

  /// Subscribes the three handlers.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancellation) override;
  /// Unsubscribes all three, then runs the base disposal.
  void Dispose() override;

  void OnProjectEvent(const kiv::EventParameter& eventParameter);
  void OnKivFrameworkEvent(const kiv::EventParameter& eventParameter);
  void OnInGameEvent(const kiv::EventParameter& eventParameter);

 private:

  kiv::Handle _projectEventHandle = kiv::Handle::InvalidHandle;
  kiv::Handle _frameworkEventHandle = kiv::Handle::InvalidHandle;
  kiv::Handle _inGameEventHandle = kiv::Handle::InvalidHandle;
};

}  // namespace nerolu
