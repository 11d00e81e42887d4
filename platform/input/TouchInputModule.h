#pragma once
// TouchInputModule: the device's touches as pointer input. Put on the event system's
// object, it plays the fingers of each frame (Input::touches) through the event system
// when that system processes its input: a finger that begins is a press of pointer
// fingerId at its position, a move moves it, a finger that ends is released where it
// lifted (a click when it is still over what it pressed), and one the system cancels, or
// one that is gone without an end, is lifted without a click. A finger already down when
// the module was enabled is left to the world.

#include "platform/engine/Component.h"
#include "platform/ui/event/PointerInput.h"

namespace plat {

class TouchInputModule : public Cloneable<TouchInputModule, PointerInput> {
 public:
  TouchInputModule() = default;
  /// A clone has no finger down.
  TouchInputModule(const TouchInputModule& other) : Cloneable(other) {}

  /// Plays this frame's touches.
  void Process() override;
};

}  // namespace plat
