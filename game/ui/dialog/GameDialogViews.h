#pragma once
// The game's dialog views, the least each needs until its dialog is built in full: a class
// per dialog (registered with the component registry under its class name), its result
// constants and its view model (a container singleton, registered by DialogBuilder), bound
// with an immediate redraw by InitializeAsync. The biometric offer has no view model and
// initialises through Initialize; the revoke, recovery-phrase-error, account-deletion and
// cache-clearing dialogs have none either. Every view notes the calls the facade makes on
// it (CallLog), which the opening's checks read. The nine sort-filter dialogs and their
// view models are built in full in game/ui/sortfilter.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/dialog/UIDialogViewModel.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/app/standin/DialogViewModels.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/sortfilter/dialogs/SortFilterDialogs.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace plat {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace plat

namespace nerolu {

class UIText;

// --- view models -------------------------------------------------------------------------

class UITacklePowerUpDialogViewModel : public kiv::ViewModelBase {
 public:
  UITacklePowerUpDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITackleBoostDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleBoostDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITackleAddPointDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleAddPointDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITackleLevelUpDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleLevelUpDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITShopBuyDialogViewModel : public kiv::ViewModelBase {
 public:
  UITShopBuyDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITMarketBuyDialogViewModel : public kiv::ViewModelBase {
 public:
  UITMarketBuyDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITokenCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UITokenCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIItemCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UIItemCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIAvatarSelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAvatarSelectDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIConfirmTackleSellDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmTackleSellDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIRepairDialogViewModel : public kiv::ViewModelBase {
 public:
  UIRepairDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITackleSellDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleSellDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIEditTacklePriceDialogViewModel : public kiv::ViewModelBase {
 public:
  UIEditTacklePriceDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIUnlockDialogViewModel : public kiv::ViewModelBase {
 public:
  UIUnlockDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UISaleOfExhibitDialogViewModel : public kiv::ViewModelBase {
 public:
  UISaleOfExhibitDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIConsumePointValueViewModel;
class UILevelUpTextViewModel;
/// The add-cell dialog: the cell count before and after, one row per currency cost, whether
/// a cell can be added now (else the reason shown), and whether the player's zavo pays it.
class UIAddNewZoneDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAddNewZoneDialogViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UILevelUpTextViewModel> ZoneNumTextViewModel;
  std::vector<std::shared_ptr<UIConsumePointValueViewModel>> CostPointViewModelList;
  bool IsEnableAddNewZone = false;
  std::string ErrorMessage;
  bool IsEnoughZavo = false;
};
class UIWhaleAppearanceDialogViewModel : public kiv::ViewModelBase {
 public:
  UIWhaleAppearanceDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIResultContentViewModel;
/// One finished game's rows (list order) and its total weight (decimal text).
class UIResultDialogViewModel : public kiv::ViewModelBase {
 public:
  UIResultDialogViewModel() : kiv::ViewModelBase(true) {}

  std::vector<std::shared_ptr<UIResultContentViewModel>> ResultContentViewModelList;
  std::string TotalWeight;
};
class UIMarketConfirmationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIMarketConfirmationDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIMarketPurchaseDialogViewModel : public kiv::ViewModelBase {
 public:
  UIMarketPurchaseDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIBuyZavoDialogViewModel : public kiv::ViewModelBase {
 public:
  UIBuyZavoDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIAlertZavoButtonDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAlertZavoButtonDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UICapsuleCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UICapsuleCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIAvatarCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAvatarCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIGoogleAuthenticatorDialogViewModel : public kiv::ViewModelBase {
 public:
  UIGoogleAuthenticatorDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITransferTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransferTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIBridgeTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UIBridgeTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIConfirmBridgeTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmBridgeTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UILoginDialogViewModel : public kiv::ViewModelBase {
 public:
  UILoginDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITransactionSubmitDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransactionSubmitDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIConfirmTransferTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmTransferTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIConfirmTransferNFTDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmTransferNFTDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIConfirmCreateWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmCreateWalletDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITransferNFTDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransferNFTDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIReceiveWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  UIReceiveWalletDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UISlippageToleranceDialogViewModel : public kiv::ViewModelBase {
 public:
  UISlippageToleranceDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIConfirmSwapDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmSwapDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UISwapTokenSelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UISwapTokenSelectDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIAuthenticationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAuthenticationDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIWalletFatalErrorDialogViewModel : public kiv::ViewModelBase {
 public:
  UIWalletFatalErrorDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UINoWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  UINoWalletDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UISaveRecoveryPhraseDialogViewModel : public kiv::ViewModelBase {
 public:
  UISaveRecoveryPhraseDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITransactionHistoryDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransactionHistoryDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITipsDialogViewModel : public kiv::ViewModelBase {
 public:
  UITipsDialogViewModel() : kiv::ViewModelBase(true) {}
  /// One page of tips per entry.
  std::vector<std::string> ContentTextList;
};
class UIVolumeSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UIVolumeSettingDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIPerformanceSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UIPerformanceSettingDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UILanguageSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UILanguageSettingDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIDownloadStartConfirmationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIDownloadStartConfirmationDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UITermsOfUseDialogViewModel : public kiv::ViewModelBase {
 public:
  UITermsOfUseDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIPrivacyPolicyDialogViewModel : public kiv::ViewModelBase {
 public:
  UIPrivacyPolicyDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UICreditsDialogViewModel : public kiv::ViewModelBase {
 public:
  UICreditsDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UINewsDialogViewModel : public kiv::UIDialogViewModel {
 public:
  std::string WebViewUrl;
};
class UICommunityJoinDialogViewModel : public kiv::ViewModelBase {
 public:
  UICommunityJoinDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UICommunityLeaveDialogViewModel : public kiv::ViewModelBase {
 public:
  UICommunityLeaveDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UIExternalLinkDialogViewModel : public kiv::ViewModelBase {
 public:
  UIExternalLinkDialogViewModel() : kiv::ViewModelBase(true) {}
};
class UISelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UISelectDialogViewModel() : kiv::ViewModelBase(true) {}
  std::string Title;
  std::string Content;
  std::string Option1Text;
  std::string Option2Text;
};

// --- views ---------------------------------------------------------------------------------

class UITacklePowerUpDialog : public UIGameDialog<UITacklePowerUpDialog, UITacklePowerUpDialogViewModel> {
 public:
  UITacklePowerUpDialog() = default;
  UITacklePowerUpDialog(const UITacklePowerUpDialog& other) = default;
};
class UITackleBoostDialog : public UIGameDialog<UITackleBoostDialog, UITackleBoostDialogViewModel> {
 public:
  UITackleBoostDialog() = default;
  UITackleBoostDialog(const UITackleBoostDialog& other) = default;
};
class UITackleAddPointDialog : public UIGameDialog<UITackleAddPointDialog, UITackleAddPointDialogViewModel> {
 public:
  UITackleAddPointDialog() = default;
  UITackleAddPointDialog(const UITackleAddPointDialog& other) = default;
};
class UITackleLevelUpDialog : public UIGameDialog<UITackleLevelUpDialog, UITackleLevelUpDialogViewModel> {
 public:
  UITackleLevelUpDialog() = default;
  UITackleLevelUpDialog(const UITackleLevelUpDialog& other) = default;
};
class UITShopBuyDialog : public UIGameDialog<UITShopBuyDialog, UITShopBuyDialogViewModel> {
 public:
  UITShopBuyDialog() = default;
  UITShopBuyDialog(const UITShopBuyDialog& other) = default;
};
class UITMarketBuyDialog : public UIGameDialog<UITMarketBuyDialog, UITMarketBuyDialogViewModel> {
 public:
  UITMarketBuyDialog() = default;
  UITMarketBuyDialog(const UITMarketBuyDialog& other) = default;
};
class UITokenCraftDialog : public UIGameDialog<UITokenCraftDialog, UITokenCraftDialogViewModel> {
 public:
  UITokenCraftDialog() = default;
  UITokenCraftDialog(const UITokenCraftDialog& other) = default;
};
class UIItemCraftDialog : public UIGameDialog<UIItemCraftDialog, UIItemCraftDialogViewModel> {
 public:
  UIItemCraftDialog() = default;
  UIItemCraftDialog(const UIItemCraftDialog& other) = default;
};
class UIAvatarSelectDialog : public UIGameDialog<UIAvatarSelectDialog, UIAvatarSelectDialogViewModel> {
 public:
  UIAvatarSelectDialog() = default;
  UIAvatarSelectDialog(const UIAvatarSelectDialog& other) = default;
};
class UIConfirmTackleSellDialog : public UIGameDialog<UIConfirmTackleSellDialog, UIConfirmTackleSellDialogViewModel> {
 public:
  UIConfirmTackleSellDialog() = default;
  UIConfirmTackleSellDialog(const UIConfirmTackleSellDialog& other) = default;
};
class UIRevokeTackleSellDialog : public UIGameDialog<UIRevokeTackleSellDialog, void> {
 public:
  UIRevokeTackleSellDialog() = default;
  UIRevokeTackleSellDialog(const UIRevokeTackleSellDialog& other) = default;
};
class UIRepairDialog : public UIGameDialog<UIRepairDialog, UIRepairDialogViewModel> {
 public:
  UIRepairDialog() = default;
  UIRepairDialog(const UIRepairDialog& other) = default;
};
class UITackleSellDialog : public UIGameDialog<UITackleSellDialog, UITackleSellDialogViewModel> {
 public:
  UITackleSellDialog() = default;
  UITackleSellDialog(const UITackleSellDialog& other) = default;
};
class UIEditTacklePriceDialog : public UIGameDialog<UIEditTacklePriceDialog, UIEditTacklePriceDialogViewModel> {
 public:
  UIEditTacklePriceDialog() = default;
  UIEditTacklePriceDialog(const UIEditTacklePriceDialog& other) = default;
};
class UIUnlockDialog : public UIGameDialog<UIUnlockDialog, UIUnlockDialogViewModel> {
 public:
  UIUnlockDialog() = default;
  UIUnlockDialog(const UIUnlockDialog& other) = default;
};
class UISaleOfExhibitDialog : public UIGameDialog<UISaleOfExhibitDialog, UISaleOfExhibitDialogViewModel> {
 public:
  UISaleOfExhibitDialog() = default;
  UISaleOfExhibitDialog(const UISaleOfExhibitDialog& other) = default;
};
class UIAddNewZoneDialog : public UIGameDialog<UIAddNewZoneDialog, UIAddNewZoneDialogViewModel> {
 public:
  UIAddNewZoneDialog() = default;
  UIAddNewZoneDialog(const UIAddNewZoneDialog& other) = default;
};
/// Announces a whale; its texts and pictures are its scene's. The decision button closes
/// it with Decision.
class UIWhaleAppearanceDialog : public UIGameDialog<UIWhaleAppearanceDialog, UIWhaleAppearanceDialogViewModel> {
 public:
  UIWhaleAppearanceDialog() = default;
  UIWhaleAppearanceDialog(const UIWhaleAppearanceDialog& other) = default;

  /// The first press of a showing starts the close with Decision (no callback, the
  /// dialog's destruction token), not awaited; later presses do nothing.
  void OnClickDecision();

 protected:
  void Awake() override;
};
/// One finished game's rows under its total weight. Template fields besides the dialog's:
/// "scrollContentRect", "scrollContentBg" (row container), "resultContentPrefab" (a row
/// template holding a "UIResultContent" view), "zavoAreaBg", "coolerBoxImage",
/// "weightTotalText", "horizontalLayoutGroup".
class UIResultDialog : public UIGameDialog<UIResultDialog, UIResultDialogViewModel> {
 public:
  UIResultDialog() = default;
  UIResultDialog(const UIResultDialog& other);

  kiv::ComponentLink<plat::RectTransform> scrollContentRect;
  kiv::ComponentLink<plat::RectTransform> scrollContentBg;
  kiv::ComponentLink<plat::RectTransform> resultContentPrefab;
  kiv::ComponentLink<plat::RectTransform> zavoAreaBg;
  kiv::ComponentLink<plat::RectTransform> coolerBoxImage;
  kiv::ComponentLink<UIText> weightTotalText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> horizontalLayoutGroup;

  [[nodiscard]] std::shared_ptr<UIResultDialogViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIResultDialogViewModel>(ViewModel());
  }
  /// Rebuilds the rows: the old ones leave, one row per view model from the template
  /// (bound with a forced refresh, awaited together), the cooler box for none, the list
  /// height rows x 122 + 36, then the total weight. A weight that is no number ends the
  /// refresh with std::invalid_argument.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The first press of a showing starts the close with Decision (no callback, no
  /// cancellation), not awaited; later presses do nothing.
  void OnClickDecision();
  /// Reads the template fields above and the dialog's.
  static void ReadTemplateFields(UIResultDialog& dialog, const nlohmann::json& j);

 protected:
  void Awake() override;
};
class UIMarketConfirmationDialog : public UIGameDialog<UIMarketConfirmationDialog, UIMarketConfirmationDialogViewModel> {
 public:
  UIMarketConfirmationDialog() = default;
  UIMarketConfirmationDialog(const UIMarketConfirmationDialog& other) = default;
};
class UIMarketPurchaseDialog : public UIGameDialog<UIMarketPurchaseDialog, UIMarketPurchaseDialogViewModel> {
 public:
  UIMarketPurchaseDialog() = default;
  UIMarketPurchaseDialog(const UIMarketPurchaseDialog& other) = default;
};
class UIBuyZavoDialog : public UIGameDialog<UIBuyZavoDialog, UIBuyZavoDialogViewModel> {
 public:
  UIBuyZavoDialog() = default;
  UIBuyZavoDialog(const UIBuyZavoDialog& other) = default;
};
class UIAlertZavoButtonDialog : public UIGameDialog<UIAlertZavoButtonDialog, UIAlertZavoButtonDialogViewModel> {
 public:
  UIAlertZavoButtonDialog() = default;
  UIAlertZavoButtonDialog(const UIAlertZavoButtonDialog& other) = default;
};
class UICapsuleCraftDialog : public UIGameDialog<UICapsuleCraftDialog, UICapsuleCraftDialogViewModel> {
 public:
  UICapsuleCraftDialog() = default;
  UICapsuleCraftDialog(const UICapsuleCraftDialog& other) = default;
};
class UIAvatarCraftDialog : public UIGameDialog<UIAvatarCraftDialog, UIAvatarCraftDialogViewModel> {
 public:
  UIAvatarCraftDialog() = default;
  UIAvatarCraftDialog(const UIAvatarCraftDialog& other) = default;
};
class UIGoogleAuthenticatorDialog : public UIGameDialog<UIGoogleAuthenticatorDialog, UIGoogleAuthenticatorDialogViewModel> {
 public:
  UIGoogleAuthenticatorDialog() = default;
  UIGoogleAuthenticatorDialog(const UIGoogleAuthenticatorDialog& other) = default;
};
class UITransferTokenDialog : public UIGameDialog<UITransferTokenDialog, UITransferTokenDialogViewModel> {
 public:
  UITransferTokenDialog() = default;
  UITransferTokenDialog(const UITransferTokenDialog& other) = default;
};
class UIBridgeTokenDialog : public UIGameDialog<UIBridgeTokenDialog, UIBridgeTokenDialogViewModel> {
 public:
  UIBridgeTokenDialog() = default;
  UIBridgeTokenDialog(const UIBridgeTokenDialog& other) = default;
};
class UIConfirmBridgeTokenDialog : public UIGameDialog<UIConfirmBridgeTokenDialog, UIConfirmBridgeTokenDialogViewModel> {
 public:
  UIConfirmBridgeTokenDialog() = default;
  UIConfirmBridgeTokenDialog(const UIConfirmBridgeTokenDialog& other) = default;
};
class UILoginDialog : public UIGameDialog<UILoginDialog, UILoginDialogViewModel> {
 public:
  UILoginDialog() = default;
  UILoginDialog(const UILoginDialog& other) = default;
};
class UITransactionSubmitDialog : public UIGameDialog<UITransactionSubmitDialog, UITransactionSubmitDialogViewModel> {
 public:
  UITransactionSubmitDialog() = default;
  UITransactionSubmitDialog(const UITransactionSubmitDialog& other) = default;
};
class UIConfirmTransferTokenDialog : public UIGameDialog<UIConfirmTransferTokenDialog, UIConfirmTransferTokenDialogViewModel> {
 public:
  UIConfirmTransferTokenDialog() = default;
  UIConfirmTransferTokenDialog(const UIConfirmTransferTokenDialog& other) = default;
};
class UIConfirmTransferNFTDialog : public UIGameDialog<UIConfirmTransferNFTDialog, UIConfirmTransferNFTDialogViewModel> {
 public:
  UIConfirmTransferNFTDialog() = default;
  UIConfirmTransferNFTDialog(const UIConfirmTransferNFTDialog& other) = default;
};
class UIConfirmCreateWalletDialog : public UIGameDialog<UIConfirmCreateWalletDialog, UIConfirmCreateWalletDialogViewModel> {
 public:
  UIConfirmCreateWalletDialog() = default;
  UIConfirmCreateWalletDialog(const UIConfirmCreateWalletDialog& other) = default;
};
class UITransferNFTDialog : public UIGameDialog<UITransferNFTDialog, UITransferNFTDialogViewModel> {
 public:
  UITransferNFTDialog() = default;
  UITransferNFTDialog(const UITransferNFTDialog& other) = default;
};
class UIReceiveWalletDialog : public UIGameDialog<UIReceiveWalletDialog, UIReceiveWalletDialogViewModel> {
 public:
  UIReceiveWalletDialog() = default;
  UIReceiveWalletDialog(const UIReceiveWalletDialog& other) = default;
};
class UISlippageToleranceDialog : public UIGameDialog<UISlippageToleranceDialog, UISlippageToleranceDialogViewModel> {
 public:
  UISlippageToleranceDialog() = default;
  UISlippageToleranceDialog(const UISlippageToleranceDialog& other) = default;
};
class UIBiometricAuthenticationDialog : public UIGameDialog<UIBiometricAuthenticationDialog, void> {
 public:
  UIBiometricAuthenticationDialog() = default;
  UIBiometricAuthenticationDialog(const UIBiometricAuthenticationDialog& other) = default;
  /// Chooses its colours for the current chain; the returned task is already complete.
  plat::Task<> Initialize(plat::CancellationToken cancelToken) {
    NoteInitialize(cancelToken);
    return plat::Task<>::CompletedTask();
  }
};
class UIConfirmSwapDialog : public UIGameDialog<UIConfirmSwapDialog, UIConfirmSwapDialogViewModel, kiv::UIConfirmDialog> {
 public:
  UIConfirmSwapDialog() = default;
  UIConfirmSwapDialog(const UIConfirmSwapDialog& other) = default;
};
class UISwapTokenSelectDialog : public UIGameDialog<UISwapTokenSelectDialog, UISwapTokenSelectDialogViewModel> {
 public:
  UISwapTokenSelectDialog() = default;
  UISwapTokenSelectDialog(const UISwapTokenSelectDialog& other) = default;
};
class UIAuthenticationDialog : public UIGameDialog<UIAuthenticationDialog, UIAuthenticationDialogViewModel> {
 public:
  UIAuthenticationDialog() = default;
  UIAuthenticationDialog(const UIAuthenticationDialog& other) = default;
};
class UIWalletFatalErrorDialog : public UIGameDialog<UIWalletFatalErrorDialog, UIWalletFatalErrorDialogViewModel> {
 public:
  UIWalletFatalErrorDialog() = default;
  UIWalletFatalErrorDialog(const UIWalletFatalErrorDialog& other) = default;
};
class UIRecoveryPhraseErrorDialog : public UIGameDialog<UIRecoveryPhraseErrorDialog, void> {
 public:
  UIRecoveryPhraseErrorDialog() = default;
  UIRecoveryPhraseErrorDialog(const UIRecoveryPhraseErrorDialog& other) = default;
};
class UINoWalletDialog : public UIGameDialog<UINoWalletDialog, UINoWalletDialogViewModel> {
 public:
  UINoWalletDialog() = default;
  UINoWalletDialog(const UINoWalletDialog& other) = default;
};
class UISaveRecoveryPhraseDialog : public UIGameDialog<UISaveRecoveryPhraseDialog, UISaveRecoveryPhraseDialogViewModel> {
 public:
  UISaveRecoveryPhraseDialog() = default;
  UISaveRecoveryPhraseDialog(const UISaveRecoveryPhraseDialog& other) = default;
};
class UITransactionHistoryDialog : public UIGameDialog<UITransactionHistoryDialog, UITransactionHistoryDialogViewModel> {
 public:
  UITransactionHistoryDialog() = default;
  UITransactionHistoryDialog(const UITransactionHistoryDialog& other) = default;
};
class UITipsDialog : public UIGameDialog<UITipsDialog, UITipsDialogViewModel> {
 public:
  UITipsDialog() = default;
  UITipsDialog(const UITipsDialog& other) = default;
};
class UIDeleteAccountDialog : public UIGameDialog<UIDeleteAccountDialog, void> {
 public:
  UIDeleteAccountDialog() = default;
  UIDeleteAccountDialog(const UIDeleteAccountDialog& other) = default;
};
class UIVolumeSettingDialog : public UIGameDialog<UIVolumeSettingDialog, UIVolumeSettingDialogViewModel> {
 public:
  UIVolumeSettingDialog() = default;
  UIVolumeSettingDialog(const UIVolumeSettingDialog& other) = default;
};
class UIPerformanceSettingDialog : public UIGameDialog<UIPerformanceSettingDialog, UIPerformanceSettingDialogViewModel> {
 public:
  UIPerformanceSettingDialog() = default;
  UIPerformanceSettingDialog(const UIPerformanceSettingDialog& other) = default;
};
class UIForcedUpdateDialog : public UIGameDialog<UIForcedUpdateDialog, UIForcedUpdateDialogViewModel> {
 public:
  UIForcedUpdateDialog() = default;
  UIForcedUpdateDialog(const UIForcedUpdateDialog& other) = default;
};
class UIMaintenanceDialog : public UIGameDialog<UIMaintenanceDialog, UIMaintenanceDialogViewModel> {
 public:
  UIMaintenanceDialog() = default;
  UIMaintenanceDialog(const UIMaintenanceDialog& other) = default;
};
class UILanguageSettingDialog : public UIGameDialog<UILanguageSettingDialog, UILanguageSettingDialogViewModel> {
 public:
  UILanguageSettingDialog() = default;
  UILanguageSettingDialog(const UILanguageSettingDialog& other) = default;
};
class UIDownloadStartConfirmationDialog : public UIGameDialog<UIDownloadStartConfirmationDialog, UIDownloadStartConfirmationDialogViewModel> {
 public:
  UIDownloadStartConfirmationDialog() = default;
  UIDownloadStartConfirmationDialog(const UIDownloadStartConfirmationDialog& other) = default;
};
class UITermsOfUseDialog : public UIGameDialog<UITermsOfUseDialog, UITermsOfUseDialogViewModel> {
 public:
  UITermsOfUseDialog() = default;
  UITermsOfUseDialog(const UITermsOfUseDialog& other) = default;
};
class UIPrivacyPolicyDialog : public UIGameDialog<UIPrivacyPolicyDialog, UIPrivacyPolicyDialogViewModel> {
 public:
  UIPrivacyPolicyDialog() = default;
  UIPrivacyPolicyDialog(const UIPrivacyPolicyDialog& other) = default;
};
class UICreditsDialog : public UIGameDialog<UICreditsDialog, UICreditsDialogViewModel> {
 public:
  UICreditsDialog() = default;
  UICreditsDialog(const UICreditsDialog& other) = default;
};
class UICacheClearDialog : public UIGameDialog<UICacheClearDialog, void> {
 public:
  UICacheClearDialog() = default;
  UICacheClearDialog(const UICacheClearDialog& other) = default;
};
class UINewsDialog : public UIGameDialog<UINewsDialog, UINewsDialogViewModel> {
 public:
  UINewsDialog() = default;
  UINewsDialog(const UINewsDialog& other) = default;
};
class UICommunityJoinDialog : public UIGameDialog<UICommunityJoinDialog, UICommunityJoinDialogViewModel> {
 public:
  UICommunityJoinDialog() = default;
  UICommunityJoinDialog(const UICommunityJoinDialog& other) = default;
};
class UICommunityLeaveDialog : public UIGameDialog<UICommunityLeaveDialog, UICommunityLeaveDialogViewModel> {
 public:
  UICommunityLeaveDialog() = default;
  UICommunityLeaveDialog(const UICommunityLeaveDialog& other) = default;
};
class UIExternalLinkDialog : public UIGameDialog<UIExternalLinkDialog, UIExternalLinkDialogViewModel> {
 public:
  UIExternalLinkDialog() = default;
  UIExternalLinkDialog(const UIExternalLinkDialog& other) = default;
};
class UISelectDialog : public UIGameDialog<UISelectDialog, UISelectDialogViewModel> {
 public:
  UISelectDialog() = default;
  UISelectDialog(const UISelectDialog& other) = default;
};

// --- results -------------------------------------------------------------------------------

struct UISortFilterTackleListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterZavoListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterMarketTackleListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterOtherListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterTokenCraftListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterTackleBoxListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterItemCraftListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterAvatarCraftListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISortFilterLandListDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITacklePowerUpDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITackleBoostDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITackleAddPointDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITackleLevelUpDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITShopBuyDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITMarketBuyDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITokenCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIItemCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIAvatarSelectDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIConfirmTackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIRevokeTackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIRepairDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIEditTacklePriceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIUnlockDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISaleOfExhibitDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIAddNewZoneDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIWhaleAppearanceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIResultDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIMarketConfirmationDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIMarketPurchaseDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIBuyZavoDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIAlertZavoButtonDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UICapsuleCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIAvatarCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIGoogleAuthenticatorDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITransferTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIBridgeTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIConfirmBridgeTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UILoginDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITransactionSubmitDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIConfirmTransferTokenDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIConfirmTransferNFTDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIConfirmCreateWalletDialogResult {
  static constexpr std::int64_t Create = kiv::Kiv::H("Create");
  static constexpr std::int64_t Import = kiv::Kiv::H("Import");
  static constexpr std::int64_t GoogleDrive = kiv::Kiv::H("GoogleDrive");
};
struct UITransferNFTDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIReceiveWalletDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISlippageToleranceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIBiometricAuthenticationDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIConfirmSwapDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISwapTokenSelectDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIAuthenticationDialogResult {
  static constexpr std::int64_t Success = kiv::Kiv::H("Success");
  static constexpr std::int64_t Failed = kiv::Kiv::H("Failed");
};
struct UIWalletFatalErrorDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIRecoveryPhraseErrorDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UINoWalletDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISaveRecoveryPhraseDialogResult {
  static constexpr std::int64_t GoogleDrive = kiv::Kiv::H("GoogleDrive");
  static constexpr std::int64_t RecoveryPhrase = kiv::Kiv::H("RecoveryPhrase");
};
struct UITransactionHistoryDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITipsDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIDeleteAccountDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIVolumeSettingDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIPerformanceSettingDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIForcedUpdateDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIMaintenanceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UILanguageSettingDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIDownloadStartConfirmationDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UITermsOfUseDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIPrivacyPolicyDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UICreditsDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UICacheClearDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("CacheClear");
};
struct UINewsDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UICommunityJoinDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UICommunityLeaveDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UIExternalLinkDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};
struct UISelectDialogResult {
  static constexpr std::int64_t Option1 = kiv::Kiv::H("Option1");
  static constexpr std::int64_t Option2 = kiv::Kiv::H("Option2");
};

/// The component names of the dialog views, and the view models' registrations.
class GameDialogViews {
 public:
  static void RegisterComponents();
  static void RegisterViewModels(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
