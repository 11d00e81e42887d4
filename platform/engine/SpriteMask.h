#pragma once
// SpriteMask: a sprite whose shape clips the renderers that ask to be drawn inside (or
// outside) masks. Data only: the headless engine draws nothing, so the mask is its sprite,
// its alpha cut-off and the range of sorting it acts on, which tests and hit-testing read.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace plat {

class SpriteMask : public Cloneable<SpriteMask, Component> {
 public:
  SpriteMask() = default;
  SpriteMask(const SpriteMask& other) = default;

  /// Whether the mask clips at all.
  bool enabled = true;
  /// The sprite whose shape is the mask (empty: none).
  std::string sprite;
  /// Pixels of the sprite with less alpha than this are outside the mask.
  float alphaCutoff = 0.2f;
  /// Without a custom range the mask acts on every renderer; with one, only on those
  /// sorted above (back layer, back order) and up to (front layer, front order).
  bool isCustomRangeActive = false;
  int frontSortingLayerID = 0;
  int frontSortingOrder = 0;
  int backSortingLayerID = 0;
  int backSortingOrder = 0;

  /// Whether the mask acts on a renderer sorted at (layer, order). Layers compare by their
  /// place in the project's list (their id), orders within a layer.
  [[nodiscard]] bool Affects(int sortingLayerID, int sortingOrder) const noexcept;
  /// Whether a renderer with `interaction`, sorted at (layer, order), is clipped by this
  /// mask: an enabled mask acting on it, and an interaction other than None.
  [[nodiscard]] bool Clips(SpriteMaskInteraction interaction, int sortingLayerID, int sortingOrder) const noexcept {
    return enabled && interaction != SpriteMaskInteraction::None && Affects(sortingLayerID, sortingOrder);
  }
};

}  // namespace plat
