#pragma once
// Button: a control that reports clicks to the listeners of its onClick event.

#include "platform/ui/control/Selectable.h"
#include "platform/ui/event/UIEvent.h"

namespace plat {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;

  Button() = default;
  /// A clone keeps the persistent listeners of onClick, not those added by code.
  Button(const Button& other);

  /// The click event.
  [[nodiscard]] ButtonClickedEvent& onClick() noexcept { return onClick_; }
  /// Replaces the click event (with its listeners).
  void set_onClick(ButtonClickedEvent event) { onClick_ = std::move(event); }

  /// Clicks the button: when it is enabled, its object active and it is interactable
  /// (its own switch and every canvas group above), invokes onClick and returns true;
  /// otherwise does nothing and returns false. A listener's exception reaches the caller.
  bool Press();

  /// A completed click: a left-button click presses the button; other buttons do nothing.
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  ButtonClickedEvent onClick_;
};

}  // namespace plat
