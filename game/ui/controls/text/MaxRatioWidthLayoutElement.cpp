/*
 * Computes a width in the horizontal layout pass and stores it for preferredWidth() to report, so
 * a changed text counts only after the next pass.
 */
#include "game/ui/controls/text/MaxRatioWidthLayoutElement.h"

#include <algorithm>
#include <limits>

#include "platform/engine/GameObject.h"

namespace nerolu {

MaxRatioWidthLayoutElement::MaxRatioWidthLayoutElement(const MaxRatioWidthLayoutElement& other)
    : Cloneable(other),
      plat::ILayoutElement(other),
      targetText(kiv::ComponentLink<plat::RichText>::CopyFor(other.targetText, other)),
      baseRectTransform(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.baseRectTransform, other)),
      maxWidthRatio(other.maxWidthRatio),
      priority(other.priority),
      opponentText(kiv::ComponentLink<plat::RichText>::CopyFor(other.opponentText, other)),
      reservedWidth(other.reservedWidth),
      calculatedPreferredWidth(other.calculatedPreferredWidth) {}

void MaxRatioWidthLayoutElement::CalculateLayoutInputHorizontal() {
  const auto target = targetText.Get(*this);
  const float t = target ? target->preferredWidth() : 0.0f;
  // Infinity stands for "no limit", so without a row the text's own width passes through the
  // minimum below.
  float limit = std::numeric_limits<float>::infinity();
  if (const auto row = baseRectTransform.Get(*this)) {
    const float rowWidth = row->sizeDelta.x;
    if (const auto opponent = opponentText.Get(*this)) {
      const float available = rowWidth - reservedWidth;
      // An inactive opponent takes no share. For a row of 400 with 20 reserved and a ratio of 0.5,
      // an opponent of 100 leaves 280, and one of 300 is capped at 190 and leaves 190.
      const float o = opponent->gameObject().activeInHierarchy() ? opponent->preferredWidth() : 0.0f;
      const float share = maxWidthRatio > 0.0f ? std::min(o, available * maxWidthRatio) : o;
      limit = available - share;
    } else if (maxWidthRatio > 0.0f) {
      limit = rowWidth * maxWidthRatio;
    }
  }
  calculatedPreferredWidth = std::max(0.0f, std::min(t, limit));
}

}  // namespace nerolu
