#pragma once
// Image: a picture on the UI, known by the name of its sprite.

#include <string>

#include "platform/ui/Graphic.h"

namespace plat {

class Image : public Cloneable<Image, Graphic> {
 public:
  Image() = default;
  Image(const Image& other) = default;

  /// The sprite shown; empty for none (the image then shows its plain colour).
  [[nodiscard]] const std::string& spriteName() const noexcept { return spriteName_; }
  void set_spriteName(std::string name) { spriteName_ = std::move(name); }

 private:
  std::string spriteName_;
};

}  // namespace plat
