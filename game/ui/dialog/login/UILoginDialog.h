#pragma once
// UILoginDialog, key "Login": the title page's sign-up and sign-in dialog. A player signs
// in by e-mail address and mailed verification code (then, where the account asks for
// it, a passkey or an authenticator-app code) or as a guest; a new account then picks a
// name, an avatar and an optional invitation code. The dialog never talks to the server
// itself: every server step is a slot of the shared view model, which the title's main
// view model fills before the title opens the dialog. The dialog calls them in a fixed
// order, reads back the flags and messages they leave, shows errors under the input
// fields or as notifications, sets the two sign-in progress flags (CompleteSignInUp,
// SetUserName) and closes with "Decision" (signed in and named) or "Cancel" (the player
// held the backdrop).
//
// Modes (UILoginDialogDisplayMode): SignInUp (the e-mail area and the guest option),
// SelectAuth (passkey or authenticator), PassKeyAuth (waiting for the passkey), OptAuth
// (the authenticator code), InputUserName (the name form). SetDisplayMode hides every
// panel, shows the mode's and stores the mode in the view model.
//
// While one of the handlers that calls a slot runs, the dialog's buttons take no presses
// (the view model's server calls cover the screen with the loading overlay anyway); a
// failure of a slot ends that handler, leaves the mode as it was and goes to
// the unobserved-failure hook.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "titleUiText" (UIText), the objects "loginObject", "startAsGuestObject",
// "orAreaObject", "selectAuthObject", "passKeyAuthObject", "googleAuthObject",
// "signUpObject", "cautionaryNoteArea"; the layout rectangles "footerDecisionLayoutElement",
// "contentLayoutElement", "topBgRectTransform"; the inputs (UIInputField, each with its
// InputFieldValidator) "inputFieldOfEmailAddress", "inputFieldEmailVerificationCode",
// "inputFieldOfName", "inputFieldOfInvitationCode", "inputFieldAuthCode";
// "googleAuthButton", "footerCenterButton" (UIButton); "profileIconButton"
// (UIProfileIconButton); "agreeCheckBoxButton" (a Button whose Image shows the box) with
// the sprite names "agreeCheckBoxSprite" and "disagreeCheckBoxSprite". The backdrop
// carries a UILoginDialogGuardPanel, which hands its presses and releases to
// OnDownUnderGuardPanel and OnUpUnderGuardPanel.
// Handlers: OnClickSendCodeButton, OnClickDecision, OnClickStartAsGuest,
// OnClickPasskeyButton, OnClickGoogleAuthButton, OnClickStoreOrLaunchApplicationButton,
// OnAgreeCheckBoxButton, OnClickTermsOfUseButton, OnClickUserPrivacy, OnClickAvatarButton,
// OnClickDiscordButton.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/login/UILoginDialogDisplayMode.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/InputField.h"

namespace kiv {
class AppsFlyerController;
class DataModelContainer;
}  // namespace kiv

namespace nerolu {

class UILoginDialog : public UIGameDialog<UILoginDialog, UILoginDialogViewModel> {
 public:
  static constexpr float FooterButtonWidth = 540;
  static constexpr float FooterButtonHeight = 144;
  static constexpr float FooterButtonPositionY = 59;
  static constexpr float FooterUpperButtonPositionY = 356;
  static constexpr float FooterDefaultHeight = 250;
  static constexpr float FooterWithGuestOptionHeight = 520;
  static constexpr float SignInUpTopBgPositionY = 497;
  static constexpr float SignInUpContentHeight = 550;
  static constexpr float DefaultContentHeight = 596;
  static constexpr float DefaultTopBgPositionY = 362;
  static constexpr float InputUserNameContentHeight = 750;
  static constexpr float InputUserNameTopBgPositionY = 454;

