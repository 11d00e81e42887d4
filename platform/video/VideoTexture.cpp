/*
 * Validates the arguments of a new external texture and turns each blit into a copy record on the
 * destination.
 */
#include "platform/video/VideoTexture.h"

#include <stdexcept>
#include <string>

namespace plat {

namespace {

constexpr int kMaxSide = 16384;

void CheckSize(int width, int height, const char* what) {
  // Both limits are inclusive: 1x16384 passes, 0x5 and 16385x1 throw.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument(std::string(what) + ": size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is outside 1..16384");
  }
}

}  // namespace

ExternalTexture::ExternalTexture(int width, int height, std::intptr_t nativeTexture, bool mipChain, bool linear)
    : Object("ExternalTexture"),
      width_(width),
      height_(height),
      nativeTexture_(nativeTexture),
      mipChain_(mipChain),
      linear_(linear) {
  // The size is tested before the handle, so arguments wrong in both report the size.
  CheckSize(width, height, "external texture");
  if (nativeTexture == 0) throw std::invalid_argument("external texture: no native texture");
}

void Graphics::Blit(const ExternalTexture& source, RenderTexture& destination, float scaleX, float scaleY,
                    float offsetX, float offsetY) {
  // Takes the handle as it is now: a later UpdateExternalTexture leaves this record unchanged.
  destination.RecordCopy(RenderTexture::Copy{source.nativeTexture(), scaleX, scaleY, offsetX, offsetY});
}

}  // namespace plat
