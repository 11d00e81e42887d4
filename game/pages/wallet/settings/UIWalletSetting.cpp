/*
 * Runs the wallet settings page: it wires the rows' buttons by handler name, shows the biometric
 * switch from stored user data and puts sensitive changes behind the authentication dialog. The
 * passcode and biometric flows run as coroutines in tasks_; they put their actions into the shared
 * dialog view model, open the dialog and let those actions carry the outcome back. Inject has to
 * come before InitializeMainUIAsync, which throws without a view model. The make-passcode step
 * borrows the footer's back button and returns it when it closes.
 */
#include "game/pages/wallet/settings/UIWalletSetting.h"

#include <stdexcept>
#include <string_view>
#include <vector>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"
#include "game/pages/wallet/settings/UIWalletSettingMainViewModel.h"
#include "game/pages/wallet/settings/UIWalletSettingPageParameter.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/auth/UIBiometricAuthenticationDialog.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

namespace {

template <class T>
kiv::ComponentLink<T> CopyWalletSettingLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

void ShowWalletSettingCompleted() { kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("ConfigurationCompleted")); }

}  // namespace

// A clone takes over the template links and the colour list only. _colorData points into a page's
// own colorDataList, so it is not taken from the other page; set-up chooses it again for the copy.
UIWalletSetting::UIWalletSetting(const UIWalletSetting& other)
    : Cloneable(other),
      onBiometricAuthToggle(CopyWalletSettingLink(other.onBiometricAuthToggle, other)),
      offBiometricAuthToggle(CopyWalletSettingLink(other.offBiometricAuthToggle, other)),
      walletMakePasscode(CopyWalletSettingLink(other.walletMakePasscode, other)),
      content(CopyWalletSettingLink(other.content, other)),
      colorDataList(other.colorDataList) {}

UIWalletSetting::~UIWalletSetting() = default;

void UIWalletSetting::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIWalletSettingMainViewModel>();
  _biometricChecker = resolver.TryResolve<kiv::BiometricChecker>();
  _googleDriveController = resolver.TryResolve<kiv::GoogleDriveController>();
  // The backup shares this page's view model as its key source and the same dialog view model as
  // the rows. Without a view model both are null, though the other controllers are still handed
  // over.
  _backup.Bind({.passkeyController = resolver.TryResolve<kiv::PasskeyController>(),
                .encryptionController = resolver.TryResolve<RecoveryPhraseEncryptionController>(),
                .googleDriveController = _googleDriveController,
                .keys = _viewModel,
                .authenticationDialog = _viewModel ? _viewModel->AuthenticationDialogViewModel : nullptr});
  _backup.ContentVisible = [this](bool visible) { SetContentActive(visible); };
  // Step 2 starts as soon as the dialog has handed over this backup's second factor.
  _backup.OnSecondFactor = [this] {
    const auto self = std::static_pointer_cast<UIWalletSetting>(SharedSelf());
    // The coroutine lambda captures nothing and receives the page and token as parameters.
    // Parameters are moved into the coroutine's frame, whereas captures would die with the
    // temporary lambda at the first suspension.
    tasks_.Adopt([](std::shared_ptr<UIWalletSetting> page, plat::CancellationToken cancel) -> plat::Task<> {
      struct ShowAtEnd {
        std::shared_ptr<UIWalletSetting> page;
        // A destructor brings the rows back on every way out of the upload, a thrown cancellation
        // or error included. The page may have been destroyed during the wait, hence the check.
        ~ShowAtEnd() {
          if (page->IsAlive()) page->SetContentActive(true);
        }
      } showAtEnd{page};
      plat::Task<> upload = page->_backup.UploadAsync(cancel);
      co_await upload;
      // The level step 2 hands over.
      kiv::KivUI::CloseLoading(false);
    }(self, tasks_.Token()));
  };
}

