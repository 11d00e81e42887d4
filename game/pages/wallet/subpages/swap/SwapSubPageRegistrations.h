#pragma once
// SwapSubPageRegistrations: the swap sub-page's template component types, and the shared
// swap view model's place in the root scope (one instance for the application).

namespace nerolu {

class SwapSubPageRegistrations {
 public:
  /// Registers "UIWalletV2WalletSwapTop" and "UIWalletV2WalletSwap", and fills the root
  /// place "UIWalletV2WalletSwapViewModel" unless it is filled already.
  static void RegisterComponents();
};

}  // namespace nerolu
