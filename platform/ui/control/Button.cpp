/*
 * Turns left clicks into onClick events; pointer input and code both go through the same state
 * check before listeners run.
 */
#include "platform/ui/control/Button.h"

namespace plat {

Button::Button(const Button& other)
    : Cloneable(other), IPointerClickHandler(other), onClick_(other.onClick_.PersistentCopy()) {}

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick_.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Press();
}

}  // namespace plat
