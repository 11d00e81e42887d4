#pragma once
// How a game dialog's view is named for templates: under its class name, its fields read
// by the dialog base's reader, its handler table kept for the binding by name
// (UIGameDialog.h). For the dialogs' sources only (it brings the JSON header).
//
//   void UISelectDialog::RegisterComponent() {
//     RegisterGameDialogComponent<UISelectDialog>(
//         "UISelectDialog", {{"OnClickOption1Button", &UISelectDialog::OnClickOption1Button},
//                            {"OnClickOption2Button", &UISelectDialog::OnClickOption2Button}});
//   }

#include <functional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIDialogBase.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

/// Registers the dialog view T under `name`, its template fields read as the dialog base's
/// and then by `readFields` when given, with the handlers its template's buttons may name.
template <class T>
void RegisterGameDialogComponent(const char* name, std::vector<GameDialogHandler<T>> handlers = {},
                                 std::function<void(T&, const nlohmann::json&)> readFields = nullptr) {
  T::HandlerTable() = std::move(handlers);
  plat::ComponentRegistry::Register<T>(name, [readFields = std::move(readFields)](T& d, const nlohmann::json& j) {
    kiv::UIDialogBase::ReadTemplateFields(d, j);
    if (readFields) readFields(d, j);
  });
}

}  // namespace nerolu
