#pragma once
// RawImage: a UI graphic that shows a texture object as it is (a render texture, a video
// surface), without a sprite.

#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace plat {

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  RawImage() = default;
  RawImage(const RawImage& other) = default;

  /// The texture shown; none shows the plain colour.
  [[nodiscard]] const std::shared_ptr<Object>& texture() const noexcept { return texture_; }
  void set_texture(std::shared_ptr<Object> texture) noexcept { texture_ = std::move(texture); }

 private:
  std::shared_ptr<Object> texture_;
};

}  // namespace plat