// Matches each named child button, inactive ones included, against the table and binds the member
// of that name. A child named "OnClickBiometricAuthBtn", for example, ends up calling
// BiometricSwitchAsync. Names outside the table are passed over here, so renaming a handler means
// changing the template and the table together.
void UIWalletSetting::Awake() {
  Cloneable::Awake();
  static const std::vector<std::pair<std::string_view, void (UIWalletSetting::*)()>> kHandlers{
      {"OnClickChangePasscode", &UIWalletSetting::OnClickChangePasscode},
      {"OnClickTwoStepAuthenticationBtn", &UIWalletSetting::OnClickTwoStepAuthenticationBtn},
      {"OnClickBiometricAuthBtn", &UIWalletSetting::OnClickBiometricAuthBtn},
      {"OnClickBackupRecoveryPhraseBtn", &UIWalletSetting::OnClickBackupRecoveryPhraseBtn}};
  const std::weak_ptr<UIWalletSetting> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    const auto button = named->gameObject().GetComponent<plat::Button>();
    if (!button) continue;
    for (const auto& [name, handler] : kHandlers) {
      if (named->handlerName != name) continue;
      // The listener lives in the button, so it holds the page weakly; a strong pointer would let
      // the page's own child keep it alive.
      const auto id = button->onClick().AddListener([weak, handler = handler] {
        if (const auto self = weak.lock(); self && self->IsAlive()) ((*self).*handler)();
      });
      // The id is kept because OnDestroy needs it to remove exactly this listener.
      buttonBindings_.push_back({button, id});
    }
  }
}

// Listeners go first, so no press can start a flow in a scope that is already disposed. The tasks
// go before _backup because the upload they may be running uses it. The base class is torn down
// last.
void UIWalletSetting::OnDestroy() {
  for (const ButtonBinding& binding : buttonBindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  buttonBindings_.clear();
  tasks_.Dispose();
  _backup.Dispose();
  DropPadActions();
  UIMainBase::OnDestroy();
}

// --- set-up ------------------------------------------------------------------------------------

plat::Task<> UIWalletSetting::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                    plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the wallet settings page has no view model");
  // Holds the page in the coroutine's frame, so its members stay valid over the many awaits below.
  const auto keepAlive = SharedSelf();
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), parameter, token);
  co_await load;
  // Read after LoadAsync has finished, so the header gets the mode that is in force once loading
  // is done.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> frame = footer->InitializeAsync(token);
    co_await frame;
  }

  const ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  // An exact match for the chain wins wherever it stands: with entries NoChain, then A, and
  // current chain A, the first loop skips NoChain and takes A. The second loop falls back to
  // NoChain. If that is absent too, the pointer stays null and the switch keeps its sprite. The
  // pointer refers into colorDataList, so the list must not be resized while it is in use.
  _colorData = nullptr;
  for (const auto& entry : colorDataList)
    if (entry.chainEnum == chain) {
      _colorData = &entry;
      break;
    }
  if (!_colorData) {
    for (const auto& entry : colorDataList)
      if (entry.chainEnum == ChangeColorChainEnum::NoChain) {
        _colorData = &entry;
        break;
      }
    // The flag keeps repeated set-ups of the same page object from logging the warning again.
    if (!_noColourEntryLogged) {
      _noColourEntryLogged = true;
      kiv::KivLog::WarningLog("Wallet settings: no switch picture for the current chain; the NoChain one is used.");
    }
  }
  if (const auto on = onBiometricAuthToggle.Get(*this); on && _colorData) on->set_spriteName(_colorData->toggleOnSprite);

  // The pointer form of any_cast gives null instead of throwing when the page was opened with
  // nothing or with another type. The match is exact: the any must hold a shared_ptr to
  // IPageParameter, since one holding a shared_ptr to the derived class would also give null. Null
  // leaves both the notification and the make-passcode step off.
  const auto* given = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter);
  const auto settingParameter =
      given ? std::dynamic_pointer_cast<UIWalletSettingPageParameter>(*given) : std::shared_ptr<UIWalletSettingPageParameter>();
  _isShowDisplayNotification = settingParameter && settingParameter->IsShowDisplayNotification;
  // The step takes the footer's back button while it shows, so it starts only when shown.
  const bool showMakePasscode = settingParameter && settingParameter->IsShowWalletMakePasscode;
  SetMakePasscodeActive(false);

  plat::Task<bool> biometric = LocalUserDataUtil::IsBiometricEnable(token);
  SetToggle(co_await biometric);

  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
  // Clearing has to come before OnCorrectPasscode: the step puts its own action on the footer's
  // back button, and clearing afterwards would remove it.
  if (viewModel->PageFooterViewModel) viewModel->PageFooterViewModel->ClearAction();
  if (showMakePasscode) OnCorrectPasscode();
  // Set-up waits for this too, so the page is not initialized until the Drive preparation has
  // ended.
  if (_googleDriveController) {
    plat::Task<> drive = _googleDriveController->InitializeUploadAsync(token);
    co_await drive;
  }
}

