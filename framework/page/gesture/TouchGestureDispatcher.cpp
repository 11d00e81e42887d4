/*
 * Turns the touch checker's per-finger states into gestures and sends one shared snapshot to the
 * subscribers. The frame update drives GestureCheck, which walks the finger slots, classifies a
 * touch when it ends and refreshes positions through UpdatePosition before the snapshot goes out.
 * A slot's State is 1 while a touch is being followed and 0 otherwise, and IsDoubleTapEnable marks
 * a tap that still waits for a second one. Subscriptions live both in the subject, which delivers,
 * and in a table by handle, which lets UnSubscribe find the observer again.
 */
#include "framework/page/gesture/TouchGestureDispatcher.h"

#include <cmath>
#include <stdexcept>

#include "framework/core/util/Kiv.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/input/KivInput.h"
#include "framework/ui/button/TouchUtil.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace kiv {

TouchGestureDispatcher::TouchGestureDispatcher(std::shared_ptr<TouchChecker> touchChecker, ConfigReader config)
    : touchChecker_(std::move(touchChecker)), config_(std::move(config)) {
  // Tests the member, because the parameter has already been moved from and is null here.
  if (!touchChecker_) throw std::invalid_argument("TouchGestureDispatcher needs a touch checker");
}

plat::Task<> TouchGestureDispatcher::OnAllServiceInitializedAsync(plat::CancellationToken) {
  updaterHandle_ = KivUpdate::Subscribe(
      UpdatePriority::Default, [this](float) { GestureCheck(true); }, this);
  SetConfigData();
  return plat::Task<>::CompletedTask();
}

void TouchGestureDispatcher::Dispose() {
  KivUpdate::UnSubscribe(updaterHandle_);
  ServiceBase::Dispose();
}

Handle TouchGestureDispatcher::Add(Action action, KivWeakOwner owner, bool isIgnoreUI, std::int32_t priority) {
  // Incremented before use, so 0 is never issued and can stand for "no subscription".
  ++handleSeed_;
  SubscribeInfo info;
  info.handle = handleSeed_;
  info.IsIgnoreUI = isIgnoreUI;
  info.Observer = subscribeObserverSubject_.AddObserver(std::move(action), std::move(owner), priority);
  subscribeInfoHandleTable_[handleSeed_] = std::move(info);
  return handleSeed_;
}

Handle TouchGestureDispatcher::Subscribe(Action action, KivWeakOwner owner, bool isIgnoreUI, std::int32_t priority) {
  return Add(std::move(action), std::move(owner), isIgnoreUI, priority);
}

Handle TouchGestureDispatcher::SubscribeMono(Action action, KivWeakOwner owner, bool isIgnoreUI,
                                             std::int32_t priority) {
  return Add(std::move(action), std::move(owner), isIgnoreUI, priority);
}

void TouchGestureDispatcher::UnSubscribe(Handle handle) {
  auto it = subscribeInfoHandleTable_.find(handle);
  if (it == subscribeInfoHandleTable_.end()) return;
  // The observer must leave the subject before the erase, which destroys the table entry that
  // names it.
  subscribeObserverSubject_.RemoveObserver(it->second.Observer);
  subscribeInfoHandleTable_.erase(it);
}

// Each reader falls back to KivConfig on its own, so a caller may supply Int without Float or the
// reverse.
void TouchGestureDispatcher::SetConfigData() {
  const auto readInt = [this](std::int64_t key, std::int32_t def) {
    return config_.Int ? config_.Int(key, def) : KivConfig::Int(key, def);
  };
  const auto readFloat = [this](std::int64_t key, float def) {
    return config_.Float ? config_.Float(key, def) : KivConfig::Float(key, def);
  };
  doubleTapEnableTimeMilliseconds_ =
      readInt(Kiv::H("DoubleTapEnableTimeMilliseconds"), DefaultDoubleTapEnableTimeMilliseconds);
  tapEnableDistanceRate_ = readFloat(Kiv::H("TapEnableDistanceRate"), DefaultTapEnableDistanceRate);
  flickEnableMilliseconds_ = readInt(Kiv::H("FlickEnableMilliseconds"), DefaultFlickEnableMilliseconds);
}

// Destroys the old snapshot, so a reference taken from CurrentTouchParameter or kept from a
// delivery must not outlive the frame. The dirty flag saves an allocation in every idle frame.
void TouchGestureDispatcher::Reset() {
  if (!isDirty_) return;
  currentTouchParameter_ = std::make_unique<TouchParameter>();
  isDirty_ = false;
}

std::int64_t TouchGestureDispatcher::ElapsedMilliseconds(double since) {
  // Whole milliseconds, counted on whole microseconds so that the clock's float steps
  // do not move a boundary.
  const auto micros = std::llround((plat::Time::realtimeSinceStartup() - since) * 1e6);
  // The division drops the remainder: 0.1999999 s rounds to 200000 µs and gives 200, while 200.9
  // ms also gives 200.
  return micros / 1000;
}

bool TouchGestureDispatcher::IsNoTouch() const {
  // A mouse has no touch count, so slot 0's state decides in its place.
  if (touchChecker_->IsMouseInput()) return touchChecker_->GetTouchState(0) == TouchChecker::ETouchState::None;
  return plat::Input::touchCount() == 0;
}

bool TouchGestureDispatcher::IsWithinTapDistance(const FingerState& finger) const {
  // Measured to the latest position read: in the frame a finger lifts, the position of
  // its last move is the latest one, which the position before it would leave out.
  return !TouchUtil::CheckPanelDistanceRate(glm::length(finger.TouchPosition - finger.TouchBeginPosition),
                                            tapEnableDistanceRate_);
}

