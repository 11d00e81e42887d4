#pragma once
// WalletPageRegistrations: registers the wallet page's component types with
// plat::ComponentRegistry, their template fields as each type's header lists them:
//   "UIWalletV2TopLifeTimeScope", "UIWalletV2TopDisplayStateEnabler",
//   "UIWalletV2TopSubPageOverlayController", "UIWalletV2CreateWalletTop",
//   "UIWalletV2ImportWalletTop", "UIWalletV2GoogleDriveImportWalletTop",
//   "UIWalletV2WalletMakePasscode", "UIWalletV2SecretPhrase", "UIWalletV2InputSecretPhrase",
//   "UIWalletV2NewImportWallet", "UIWalletV2TopSpendingTop", "UIWalletV2TopWalletTop"
// PagesComponentRegistry calls it.

namespace nerolu {

class WalletPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
