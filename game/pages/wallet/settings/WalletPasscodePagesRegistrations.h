#pragma once
// WalletPasscodePagesRegistrations: names the reset-passcode and make-passcode pages' views
// and scopes for templates: "UIWalletResetPasscode", "UIWalletResetPasscodeLifeTimeScope",
// "UIWalletMakePasscode", "UIWalletMakePasscodeLifeTimeScope".

namespace nerolu {

class WalletPasscodePagesRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
