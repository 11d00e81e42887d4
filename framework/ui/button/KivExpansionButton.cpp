/*
 * Tells a short press from a long one by racing a timed wait against the release. Each press
 * stores its position and starts a wait; release, exit, a new press or destruction cancels it. If
 * the wait runs out first, the long-press event fires and the press can no longer become a click.
 * Clicks are raised on release, not through the base button's click handling.
 */
#include "framework/ui/button/KivExpansionButton.h"

#include <chrono>

#include "framework/ui/button/TouchUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/ui/event/PointerEventData.h"

namespace kiv {

KivExpansionButton::KivExpansionButton(const KivExpansionButton& other)
    : Cloneable(other),
      buttonDownEvent(other.buttonDownEvent.PersistentCopy()),
      buttonLongDownEvent(other.buttonLongDownEvent.PersistentCopy()),
      buttonExitEvent(other.buttonExitEvent.PersistentCopy()),
      buttonClickEvent(other.buttonClickEvent.PersistentCopy()),
      longPointerDownCheckTimeMs_(other.longPointerDownCheckTimeMs_),
      touchEnableDistanceRate_(other.touchEnableDistanceRate_) {}

KivExpansionButton::~KivExpansionButton() { CancelWait(); }

// The comparison is strict, so a rate equal to the limit is no longer a click.
bool KivExpansionButton::IsClickDistance(const plat::PointerEventData& eventData) const {
  const float distance = glm::distance(downPosition_, eventData.position);
  return TouchUtil::GetPanelDistanceRate(distance) < touchEnableDistanceRate_;
}

void KivExpansionButton::CancelWait() {
  if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
  cancellationTokenSource_.reset();
}

void KivExpansionButton::OnPointerDown(const plat::PointerEventData& eventData) {
  downPosition_ = eventData.position;
  Button::OnPointerDown(eventData);
  isInButton_ = true;
  buttonDownEvent.Invoke();
  // Ends an earlier press's wait before its source is replaced, so one wait at most can fire.
  CancelWait();
  cancellationTokenSource_.emplace();
  auto self = std::static_pointer_cast<KivExpansionButton>(SharedSelf());
  // forget: holds the button weakly; cancelled by the next press or its release
  WaitLongPressAsync(self, longPointerDownCheckTimeMs_, cancellationTokenSource_->Token()).Forget();
}

void KivExpansionButton::OnPointerExit(const plat::PointerEventData& eventData) {
  Button::OnPointerExit(eventData);
  // Coming back while still held does not set this again, so that release gives no click.
  isInButton_ = false;
  CancelWait();
  buttonExitEvent.Invoke();
}

void KivExpansionButton::OnPointerUp(const plat::PointerEventData& eventData) {
  Button::OnPointerUp(eventData);
  CancelWait();
  if (isInButton_ && IsClickDistance(eventData)) buttonClickEvent.Invoke();
}

void KivExpansionButton::OnDestroy() {
  CancelWait();
  Button::OnDestroy();
}

// Static with a weak pointer, so a pending wait does not keep the button alive.
plat::Task<> KivExpansionButton::WaitLongPressAsync(std::weak_ptr<KivExpansionButton> self, int checkTimeMs,
                                                    plat::CancellationToken token) {
  try {
    auto wait = plat::Delay(std::chrono::milliseconds(checkTimeMs), plat::DelayType::Realtime,
                            plat::PlayerLoopTiming::FixedUpdate, token);
    co_await wait;
  } catch (const plat::OperationCanceledException&) {
    co_return;
  }
  if (token.IsCancellationRequested()) co_return;
  const auto button = self.lock();
  if (!button || !button->IsAlive()) co_return;
  if (button->isInButton_) button->buttonLongDownEvent.Invoke();
  // Uses up the press: with a 500 ms wait, a release at 600 ms raises no click, while one at 300
  // ms can.
  button->isInButton_ = false;
}

}  // namespace kiv
