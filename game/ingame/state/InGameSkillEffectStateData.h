#pragma once
// InGameSkillEffectStateData: one skill-effect slot of the skill-effect job, one per
// ETackleSkillEffectType (index = type): its play state, the caller's completion action,
// the parameter it plays with and its action-state player (owner the deck view).

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/logic/actionstate/IActionStatePlayer.h"
#include "game/ingame/state/InGameSkillEffectParameter.h"

namespace nerolu {

enum class InGameSkillEffectPlayState : std::int32_t { None = 0, PlayStart = 1, Play = 2 };

struct InGameSkillEffectStateData {
  InGameSkillEffectPlayState PlayState = InGameSkillEffectPlayState::None;
  std::function<void()> OnComplete;
  std::shared_ptr<InGameSkillEffectParameter> Parameter;
  /// The slot's player; null when its action asset could not be loaded.
  std::shared_ptr<kiv::IActionStatePlayer> ActionPlayer;
};

}  // namespace nerolu