// The notice waits until the page starts, and resetting the flag limits it to one showing per
// set-up.
void UIWalletSetting::StartMainUI() {
  if (_isShowDisplayNotification) ShowWalletSettingCompleted();
  _isShowDisplayNotification = false;
}

// Empties both pads, the dialog's and the make-passcode step's, so that no action set during this
// visit stays on them after the page is left.
plat::Task<> UIWalletSetting::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) {
  DropPadActions();
  if (const auto makePasscode = walletMakePasscode.Get(*this); makePasscode && makePasscode->PasscodeViewModel())
    makePasscode->PasscodeViewModel()->Clear();
  co_return;
}

// Empties the dialog's passcode pad. The dialog flows call this once the dialog has closed, and it
// is harmless to repeat; any missing link in the chain makes it do nothing.
void UIWalletSetting::DropPadActions() {
  if (_viewModel && _viewModel->AuthenticationDialogViewModel && _viewModel->AuthenticationDialogViewModel->EnterPasscodeViewModel)
    _viewModel->AuthenticationDialogViewModel->EnterPasscodeViewModel->Clear();
}

// --- the switch, the body and the make-passcode step ----------------------------------------------

void UIWalletSetting::SetToggle(bool isEnable) {
  // The two pictures are set to opposite states, so with both links present exactly one shows.
  if (const auto on = onBiometricAuthToggle.Get(*this)) on->gameObject().SetActive(isEnable);
  if (const auto off = offBiometricAuthToggle.Get(*this)) off->gameObject().SetActive(!isEnable);
}

// The answer comes from the picture itself, not from a separate flag or the stored setting. A
// missing link reads as off.
bool UIWalletSetting::IsToggleShownOn() const {
  const auto on = onBiometricAuthToggle.Get(*this);
  return on && on->gameObject().activeSelf();
}

void UIWalletSetting::SetContentActive(bool active) {
  if (const auto body = content.Get(*this)) body->gameObject().SetActive(active);
}

bool UIWalletSetting::IsContentShown() const {
  const auto body = content.Get(*this);
  return body && body->gameObject().activeSelf();
}

void UIWalletSetting::SetMakePasscodeActive(bool active) {
  if (const auto makePasscode = walletMakePasscode.Get(*this)) makePasscode->gameObject().SetActive(active);
}

bool UIWalletSetting::IsMakePasscodeShown() const {
  const auto makePasscode = walletMakePasscode.Get(*this);
  return makePasscode && makePasscode->gameObject().activeSelf();
}

// The finished step closes like an abandoned one and then adds the completion notice, which
// OnCloseMakePasscode alone does not give.
void UIWalletSetting::OnFinishMakePasscodeAction() {
  OnCloseMakePasscode();
  ShowWalletSettingCompleted();
}

void UIWalletSetting::OnCloseMakePasscode() {
  SetMakePasscodeActive(false);
  // The step's pad keeps no actions (nor what they hold) once the step ends.
  if (const auto makePasscode = walletMakePasscode.Get(*this); makePasscode && makePasscode->PasscodeViewModel())
    makePasscode->PasscodeViewModel()->Clear();
  // The footer's back is the page's own again.
  if (_viewModel && _viewModel->PageFooterViewModel) _viewModel->PageFooterViewModel->ClearAction();
}

