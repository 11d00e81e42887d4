/*
 * Runs a countdown bar: ShowGauge arms it, Update drains the fill frame by frame, and HideGauge or
 * expiry switches the area object off. The isDisplay flag gates Update, so an idle gauge does no
 * work.
 */
#include "game/deck/parts/FishingDeckTapGauge.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace nerolu {

FishingDeckTapGauge::FishingDeckTapGauge(const FishingDeckTapGauge& other)
    : Cloneable(other),
      gaugeAreaObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.gaugeAreaObject, other)),
      gaugeImage(kiv::ComponentLink<plat::Image>::CopyFor(other.gaugeImage, other)) {}

void FishingDeckTapGauge::ShowGauge(double seconds) {
  const auto image = gaugeImage.Get(*this);
  // A time of zero or less also stops a gauge that is already running.
  if (seconds <= 0 || !image) {
    if (isDisplay) HideGauge();
    return;
  }
  if (const auto area = gaugeAreaObject.Get(*this)) area->gameObject().SetActive(true);
  remainingTime = 0;
  displayTime = seconds;
  image->set_fillAmount(1.0f);
  isDisplay = true;
}

void FishingDeckTapGauge::HideGauge() {
  const auto image = gaugeImage.Get(*this);
  if (!image) return;
  if (const auto area = gaugeAreaObject.Get(*this)) area->gameObject().SetActive(false);
  image->set_fillAmount(0.0f);
  isDisplay = false;
}

void FishingDeckTapGauge::Update() {
  if (!isDisplay) return;
  const auto image = gaugeImage.Get(*this);
  // remainingTime counts up. With a displayTime of 2, 0.5 elapsed gives a fill of 0.75; a step to
  // 2.1 is clamped to 0, and the following frame fails this test.
  if (image && remainingTime < displayTime) {
    remainingTime += plat::Time::deltaTime();
    image->set_fillAmount(static_cast<float>(std::clamp(1.0 - remainingTime / displayTime, 0.0, 1.0)));
    return;
  }
  if (const auto area = gaugeAreaObject.Get(*this)) area->gameObject().SetActive(false);
  isDisplay = false;
}

}  // namespace nerolu
