/*
 * Forwards pointer events to the login dialog, which is looked up afresh for each event by
 * climbing the parent chain, so no pointer to it is kept here. Where no living dialog is found,
 * the event is dropped.
 */
#include "game/ui/dialog/login/UILoginDialogGuardPanel.h"

#include <nlohmann/json.hpp>

#include "game/ui/dialog/login/UILoginDialog.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/event/PointerEventData.h"

namespace nerolu {

void UILoginDialogGuardPanel::RegisterComponent() {
  plat::ComponentRegistry::Register<UILoginDialogGuardPanel>("UILoginDialogGuardPanel",
                                                             [](UILoginDialogGuardPanel&, const nlohmann::json&) {});
}

// The climb starts at the panel's own object and stops at the first match, so the innermost dialog
// wins.
std::shared_ptr<UILoginDialog> UILoginDialogGuardPanel::Dialog() const {
  for (const plat::GameObject* at = gameObjectOrNull(); at; at = at->parent()) {
    if (auto dialog = at->GetComponent<UILoginDialog>()) return dialog;
  }
  return nullptr;
}

void UILoginDialogGuardPanel::OnPointerDown(const plat::PointerEventData& eventData) {
  if (eventData.button != plat::PointerButton::Left) return;
  if (const auto dialog = Dialog(); dialog && dialog->IsAlive()) dialog->OnDownUnderGuardPanel();
}

// Unlike a press, a release is forwarded whichever button it came from.
void UILoginDialogGuardPanel::OnPointerUp(const plat::PointerEventData&) {
  if (const auto dialog = Dialog(); dialog && dialog->IsAlive()) dialog->OnUpUnderGuardPanel();
}

}  // namespace nerolu
