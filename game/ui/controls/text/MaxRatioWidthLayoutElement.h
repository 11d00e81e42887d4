#pragma once
// MaxRatioWidthLayoutElement: the preferred width of a text that shares a row with
// another: the text's preferred width, limited to the row's width less the reserved
// width and the other text's share (at most maxWidthRatio of it), or, without the
// other text, to maxWidthRatio of the row. Heights are not driven (-1).

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

class MaxRatioWidthLayoutElement : public plat::Cloneable<MaxRatioWidthLayoutElement>, public plat::ILayoutElement {
 public:
  MaxRatioWidthLayoutElement() = default;
  MaxRatioWidthLayoutElement(const MaxRatioWidthLayoutElement& other);

  kiv::ComponentLink<plat::RichText> targetText;
  /// The row whose width is shared (none: unbounded).
  kiv::ComponentLink<plat::RectTransform> baseRectTransform;
  float maxWidthRatio = 0.5f;
  int priority = 2;
  kiv::ComponentLink<plat::RichText> opponentText;
  /// Width kept free in the row.
  float reservedWidth = 0.0f;
  /// The last result.
  float calculatedPreferredWidth = 0.0f;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  [[nodiscard]] float minWidth() const override { return 0.0f; }
  [[nodiscard]] float preferredWidth() const override { return calculatedPreferredWidth; }
  [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
  [[nodiscard]] float minHeight() const override { return -1.0f; }
  [[nodiscard]] float preferredHeight() const override { return -1.0f; }
  [[nodiscard]] float flexibleHeight() const override { return -1.0f; }
  [[nodiscard]] int layoutPriority() const override { return priority; }
};

}  // namespace nerolu
