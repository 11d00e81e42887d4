#pragma once
// UIAuthenticationDialog, key "Authentication": the verification dialog. Before a guarded
// action it asks for the device's biometric check, the six-digit wallet passcode, a passkey
// or an authenticator code, in the combination the shared view model's display mode names,
// and walks the player through linking an authenticator app or registering a passkey when
// neither is set up. It closes with Success or Failed and then runs the caller's callback
// named for what passed (UIAuthenticationDialogViewModel). All server work goes through
// the view model's seven actions, which the repository binds.
//
// Panels (view types): each opening chooses the first by the display mode (UpdateViewAsync),
// SwitchViewAsync hides all seven panel objects and shows the one of the view type. The
// passcode panel is skipped while a correct passcode was entered less than the configured
// interval ago. A wrong passcode never closes the dialog (the pad limits the tries);
// Failed comes from the back button and OnPassCodeAuthentication only.
//
// On every close of its own the dialog empties what an authenticator set-up showed (the
// secret, the QR picture, the set-up code field; the key URI, which holds the secret, is
// kept in memory by the local user record only) and turns the server check of passkeys on
// again for the next opening.
//
// Template fields (paths from the dialog's object), besides the dialog base's: the panels
// "twoStepAuthenticationObj", "selectAuthObj", "passkeyObj", "linkObj", "downloadObj",
// "codeObj", "walletInputPasscodeObj"; "messageText", "secretKeyText", "passcodeText"
// (texts); "openAndLinkButton", "passkeyButton", "googleAuthButton" (buttons);
// "inputFieldAuthenticatorCode", "inputFieldAuthenticatorCheckCode" (input fields) with
// "authenticatorCodeValidator", "authenticatorCheckCodeValidator" (InputFieldValidator)
// and "authenticatorCodeErrorSpeechBubble", "authenticatorCheckCodeErrorSpeechBubble";
// "imageRectTransform" (the QR frame) and "qrCodeImg" (RawImage); "enterPasscode"
// (UIEnterPasscode); "smartphoneIconImage" (Image); the colour targets "backButtonIconImage",
// "pastButton", "inputFieldButton", "middleButton" (image lists), "text", "arrowIconImage"
// (graphic lists), "footerCenterButtonList" (buttons; 1: the Link panel's verify button,
// 2: the code panel's); "colorDataList" (UIAuthenticationDialogColorData.h).
// Handlers: OnClickPasskeyCreateAndAuthButton, OnClickGoogleAuthButton, OnNextLinkPage,
// OnClickStorePage, OnClickGoogleAuthenticator, OnVerify, OnGoogleTwoFactorAuthentication,
// OnClickPasteBtn, OnClickPassCodePasteBtn, OnClickCopyBtn, OnClickPasskeyAuthButton,
// OnClickBackButton, OnPassCodeAuthentication.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/ui/controls/input/UIErrorSpeechBubble.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogColorData.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIAuthenticationDialogRepository;

class UIAuthenticationDialog : public UIGameDialog<UIAuthenticationDialog, UIAuthenticationDialogViewModel> {
 public:
  /// The longest wait for the close after a passkey before OnCorrectPasscode runs.
  static constexpr double PasskeyCloseWaitSeconds = 1.0;
  /// The previous page after which the Download panel speaks of the profile settings.
  static constexpr const char* ProfileSettingPage = "SettingProfile";

