#pragma once
// UIWalletV2WalletMakePasscodeViewModel: the passcode made in a wallet creation or import
// (a root-scope singleton). The make-passcode step writes it; the wallet page stores it
// with the new wallet and then clears it, so the digits stay in memory no longer than the
// flow. Clear overwrites them in place.

#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"

namespace nerolu {

class UIWalletV2WalletMakePasscodeViewModel : public kiv::ViewModelBase {
 public:
  UIWalletV2WalletMakePasscodeViewModel() : kiv::ViewModelBase(true) {}
  ~UIWalletV2WalletMakePasscodeViewModel() override { Clear(); }
  UIWalletV2WalletMakePasscodeViewModel(const UIWalletV2WalletMakePasscodeViewModel&) = delete;
  UIWalletV2WalletMakePasscodeViewModel& operator=(const UIWalletV2WalletMakePasscodeViewModel&) = delete;

  /// The six digits chosen in the flow; empty until then.
  std::string Passcode;

  /// Overwrites and empties the passcode.
  void Clear() noexcept { WipeSecretText(Passcode); }
};

}  // namespace nerolu
