#pragma once
// UIAuthenticationDialogViewType: the verification dialog's panel on screen.

#include <cstdint>

namespace nerolu {

enum class UIAuthenticationDialogViewType : std::int32_t {
  /// No panel: the platform's biometric prompt shows over the dialog.
  Biometric = 0,
  /// The two-step frame with the choice of a passkey or an authenticator.
  SelectAuth = 1,
  /// The two-step frame with how to get the authenticator app.
  Download = 2,
  /// The two-step frame with the QR code, the secret, the open-and-link button and the set-up code.
  Link = 3,
  /// The two-step frame with the check-code field.
  OptPasscode = 4,
  /// The passcode message and pad.
  WalletInputPasscode = 5,
  /// The two-step frame with the passkey sign-in.
  PasskeyAuth = 6,
};

}  // namespace nerolu