  UIAuthenticationDialog() = default;
  UIAuthenticationDialog(const UIAuthenticationDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model and its repository with the container (singletons).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Transform> twoStepAuthenticationObj, selectAuthObj, passkeyObj, linkObj, downloadObj, codeObj,
      walletInputPasscodeObj;
  kiv::ComponentLink<plat::Text> messageText, secretKeyText, passcodeText;
  kiv::ComponentLink<plat::Button> openAndLinkButton, passkeyButton, googleAuthButton;
  kiv::ComponentLink<plat::InputField> inputFieldAuthenticatorCode, inputFieldAuthenticatorCheckCode;
  kiv::ComponentLink<InputFieldValidator> authenticatorCodeValidator, authenticatorCheckCodeValidator;
  kiv::ComponentLink<UIErrorSpeechBubble> authenticatorCodeErrorSpeechBubble, authenticatorCheckCodeErrorSpeechBubble;
  kiv::ComponentLink<plat::RectTransform> imageRectTransform;
  kiv::ComponentLink<plat::RawImage> qrCodeImg;
  kiv::ComponentLink<UIEnterPasscode> enterPasscode;
  kiv::ComponentLink<plat::Image> smartphoneIconImage;
  std::vector<kiv::ComponentLink<plat::Image>> backButtonIconImage, pastButton, inputFieldButton, middleButton;
  std::vector<kiv::ComponentLink<plat::Graphic>> text, arrowIconImage;
  std::vector<kiv::ComponentLink<plat::Button>> footerCenterButtonList;
  std::vector<UIAuthenticationDialogColorData> colorDataList;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Keeps the token (the back button and the closes after a biometric or passcode result
  /// run on it), then binds the view model with a forced view update.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Chooses the first panel by the display mode and shows it.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Hides every panel and shows the view type's (starting what it starts).
  plat::Task<> SwitchViewAsync(plat::CancellationToken cancelToken);

  // The handlers (each starts its work without awaiting it).
  void OnClickPasskeyCreateAndAuthButton();
  void OnClickGoogleAuthButton();
  void OnNextLinkPage();
  void OnClickStorePage();
  void OnClickGoogleAuthenticator();
  void OnVerify();
  void OnGoogleTwoFactorAuthentication();
  void OnClickPasteBtn();
  void OnClickPassCodePasteBtn();
  void OnClickCopyBtn();
  void OnClickPasskeyAuthButton();
  void OnClickBackButton();
  void OnPassCodeAuthentication();
  /// Footer button `index` takes presses exactly when its field (2: the check code, any
  /// other: the set-up code) is not empty.
  void CheckGoogleAuthenticatorInputField(int index);

  /// The pad's answer: wrong keeps the pad with "IncorrectPasscode"; right goes on.
  void OnFinishEnterPasscode(const std::string& passcode, bool isCorrect);
  /// The biometric prompt's answers.
  void CallbackSuccess();
  void CallbackFailure(kiv::BiometricChecker::BIOMETRIC_STATUS status);

  /// The colour entry the last selection panel applied; empty before one.
  [[nodiscard]] const std::optional<UIAuthenticationDialogColorData>& ColorData() const noexcept { return colorData_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using Work = plat::Task<> (UIAuthenticationDialog::*)(plat::CancellationToken);
  /// Runs `work` on the dialog's destruction token under the decision guard (presses of
  /// the dialog's buttons are ignored while it runs).
  void StartStep(Work work);
  static plat::Task<> RunStepAsync(std::weak_ptr<UIAuthenticationDialog> weak, Work work, plat::CancellationToken token);

  plat::Task<> SetAuthenticationOptViewAsync(plat::CancellationToken cancelToken);
  void SetSelectAuthView();
  void ChangeColor(ChangeColorChainEnum chain);
  void SetBiometricCallbacks();
  plat::Task<> SetPasscodeAsync(plat::CancellationToken cancelToken);
  plat::Task<> PasscodePassedAsync(plat::CancellationToken cancelToken);
  /// The passcode passed a moment ago: goes on as after a correct entry once the dialog is up.
  plat::Task<> SkipPasscodeAsync(plat::CancellationToken cancelToken);
  plat::Task<> SecondFactorPassedAsync(bool isSetUpField, std::string code, plat::CancellationToken cancelToken);
  plat::Task<> GoogleTwoFactorAuthenticationAsync(plat::CancellationToken cancelToken);
  plat::Task<> GoogleAuthAsync(plat::CancellationToken cancelToken);
  plat::Task<> NextLinkPageAsync(plat::CancellationToken cancelToken);
  plat::Task<> ShowLinkViewAsync(plat::CancellationToken cancelToken);
  plat::Task<> VerifyAsync(plat::CancellationToken cancelToken);
  plat::Task<> CreateAndAuthenticationPasskeyAsync(plat::CancellationToken cancelToken);
  plat::Task<bool> CreatePasskeyAsync(plat::CancellationToken cancelToken);
  plat::Task<> AuthenticationPasskeyAsync(plat::CancellationToken cancelToken);
  plat::Task<bool> AuthenticatePasskeyAsync(plat::CancellationToken cancelToken);
  plat::Task<> PostAuthenticationPasskeyAsync(plat::CancellationToken cancelToken);
  plat::Task<> BackAsync(plat::CancellationToken cancelToken);
  /// Closes with `result` (emptying the set-up's secret, picture and field, and the
  /// passkey check on again), then runs `callback`.
  plat::Task<> CloseWithAsync(std::int64_t result, std::function<void()> callback, plat::CancellationToken cancelToken);
  void ShowPanel(const kiv::ComponentLink<plat::Transform>& panel, bool shown) const;
  void SetFooterInteractable(std::size_t index, bool interactable) const;
  [[nodiscard]] std::string FieldCode(const kiv::ComponentLink<plat::InputField>& field) const;
  void SetFieldText(const kiv::ComponentLink<plat::InputField>& field, const std::string& value) const;
  void ShowPasskeyError() const;
  /// Open and past its opening (the guard over the content off).
  [[nodiscard]] bool IsUp() const;
  void ShowQrCode();

  std::shared_ptr<kiv::PasskeyController> passkeys_;
  std::shared_ptr<kiv::BiometricChecker> biometric_;
  std::shared_ptr<UIAuthenticationDialogRepository> repository_;
  plat::CancellationToken initToken_;
  std::optional<UIAuthenticationDialogColorData> colorData_;
  struct FieldBinding {
    std::weak_ptr<plat::InputField> field;
    plat::InputField::TextEvent::ListenerId id = 0;
  };
  std::vector<FieldBinding> fieldBindings_;
};

/// The results UIAuthenticationDialog closes with.
struct UIAuthenticationDialogResult {
  static constexpr std::int64_t Success = kiv::Kiv::H("Success");
  static constexpr std::int64_t Failed = kiv::Kiv::H("Failed");
};

}  // namespace nerolu