bool TouchGestureDispatcher::TouchStart(FingerState& finger, int index, bool isIgnoreUI) {
  if (touchChecker_->GetTouchState(index, isIgnoreUI) != TouchChecker::ETouchState::Began) return false;
  if (!touchChecker_->GetTouchPosition(finger.TouchBeginPosition, index, isIgnoreUI)) return false;
  // Starting both positions at the same point keeps the distance of a new touch at zero, whatever
  // the slot held from an earlier touch.
  finger.TouchPosition = finger.TouchBeginPosition;
  return true;
}

// Shifts the current position into the previous one, then reads a new one if asked. A failed read
// clears the gesture just recognised in this slot. With isReadPosition false the last position
// stands, which a late Tap needs because its finger has already lifted.
void TouchGestureDispatcher::UpdatePosition(FingerState& finger, int index, bool isReadPosition, bool isIgnoreUI) {
  TouchParameter& snapshot = *currentTouchParameter_;
  finger.TouchBeforePosition = finger.TouchPosition;
  snapshot.HitObjectNum = 0;
  if (isReadPosition) {
    if (touchChecker_->GetTouchPosition(finger.TouchPosition, index, isIgnoreUI)) {
      snapshot.HitObjectNum = KivInput::GetPointerOverUIObjectNum(finger.TouchPosition);
    } else {
      finger.GestureKind = EGestureKind::None;
    }
  } else {
    snapshot.HitObjectNum = KivInput::GetPointerOverUIObjectNum(finger.TouchPosition);
  }
  if (touchChecker_->GetTouchState(0, isIgnoreUI) == TouchChecker::ETouchState::Began) {
    finger.TouchTime = plat::Time::realtimeSinceStartup();
  }
}

void TouchGestureDispatcher::GestureCheck(bool isIgnoreUI) {
  // Leaves the snapshot untouched too, so touch states stay frozen until someone subscribes.
  if (subscribeObserverSubject_.CountObserver() == 0) return;
  using State = TouchChecker::ETouchState;
  for (int i = 0; i < TouchGestureDispatcherConst::FingerMaxNum; ++i) {
    TouchParameter& snapshot = *currentTouchParameter_;
    FingerState& finger = snapshot.FingerStateArray[static_cast<std::size_t>(i)];
    // Must come before the no-touch return: a lone tap usually runs out of time with no finger
    // down, and would otherwise never be delivered. With the default of 200, an elapsed 200 still
    // waits and 201 delivers the Tap.
    if (finger.IsDoubleTapEnable &&
        ElapsedMilliseconds(finger.DoubleTapEnableStartTime) > doubleTapEnableTimeMilliseconds_) {
      finger.GestureKind = EGestureKind::Tap;
      finger.IsDoubleTapEnable = false;
      UpdatePosition(finger, i, false, isIgnoreUI);
      break;
    }
    if (IsNoTouch()) {
      // A waiting tap keeps the snapshot, since a reset would lose its start time. Reset also
      // invalidates the snapshot and finger references, so the return has to follow directly.
      if (!snapshot.IsToucheStart()) Reset();
      return;
    }
    isDirty_ = true;
    // Two touches replace single-finger recognition for this frame: the loop ends here and the
    // remaining slots keep their earlier data. Positions (100, 200) and (300, 400) give the pivot
    // (200, 300).
    if (i <= 1 && touchChecker_->GetToucheCount(false) >= 2) {
      if (!finger.TowPointTouchState) finger.TowPointTouchState.emplace();
      finger.GestureKind = EGestureKind::TwoPointTouch;
      TowPointTouchParameter& two = *finger.TowPointTouchState;
      (void)touchChecker_->GetTouchPosition(two.TouchPositionOne, 0, false);
      (void)touchChecker_->GetTouchPosition(two.TouchPositionTwo, 1, false);
      two.Pivot = (two.TouchPositionOne + two.TouchPositionTwo) * 0.5f;
      break;
    }
    const State state = touchChecker_->GetTouchState(i, isIgnoreUI);
    if (finger.State == 1) {
      if (state == State::Ended) {
        const bool isTapDistance = IsWithinTapDistance(finger);
        // A wait that ran out was handled above, so a flag still set here means the second tap
        // ended in time.
        if (finger.IsDoubleTapEnable && isTapDistance) {
          finger.IsDoubleTapEnable = false;
          finger.GestureKind = EGestureKind::DoubleTap;
        } else if (isTapDistance) {
          // No kind is set yet: the tap is only noted, and a later frame decides between Tap and
          // DoubleTap.
          finger.IsDoubleTapEnable = true;
          finger.DoubleTapEnableStartTime = plat::Time::realtimeSinceStartup();
        } else if (ElapsedMilliseconds(finger.TouchTime) <= flickEnableMilliseconds_) {
          finger.GestureKind = EGestureKind::Flick;
        } else {
          finger.GestureKind = EGestureKind::Swipe;
        }
        finger.State = 0;
      } else if (state == State::Canceled || state == State::None) {
        // The system took the finger away (or it is gone): the touch ends without a
        // gesture, so that the slot's next touch starts afresh.
        finger.State = 0;
      }
    } else {
      // Clears the kind left by the previous touch, so that a finished gesture is not reported
      // again in the next frame.
      finger.GestureKind = EGestureKind::None;
      if (TouchStart(finger, i, isIgnoreUI)) finger.State = 1;
    }
    // Runs after the classification, which therefore judges the distance by the position stored in
    // the previous update.
    UpdatePosition(finger, i, true, isIgnoreUI);
  }
  // Reached after a full pass or a break; the no-touch return above skips delivery.
  subscribeObserverSubject_.Notify(*currentTouchParameter_);
}

}  // namespace kiv
