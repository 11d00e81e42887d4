/*
 * Turns the touches of the frame into pointer presses, moves, releases and cancels, with the
 * finger's id as pointer id. After the touches it compares the pointers still pressed with that
 * same list, so both passes see one snapshot.
 */
#include "platform/input/TouchInputModule.h"

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"

namespace plat {

void TouchInputModule::Process() {
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began:
        Press(touch.position, PointerButton::Left, touch.fingerId);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        MoveTo(touch.position, touch.fingerId);
        break;
      case TouchPhase::Ended:
        // Moves first, so that the release happens where the finger lifted.
        MoveTo(touch.position, touch.fingerId);
        Release(touch.fingerId);
        break;
      case TouchPhase::Canceled:
        Cancel(touch.fingerId);
        break;
    }
  }
  // A finger pressed here that the device no longer reports (its touches were reset).
  for (int id : PressedPointers()) {
    const bool reported =
        std::any_of(touches.begin(), touches.end(), [id](const Touch& touch) { return touch.fingerId == id; });
    if (!reported) Cancel(id);
  }
}

}  // namespace plat
