#pragma once
// RawImage: a UI graphic that shows a texture object as it is (a render texture, a video
// surface), without a sprite.

#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/graphic/Graphic.h"

namespace plat {

/// How a texture is sampled outside 0..1.
enum class TextureWrapMode : int { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  RawImage() = default;
  RawImage(const RawImage& other) = default;

  /// The texture shown; none shows the plain colour.
  [[nodiscard]] const std::shared_ptr<Object>& texture() const noexcept { return texture_; }
  void set_texture(std::shared_ptr<Object> texture) noexcept { texture_ = std::move(texture); }
  /// The wrap mode the texture is drawn with (Clamp by default).
  [[nodiscard]] TextureWrapMode wrapMode() const noexcept { return wrapMode_; }
  void set_wrapMode(TextureWrapMode mode) noexcept { wrapMode_ = mode; }

 private:
  std::shared_ptr<Object> texture_;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
};

}  // namespace plat
