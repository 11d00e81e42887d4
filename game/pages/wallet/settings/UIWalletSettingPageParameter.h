#pragma once
// UIWalletSettingPageParameter: what a caller of the wallet settings page asks of it. Both
// flags default to false; a page opened with no parameter or another kind reads both false.

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UIWalletSettingPageParameter final : public kiv::PageParameterBase {
 public:
  UIWalletSettingPageParameter() = default;
  UIWalletSettingPageParameter(bool isShowDisplayNotification, bool isShowWalletMakePasscode)
      : IsShowDisplayNotification(isShowDisplayNotification), IsShowWalletMakePasscode(isShowWalletMakePasscode) {}

  /// Greet with "ConfigurationCompleted" when the page starts.
  bool IsShowDisplayNotification = false;
  /// Show the make-passcode step at once.
  bool IsShowWalletMakePasscode = false;
};

}  // namespace nerolu