// Opens the make-passcode step, either after the change-passcode dialog accepts the player or
// during set-up when the page parameter asks for it. The object is activated before Initialize,
// and the two callbacks separate finishing the step from closing it.
void UIWalletSetting::OnCorrectPasscode() {
  SetMakePasscodeActive(true);
  const std::weak_ptr<UIWalletSetting> weak = WeakSelfOf(*this);
  if (const auto makePasscode = walletMakePasscode.Get(*this)) {
    makePasscode->Initialize(
        [weak] {
          if (const auto self = weak.lock(); self && self->IsAlive()) self->OnFinishMakePasscodeAction();
        },
        [weak] {
          if (const auto self = weak.lock(); self && self->IsAlive()) self->OnCloseMakePasscode();
        });
  }
}

void UIWalletSetting::OnFailureBiometricAuth() {
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("WalletSettingString", "BiometricAuthFailed"));
}

void UIWalletSetting::ChangeViewRecoveryPhrasePage() { kiv::KivPage::ChangePage("view_recovery_phrase"); }

// --- the rows ---------------------------------------------------------------------------------------

void UIWalletSetting::OnClickChangePasscode() { tasks_.Adopt(ChangePasscodeAsync(tasks_.Token())); }

void UIWalletSetting::OnClickTwoStepAuthenticationBtn() { kiv::KivPage::ChangePage("two_step_authentication"); }

void UIWalletSetting::OnClickBiometricAuthBtn() { tasks_.Adopt(BiometricSwitchAsync(tasks_.Token())); }

void UIWalletSetting::OnClickBackupRecoveryPhraseBtn() { tasks_.Adopt(BackupRecoveryPhraseAsync(tasks_.Token())); }

// Either proof, biometric or passcode, leads to the make-passcode step through the same action.
// The actions are set before the dialog opens, and its return value is ignored because they
// already carry the outcome. Without a dialog view model the press does nothing.
plat::Task<> UIWalletSetting::ChangePasscodeAsync(plat::CancellationToken cancel) {
  const auto dialog = _viewModel ? _viewModel->AuthenticationDialogViewModel : nullptr;
  if (!dialog) co_return;
  const std::weak_ptr<UIWalletSetting> weak = WeakSelfOf(*this);
  const auto correct = [weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnCorrectPasscode();
  };
  dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::BiometricAndPassCode);
  dialog->OnSuccessBiometric = correct;
  dialog->OnCorrectPasscode = correct;
  plat::Task<std::int64_t> verify = UIUtil::OpenAuthenticationDialogAsync(cancel);
  (void)co_await verify;
  DropPadActions();
}

plat::Task<> UIWalletSetting::BiometricSwitchAsync(plat::CancellationToken cancel) {
  const auto dialog = _viewModel ? _viewModel->AuthenticationDialogViewModel : nullptr;
  if (!dialog) co_return;
  const std::weak_ptr<UIWalletSetting> weak = WeakSelfOf(*this);
  // The dialog's action is an ordinary call and cannot await, so the write starts as a task of its
  // own in tasks_ and does not depend on this coroutine still running.
  const auto success = [weak] {
    if (const auto self = weak.lock(); self && self->IsAlive())
      self->tasks_.Adopt(self->OnSuccessBiometricAuthAsync(self->tasks_.Token()));
  };
  plat::Task<bool> stored = LocalUserDataUtil::IsBiometricEnable(cancel);
  const bool isEnable = co_await stored;
  // The device is asked only when the stored setting is on. Stored on with no usable check takes
  // the passcode road; stored off goes to the other branch whatever the device can do.
  if (isEnable && !(_biometricChecker && _biometricChecker->CanAuthenticate())) {
    // Biometric unlock is on but the device can no longer check: switching it off takes
    // the passcode, or the player could never turn it off.
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::PassCodeOnly);
    dialog->OnCorrectPasscode = success;
  } else {
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::PassCodeAndBiometric);
    dialog->OnSuccessBiometric = success;
    // A failed biometric check only shows a notice; the stored setting and the switch stay as they
    // were.
    dialog->OnFailureBiometric = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnFailureBiometricAuth();
    };
  }
  plat::Task<std::int64_t> verify = UIUtil::OpenAuthenticationDialogAsync(cancel);
  (void)co_await verify;
  DropPadActions();
}

