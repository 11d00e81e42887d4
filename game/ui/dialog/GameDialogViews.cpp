#include "game/ui/dialog/GameDialogViews.h"

#include "game/ui/dialog/auth/UIAuthenticationDialog.h"
#include "game/ui/dialog/auth/UIBiometricAuthenticationDialog.h"
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialog.h"
#include "game/ui/dialog/login/UILoginDialog.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialog.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialog.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialog.h"
#include "game/ui/dialog/community/UICommunityJoinDialog.h"
#include "game/ui/dialog/community/UICommunityLeaveDialog.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialog.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialog.h"
#include "game/ui/dialog/craft/UIItemCraftDialog.h"
#include "game/ui/dialog/craft/UITokenCraftDialog.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialog.h"
#include "game/ui/dialog/document/UICreditsDialog.h"
#include "game/ui/dialog/document/UIExternalLinkDialog.h"
#include "game/ui/dialog/document/UIPrivacyPolicyDialog.h"
#include "game/ui/dialog/document/UITermsOfUseDialog.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialog.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialog.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialog.h"
#include "game/ui/dialog/market/UIRevokeTackleSellDialog.h"
#include "game/ui/dialog/market/UISaleOfExhibitDialog.h"
#include "game/ui/dialog/market/UITMarketBuyDialog.h"
#include "game/ui/dialog/market/UITackleSellDialog.h"
#include "game/ui/dialog/news/UINewsDialog.h"
#include "game/ui/dialog/result/UIResultDialog.h"
#include "game/ui/dialog/settings/UILanguageSettingDialog.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialog.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialog.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"
#include "game/ui/dialog/shop/UIBuyZavoDialog.h"
#include "game/ui/dialog/shop/UITShopBuyDialog.h"
#include "game/ui/dialog/sortfilter/SortFilterDialogRegistrations.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialog.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialog.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialog.h"
#include "game/ui/dialog/system/UICacheClearDialog.h"
#include "game/ui/dialog/system/UIDeleteAccountDialog.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialog.h"
#include "game/ui/dialog/system/UIForcedUpdateDialog.h"
#include "game/ui/dialog/system/UIMaintenanceDialog.h"
#include "game/ui/dialog/system/UIProjectConfirmDialog.h"
#include "game/ui/dialog/system/UISelectDialog.h"
#include "game/ui/dialog/tackle/UIRepairDialog.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialog.h"
#include "game/ui/dialog/tackle/UITackleBoostDialog.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialog.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialog.h"
#include "game/ui/dialog/tackle/UIUnlockDialog.h"
#include "game/ui/dialog/tips/UITipsDialog.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialog.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialog.h"
#include "game/ui/dialog/transfer/UITransferNFTDialog.h"
#include "game/ui/dialog/transfer/UITransferTokenDialog.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialog.h"
#include "game/ui/dialog/wallet/UINoWalletDialog.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialog.h"
#include "game/ui/dialog/wallet/UIRecoveryPhraseErrorDialog.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialog.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialog.h"
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialog.h"
#include "game/ui/dialog/whale/UIWhaleAppearanceDialog.h"

namespace nerolu {

void GameDialogViews::RegisterComponents() {
  SortFilterDialogRegistrations::RegisterComponents();
  UITacklePowerUpDialog::RegisterComponent();
  UITackleBoostDialog::RegisterComponent();
  UITackleAddPointDialog::RegisterComponent();
  UITackleLevelUpDialog::RegisterComponent();
  UITShopBuyDialog::RegisterComponent();
  UITMarketBuyDialog::RegisterComponent();
  UITokenCraftDialog::RegisterComponent();
  UIItemCraftDialog::RegisterComponent();
  UIAvatarSelectDialog::RegisterComponent();
  UIConfirmTackleSellDialog::RegisterComponent();
  UIRevokeTackleSellDialog::RegisterComponent();
  UIRepairDialog::RegisterComponent();
  UITackleSellDialog::RegisterComponent();
  UIEditTacklePriceDialog::RegisterComponent();
  UIUnlockDialog::RegisterComponent();
  UISaleOfExhibitDialog::RegisterComponent();
  UIAddNewZoneDialog::RegisterComponent();
  UIWhaleAppearanceDialog::RegisterComponent();
  UIResultDialog::RegisterComponent();
  UIMarketConfirmationDialog::RegisterComponent();
  UIMarketPurchaseDialog::RegisterComponent();
  UIBuyZavoDialog::RegisterComponent();
  UIAlertZavoButtonDialog::RegisterComponent();
  UICapsuleCraftDialog::RegisterComponent();
  UIAvatarCraftDialog::RegisterComponent();
  UIGoogleAuthenticatorDialog::RegisterComponent();
  UITransferTokenDialog::RegisterComponent();
  UIBridgeTokenDialog::RegisterComponent();
  UIConfirmBridgeTokenDialog::RegisterComponent();
  UILoginDialog::RegisterComponent();
  UITransactionSubmitDialog::RegisterComponent();
  UIConfirmTransferTokenDialog::RegisterComponent();
  UIConfirmTransferNFTDialog::RegisterComponent();
  UIConfirmCreateWalletDialog::RegisterComponent();
  UITransferNFTDialog::RegisterComponent();
  UIReceiveWalletDialog::RegisterComponent();
  UISlippageToleranceDialog::RegisterComponent();
  UIBiometricAuthenticationDialog::RegisterComponent();
  UIConfirmSwapDialog::RegisterComponent();
  UISwapTokenSelectDialog::RegisterComponent();
  UIAuthenticationDialog::RegisterComponent();
  UIWalletFatalErrorDialog::RegisterComponent();
  UIRecoveryPhraseErrorDialog::RegisterComponent();
  UINoWalletDialog::RegisterComponent();
  UISaveRecoveryPhraseDialog::RegisterComponent();
  UITransactionHistoryDialog::RegisterComponent();
  UITipsDialog::RegisterComponent();
  UIDeleteAccountDialog::RegisterComponent();
  UIVolumeSettingDialog::RegisterComponent();
  UIPerformanceSettingDialog::RegisterComponent();
  UIForcedUpdateDialog::RegisterComponent();
  UIMaintenanceDialog::RegisterComponent();
  UILanguageSettingDialog::RegisterComponent();
  UIDownloadStartConfirmationDialog::RegisterComponent();
  UITermsOfUseDialog::RegisterComponent();
  UIPrivacyPolicyDialog::RegisterComponent();
  UICreditsDialog::RegisterComponent();
  UICacheClearDialog::RegisterComponent();
  UINewsDialog::RegisterComponent();
  UICommunityJoinDialog::RegisterComponent();
  UICommunityLeaveDialog::RegisterComponent();
  UIExternalLinkDialog::RegisterComponent();
  UISelectDialog::RegisterComponent();
  UIProjectConfirmDialog::RegisterComponent();
}

}  // namespace nerolu
