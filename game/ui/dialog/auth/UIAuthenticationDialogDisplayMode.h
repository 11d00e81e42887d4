#pragma once
// UIAuthenticationDialogDisplayMode: what the verification dialog asks of the player,
// chosen by its caller.

#include <cstdint>

namespace nerolu {

enum class UIAuthenticationDialogDisplayMode : std::int32_t {
  /// The biometric check when biometric unlock is on, the passcode as its fallback; else the passcode.
  BiometricAndPassCode = 0,
  /// The biometric check when biometric unlock is on; else the passcode, then the biometric check.
  PassCodeAndBiometric = 1,
  /// A second factor (passkey or authenticator code, or setting one up), then biometric check or passcode.
  TwoFactorAuthenticationAndPassCode = 2,
  /// The authenticator step of the view model's current view type.
  TwoFactorAuthenticationOnly = 3,
  PassCodeOnly = 4,
  BiometricOnly = 5,
  /// Choosing and setting up a passkey or an authenticator, then biometric check or passcode.
  PasskeyOrTwoFactorSelectionAndPassCode = 6,
  /// A second factor as for TwoFactorAuthenticationAndPassCode, and nothing after it.
  PasskeyOrTwoFactorSelection = 7,
};

}  // namespace nerolu
