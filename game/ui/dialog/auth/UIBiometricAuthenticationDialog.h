#pragma once
// UIBiometricAuthenticationDialog, a sign-in or authentication dialog: the view (named for
// templates under its class name), the results it closes with, and its registrations.

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIBiometricAuthenticationDialog : public UIGameDialog<UIBiometricAuthenticationDialog, void> {
 public:
  UIBiometricAuthenticationDialog() = default;
  UIBiometricAuthenticationDialog(const UIBiometricAuthenticationDialog& other) = default;
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Chooses its colours for the current chain; the returned task is already complete.
  plat::Task<> Initialize(plat::CancellationToken cancelToken) {
    NoteInitialize(cancelToken);
    return plat::Task<>::CompletedTask();
  }
};

/// The results UIBiometricAuthenticationDialog closes with.
struct UIBiometricAuthenticationDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
