#pragma once
// UISelectDialog, a system dialog: the view (named for templates under its class name), the
// results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/system/UISelectDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISelectDialog : public UIGameDialog<UISelectDialog, UISelectDialogViewModel> {
 public:
  UISelectDialog() = default;
  UISelectDialog(const UISelectDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UISelectDialog closes with.
struct UISelectDialogResult {
  static constexpr std::int64_t Option1 = kiv::Kiv::H("Option1");
  static constexpr std::int64_t Option2 = kiv::Kiv::H("Option2");
};

}  // namespace nerolu
