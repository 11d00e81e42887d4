#pragma once
// KivButton: the engine button with long taps (once or repeated while held), a click
// lock-out interval and a fire-once switch. Timing runs on the engine's frame clock in
// the late update, after every frame update.
#include "platform/ui/control/Button.h"
#include "platform/ui/event/UIEvent.h"

namespace kiv {

/// How a held press fires long taps.
enum class LongTapTriggerType : int {
  None = 0,    ///< no long tap
  Once = 1,    ///< one long tap per press
  Repeat = 2,  ///< a long tap, then one every repeat interval while held
};

/// A button with long-tap, click-interval and fire-once behaviour.
class KivButton : public plat::Cloneable<KivButton, plat::Button> {
 public:
  using ButtonLongTapEvent = plat::UIEvent<>;

  KivButton() = default;
  /// A clone keeps the persistent listeners of its events and its settings.
  KivButton(const KivButton& other);

  [[nodiscard]] LongTapTriggerType LongTapTriggerMode() const noexcept { return longTapTriggerMode_; }
  void SetLongTapTriggerMode(LongTapTriggerType mode) noexcept { longTapTriggerMode_ = mode; }
  /// Seconds a press is held before the first long tap (0.2).
  [[nodiscard]] float LongTapTriggerTime() const noexcept { return longTapTriggerTime_; }
  void SetLongTapTriggerTime(float seconds) noexcept { longTapTriggerTime_ = seconds; }
  /// Seconds between repeated long taps (0.1).
  [[nodiscard]] float LongTapTriggerRepeatInterval() const noexcept { return longTapTriggerRepeatInterval_; }
  void SetLongTapTriggerRepeatInterval(float seconds) noexcept { longTapTriggerRepeatInterval_ = seconds; }
  /// Seconds the button stays not interactable after a click (0: no lock-out).
  [[nodiscard]] float ClickTriggerInterval() const noexcept { return clickTriggerInterval_; }
  void SetClickTriggerInterval(float seconds) noexcept { clickTriggerInterval_ = seconds; }
  /// When set, only the first click after each enabling is handled.
  [[nodiscard]] bool IsTriggerOnce() const noexcept { return isTriggerOnce_; }
  void SetIsTriggerOnce(bool value) noexcept { isTriggerOnce_ = value; }

  /// Invoked at each long tap, before OnLongTapEx.
  [[nodiscard]] ButtonLongTapEvent& OnLongTap() noexcept { return onLongTap_; }
  /// Invoked after onClick for a primary-button click on an active, interactable button.
  [[nodiscard]] plat::UIEvent<>& OnClickEx() noexcept { return onClickEx_; }
  /// Invoked at each long tap, after OnLongTap.
  [[nodiscard]] plat::UIEvent<>& OnLongTapEx() noexcept { return onLongTapEx_; }

  /// Replaces the click event by an empty one and removes the code listeners of OnClickEx.
  void ResetClickEvents();
  /// Replaces OnLongTap by an empty event and removes the code listeners of OnLongTapEx.
  void ResetLongTapEvents();
  /// Persistent listeners of the click event plus those of OnClickEx.
  [[nodiscard]] int GetClickEventCount();
  /// Persistent listeners of OnLongTap plus those of OnLongTapEx.
  [[nodiscard]] int GetLongTapEventCount() const;
  /// Sets the lock-out timer; the button is interactable exactly when `time` <= 0.
  void SetClickIntervalTimer(float time);
  /// Seconds of lock-out left (may hold a small negative remainder).
  [[nodiscard]] float ClickIntervalTimer() const noexcept { return clickIntervalTimer_; }

  void OnPointerDown(const plat::PointerEventData& eventData) override;
  void OnPointerUp(const plat::PointerEventData& eventData) override;
  void OnPointerClick(const plat::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  /// Called after each long tap; the base does nothing.
  virtual void OnTriggerLongTap() {}

 private:
  void FireLongTap();

  LongTapTriggerType longTapTriggerMode_ = LongTapTriggerType::Once;
  ButtonLongTapEvent onLongTap_;
  float longTapTriggerTime_ = 0.2f;
  float longTapTriggerRepeatInterval_ = 0.1f;
  float clickTriggerInterval_ = 0.0f;
  plat::UIEvent<> onClickEx_;
  plat::UIEvent<> onLongTapEx_;
  bool isTriggerOnce_ = false;

  bool isLongTapTrigger_ = false;
  float longTapTimer_ = 0.0f;
  bool isPointerDown_ = false;
  float clickIntervalTimer_ = 0.0f;
  bool triggerOnce_ = false;
};

}  // namespace kiv
