#pragma once
// AdjustTextWidth: fits a rich-text label to its original width (measured once from its
// rectangle): a wider text shrinks horizontally into it, the rectangle is never narrower
// than it. With isResisterAdjustWidthEvent it fits every frame after the frame update.
// No maximum, no wrapping, no override.

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

class AdjustTextWidth : public plat::Cloneable<AdjustTextWidth> {
 public:
  AdjustTextWidth() = default;
  AdjustTextWidth(const AdjustTextWidth& other)
      : Cloneable(other),
        text(kiv::ComponentLink<plat::RichText>::CopyFor(other.text, other)),
        isResisterAdjustWidthEvent(other.isResisterAdjustWidthEvent) {}

  kiv::ComponentLink<plat::RichText> text;
  /// Fit every frame.
  bool isResisterAdjustWidthEvent = false;

  /// Fits once.
  void AdjustWidth();
  /// Forgets the measured width, so that the next fit measures it again.
  void ResetOriginalWidth() noexcept { originalWidth_ = 0.0f; }
  [[nodiscard]] float OriginalWidth() const noexcept { return originalWidth_; }

 protected:
  void LateUpdate() override;

 private:
  float originalWidth_ = 0.0f;
};

}  // namespace nerolu
