/*
 * Makes the texture the active target just for the clear, because the clear call takes no target;
 * depth is included only when depth() is above 0.
 */
#include "game/app/effect/RenderTextureBufferCleaner.h"

namespace nerolu {

void RenderTextureBufferCleaner::Start() {
  if (clearOnStart) ClearBuffer();
}

void RenderTextureBufferCleaner::ClearBuffer() {
  if (!rt) return;
  if (!rt->IsCreated()) rt->Create();
  const std::shared_ptr<plat::RenderTexture> previous = plat::RenderTexture::active();
  plat::RenderTexture::set_active(rt);
  plat::GL::Clear(rt->depth() > 0, true, plat::RenderColor{0, 0, 0, 0});
  plat::RenderTexture::set_active(previous);
}

}  // namespace nerolu