  UILoginDialog() = default;
  UILoginDialog(const UILoginDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields
  /// (and the backdrop's UILoginDialogGuardPanel).
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> titleUiText;
  kiv::ComponentLink<plat::Transform> loginObject, startAsGuestObject, orAreaObject, selectAuthObject, passKeyAuthObject,
      googleAuthObject, signUpObject, cautionaryNoteArea;
  kiv::ComponentLink<plat::RectTransform> footerDecisionLayoutElement, contentLayoutElement, topBgRectTransform;
  kiv::ComponentLink<UIInputField> inputFieldOfEmailAddress, inputFieldEmailVerificationCode, inputFieldOfName,
      inputFieldOfInvitationCode, inputFieldAuthCode;
  kiv::ComponentLink<UIButton> googleAuthButton, footerCenterButton;
  kiv::ComponentLink<UIProfileIconButton> profileIconButton;
  kiv::ComponentLink<plat::Button> agreeCheckBoxButton;
  std::string agreeCheckBoxSprite, disagreeCheckBoxSprite;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Prepares one opening: the fields emptied and listened to, the deep link's
  /// invitation code applied, the terms box unticked, the avatar loaded first in
  /// InputUserName, the view model bound, then the stored mode shown.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Shows `mode` (and stores it as the view model's DisplayMode).
  void SetDisplayMode(UILoginDialogDisplayMode mode);

  void OnClickSendCodeButton();
  void OnClickDecision();
  void OnClickStartAsGuest();
  void OnClickPasskeyButton();
  void OnClickGoogleAuthButton();
  void OnClickStoreOrLaunchApplicationButton();
  void OnAgreeCheckBoxButton();
  void OnClickTermsOfUseButton();
  void OnClickUserPrivacy();
  void OnClickAvatarButton();
  void OnClickDiscordButton();
  /// A press on the backdrop: outside InputUserName, a hold of touchCloseTimeMilliseconds
  /// (frame time) closes with "Cancel" and puts the mode back to SignInUp.
  void OnDownUnderGuardPanel();
  /// A release on the backdrop: the pending hold is dropped.
  void OnUpUnderGuardPanel();

  /// True while a hold of the backdrop is pending.
  [[nodiscard]] bool IsHolding() const noexcept { return holdSource_.has_value(); }
  /// Whether the terms box is ticked.
  [[nodiscard]] bool IsAgree() const noexcept { return isAgree_; }
  /// Also true while one of the dialog's own handlers runs.
  [[nodiscard]] bool IsDecisionRunning() const noexcept override {
    return handlerRunning_ || UIGameDialog::IsDecisionRunning();
  }

 protected:
  void OnDestroy() override;

 private:
  using Work = plat::Task<> (UILoginDialog::*)(plat::CancellationToken);
  /// Runs `work` on the dialog's destruction token unless a handler runs already.
  void StartHandler(Work work);
  static plat::Task<> RunHandlerAsync(std::weak_ptr<UILoginDialog> weak, Work work, plat::CancellationToken token);
  /// While a handler runs the dialog's buttons take no presses; afterwards they take them
  /// again, the footer by the rule of the mode then shown.
  void SetButtonsHeld(bool held);

  plat::Task<> SendCodeAsync(plat::CancellationToken token);
  plat::Task<> DecisionAsync(plat::CancellationToken token);
  plat::Task<> SignInUpAsync(plat::CancellationToken token);
  plat::Task<> InputUserNameAsync(plat::CancellationToken token);
  plat::Task<> CompleteSignInUpAsync(plat::CancellationToken token);
  plat::Task<> PasskeyAsync(plat::CancellationToken token);
  plat::Task<> PasskeySignInAsync(plat::CancellationToken token);
  plat::Task<> GoogleAuthSignInAsync(plat::CancellationToken token);
  plat::Task<> StartAsGuestAsync(plat::CancellationToken token);
  plat::Task<> AvatarAsync(plat::CancellationToken token);
  /// Reads the player when IsGotMe is false, then binds the avatar button.
  plat::Task<> LoadAvatarAsync(plat::CancellationToken token);
  plat::Task<> UpdateProfileIconButtonAsync(plat::CancellationToken token);
  /// Sets SetUserName, then closes with "Decision".
  plat::Task<> CloseWithDecisionAsync(plat::CancellationToken token);
  plat::Task<> SecondFactorPassedAsync(plat::CancellationToken token);

  void ResetField(const kiv::ComponentLink<UIInputField>& link, bool editable, bool listenSignUp);
  [[nodiscard]] std::string FieldText(const kiv::ComponentLink<UIInputField>& link) const;
  /// Shows `message` under the field when `ok` is false (clearing an earlier one first).
  bool CheckField(const kiv::ComponentLink<UIInputField>& link, bool ok, const std::string& message) const;
  void ShowObject(const kiv::ComponentLink<plat::Transform>& link, bool shown) const;
  void SetFooterInteractable(bool interactable) const;
  void SetFooterShown(bool shown) const;
  void SetGuestOptionLayout(bool withGuestOption) const;
  void SetLayout(float contentHeight, float topBgPositionY) const;
  void SetTitle(const std::string& text) const;
  void ApplySignUpButtonRule() const;
  void ApplyDeepLink();
  void ListenField(const kiv::ComponentLink<UIInputField>& link, std::function<void()> onChange);
  void RemoveFieldListeners(const kiv::ComponentLink<UIInputField>& link);

  std::shared_ptr<kiv::AppsFlyerController> appsFlyer_;
  std::shared_ptr<kiv::DataModelContainer> dataModels_;
  bool isAgree_ = false;
  bool handlerRunning_ = false;
  std::optional<plat::CancellationTokenSource> holdSource_;
  int deepLinkHandler_ = 0;
  struct FieldListener {
    std::weak_ptr<plat::InputField> field;
    plat::InputField::TextEvent::ListenerId id = 0;
  };
  std::vector<FieldListener> fieldListeners_;
  std::vector<std::weak_ptr<plat::Button>> heldButtons_;
  kiv::OwnTaskScope holdTasks_;
};

/// The results UILoginDialog closes with.
struct UILoginDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
