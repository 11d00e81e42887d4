/*
 * Edits the renderer's own override map in place, keyed by the material's shared pointer, so a
 * caller has to pass the same material object to remove an override again.
 */
#include "game/app/effect/SpineUtil.h"

namespace nerolu {

void SpineUtil::OverrideMaterial(plat::SkeletonRenderer& spineRenderer,
                                 const std::shared_ptr<plat::Material>& originalMaterial,
                                 const std::shared_ptr<plat::Material>& overrideMaterial) {
  auto& overrides = spineRenderer.CustomMaterialOverride();
  // emplace leaves an existing key untouched, so without this erase an earlier override would stay
  // in force.
  overrides.erase(originalMaterial);
  overrides.emplace(originalMaterial, overrideMaterial);
}

void SpineUtil::ClearOverrideMaterial(plat::SkeletonRenderer& spineRenderer,
                                      const std::shared_ptr<plat::Material>& originalMaterial) {
  spineRenderer.CustomMaterialOverride().erase(originalMaterial);
}

void SpineUtil::ClearOverrideMaterial(plat::SkeletonRenderer& spineRenderer) {
  spineRenderer.CustomMaterialOverride().clear();
}

}  // namespace nerolu
