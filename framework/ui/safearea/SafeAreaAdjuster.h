#pragma once
// SafeAreaAdjuster: when it starts, anchors its rectangle to the screen's safe area on
// the chosen sides (the other sides stay at the full screen); offsets are not changed.
#include "platform/engine/Component.h"

namespace kiv {

/// Fits the rectangle on its object to the device's safe area.
class SafeAreaAdjuster : public plat::Cloneable<SafeAreaAdjuster> {
 public:
  SafeAreaAdjuster() = default;
  SafeAreaAdjuster(const SafeAreaAdjuster& other) = default;

  bool left = false;    ///< anchor the left edge to the safe area
  bool right = false;   ///< anchor the right edge to the safe area
  bool top = false;     ///< anchor the top edge to the safe area
  bool bottom = false;  ///< anchor the bottom edge to the safe area

 protected:
  void Start() override;
};

}  // namespace kiv
