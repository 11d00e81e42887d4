#pragma once
// SwapSubPageRegistrations: the swap sub-page's template component types, and the shared
// swap view model's place in the root scope (one instance for the application).

namespace nerolu {

class SwapSubPageRegistrations {
 public:
  /// Registers "UIWalletV2WalletSwapTop" and "UIWalletV2WalletSwap".
  static void RegisterComponents();
  /// Fills the root place "UIWalletV2WalletSwapViewModel" unless it is filled already (the
  /// client calls it with the other root registrations, before the root scope is built).
  static void InstallRootRegistrations();
};

}  // namespace nerolu
