#pragma once
// SpriteRenderer: a 2D sprite drawn by the engine; headless, only its sorting is kept.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace plat {

class SpriteRenderer : public Cloneable<SpriteRenderer, Component> {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other) = default;

  [[nodiscard]] int sortingLayerID() const noexcept { return sortingLayerID_; }
  void set_sortingLayerID(int id) noexcept { sortingLayerID_ = id; }
  [[nodiscard]] std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
  void set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
  int sortingOrder = 0;

 private:
  int sortingLayerID_ = 0;
};

}  // namespace plat
