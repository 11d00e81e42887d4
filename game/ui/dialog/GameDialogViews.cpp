#include "game/ui/dialog/GameDialogViews.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

template <class T>
void RegisterGameDialog(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
}

}  // namespace

void GameDialogViews::RegisterComponents() {
  RegisterGameDialog<UISortFilterTackleListDialog>("UISortFilterTackleListDialog");
  RegisterGameDialog<UISortFilterZavoListDialog>("UISortFilterZavoListDialog");
  RegisterGameDialog<UISortFilterMarketTackleListDialog>("UISortFilterMarketTackleListDialog");
  RegisterGameDialog<UISortFilterOtherListDialog>("UISortFilterOtherListDialog");
  RegisterGameDialog<UISortFilterTokenCraftListDialog>("UISortFilterTokenCraftListDialog");
  RegisterGameDialog<UISortFilterTackleBoxListDialog>("UISortFilterTackleBoxListDialog");
  RegisterGameDialog<UISortFilterItemCraftListDialog>("UISortFilterItemCraftListDialog");
  RegisterGameDialog<UISortFilterAvatarCraftListDialog>("UISortFilterAvatarCraftListDialog");
  RegisterGameDialog<UISortFilterLandListDialog>("UISortFilterLandListDialog");
  RegisterGameDialog<UITacklePowerUpDialog>("UITacklePowerUpDialog");
  RegisterGameDialog<UITackleBoostDialog>("UITackleBoostDialog");
  RegisterGameDialog<UITackleAddPointDialog>("UITackleAddPointDialog");
  RegisterGameDialog<UITackleLevelUpDialog>("UITackleLevelUpDialog");
  RegisterGameDialog<UITShopBuyDialog>("UITShopBuyDialog");
  RegisterGameDialog<UITMarketBuyDialog>("UITMarketBuyDialog");
  RegisterGameDialog<UITokenCraftDialog>("UITokenCraftDialog");
  RegisterGameDialog<UIItemCraftDialog>("UIItemCraftDialog");
  RegisterGameDialog<UIAvatarSelectDialog>("UIAvatarSelectDialog");
  RegisterGameDialog<UIConfirmTackleSellDialog>("UIConfirmTackleSellDialog");
  RegisterGameDialog<UIRevokeTackleSellDialog>("UIRevokeTackleSellDialog");
  RegisterGameDialog<UIRepairDialog>("UIRepairDialog");
  RegisterGameDialog<UITackleSellDialog>("UITackleSellDialog");
  RegisterGameDialog<UIEditTacklePriceDialog>("UIEditTacklePriceDialog");
  RegisterGameDialog<UIUnlockDialog>("UIUnlockDialog");
  RegisterGameDialog<UISaleOfExhibitDialog>("UISaleOfExhibitDialog");
  RegisterGameDialog<UIAddNewZoneDialog>("UIAddNewZoneDialog");
  RegisterGameDialog<UIWhaleAppearanceDialog>("UIWhaleAppearanceDialog");
  RegisterGameDialog<UIResultDialog>("UIResultDialog");
  RegisterGameDialog<UIMarketConfirmationDialog>("UIMarketConfirmationDialog");
  RegisterGameDialog<UIMarketPurchaseDialog>("UIMarketPurchaseDialog");
  RegisterGameDialog<UIBuyZavoDialog>("UIBuyZavoDialog");
  RegisterGameDialog<UIAlertZavoButtonDialog>("UIAlertZavoButtonDialog");
  RegisterGameDialog<UICapsuleCraftDialog>("UICapsuleCraftDialog");
  RegisterGameDialog<UIAvatarCraftDialog>("UIAvatarCraftDialog");
  RegisterGameDialog<UIGoogleAuthenticatorDialog>("UIGoogleAuthenticatorDialog");
  RegisterGameDialog<UITransferTokenDialog>("UITransferTokenDialog");
  RegisterGameDialog<UIBridgeTokenDialog>("UIBridgeTokenDialog");
  RegisterGameDialog<UIConfirmBridgeTokenDialog>("UIConfirmBridgeTokenDialog");
  RegisterGameDialog<UILoginDialog>("UILoginDialog");
  RegisterGameDialog<UITransactionSubmitDialog>("UITransactionSubmitDialog");
  RegisterGameDialog<UIConfirmTransferTokenDialog>("UIConfirmTransferTokenDialog");
  RegisterGameDialog<UIConfirmTransferNFTDialog>("UIConfirmTransferNFTDialog");
  RegisterGameDialog<UIConfirmCreateWalletDialog>("UIConfirmCreateWalletDialog");
  RegisterGameDialog<UITransferNFTDialog>("UITransferNFTDialog");
  RegisterGameDialog<UIReceiveWalletDialog>("UIReceiveWalletDialog");
  RegisterGameDialog<UISlippageToleranceDialog>("UISlippageToleranceDialog");
  RegisterGameDialog<UIBiometricAuthenticationDialog>("UIBiometricAuthenticationDialog");
  RegisterGameDialog<UIConfirmSwapDialog>("UIConfirmSwapDialog");
  RegisterGameDialog<UISwapTokenSelectDialog>("UISwapTokenSelectDialog");
  RegisterGameDialog<UIAuthenticationDialog>("UIAuthenticationDialog");
  RegisterGameDialog<UIWalletFatalErrorDialog>("UIWalletFatalErrorDialog");
  RegisterGameDialog<UIRecoveryPhraseErrorDialog>("UIRecoveryPhraseErrorDialog");
  RegisterGameDialog<UINoWalletDialog>("UINoWalletDialog");
  RegisterGameDialog<UISaveRecoveryPhraseDialog>("UISaveRecoveryPhraseDialog");
  RegisterGameDialog<UITransactionHistoryDialog>("UITransactionHistoryDialog");
  RegisterGameDialog<UITipsDialog>("UITipsDialog");
  RegisterGameDialog<UIDeleteAccountDialog>("UIDeleteAccountDialog");
  RegisterGameDialog<UIVolumeSettingDialog>("UIVolumeSettingDialog");
  RegisterGameDialog<UIPerformanceSettingDialog>("UIPerformanceSettingDialog");
  RegisterGameDialog<UIForcedUpdateDialog>("UIForcedUpdateDialog");
  RegisterGameDialog<UIMaintenanceDialog>("UIMaintenanceDialog");
  RegisterGameDialog<UILanguageSettingDialog>("UILanguageSettingDialog");
  RegisterGameDialog<UIDownloadStartConfirmationDialog>("UIDownloadStartConfirmationDialog");
  RegisterGameDialog<UITermsOfUseDialog>("UITermsOfUseDialog");
  RegisterGameDialog<UIPrivacyPolicyDialog>("UIPrivacyPolicyDialog");
  RegisterGameDialog<UICreditsDialog>("UICreditsDialog");
  RegisterGameDialog<UICacheClearDialog>("UICacheClearDialog");
  RegisterGameDialog<UINewsDialog>("UINewsDialog");
  RegisterGameDialog<UICommunityJoinDialog>("UICommunityJoinDialog");
  RegisterGameDialog<UICommunityLeaveDialog>("UICommunityLeaveDialog");
  RegisterGameDialog<UIExternalLinkDialog>("UIExternalLinkDialog");
  RegisterGameDialog<UISelectDialog>("UISelectDialog");
}

