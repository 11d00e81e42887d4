#pragma once
// CanvasGroup: opacity, interaction and ray blocking for an object and its subtree.
// Groups combine along the parent chain up to a group that ignores its parents.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace plat {

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& other) = default;

  /// Opacity of the subtree, kept within 0 to 1.
  [[nodiscard]] float alpha() const noexcept { return alpha_; }
  void set_alpha(float value) noexcept;

  /// Whether the selectables of the subtree take input.
  [[nodiscard]] bool interactable() const noexcept { return interactable_; }
  void set_interactable(bool value) noexcept { interactable_ = value; }

  /// Whether the graphics of the subtree catch pointer rays.
  [[nodiscard]] bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
  void set_blocksRaycasts(bool value) noexcept { blocksRaycasts_ = value; }

  /// Whether the groups above this one are disregarded.
  [[nodiscard]] bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool value) noexcept { ignoreParentGroups_ = value; }

  /// True unless an enabled group on `object` or above it (up to the first that
  /// ignores its parents) is not interactable.
  [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
  /// True unless an enabled group on `object` or above it (up to the first that ignores
  /// its parents, or the first object with a canvas of its own sorting) blocks no rays.
  [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace plat
