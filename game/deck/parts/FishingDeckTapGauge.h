#pragma once
// FishingDeckTapGauge: the in-game tap gauge of a cell: shown full, it empties over its
// time (fill = 1 - elapsed / time, stepped each frame) and hides on the frame after it
// reached 0. A time of 0 or less never shows it.

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class FishingDeckTapGauge : public plat::Cloneable<FishingDeckTapGauge> {
 public:
  FishingDeckTapGauge() = default;
  FishingDeckTapGauge(const FishingDeckTapGauge& other);

  kiv::ComponentLink<plat::Transform> gaugeAreaObject;
  kiv::ComponentLink<plat::Image> gaugeImage;
  bool isDisplay = false;
  double displayTime = 0;
  /// Seconds elapsed since the gauge started.
  double remainingTime = 0;

  void ShowGauge(double seconds);
  void HideGauge();

 protected:
  void Update() override;
};

}  // namespace nerolu
