#include "game/ui/dialog/DialogBuilder.h"

#include "game/ui/dialog/auth/UIAuthenticationDialog.h"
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
#include "game/ui/dialog/market/UISaleOfExhibitDialog.h"
#include "game/ui/dialog/market/UITMarketBuyDialog.h"
#include "game/ui/dialog/market/UITackleSellDialog.h"
#include "game/ui/dialog/overlay/UISampleDialogViewModel.h"
#include "game/ui/dialog/result/UIResultDialog.h"
#include "game/ui/dialog/settings/UILanguageSettingDialog.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialog.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialog.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"
#include "game/ui/dialog/shop/UIBuyZavoDialog.h"
#include "game/ui/dialog/shop/UITShopBuyDialog.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialog.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialog.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialog.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialog.h"
#include "game/ui/dialog/system/UIForcedUpdateDialog.h"
#include "game/ui/dialog/system/UIMaintenanceDialog.h"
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
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialog.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialog.h"
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialog.h"
#include "game/ui/dialog/whale/UIWhaleAppearanceDialog.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace nerolu {

void DialogBuilder::ContainerBuild(plat::di::ContainerBuilder& builder) {
  UIExternalLinkDialog::RegisterViewModel(builder);
  UISaveRecoveryPhraseDialog::RegisterViewModel(builder);
  UICommunityLeaveDialog::RegisterViewModel(builder);
  UICommunityJoinDialog::RegisterViewModel(builder);
  UIWalletFatalErrorDialog::RegisterViewModel(builder);
  UITacklePowerUpDialog::RegisterViewModel(builder);
  UITackleBoostDialog::RegisterViewModel(builder);
  UITackleLevelUpDialog::RegisterViewModel(builder);
  UITackleAddPointDialog::RegisterViewModel(builder);
  UITShopBuyDialog::RegisterViewModel(builder);
  builder.Register<UISortFilterTackleListDialogViewModel>(&UISortFilterTackleListDialogViewModel::Create);
  builder.Register<UISortFilterMarketTackleListDialogViewModel>(&UISortFilterMarketTackleListDialogViewModel::Create);
  builder.Register<UISortFilterZavoListDialogViewModel>(&UISortFilterZavoListDialogViewModel::Create);
  builder.Register<UISortFilterOtherListDialogViewModel>(&UISortFilterOtherListDialogViewModel::Create);
  builder.Register<UISortFilterTackleBoxListDialogViewModel>(&UISortFilterTackleBoxListDialogViewModel::Create);
  builder.Register<UISortFilterItemCraftListDialogViewModel>(&UISortFilterItemCraftListDialogViewModel::Create);
  builder.Register<UISortFilterTokenCraftListDialogViewModel>(&UISortFilterTokenCraftListDialogViewModel::Create);
  UIAvatarSelectDialog::RegisterViewModel(builder);
  UIGoogleAuthenticatorDialog::RegisterViewModel(builder);
  UITMarketBuyDialog::RegisterViewModel(builder);
  builder.Register<UISortFilterLandListDialogViewModel>(&UISortFilterLandListDialogViewModel::Create);
  UITransferTokenDialog::RegisterViewModel(builder);
  UILoginDialog::RegisterViewModel(builder);
  UITipsDialog::RegisterViewModel(builder);
  UITransactionSubmitDialog::RegisterViewModel(builder);
  UIConfirmCreateWalletDialog::RegisterViewModel(builder);
  UIConfirmTransferTokenDialog::RegisterViewModel(builder);
  UITransferNFTDialog::RegisterViewModel(builder);
  UIReceiveWalletDialog::RegisterViewModel(builder);
  UISlippageToleranceDialog::RegisterViewModel(builder);
  UIConfirmTransferNFTDialog::RegisterViewModel(builder);
  UIConfirmTackleSellDialog::RegisterViewModel(builder);
  UIRepairDialog::RegisterViewModel(builder);
  UITackleSellDialog::RegisterViewModel(builder);
  UIConfirmSwapDialog::RegisterViewModel(builder);
  UISwapTokenSelectDialog::RegisterViewModel(builder);
  UIEditTacklePriceDialog::RegisterViewModel(builder);
  UIVolumeSettingDialog::RegisterViewModel(builder);
  UIPerformanceSettingDialog::RegisterViewModel(builder);
  UIUnlockDialog::RegisterViewModel(builder);
  UIAuthenticationDialog::RegisterViewModel(builder);
  UITokenCraftDialog::RegisterViewModel(builder);
  UIItemCraftDialog::RegisterViewModel(builder);
  UIForcedUpdateDialog::RegisterViewModel(builder);
  UINoWalletDialog::RegisterViewModel(builder);
  UIMaintenanceDialog::RegisterViewModel(builder);
  UIDownloadStartConfirmationDialog::RegisterViewModel(builder);
  UILanguageSettingDialog::RegisterViewModel(builder);
  UISaleOfExhibitDialog::RegisterViewModel(builder);
  UITermsOfUseDialog::RegisterViewModel(builder);
  UIPrivacyPolicyDialog::RegisterViewModel(builder);
  UICreditsDialog::RegisterViewModel(builder);
  UITransactionHistoryDialog::RegisterViewModel(builder);
  UIWhaleAppearanceDialog::RegisterViewModel(builder);
  UIResultDialog::RegisterViewModel(builder);
  UIAddNewZoneDialog::RegisterViewModel(builder);
  builder.Register<UISampleDialogViewModel>(&UISampleDialogViewModel::Create);
  UIMarketConfirmationDialog::RegisterViewModel(builder);
  UIMarketPurchaseDialog::RegisterViewModel(builder);
  UIBridgeTokenDialog::RegisterViewModel(builder);
  UIConfirmBridgeTokenDialog::RegisterViewModel(builder);
  UIBuyZavoDialog::RegisterViewModel(builder);
  UIAlertZavoButtonDialog::RegisterViewModel(builder);
  UISelectDialog::RegisterViewModel(builder);
  UICapsuleCraftDialog::RegisterViewModel(builder);
  UIAvatarCraftDialog::RegisterViewModel(builder);
  builder.Register<UISortFilterAvatarCraftListDialogViewModel>(&UISortFilterAvatarCraftListDialogViewModel::Create);
}

}  // namespace nerolu
