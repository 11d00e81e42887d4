#pragma once
// UIAuthenticationDialog, a sign-in or authentication dialog: the view (named for templates under
// its class name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIAuthenticationDialog : public UIGameDialog<UIAuthenticationDialog, UIAuthenticationDialogViewModel> {
 public:
  UIAuthenticationDialog() = default;
  UIAuthenticationDialog(const UIAuthenticationDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model and its repository with the container (singletons).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UIAuthenticationDialog closes with.
struct UIAuthenticationDialogResult {
  static constexpr std::int64_t Success = kiv::Kiv::H("Success");
  static constexpr std::int64_t Failed = kiv::Kiv::H("Failed");
};

}  // namespace nerolu
