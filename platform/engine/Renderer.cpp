/*
 * Resolves what a sprite is drawn with: property block first, then material, then zero.
 */
#include "platform/engine/Renderer.h"

namespace plat {

const std::shared_ptr<Material>& SpriteRenderer::OwnMaterial() {
  if (!material) {
    material = std::make_shared<Material>();
  } else if (IsMaterialShared()) {
    material = std::make_shared<Material>(*material);
  }
  // Forgetting the shared material marks the current one as own, so later calls return it without
  // copying again.
  shared_.reset();
  return material;
}

float SpriteRenderer::DrawnFloat(std::int32_t id) const {
  if (PropertyBlock().HasProperty(id)) return PropertyBlock().GetFloat(id);
  return material ? material->GetFloat(id) : 0.0f;
}

glm::vec4 SpriteRenderer::DrawnColor(std::int32_t id) const {
  if (PropertyBlock().HasProperty(id)) return PropertyBlock().GetColor(id);
  return material ? material->GetColor(id) : glm::vec4(0.0f);
}

}  // namespace plat
