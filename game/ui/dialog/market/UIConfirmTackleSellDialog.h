#pragma once
// UIConfirmTackleSellDialog, a market dialog: the view (named for templates under its class name),
// the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIConfirmTackleSellDialog : public UIGameDialog<UIConfirmTackleSellDialog, UIConfirmTackleSellDialogViewModel> {
 public:
  UIConfirmTackleSellDialog() = default;
  UIConfirmTackleSellDialog(const UIConfirmTackleSellDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UIConfirmTackleSellDialog closes with.
struct UIConfirmTackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
