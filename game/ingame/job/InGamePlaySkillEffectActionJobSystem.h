#pragma once
// InGamePlaySkillEffectActionJobSystem: plays the deck's skill effects, one at a time.
// It owns one action-state player per skill-effect type (the type's action asset, owner
// the deck view, parent variables the global ones). PlayAction books a slot while no
// effect is booked or playing and refuses otherwise; the next frame update starts the
// first booked slot, and the slot is free again when its player completes. A slot whose
// asset could not be loaded (or had no deck view to own it) has no player: a request on
// it is logged and completes at its start, so its caller never waits for an effect that
// cannot play. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class InGamePlaySkillEffectActionJobSystem final : public InGameSystemBase {
 public:
  /// Loads the action settings of one effect type (AssetLoader::LoadInGameTackleSkillActionAsync
  /// in the game); null when the asset is missing.
  using ActionLoader = std::function<plat::Task<std::shared_ptr<kiv::ActionStateSettings>>(ETackleSkillEffectType,
                                                                                         plat::CancellationToken)>;
  /// The number of slots (one per effect type).
  static constexpr std::int32_t SlotCount = 8;

  InGamePlaySkillEffectActionJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                       std::shared_ptr<InGameActionWorld> actionWorld, ActionLoader loader,
                                       std::shared_ptr<FishingDeckService> fishingDeckService,
                                       std::shared_ptr<kiv::CameraProvider> cameraProvider);

  /// Makes the eight players, one after another; a load or parse failure reaches the caller.
  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  /// Starts the first booked slot, at most one per frame.
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;

  /// Some slot is booked or playing.
  [[nodiscard]] bool IsPlayingSkillEffect() const noexcept;
  /// Books slot [type] with the parameter and completion action; false (and nothing
  /// booked, the action never called) while another effect is booked or playing, or for
  /// a type outside the slots. A refused caller asks again later.
  bool PlayAction(ETackleSkillEffectType type, std::shared_ptr<InGameSkillEffectParameter> parameter,
                  std::function<void()> onComplete);
  /// Reloads slot [type]'s player.
  plat::Task<> ReloadAction(ETackleSkillEffectType type, plat::CancellationToken token);
  /// Cancels slot [type]'s player and puts the deck cells of its range and the camera
  /// back; -1 (or another type outside the slots) does nothing.
  void CancelAction(std::int32_t type);
  /// Calls slot [type]'s completion action, then frees the slot.
  void OnCompletePlayAction(std::int32_t type);

  /// The camera's size after a cancel.
  static constexpr float DefaultOrthographicSize = 13.0f;

 private:
  [[nodiscard]] InGameSkillEffectStateData* Slot(std::int32_t type) noexcept;

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<InGameActionWorld> inGameActionWorld_;
  ActionLoader loader_;
  std::shared_ptr<FishingDeckService> fishingDeckService_;
  std::shared_ptr<kiv::CameraProvider> cameraProvider_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
