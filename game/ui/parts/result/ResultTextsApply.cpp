// The views' half of ResultTexts: writing a weight into a text control and fitting its
// width (apart from the text rules, so that programs without the controls can use those).
#include <utility>

#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

void ResultTexts::ApplyWidthFit(const std::shared_ptr<UIText>& text, const std::shared_ptr<plat::HorizontalLayoutGroup>& group) {
  if (!text || !group) return;
  if (const auto padding = WidthFitPadding(text->GetTextWidth(), text->MaxWidth())) {
    group->paddingLeft = static_cast<float>(*padding);
    group->paddingRight = static_cast<float>(*padding);
  }
}

void ResultTexts::ApplyWeightText(const std::shared_ptr<UIText>& text, const std::shared_ptr<plat::HorizontalLayoutGroup>& group,
                                  std::string_view weight, std::string_view sizeTag) {
  std::string written = WeightText(weight, sizeTag);
  if (!text) return;
  text->SetText(std::move(written));
  ApplyWidthFit(text, group);
}

}  // namespace nerolu
