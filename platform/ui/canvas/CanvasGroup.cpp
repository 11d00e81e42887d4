/*
 * Settles whether an object may be interacted with or hit by rays, by walking from it towards the
 * root until a group refuses or ends the walk.
 */
#include "platform/ui/canvas/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas/Canvas.h"

namespace plat {

// NaN is turned into 0 first, since clamping would let it through.
void CanvasGroup::set_alpha(float value) noexcept { alpha_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* go = &object; go; go = go->parent()) {
    bool stop = false;
    for (const auto& group : go->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable_) return false;
      // The remaining groups on this object are still asked; only its parents are skipped.
      stop = stop || group->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  for (const GameObject* go = &object; go; go = go->parent()) {
    bool stop = false;
    for (const auto& group : go->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->blocksRaycasts_) return false;
      stop = stop || group->ignoreParentGroups_;
    }
    for (const auto& canvas : go->GetComponents<Canvas>()) {
      // Unlike interaction, ray blocking also stops at a canvas that sorts itself.
      stop = stop || (canvas->enabled() && canvas->overrideSorting());
    }
    if (stop) break;
  }
  return true;
}

}  // namespace plat
