#pragma once
// FishingDeckLand: the land of a deck cell: its clip player, the sprite renderer of the
// land object, the downloaded land and mask pictures, the sprite made from the picture and
// the zavo shadow's position in the land material's coordinates. The cell fills them.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace plat {
class Texture2D;
}

namespace nerolu {

class FishingDeckLand : public plat::Cloneable<FishingDeckLand> {
 public:
  FishingDeckLand() = default;
  FishingDeckLand(const FishingDeckLand& other) = default;

  kiv::ComponentLink<plat::ClipAnimation> _transAnimation;
  /// The land object's sprite renderer (null until the land loads).
  std::shared_ptr<plat::SpriteRenderer> LandSpriteRenderer;
  std::shared_ptr<plat::Texture2D> LandTexture;
  std::shared_ptr<plat::Texture2D> LandMaskTexture;
  /// The sprite made from LandTexture (the texture's name, as the sprite renderer shows it).
  std::string LandSprite;
  glm::vec2 ZavoPosition{0.0f};

  [[nodiscard]] std::shared_ptr<plat::ClipAnimation> TransAnimation() const { return _transAnimation.Get(*this); }
};

}  // namespace nerolu
