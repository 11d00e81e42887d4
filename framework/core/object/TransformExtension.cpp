/*
 * Queues every direct child of a transform for destruction, leaving the transform's own object in
 * place.
 */
#include "framework/core/object/TransformExtension.h"

#include "platform/engine/GameObject.h"

namespace kiv {

void TransformExtension::DestoryChildren(const plat::Transform& self) {
  const auto children = self.gameObject().children();
  for (const auto& child : children) plat::Object::Destroy(child.get());
}

}  // namespace kiv
