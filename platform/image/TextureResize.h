#pragma once
// ResizeTexture: a texture scaled to a new size on the CPU (stb_image_resize), in
// place of the GPU blit through a render target.

#include <memory>

#include "platform/image/Texture2D.h"

namespace plat {

/// A new width × height texture holding `source` scaled to fit (linear colour, the
/// library's default filters, edges clamped). To the source's own size it is an exact
/// copy. Throws std::invalid_argument for a side outside 1..MaxImageDimension.
[[nodiscard]] std::shared_ptr<Texture2D> ResizeTexture(const Texture2D& source, int width, int height);

}  // namespace plat
