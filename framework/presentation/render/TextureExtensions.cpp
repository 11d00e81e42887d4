/*
 * Offers texture resizing to the framework by passing the request straight to the platform's
 * resizer.
 */
#include "framework/presentation/render/TextureExtensions.h"

#include "platform/image/TextureResize.h"

namespace kiv {

std::shared_ptr<plat::Texture2D> TextureExtensions::GetResized(const plat::Texture2D& texture, int width, int height) {
  return plat::ResizeTexture(texture, width, height);
}

}  // namespace kiv
