#pragma once
// UIConfirmSwapDialog, a swap dialog: the view (named for templates under its class name), the
// results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIConfirmSwapDialog : public UIGameDialog<UIConfirmSwapDialog, UIConfirmSwapDialogViewModel, kiv::UIConfirmDialog> {
 public:
  UIConfirmSwapDialog() = default;
  UIConfirmSwapDialog(const UIConfirmSwapDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UIConfirmSwapDialog closes with.
struct UIConfirmSwapDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
