#pragma once
// UIPressAndReleaseTrigger: a press-and-hold trigger for a button object. Listeners added
// with AddPressListener run when a press goes down on the object, those added with
// AddReleaseListener when it comes up again (wherever the pointer is). The phrase views
// put one on their reveal button: the words show only while it is held. It is added by
// code (AddComponent) and found again with GetComponent, so that a second set-up does not
// add a second trigger.

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/PointerEventData.h"

namespace nerolu {

class UIPressAndReleaseTrigger : public plat::Cloneable<UIPressAndReleaseTrigger>,
                                 public plat::IPointerDownHandler,
                                 public plat::IPointerUpHandler {
 public:
  UIPressAndReleaseTrigger() = default;
  /// A clone has no listeners.
  UIPressAndReleaseTrigger(const UIPressAndReleaseTrigger& other)
      : Cloneable(other), plat::IPointerDownHandler(other), plat::IPointerUpHandler(other) {}

  void AddPressListener(std::function<void()> listener) { press_.push_back(std::move(listener)); }
  void AddReleaseListener(std::function<void()> listener) { release_.push_back(std::move(listener)); }
  [[nodiscard]] std::size_t ListenerCount() const noexcept { return press_.size() + release_.size(); }
  /// True between a press and its release.
  [[nodiscard]] bool IsHeld() const noexcept { return isHeld_; }

  void OnPointerDown(const plat::PointerEventData&) override {
    isHeld_ = true;
    Raise(press_);
  }
  void OnPointerUp(const plat::PointerEventData&) override {
    isHeld_ = false;
    Raise(release_);
  }

 private:
  static void Raise(const std::vector<std::function<void()>>& listeners) {
    const auto snapshot = listeners;
    for (const auto& listener : snapshot)
      if (listener) listener();
  }

  std::vector<std::function<void()>> press_;
  std::vector<std::function<void()>> release_;
  bool isHeld_ = false;
};

}  // namespace nerolu
