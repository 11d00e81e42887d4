#pragma once
// PolygonCollider2D: marks an object as hit-testable by the outline of its sprite. Data
// only: the headless engine does no physics, so the component is a flag that pointer
// hit-testing and tests read.

#include "platform/engine/Component.h"

namespace plat {

class PolygonCollider2D : public Cloneable<PolygonCollider2D, Component> {
 public:
  PolygonCollider2D() = default;
  PolygonCollider2D(const PolygonCollider2D& other) = default;
};

}  // namespace plat
