#pragma once
// FishingDeckIcon: the capacity-over warning icon of a deck cell; the cell shows it, sorts
// it with the land and lets the cell's sprite mask clip it.

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"

namespace nerolu {

class FishingDeckIcon : public plat::Cloneable<FishingDeckIcon> {
 public:
  FishingDeckIcon() = default;
  FishingDeckIcon(const FishingDeckIcon& other)
      : Cloneable(other), iconSprite(kiv::ComponentLink<plat::SpriteRenderer>::CopyFor(other.iconSprite, other)) {}

  kiv::ComponentLink<plat::SpriteRenderer> iconSprite;

  /// The warning sprite (null when none is linked).
  [[nodiscard]] std::shared_ptr<plat::SpriteRenderer> IconSprite() const { return iconSprite.Get(*this); }
};

}  // namespace nerolu
