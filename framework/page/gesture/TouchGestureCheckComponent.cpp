/*
 * Ties a component's lifetime to one gesture subscription; a derived class that overrides Awake or
 * OnDestroy must call these versions to keep the pair.
 */
#include "framework/page/gesture/TouchGestureCheckComponent.h"

#include "framework/page/input/KivInput.h"

namespace kiv {

void TouchGestureCheckComponent::Awake() {
  handle_ = KivInput::SubscribeTouchGestureMono([this](const TouchParameter& p) { OnToucheGesture(p); }, this,
                                                false, 0);
}

void TouchGestureCheckComponent::OnDestroy() {
  KivInput::UnSubscribe(handle_);
  handle_.SetInvalid();
}

}  // namespace kiv
