#pragma once
// Image: a picture on the UI, known by the name of its sprite. A filled image shows only
// the part `fillAmount` (0 to 1) of its picture, swept by `fillMethod`.

#include <string>

#include "platform/ui/graphic/Graphic.h"

namespace plat {

/// How a filled image sweeps its visible part.
enum class ImageFillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
/// Whether an image shows its whole picture or the filled part.
enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

class Image : public Cloneable<Image, Graphic> {
 public:
  Image() = default;
  Image(const Image& other) = default;

  /// The sprite shown; empty for none (the image then shows its plain colour).
  [[nodiscard]] const std::string& spriteName() const noexcept { return spriteName_; }
  void set_spriteName(std::string name) { spriteName_ = std::move(name); }

  [[nodiscard]] ImageType type() const noexcept { return type_; }
  void set_type(ImageType type) noexcept { type_ = type; }
  [[nodiscard]] ImageFillMethod fillMethod() const noexcept { return fillMethod_; }
  void set_fillMethod(ImageFillMethod method) noexcept { fillMethod_ = method; }
  /// The shown part of a filled image, kept within 0..1 (1 by default).
  [[nodiscard]] float fillAmount() const noexcept { return fillAmount_; }
  void set_fillAmount(float amount) noexcept { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

 private:
  std::string spriteName_;
  ImageType type_ = ImageType::Simple;
  ImageFillMethod fillMethod_ = ImageFillMethod::Radial360;
  float fillAmount_ = 1.0f;
};

}  // namespace plat
