#pragma once
// UIConfirmCreateWalletDialog, a wallet dialog: the view (named for templates under its class
// name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIConfirmCreateWalletDialog : public UIGameDialog<UIConfirmCreateWalletDialog, UIConfirmCreateWalletDialogViewModel> {
 public:
  UIConfirmCreateWalletDialog() = default;
  UIConfirmCreateWalletDialog(const UIConfirmCreateWalletDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UIConfirmCreateWalletDialog closes with.
struct UIConfirmCreateWalletDialogResult {
  static constexpr std::int64_t Create = kiv::Kiv::H("Create");
  static constexpr std::int64_t Import = kiv::Kiv::H("Import");
  static constexpr std::int64_t GoogleDrive = kiv::Kiv::H("GoogleDrive");
};

}  // namespace nerolu
