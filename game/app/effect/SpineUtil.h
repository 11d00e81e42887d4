#pragma once
// SpineUtil: material overrides on a skeletal-animation renderer (a material of the
// skeleton to the material drawn in its place).

#include <memory>

#include "platform/engine/SkeletonRenderer.h"

namespace nerolu {

class SpineUtil {
 public:
  /// Replaces any override of `originalMaterial` by `overrideMaterial`.
  static void OverrideMaterial(plat::SkeletonRenderer& spineRenderer, const std::shared_ptr<plat::Material>& originalMaterial,
                               const std::shared_ptr<plat::Material>& overrideMaterial);
  /// Removes the override of `originalMaterial` (nothing when there is none).
  static void ClearOverrideMaterial(plat::SkeletonRenderer& spineRenderer,
                                    const std::shared_ptr<plat::Material>& originalMaterial);
  /// Removes every override.
  static void ClearOverrideMaterial(plat::SkeletonRenderer& spineRenderer);
};

}  // namespace nerolu