void GameDialogViews::RegisterViewModels(plat::di::ContainerBuilder& builder) {
  builder.Register<UISortFilterTackleListDialogViewModel>();
  builder.Register<UISortFilterZavoListDialogViewModel>();
  builder.Register<UISortFilterMarketTackleListDialogViewModel>();
  builder.Register<UISortFilterOtherListDialogViewModel>();
  builder.Register<UISortFilterTokenCraftListDialogViewModel>();
  builder.Register<UISortFilterTackleBoxListDialogViewModel>();
  builder.Register<UISortFilterItemCraftListDialogViewModel>();
  builder.Register<UISortFilterAvatarCraftListDialogViewModel>();
  builder.Register<UISortFilterLandListDialogViewModel>();
  builder.Register<UITacklePowerUpDialogViewModel>();
  builder.Register<UITackleBoostDialogViewModel>();
  builder.Register<UITackleAddPointDialogViewModel>();
  builder.Register<UITackleLevelUpDialogViewModel>();
  builder.Register<UITShopBuyDialogViewModel>();
  builder.Register<UITMarketBuyDialogViewModel>();
  builder.Register<UITokenCraftDialogViewModel>();
  builder.Register<UIItemCraftDialogViewModel>();
  builder.Register<UIAvatarSelectDialogViewModel>();
  builder.Register<UIConfirmTackleSellDialogViewModel>();
  builder.Register<UIRepairDialogViewModel>();
  builder.Register<UITackleSellDialogViewModel>();
  builder.Register<UIEditTacklePriceDialogViewModel>();
  builder.Register<UIUnlockDialogViewModel>();
  builder.Register<UISaleOfExhibitDialogViewModel>();
  builder.Register<UIAddNewZoneDialogViewModel>();
  builder.Register<UIWhaleAppearanceDialogViewModel>();
  builder.Register<UIResultDialogViewModel>();
  builder.Register<UIMarketConfirmationDialogViewModel>();
  builder.Register<UIMarketPurchaseDialogViewModel>();
  builder.Register<UIBuyZavoDialogViewModel>();
  builder.Register<UIAlertZavoButtonDialogViewModel>();
  builder.Register<UICapsuleCraftDialogViewModel>();
  builder.Register<UIAvatarCraftDialogViewModel>();
  builder.Register<UIGoogleAuthenticatorDialogViewModel>();
  builder.Register<UITransferTokenDialogViewModel>();
  builder.Register<UIBridgeTokenDialogViewModel>();
  builder.Register<UIConfirmBridgeTokenDialogViewModel>();
  builder.Register<UILoginDialogViewModel>();
  builder.Register<UITransactionSubmitDialogViewModel>();
  builder.Register<UIConfirmTransferTokenDialogViewModel>();
  builder.Register<UIConfirmTransferNFTDialogViewModel>();
  builder.Register<UIConfirmCreateWalletDialogViewModel>();
  builder.Register<UITransferNFTDialogViewModel>();
  builder.Register<UIReceiveWalletDialogViewModel>();
  builder.Register<UISlippageToleranceDialogViewModel>();
  builder.Register<UIConfirmSwapDialogViewModel>();
  builder.Register<UISwapTokenSelectDialogViewModel>();
  builder.Register<UIAuthenticationDialogViewModel>();
  builder.Register<UIWalletFatalErrorDialogViewModel>();
  builder.Register<UINoWalletDialogViewModel>();
  builder.Register<UISaveRecoveryPhraseDialogViewModel>();
  builder.Register<UITransactionHistoryDialogViewModel>();
  builder.Register<UITipsDialogViewModel>();
  builder.Register<UIVolumeSettingDialogViewModel>();
  builder.Register<UIPerformanceSettingDialogViewModel>();
  builder.Register<UIForcedUpdateDialogViewModel>();
  builder.Register<UIMaintenanceDialogViewModel>();
  builder.Register<UILanguageSettingDialogViewModel>();
  builder.Register<UIDownloadStartConfirmationDialogViewModel>();
  builder.Register<UITermsOfUseDialogViewModel>();
  builder.Register<UIPrivacyPolicyDialogViewModel>();
  builder.Register<UICreditsDialogViewModel>();
  builder.Register<UICommunityJoinDialogViewModel>();
  builder.Register<UICommunityLeaveDialogViewModel>();
  builder.Register<UIExternalLinkDialogViewModel>();
  builder.Register<UISelectDialogViewModel>();
}

}  // namespace nerolu
