#pragma once
// QRCodeTextureGenerator: draws a text as a QR code into a new texture, the modules
// scaled to the requested size with `margin` modules of quiet zone around them: dark
// modules opaque black, light ones opaque white, the code upright where the texture is
// shown (its rows bottom first, as a texture holds them). Each call renders at its own size.

#include <memory>
#include <string>

#include "framework/core/service/ServiceBase.h"

namespace plat {
class Texture2D;
}

namespace kiv {

/// The size of the rectangle a code is drawn into (the image's rectangle).
struct QRCodeRect {
  float width = 0;
  float height = 0;
};

class QRCodeTextureGenerator final : public ServiceBase {
 public:
  QRCodeTextureGenerator() = default;

  /// A new texture (the caller's) of the rectangle's size, truncated to whole pixels.
  /// Throws std::invalid_argument when the code with its margin does not fit.
  [[nodiscard]] std::shared_ptr<plat::Texture2D> Generate(const std::string& content, QRCodeRect rect, int margin);
};

}  // namespace kiv
