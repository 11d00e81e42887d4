#pragma once
// What the skeleton presentation kinds share: the deck's scale for its number of enabled
// cells, the effect calls, and the setup reader's 64-bit integer fields.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <memory>

#include <glm/vec3.hpp>

#include "game/app/effect/EffectId.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class Effect;
}

namespace nerolu {

/// The deck settings' `deckScale` entry EnableCellNum - 1, clamped to the list (a count
/// past the list takes its last entry, 0 or less its first); 1 when there are no settings
/// or the list is empty.
[[nodiscard]] inline float PresentationDeckScale(const FishingDeckSettings* settings, int enableCellNum) noexcept {
  if (settings == nullptr || settings->deckScale.empty()) return 1.0f;
  const int last = static_cast<int>(settings->deckScale.size()) - 1;
  const int index = std::clamp(enableCellNum - 1, 0, last);
  return settings->deckScale[static_cast<std::size_t>(index)].scale;
}

/// EffectUtil::Play, or null (logged, naming `kindName`) while the game has no effect
/// player: the kinds then play nothing instead of failing.
[[nodiscard]] std::shared_ptr<kiv::Effect> PlayPresentationEffect(EffectId effectId, const glm::vec3& position,
                                                                  const char* sortingLayerName, std::int64_t offsetId,
                                                                  float offsetScale, const char* kindName);
/// EffectUtil::LoadEffectTemplateAsync (a pool of one, not on-site), or nothing (logged)
/// while the game has no effect player. A failing load fails the task.
[[nodiscard]] plat::Task<> LoadPresentationEffectAsync(EffectId effectId, const char* kindName,
                                                       plat::CancellationToken token);

/// Reads `key` of the setup text as a 64-bit integer into `field` (kept when absent or
/// null); fails as the setup reader does for bad JSON or a value of another type.
void ReadPresentationSetupInt64(const std::string& text, const char* key, std::int64_t& field);

}  // namespace nerolu
