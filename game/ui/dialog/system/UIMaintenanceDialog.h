#pragma once
// UIMaintenanceDialog, a system dialog: the view (named for templates under its class name), the
// results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/app/standin/DialogViewModels.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIMaintenanceDialog : public UIGameDialog<UIMaintenanceDialog, UIMaintenanceDialogViewModel> {
 public:
  UIMaintenanceDialog() = default;
  UIMaintenanceDialog(const UIMaintenanceDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UIMaintenanceDialog closes with.
struct UIMaintenanceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
