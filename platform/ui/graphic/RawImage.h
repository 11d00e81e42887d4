#pragma once
// RawImage: a UI graphic that shows a texture object as it is (a render texture, a video
// surface), without a sprite, drawn with its material (none: the UI default).

#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/graphic/Graphic.h"

namespace plat {

class Material;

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
  /// The material it is drawn with; shared with whoever else holds it.
  [[nodiscard]] const std::shared_ptr<Material>& material() const noexcept { return material_; }
  void set_material(std::shared_ptr<Material> material) noexcept { material_ = std::move(material); }

 private:
  std::shared_ptr<Object> texture_;
  std::shared_ptr<Material> material_;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
};

}  // namespace plat
