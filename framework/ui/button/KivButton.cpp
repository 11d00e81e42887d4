/*
 * Turns pointer callbacks and the late update into clicks, long taps and a lock-out between
 * clicks. A press only sets flags and zeroes a timer; LateUpdate then advances the timers and
 * decides when a long tap fires. The lock-out works through the interactable flag, so a press
 * begun during it starts no long tap.
 */
#include "framework/ui/button/KivButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/event/PointerEventData.h"

namespace kiv {

// Press state and timers are not copied, so a clone starts unpressed and with its one click
// unused.
KivButton::KivButton(const KivButton& other)
    : Cloneable(other),
      longTapTriggerMode_(other.longTapTriggerMode_),
      onLongTap_(other.onLongTap_.PersistentCopy()),
      longTapTriggerTime_(other.longTapTriggerTime_),
      longTapTriggerRepeatInterval_(other.longTapTriggerRepeatInterval_),
      clickTriggerInterval_(other.clickTriggerInterval_),
      onClickEx_(other.onClickEx_.PersistentCopy()),
      onLongTapEx_(other.onLongTapEx_.PersistentCopy()),
      isTriggerOnce_(other.isTriggerOnce_) {}

void KivButton::ResetClickEvents() {
  set_onClick(ButtonClickedEvent{});
  onClickEx_.RemoveAllListeners();
}

void KivButton::ResetLongTapEvents() {
  onLongTap_ = ButtonLongTapEvent{};
  onLongTapEx_.RemoveAllListeners();
}

int KivButton::GetClickEventCount() {
  return onClick().GetPersistentEventCount() + onClickEx_.GetPersistentEventCount();
}

int KivButton::GetLongTapEventCount() const {
  return onLongTap_.GetPersistentEventCount() + onLongTapEx_.GetPersistentEventCount();
}

void KivButton::SetClickIntervalTimer(float time) {
  clickIntervalTimer_ = time;
  set_interactable(time <= 0.0f);
}

void KivButton::OnPointerDown(const plat::PointerEventData& eventData) {
  Button::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  longTapTimer_ = 0.0f;
  isPointerDown_ = true;
  isLongTapTrigger_ = false;
}

void KivButton::OnPointerUp(const plat::PointerEventData& eventData) {
  Button::OnPointerUp(eventData);
  isPointerDown_ = false;
}

void KivButton::OnPointerClick(const plat::PointerEventData& eventData) {
  if (isTriggerOnce_ && triggerOnce_) return;
  triggerOnce_ = true;
  Button::OnPointerClick(eventData);
  if (eventData.button == plat::PointerButton::Left && isActiveAndEnabled() && IsInteractable()) onClickEx_.Invoke();
  // Tested after the listeners ran, since one may have disabled the button or started a lock-out
  // itself.
  if (IsInteractable() && clickIntervalTimer_ <= 0.0f) {
    // Adding keeps the last overshoot: with an interval of 0.5 and -0.01 left over, the lock-out
    // lasts 0.49 seconds.
    clickIntervalTimer_ += clickTriggerInterval_;
    if (clickIntervalTimer_ > 0.0f) set_interactable(false);
  }
}

void KivButton::OnEnable() {
  Button::OnEnable();
  triggerOnce_ = false;
}

void KivButton::LateUpdate() {
  const float dt = plat::Time::deltaTime();
  if (clickIntervalTimer_ > 0.0f) {
    clickIntervalTimer_ -= dt;
    if (clickIntervalTimer_ <= 0.0f) set_interactable(true);
  }
  if (!isPointerDown_) return;
  switch (longTapTriggerMode_) {
    case LongTapTriggerType::Repeat:
      longTapTimer_ += dt;
      if (!isLongTapTrigger_) {
        if (longTapTimer_ >= longTapTriggerTime_) {
          longTapTimer_ = 0.0f;
          FireLongTap();
        }
      } else if (longTapTimer_ >= longTapTriggerRepeatInterval_) {
        // Subtracting carries the excess over: at 0.112 with an interval of 0.1 it fires and keeps
        // 0.012. A long frame still fires only once.
        longTapTimer_ -= longTapTriggerRepeatInterval_;
        FireLongTap();
      }
      break;
    case LongTapTriggerType::Once:
      if (isLongTapTrigger_) return;
      longTapTimer_ += dt;
      if (longTapTimer_ >= longTapTriggerTime_) FireLongTap();
      break;
    case LongTapTriggerType::None:
      break;
  }
}

void KivButton::FireLongTap() {
  // Ends Once mode for this press and moves Repeat from the first delay to the interval.
  isLongTapTrigger_ = true;
  onLongTap_.Invoke();
  onLongTapEx_.Invoke();
  OnTriggerLongTap();
}

}  // namespace kiv
