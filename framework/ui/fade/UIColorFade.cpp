/*
 * Recolours the image of a timeline fade without touching its opacity. The image is looked up
 * again on each use, so once it is destroyed SetColor does nothing.
 */
#include "framework/ui/fade/UIColorFade.h"

#include <nlohmann/json.hpp>

namespace kiv {

UIColorFade::UIColorFade(const UIColorFade& other)
    : plat::Cloneable<UIColorFade, UITimeLineFadeBase>(other),
      image_(ComponentLink<plat::Image>::CopyFor(other.image_, other)) {}

std::shared_ptr<plat::Image> UIColorFade::image() const {
  auto found = image_.Get(*this);
  return found && found->IsAlive() ? found : nullptr;
}

void UIColorFade::SetColor(float r, float g, float b, float /*a*/) {
  const auto target = image();
  if (!target) return;
  target->set_color(plat::Color{r, g, b, target->color().a});
}

// An "image" value that is not a string is skipped, leaving the link as it was.
void UIColorFade::ReadTemplateFields(UIColorFade& fade, const nlohmann::json& j) {
  UITimeLineFadeBase::ReadTemplateFields(fade, j);
  if (const auto it = j.find("image"); it != j.end() && it->is_string()) fade.SetImagePath(it->get<std::string>());
}

}  // namespace kiv
