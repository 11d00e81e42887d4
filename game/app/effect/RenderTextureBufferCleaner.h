#pragma once
// RenderTextureBufferCleaner: clears a render texture's colour to transparent black (and
// its depth, when it has a depth buffer) when its object starts, or when asked; the
// active render target is left as it was.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/RenderTexture.h"

namespace nerolu {

class RenderTextureBufferCleaner final : public plat::Cloneable<RenderTextureBufferCleaner> {
 public:
  RenderTextureBufferCleaner() = default;
  RenderTextureBufferCleaner(const RenderTextureBufferCleaner& other) = default;

  std::shared_ptr<plat::RenderTexture> rt;
  bool clearOnStart = true;

  /// Nothing without a texture; otherwise creates its storage when missing and clears it.
  void ClearBuffer();

 protected:
  void Start() override;
};

}  // namespace nerolu
