#pragma once
// UISaveRecoveryPhraseDialog, a wallet dialog: the view (named for templates under its class
// name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISaveRecoveryPhraseDialog : public UIGameDialog<UISaveRecoveryPhraseDialog, UISaveRecoveryPhraseDialogViewModel> {
 public:
  UISaveRecoveryPhraseDialog() = default;
  UISaveRecoveryPhraseDialog(const UISaveRecoveryPhraseDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);
};

/// The results UISaveRecoveryPhraseDialog closes with.
struct UISaveRecoveryPhraseDialogResult {
  static constexpr std::int64_t GoogleDrive = kiv::Kiv::H("GoogleDrive");
  static constexpr std::int64_t RecoveryPhrase = kiv::Kiv::H("RecoveryPhrase");
};

}  // namespace nerolu
