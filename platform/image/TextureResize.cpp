/*
 * Scales a texture into a newly made one; both hold rows bottom first, so no flip is needed.
 */
#include "platform/image/TextureResize.h"

#include <algorithm>
#include <stdexcept>

#include <stb_image_resize.h>

namespace plat {

std::shared_ptr<Texture2D> ResizeTexture(const Texture2D& source, int width, int height) {
  auto target = MakeObject<Texture2D>(width, height);
  const auto from = source.GetRawTextureData();
  auto to = target->GetRawTextureData();
  if (width == source.width() && height == source.height()) {
    std::copy(from.begin(), from.end(), to.begin());
    return target;
  }
  // A stride of 0 tells the library the rows are tightly packed; 4 is the channel count.
  const int ok = stbir_resize_uint8(from.data(), source.width(), source.height(), 0, to.data(), width, height, 0, 4);
  if (!ok) throw std::runtime_error("texture resize failed");
  return target;
}

}  // namespace plat
