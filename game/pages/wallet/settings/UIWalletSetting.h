#pragma once
// UIWalletSetting: the wallet settings page ("wallet_setting", "setting_wallet"): no header,
// the footer's back button fires "back". Four rows:
//   - passcode change: biometrics (the passcode as the fallback) or the passcode, then the
//     make-passcode step over the page, which stores the new passcode itself;
//   - two-step authentication: the two-step page;
//   - the biometric switch: on behind the passcode and then biometrics, off behind
//     biometrics; the switch shows the new state once it is stored;
//   - backup of the recovery phrase: the cloud-drive backup (the spending tab's flow,
//     WalletDriveBackup, with the page body hidden while the drive works) or viewing the
//     phrase: behind biometrics when biometric unlock is on, else the offer of biometric
//     unlock where the device can, else behind the passcode.
// Opened with UIWalletSettingPageParameter: the "ConfigurationCompleted" banner at start,
// the make-passcode step at once. The dialog pad's actions and the backup's factors are
// dropped when a flow or the page ends.
//
// Template fields: "onBiometricAuthToggle", "offBiometricAuthToggle" (Image),
// "walletMakePasscode" (UIWalletV2WalletMakePasscode), "content" (the rows' root),
// "colorDataList" ([{"chainEnum", "toggleOnSprite"}]). The rows' buttons name their handlers
// ({"$type": "Button", "onClick": "OnClickChangePasscode"}): OnClickChangePasscode,
// OnClickTwoStepAuthenticationBtn, OnClickBiometricAuthBtn, OnClickBackupRecoveryPhraseBtn.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/wallet/backup/WalletDriveBackup.h"
#include "game/pages/wallet/settings/UIWalletSettingColorData.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"

namespace kiv {
class BiometricChecker;
class GoogleDriveController;
class PasskeyController;
}  // namespace kiv

namespace nerolu {

class RecoveryPhraseEncryptionController;
class UIWalletSettingMainViewModel;
class UIWalletV2WalletMakePasscode;

class UIWalletSetting final : public plat::Cloneable<UIWalletSetting, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  UIWalletSetting() = default;
  UIWalletSetting(const UIWalletSetting& other);
  ~UIWalletSetting() override;

  kiv::ComponentLink<plat::Image> onBiometricAuthToggle;
  kiv::ComponentLink<plat::Image> offBiometricAuthToggle;
  kiv::ComponentLink<UIWalletV2WalletMakePasscode> walletMakePasscode;
  kiv::ComponentLink<plat::Transform> content;
  std::vector<UIWalletSettingColorData> colorDataList;

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIWalletSettingMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken token) override;
  void StartMainUI() override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // The rows' buttons; each starts its flow and does not wait for it.
  void OnClickChangePasscode();
  void OnClickTwoStepAuthenticationBtn();
  void OnClickBiometricAuthBtn();
  void OnClickBackupRecoveryPhraseBtn();

  /// The flows, for the row handlers (and tests that wait for them).
  plat::Task<> ChangePasscodeAsync(plat::CancellationToken cancel);
  plat::Task<> BiometricSwitchAsync(plat::CancellationToken cancel);
  plat::Task<> BackupRecoveryPhraseAsync(plat::CancellationToken cancel);
  plat::Task<> HandleRecoveryPhraseFlowAsync(plat::CancellationToken cancel);
  plat::Task<> GoogleDriveBackupAsync(plat::CancellationToken cancel);

  /// Whether the switch shows biometric unlock on.
  [[nodiscard]] bool IsToggleShownOn() const;
  [[nodiscard]] bool IsContentShown() const;
  [[nodiscard]] bool IsMakePasscodeShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnFinishMakePasscodeAction();
  void OnCloseMakePasscode();
  void OnCorrectPasscode();
  void OnFailureBiometricAuth();
  void ChangeViewRecoveryPhrasePage();
  plat::Task<> OnSuccessBiometricAuthAsync(plat::CancellationToken cancel);
  void SetToggle(bool isEnable);
  void SetContentActive(bool active);
  void SetMakePasscodeActive(bool active);
  void DropPadActions();

  std::shared_ptr<UIWalletSettingMainViewModel> _viewModel;
  std::shared_ptr<kiv::BiometricChecker> _biometricChecker;
  std::shared_ptr<kiv::GoogleDriveController> _googleDriveController;
  const UIWalletSettingColorData* _colorData = nullptr;
  bool _isShowDisplayNotification = false;
  bool _noColourEntryLogged = false;
  WalletDriveBackup _backup;
  kiv::OwnTaskScope tasks_;
  struct ButtonBinding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<ButtonBinding> buttonBindings_;
};

}  // namespace nerolu
