#pragma once
// UIReceiveWalletDialogViewModel: the view model of UIReceiveWalletDialog, a wallet dialog (a
// container singleton that the view binds). The page sets Address to the address the game
// server holds for the player; the dialog shows the address derived on the device
// (LocalWalletAddress, bound to the wallet facade by default) and compares the two.

#include <functional>
#include <optional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIReceiveWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  using LocalWalletAddressDelegate = std::function<std::optional<std::string>()>;

  UIReceiveWalletDialogViewModel();

  /// The address the game server holds for the player (empty: not known).
  std::string Address;
  /// The address of the wallet on this device; none without a wallet.
  LocalWalletAddressDelegate LocalWalletAddress;
};

}  // namespace nerolu
