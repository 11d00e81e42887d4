#pragma once
// TouchGestureCheckComponent: the base of components that react to gestures. Its object's
// creation (Awake) subscribes OnToucheGesture through KivInput (UI not ignored, priority
// 0); its destruction unsubscribes.

#include "framework/core/util/Handle.h"
#include "framework/page/gesture/TouchParameter.h"
#include "platform/engine/Component.h"

namespace kiv {

class TouchGestureCheckComponent : public plat::Behaviour {
 public:
  /// Called with the snapshot of every delivery.
  virtual void OnToucheGesture(const TouchParameter& touchParameter) = 0;

  /// The subscription's handle (value 0 without a gesture dispatcher).
  [[nodiscard]] Handle SubscribeHandle() const noexcept { return handle_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Handle handle_;
};

}  // namespace kiv
