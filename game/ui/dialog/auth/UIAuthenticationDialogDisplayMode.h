#pragma once
// UIAuthenticationDialogDisplayMode: what the verification dialog asks for in one opening.

#include <cstdint>

namespace nerolu {

enum class UIAuthenticationDialogDisplayMode : std::int32_t {
  BiometricAndPassCode = 0,
  PassCodeAndBiometric = 1,
  TwoFactorAuthenticationAndPassCode = 2,
  TwoFactorAuthenticationOnly = 3,
  PassCodeOnly = 4,
  BiometricOnly = 5,
  PasskeyOrTwoFactorSelectionAndPassCode = 6,
  PasskeyOrTwoFactorSelection = 7,
};

}  // namespace nerolu
