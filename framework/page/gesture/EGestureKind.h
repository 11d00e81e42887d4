#pragma once
// EGestureKind: the gestures the gesture dispatcher recognises for a finger.


namespace kiv {

enum class EGestureKind : int { Tap = 0, DoubleTap = 1, TwoPointTouch = 2, Flick = 3, Swipe = 4, None = 5 };

}  // namespace kiv
