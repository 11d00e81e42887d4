#include "game/pages/tackle/detail/UITackleDetailCheckLevel.h"

#include <algorithm>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

UITackleDetailCheckLevel::UITackleDetailCheckLevel(const UITackleDetailCheckLevel& other)
    : Cloneable(other),
      txtLevelTitle(kiv::ComponentLink<UIText>::CopyFor(other.txtLevelTitle, other)),
      imgCheckFrame(kiv::ComponentLink<plat::Image>::CopyFor(other.imgCheckFrame, other)),
      imgCheck(kiv::ComponentLink<plat::Image>::CopyFor(other.imgCheck, other)),
      gameObjectImgCheck(kiv::ComponentLink<plat::Transform>::CopyFor(other.gameObjectImgCheck, other)),
      type_(other.type_) {}

void UITackleDetailCheckLevel::SetLevel(std::int32_t level) {
  if (const auto text = txtLevelTitle.Get(*this)) text->SetText(std::to_string(std::max(level, 0)));
}

void UITackleDetailCheckLevel::SetCheck(Type type) {
  type_ = type;
  const auto mark = gameObjectImgCheck.Get(*this);
  const auto frame = imgCheckFrame.Get(*this);
  const auto check = imgCheck.Get(*this);
  const auto colour = [](const char* style) { return Style::GetImageColor(kiv::Kiv::H(style)); };
  switch (type) {
    case Type::Done:
      if (mark) mark->gameObject().SetActive(true);
      if (frame) frame->set_color(colour("Notification"));
      if (check) check->set_color(colour("Notification"));
      break;
    case Type::Now:
      if (mark) mark->gameObject().SetActive(true);
      if (frame) frame->set_color(colour("Gauge_CurrentValue"));
      if (check) check->set_color(colour("Gauge_AddValue"));
      break;
    case Type::None:
      if (mark) mark->gameObject().SetActive(false);
      if (frame) frame->set_color(colour("CloseIcon"));
      break;
  }
}

}  // namespace nerolu
