#pragma once
// Operations on transforms. Main thread only; no state.
#include "platform/engine/Transform.h"

namespace kiv {

/// Operations whose first argument is the transform they work on.
class TransformExtension {
 public:
  TransformExtension() = delete;

  /// Destroys every child's scene object at the end of the frame (they remain present
  /// while the call runs).
  static void DestoryChildren(const plat::Transform& self);
};

}  // namespace kiv
