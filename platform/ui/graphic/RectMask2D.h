#pragma once
// RectMask2D: clips the graphics below its object to its rectangle. Headless, nothing is
// drawn: the component only marks the object as a clipping rectangle.

#include "platform/engine/Component.h"

namespace plat {

class RectMask2D : public Cloneable<RectMask2D> {
 public:
  RectMask2D() = default;
  RectMask2D(const RectMask2D& other) = default;
};

}  // namespace plat
