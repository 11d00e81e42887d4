#pragma once
// UILoginDialog, a sign-in or authentication dialog: the view (named for templates under its class
// name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UILoginDialog : public UIGameDialog<UILoginDialog, UILoginDialogViewModel> {
 public:
  UILoginDialog() = default;
  UILoginDialog(const UILoginDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UILoginDialog closes with.
struct UILoginDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