// Flips whatever is stored at this moment: true is written back as false and the switch shows off.
// The value is read again here, not passed in from BiometricSwitchAsync. The picture changes only
// after the write has completed, so a write that throws leaves the old picture and shows no
// completion notice.
plat::Task<> UIWalletSetting::OnSuccessBiometricAuthAsync(plat::CancellationToken cancel) {
  plat::Task<bool> stored = LocalUserDataUtil::IsBiometricEnable(cancel);
  const bool isEnable = !co_await stored;
  plat::Task<> write = LocalUserDataUtil::SetBiometricEnableAsync(isEnable, cancel);
  co_await write;
  SetToggle(isEnable);
  ShowWalletSettingCompleted();
}

// Any result other than the two named choices ends the flow with nothing changed.
plat::Task<> UIWalletSetting::BackupRecoveryPhraseAsync(plat::CancellationToken cancel) {
  plat::Task<std::int64_t> choice = UIUtil::OpenSaveRecoveryPhraseDialogAsync(cancel);
  const std::int64_t result = co_await choice;
  if (result == UISaveRecoveryPhraseDialogResult::GoogleDrive) {
    plat::Task<> drive = GoogleDriveBackupAsync(cancel);
    co_await drive;
  } else if (result == UISaveRecoveryPhraseDialogResult::RecoveryPhrase) {
    plat::Task<> view = HandleRecoveryPhraseFlowAsync(cancel);
    co_await view;
  }
}

plat::Task<> UIWalletSetting::GoogleDriveBackupAsync(plat::CancellationToken cancel) {
  // The rows come back with the dialog's back button or at the end of step 2.
  plat::Task<> verify = _backup.VerifyAsync(cancel);
  // Only the verification is awaited here. The upload is started separately by the OnSecondFactor
  // action set in Inject, so this coroutine's end does not mean that the backup is done.
  co_await verify;
}

// Chooses the proof from two facts, the stored setting and what the device can do. On and able
// asks for biometrics only; off and able offers to turn biometric unlock on; unable asks for the
// passcode, whatever is stored. The phrase page opens only from the action given to the dialog.
plat::Task<> UIWalletSetting::HandleRecoveryPhraseFlowAsync(plat::CancellationToken cancel) {
  const auto dialog = _viewModel ? _viewModel->AuthenticationDialogViewModel : nullptr;
  if (!dialog) co_return;
  const std::weak_ptr<UIWalletSetting> weak = WeakSelfOf(*this);
  const auto view = [weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->ChangeViewRecoveryPhrasePage();
  };
  const bool canCheck = _biometricChecker && _biometricChecker->CanAuthenticate();
  plat::Task<bool> stored = LocalUserDataUtil::IsBiometricEnable(cancel);
  const bool isEnable = co_await stored;
  if (isEnable && canCheck) {
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::BiometricOnly);
    dialog->OnSuccessBiometric = view;
    dialog->OnFailureBiometric = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnFailureBiometricAuth();
    };
  } else if (!isEnable && canCheck) {
    // The offer of biometric unlock; the phrase is not shown on this road.
    plat::Task<std::int64_t> offer = UIUtil::OpenBiometricAuthenticationDialogAsync(cancel);
    if (co_await offer == UIBiometricAuthenticationDialogResult::Decision) {
      // The stored setting is off here, so BiometricSwitchAsync takes its biometric branch and
      // success turns the setting on.
      plat::Task<> turnOn = BiometricSwitchAsync(cancel);
      co_await turnOn;
    }
    // BiometricSwitchAsync opens its own dialog and clears the pad afterwards, so falling through
    // would open a second one. The player has to choose the backup row again to see the phrase.
    co_return;
  } else {
    // No biometric check on this device (biometric unlock stored on or not): the passcode.
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::PassCodeOnly);
    dialog->OnCorrectPasscode = view;
  }
  plat::Task<std::int64_t> verify = UIUtil::OpenAuthenticationDialogAsync(cancel);
  (void)co_await verify;
  DropPadActions();
}

}  // namespace nerolu
