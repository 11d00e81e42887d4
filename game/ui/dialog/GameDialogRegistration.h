#pragma once
// How a game dialog's view is named for templates: under its class name, its fields read
// by the dialog base's reader. For the dialogs' sources only (it brings the JSON header).

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIDialogBase.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

/// Registers the dialog view T under `name`, its template fields read as the dialog base's.
template <class T>
void RegisterGameDialogComponent(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
}

}  // namespace nerolu
