#pragma once
// SafeAreaAdjusterCanceler: when it starts, pushes the chosen edges of its rectangle
// outwards by the safe-area inset on that side, so a rectangle inside a safe-area fitted
// parent reaches the screen edge again; anchors are not changed.
#include "platform/engine/Component.h"

namespace kiv {

/// Undoes the safe-area fitting of a parent on the chosen sides.
class SafeAreaAdjusterCanceler : public plat::Cloneable<SafeAreaAdjusterCanceler> {
 public:
  SafeAreaAdjusterCanceler() = default;
  SafeAreaAdjusterCanceler(const SafeAreaAdjusterCanceler& other) = default;

  bool left = false;    ///< extend the left edge by the left inset
  bool right = false;   ///< extend the right edge by the right inset
  bool top = false;     ///< extend the top edge by the top inset
  bool bottom = false;  ///< extend the bottom edge by the bottom inset

 protected:
  void Start() override;
};

}  // namespace kiv
