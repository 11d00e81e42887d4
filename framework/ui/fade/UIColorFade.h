#pragma once
// UIColorFade: the single-colour fade, a timeline fade whose image covers the screen.
// The UI facade uses the fade named "Color" as the colour fade.
//
// Template fields: "image" (a path from the fade's object to its Image), plus those of
// the timeline fade.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "platform/ui/graphic/Image.h"

namespace kiv {

class UIColorFade : public plat::Cloneable<UIColorFade, UITimeLineFadeBase> {
 public:
  UIColorFade() = default;
  /// A copy for a clone: the image is found again in the copy.
  UIColorFade(const UIColorFade& other);

  /// The covering image, or null when absent or destroyed.
  [[nodiscard]] std::shared_ptr<plat::Image> image() const;
  void set_image(const std::shared_ptr<plat::Image>& image) { image_.Set(image); }
  /// Links the image by a path from this object (template data).
  void SetImagePath(const std::string& path) { image_.SetPath(path); }

  /// Gives the image the red, green and blue given and keeps its current alpha (`a` is
  /// not used: the timeline owns the alpha). Nothing without an image.
  void SetColor(float r, float g, float b, float a);

  /// Reads "image" (and the timeline fade's fields); for ComponentRegistry fillers.
  static void ReadTemplateFields(UIColorFade& fade, const nlohmann::json& j);

 private:
  ComponentLink<plat::Image> image_;
};

}  // namespace kiv
