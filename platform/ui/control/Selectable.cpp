/*
 * Tracks left-button presses and hovering in two flags, and turns a press on a usable control into
 * a selection in the current event system.
 */
#include "platform/ui/control/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/event/EventSystem.h"

namespace plat {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  const GameObject* go = gameObjectOrNull();
  return go && CanvasGroup::AllowsInteraction(*go);
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  // Set before the interactable check, so a press on a non-interactable control still reads as
  // down.
  isPointerDown_ = true;
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  if (auto system = EventSystem::current()) system->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  isPointerDown_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData& /*eventData*/) { isPointerInside_ = true; }

void Selectable::OnPointerExit(const PointerEventData& /*eventData*/) { isPointerInside_ = false; }

// Handlers are called only on enabled, active components, so a release or exit may not arrive
// after this.
void Selectable::OnDisable() {
  isPointerDown_ = false;
  isPointerInside_ = false;
}

}  // namespace plat
