#pragma once
// The textures of a video surface. The video library draws into a native texture of its
// own (a handle); ExternalTexture wraps such a handle, and Graphics::Blit copies it into
// a RenderTexture (platform/engine) that the UI shows, with a scale and an offset per axis
// (a scale of -1 mirrors that axis). Nothing is drawn in the headless engine: a render
// texture records the copies made into it (source handle, scale, offset), which is what a
// test can see of the picture. Engine objects: make them with MakeObject and destroy them with
// Object::DestroyImmediate. Main thread.

#include <cstdint>
#include <optional>

#include "platform/engine/Object.h"
#include "platform/engine/RenderTexture.h"

namespace plat {

/// A texture over a native texture handle: 32-bit RGBA.
class ExternalTexture : public Object {
 public:
  /// Throws std::invalid_argument for a side outside 1..16384 or a null handle.
  ExternalTexture(int width, int height, std::intptr_t nativeTexture, bool mipChain, bool linear);

  [[nodiscard]] int width() const noexcept { return width_; }
  [[nodiscard]] int height() const noexcept { return height_; }
  [[nodiscard]] bool mipChain() const noexcept { return mipChain_; }
  [[nodiscard]] bool linear() const noexcept { return linear_; }
  [[nodiscard]] std::intptr_t nativeTexture() const noexcept { return nativeTexture_; }
  /// Points the texture at another native texture of the same size.
  void UpdateExternalTexture(std::intptr_t nativeTexture) noexcept { nativeTexture_ = nativeTexture; }

 private:
  int width_;
  int height_;
  std::intptr_t nativeTexture_;
  bool mipChain_;
  bool linear_;
};

class Graphics {
 public:
  /// Copies `source` into `destination`, scaled and offset per axis.
  static void Blit(const ExternalTexture& source, RenderTexture& destination, float scaleX, float scaleY,
                   float offsetX, float offsetY);
};

}  // namespace plat
