#pragma once
// TextureExtensions: small operations on textures.

#include <memory>

#include "platform/image/Texture2D.h"

namespace kiv {

class TextureExtensions {
 public:
  /// A new width × height texture holding `texture` scaled to fit; the source is
  /// unchanged, and to its own size the result is an exact copy.
  [[nodiscard]] static std::shared_ptr<plat::Texture2D> GetResized(const plat::Texture2D& texture, int width,
                                                                   int height);
};

}  // namespace kiv
