/*
 * Runs a login dialog that moves between display modes stored in its view model; SetDisplayMode
 * hides the parts of the modes and then shows those of the chosen one. Clicks that need
 * asynchronous work pass through StartHandler to RunHandlerAsync, which holds the buttons while
 * one step runs. A step copies field text into the view model, awaits a function stored there and
 * reads flags and error messages back from it. Sign-in, second factor and guest start lead either
 * to the name form or to a close with the Decision result. A long press on the backdrop closes
 * with Cancel instead, except in the name form.
 */
#include "game/ui/dialog/login/UILoginDialog.h"

#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/flag/KivFlag.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/device/otp/TwoStepAuthenticationController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/login/UILoginDialogGuardPanel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

namespace {

using LoginMode = UILoginDialogDisplayMode;

// A missing key or a value that is not a string leaves the link's path as it was, so a template
// may leave out parts; users of a link test what Get returns before touching it.
template <class T>
void LoginDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// The owner handed over is the dialog being copied from, not the new one.
template <class T>
kiv::ComponentLink<T> LoginDialogCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

std::string LoginTitleStr(std::string_view key) { return kiv::KivLocalize::Str("TitleString", key); }

}  // namespace

// Copies what the template and the container supplied: links, sprite names and the two services.
// Members not listed here, such as the field listeners, held buttons, deep link handler id and
// hold state, start fresh, so a copy never removes a listener or cancels a hold that belongs to
// its source. A link added to the class must be added here and in RegisterComponent, or copies get
// an empty one.
UILoginDialog::UILoginDialog(const UILoginDialog& other)
    : UIGameDialog(other),
      titleUiText(LoginDialogCopy(other.titleUiText, other)),
      loginObject(LoginDialogCopy(other.loginObject, other)),
      startAsGuestObject(LoginDialogCopy(other.startAsGuestObject, other)),
      orAreaObject(LoginDialogCopy(other.orAreaObject, other)),
      selectAuthObject(LoginDialogCopy(other.selectAuthObject, other)),
      passKeyAuthObject(LoginDialogCopy(other.passKeyAuthObject, other)),
      googleAuthObject(LoginDialogCopy(other.googleAuthObject, other)),
      signUpObject(LoginDialogCopy(other.signUpObject, other)),
      cautionaryNoteArea(LoginDialogCopy(other.cautionaryNoteArea, other)),
      footerDecisionLayoutElement(LoginDialogCopy(other.footerDecisionLayoutElement, other)),
      contentLayoutElement(LoginDialogCopy(other.contentLayoutElement, other)),
      topBgRectTransform(LoginDialogCopy(other.topBgRectTransform, other)),
      inputFieldOfEmailAddress(LoginDialogCopy(other.inputFieldOfEmailAddress, other)),
      inputFieldEmailVerificationCode(LoginDialogCopy(other.inputFieldEmailVerificationCode, other)),
      inputFieldOfName(LoginDialogCopy(other.inputFieldOfName, other)),
      inputFieldOfInvitationCode(LoginDialogCopy(other.inputFieldOfInvitationCode, other)),
      inputFieldAuthCode(LoginDialogCopy(other.inputFieldAuthCode, other)),
      googleAuthButton(LoginDialogCopy(other.googleAuthButton, other)),
      footerCenterButton(LoginDialogCopy(other.footerCenterButton, other)),
      profileIconButton(LoginDialogCopy(other.profileIconButton, other)),
      agreeCheckBoxButton(LoginDialogCopy(other.agreeCheckBoxButton, other)),
      agreeCheckBoxSprite(other.agreeCheckBoxSprite),
      disagreeCheckBoxSprite(other.disagreeCheckBoxSprite),
      appsFlyer_(other.appsFlyer_),
      dataModels_(other.dataModels_) {}

void UILoginDialog::RegisterComponent() {
  UILoginDialogGuardPanel::RegisterComponent();
  using D = UILoginDialog;
  // The strings are the names that template buttons use to reach a handler, so renaming one means
  // changing the templates with it. The lambda then fills the fields from the template's JSON.
  RegisterGameDialogComponent<D>(
      "UILoginDialog",
      {{"OnClickSendCodeButton", &D::OnClickSendCodeButton},
       {"OnClickDecision", &D::OnClickDecision},
       {"OnClickStartAsGuest", &D::OnClickStartAsGuest},
       {"OnClickPasskeyButton", &D::OnClickPasskeyButton},
       {"OnClickGoogleAuthButton", &D::OnClickGoogleAuthButton},
       {"OnClickStoreOrLaunchApplicationButton", &D::OnClickStoreOrLaunchApplicationButton},
       {"OnAgreeCheckBoxButton", &D::OnAgreeCheckBoxButton},
       {"OnClickTermsOfUseButton", &D::OnClickTermsOfUseButton},
       {"OnClickUserPrivacy", &D::OnClickUserPrivacy},
       {"OnClickAvatarButton", &D::OnClickAvatarButton},
       {"OnClickDiscordButton", &D::OnClickDiscordButton}},
      [](D& d, const nlohmann::json& j) {
        LoginDialogLink(j, "titleUiText", d.titleUiText);
        LoginDialogLink(j, "loginObject", d.loginObject);
        LoginDialogLink(j, "startAsGuestObject", d.startAsGuestObject);
        LoginDialogLink(j, "orAreaObject", d.orAreaObject);
        LoginDialogLink(j, "selectAuthObject", d.selectAuthObject);
        LoginDialogLink(j, "passKeyAuthObject", d.passKeyAuthObject);
        LoginDialogLink(j, "googleAuthObject", d.googleAuthObject);
        LoginDialogLink(j, "signUpObject", d.signUpObject);
        LoginDialogLink(j, "cautionaryNoteArea", d.cautionaryNoteArea);
        LoginDialogLink(j, "footerDecisionLayoutElement", d.footerDecisionLayoutElement);
        LoginDialogLink(j, "contentLayoutElement", d.contentLayoutElement);
        LoginDialogLink(j, "topBgRectTransform", d.topBgRectTransform);
        LoginDialogLink(j, "inputFieldOfEmailAddress", d.inputFieldOfEmailAddress);
        LoginDialogLink(j, "inputFieldEmailVerificationCode", d.inputFieldEmailVerificationCode);
        LoginDialogLink(j, "inputFieldOfName", d.inputFieldOfName);
        LoginDialogLink(j, "inputFieldOfInvitationCode", d.inputFieldOfInvitationCode);
        LoginDialogLink(j, "inputFieldAuthCode", d.inputFieldAuthCode);
        LoginDialogLink(j, "googleAuthButton", d.googleAuthButton);
        LoginDialogLink(j, "footerCenterButton", d.footerCenterButton);
        LoginDialogLink(j, "profileIconButton", d.profileIconButton);
        LoginDialogLink(j, "agreeCheckBoxButton", d.agreeCheckBoxButton);
        // Sprite names are plain strings rather than links: a missing key gives an empty name,
        // while a value of another type makes value() throw, unlike the links above, which skip
        // it.
        d.agreeCheckBoxSprite = j.value("agreeCheckBoxSprite", std::string());
        d.disagreeCheckBoxSprite = j.value("disagreeCheckBoxSprite", std::string());
      });
}

void UILoginDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UILoginDialogViewModel>();
}

void UILoginDialog::Inject(plat::di::IObjectResolver& resolver) {
  UIGameDialog::Inject(resolver);
  // Both services are optional. Without the first, no deep link code is filled in; without the
  // second, the terms and privacy buttons do nothing. Code that uses either must test it first.
  appsFlyer_ = resolver.TryResolve<kiv::AppsFlyerController>();
  dataModels_ = resolver.TryResolve<kiv::DataModelContainer>();
}

// --- handlers' runner ---------------------------------------------------------------------------

plat::Task<> UILoginDialog::RunHandlerAsync(std::weak_ptr<UILoginDialog> weak, Work work, plat::CancellationToken token) {
  // The strong reference lasts until the coroutine ends, so the members stay valid across each
  // suspension even if the dialog is destroyed meanwhile. Destruction then shows only through
  // IsAlive, which is why it is asked again after the step.
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // Set before the step starts, so that a SetDisplayMode inside the step cannot enable the footer
  // while the handler is still running.
  self->handlerRunning_ = true;
  self->SetButtonsHeld(true);
  std::exception_ptr failure;
  try {
    plat::Task<> step = ((*self).*work)(std::move(token));
    co_await step;
  } catch (const plat::OperationCanceledException&) {
    // the dialog was destroyed: nothing to report
  } catch (...) {
    // Kept instead of rethrown at once, so that the flag is cleared and the buttons are released
    // before the failure leaves the coroutine.
    failure = std::current_exception();
  }
  // Must be cleared before the buttons are released: SetButtonsHeld(false) ends in
  // SetFooterInteractable, which ignores a request to enable while this flag is set.
  self->handlerRunning_ = false;
  if (self->IsAlive()) self->SetButtonsHeld(false);
  if (failure) std::rethrow_exception(failure);
}

// Holding disables the buttons that are interactable now and remembers just those; releasing
// enables the remembered ones again. With three buttons of which one is already disabled, two are
// remembered and the third stays disabled after the release.
void UILoginDialog::SetButtonsHeld(bool held) {
  if (held) {
    heldButtons_.clear();
    for (const auto& button : gameObject().GetComponentsInChildren<plat::Button>(true)) {
      if (!button || !button->interactable()) continue;
      button->set_interactable(false);
      heldButtons_.push_back(button);
    }
    return;
  }
  // The list holds weak references, so a button destroyed during the step is skipped.
  for (const auto& weak : heldButtons_)
    if (const auto button = weak.lock(); button && button->IsAlive()) button->set_interactable(true);
  heldButtons_.clear();
  // The mode shown now decides its footer, whatever it was when the handler began.
  const auto model = DialogViewModel();
  // The footer needs a second decision because the loop above may just have enabled it. Example:
  // sign-in starts with the footer enabled and ends in the name form with an empty name; the loop
  // enables the footer, then ApplySignUpButtonRule disables it again. Without a view model the
  // sign-in rule applies. The last two modes hide the footer, so they have no rule.
  switch (model ? model->DisplayMode : LoginMode::SignInUp) {
    case LoginMode::SignInUp:
      SetFooterInteractable(true);
      break;
    case LoginMode::OptAuth:
      SetFooterInteractable(!FieldText(inputFieldAuthCode).empty());
      break;
    case LoginMode::InputUserName:
      ApplySignUpButtonRule();
      break;
    case LoginMode::SelectAuth:
    case LoginMode::PassKeyAuth:
      break;
  }
}

void UILoginDialog::StartHandler(Work work) {
  // A click that arrives while a decision is running is dropped, not queued.
  if (IsDecisionRunning()) return;
  // forget: holds the dialog weakly until it runs; ends with its destruction token; failures go to the hook
  RunHandlerAsync(WeakSelfOf(*this), work, DestroyCancellationToken()).Forget();
}

// --- small view helpers ---------------------------------------------------------------------

void UILoginDialog::ShowObject(const kiv::ComponentLink<plat::Transform>& link, bool shown) const {
  if (const auto object = link.Get(*this)) object->gameObject().SetActive(shown);
}

// Only enabling waits for the end of a handler; disabling takes effect at once, even in the middle
// of a step.
void UILoginDialog::SetFooterInteractable(bool interactable) const {
  // A running handler holds the buttons; its end applies the footer's rule.
  if (interactable && handlerRunning_) return;
  if (const auto button = footerCenterButton.Get(*this)) button->SetInteractable(interactable);
}

void UILoginDialog::SetFooterShown(bool shown) const {
  if (const auto button = footerCenterButton.Get(*this)) button->gameObject().SetActive(shown);
}

// Switches the guest button, the separator, the footer height and the button position together,
// since the taller footer needs the button higher up. Size and position are written in both cases,
// so a call with false fully undoes one with true.
void UILoginDialog::SetGuestOptionLayout(bool withGuestOption) const {
  ShowObject(startAsGuestObject, withGuestOption);
  ShowObject(orAreaObject, withGuestOption);
  if (const auto footer = footerDecisionLayoutElement.Get(*this))
    footer->sizeDelta.y = withGuestOption ? FooterWithGuestOptionHeight : FooterDefaultHeight;
  if (const auto button = footerCenterButton.Get(*this)) {
    if (auto* rect = dynamic_cast<plat::RectTransform*>(&button->transform())) {
      rect->anchoredPosition = {0.0f, withGuestOption ? FooterUpperButtonPositionY : FooterButtonPositionY};
      rect->sizeDelta = {FooterButtonWidth, FooterButtonHeight};
    }
  }
}

void UILoginDialog::SetLayout(float contentHeight, float topBgPositionY) const {
  if (const auto content = contentLayoutElement.Get(*this)) content->sizeDelta.y = contentHeight;
  if (const auto top = topBgRectTransform.Get(*this)) top->anchoredPosition = {0.0f, topBgPositionY};
}

void UILoginDialog::SetTitle(const std::string& text) const {
  if (const auto title = titleUiText.Get(*this)) title->SetText(text);
}

// A link that resolves to nothing, or a field without an input, reads as empty text, so callers
// treat a missing field like one the user left blank.
std::string UILoginDialog::FieldText(const kiv::ComponentLink<UIInputField>& link) const {
  const auto field = link.Get(*this);
  const auto input = field ? field->InputField() : nullptr;
  return input ? input->text() : std::string();
}

// The return value decides whether the caller goes on. Without a validator it is simply ok, so a
// failed check still stops the step although no message can be shown.
bool UILoginDialog::CheckField(const kiv::ComponentLink<UIInputField>& link, bool ok, const std::string& message) const {
  const auto field = link.Get(*this);
  if (const auto validator = field ? field->Validator() : nullptr) return validator->CheckFlag(ok, message);
  return ok;
}

// Stores the input together with the listener id, because both are needed to remove the listener
// later. The callback does not receive the new text; it reads the field itself.
void UILoginDialog::ListenField(const kiv::ComponentLink<UIInputField>& link, std::function<void()> onChange) {
  const auto field = link.Get(*this);
  const auto input = field ? field->InputField() : nullptr;
  if (!input) return;
  const auto id = input->onValueChanged().AddListener([onChange = std::move(onChange)](const std::string&) { onChange(); });
  fieldListeners_.push_back({input, id});
}

void UILoginDialog::RemoveFieldListeners(const kiv::ComponentLink<UIInputField>& link) {
  const auto field = link.Get(*this);
  const auto input = field ? field->InputField() : nullptr;
  if (!input) return;
  // Drops the entries of this input and also those whose input no longer exists. With entries for
  // a live input A, this input B and an expired C, only A's entry stays. Without this, each new
  // opening would add another listener to the same field.
  std::erase_if(fieldListeners_, [&](const FieldListener& listener) {
    const auto bound = listener.field.lock();
    if (bound && bound != input) return false;
    if (bound) bound->onValueChanged().RemoveListener(listener.id);
    return true;
  });
}

// Brings a field back to its state at opening. The order matters: old listeners go before the text
// is cleared and the new one comes after, so clearing the text reaches no listener of this dialog.
// With editable false the read-only state is left as it is, not switched on.
void UILoginDialog::ResetField(const kiv::ComponentLink<UIInputField>& link, bool editable, bool listenSignUp) {
  const auto field = link.Get(*this);
  if (!field) return;
  if (const auto validator = field->Validator()) validator->Reset();
  RemoveFieldListeners(link);
  if (const auto input = field->InputField()) {
    if (editable) input->set_readOnly(false);
    input->set_text(std::string_view());
  }
  if (listenSignUp) {
    // The listener is stored in the input's event, so it holds the dialog weakly; a strong
    // reference there would keep the dialog in memory for as long as the input lives.
    std::weak_ptr<UILoginDialog> weak = WeakSelfOf(*this);
    // The rule governs the name form only: a deep link's code typed in while another mode
    // shows leaves that mode's footer as it is.
    ListenField(link, [weak] {
      const auto self = weak.lock();
      if (!self || !self->IsAlive()) return;
      const auto model = self->DialogViewModel();
      if (model && model->DisplayMode == LoginMode::InputUserName) self->ApplySignUpButtonRule();
    });
  }
}

// The footer of the name form needs a name and the ticked box: a name with the box unticked gives
// false, and so does a ticked box with no name. The invitation code is optional and plays no part.
void UILoginDialog::ApplySignUpButtonRule() const {
  SetFooterInteractable(!FieldText(inputFieldOfName).empty() && isAgree_);
}

// Puts the code from a received deep link into the invitation field, replacing whatever is there.
// With no data, no code or an empty code the field keeps its text.
void UILoginDialog::ApplyDeepLink() {
  if (!appsFlyer_ || !appsFlyer_->IsDeepLinkDataReceived()) return;
  const auto& code = appsFlyer_->DeepLinkSub1();
  if (!code || code->empty()) return;
  const auto field = inputFieldOfInvitationCode.Get(*this);
  if (const auto input = field ? field->InputField() : nullptr) input->set_text(*code);
}

// --- opening --------------------------------------------------------------------------------

plat::Task<> UILoginDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  SetFooterShown(true);
  ResetField(inputFieldOfEmailAddress, false, false);
  ResetField(inputFieldEmailVerificationCode, true, false);
  ResetField(inputFieldOfName, true, true);
  ResetField(inputFieldOfInvitationCode, true, true);
  if (appsFlyer_) {
    // An id of 0 means that no handler is registered. Removing the earlier one first keeps a
    // single handler when the dialog is initialised again.
    if (deepLinkHandler_ != 0) appsFlyer_->RemoveOnDeepLinkDataReceived(deepLinkHandler_);
    std::weak_ptr<UILoginDialog> weak = WeakSelfOf(*this);
    deepLinkHandler_ = appsFlyer_->AddOnDeepLinkDataReceived([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->ApplyDeepLink();
    });
    // The data may have arrived before the handler was added, so it is applied once directly. This
    // has to follow the reset of the invitation field, which would otherwise blank the code.
    ApplyDeepLink();
  }
  ResetField(inputFieldAuthCode, false, false);
  {
    std::weak_ptr<UILoginDialog> weak = WeakSelfOf(*this);
    // Added after ResetField, which removes the listeners of this input. It acts only in the code
    // mode, so changes to this field leave the footer of the other modes alone.
    ListenField(inputFieldAuthCode, [weak] {
      const auto self = weak.lock();
      if (!self || !self->IsAlive()) return;
      const auto model = self->DialogViewModel();
      if (model && model->DisplayMode == LoginMode::OptAuth)
        self->SetFooterInteractable(!self->FieldText(self->inputFieldAuthCode).empty());
    });
  }
  // Consent is not carried over: each opening starts with the box unticked, in the flag as well as
  // in the sprite.
  isAgree_ = false;
  if (const auto box = agreeCheckBoxButton.Get(*this))
    if (const auto image = box->gameObject().GetComponent<plat::Image>()) image->set_spriteName(disagreeCheckBoxSprite);
  const auto model = DialogViewModel();
  if (model) {
    std::weak_ptr<UILoginDialog> weak = WeakSelfOf(*this);
    // The view model keeps this function, so it captures the dialog weakly and finishes without
    // effect once the dialog is gone.
    model->UpdateProfileIconButtonViewModelAsyncFunc = [weak](plat::CancellationToken token) -> plat::Task<> {
      const auto self = weak.lock();
      if (!self || !self->IsAlive()) co_return;
      plat::Task<> update = self->UpdateProfileIconButtonAsync(std::move(token));
      co_await update;
    };
    // The dialog can open directly on the name form. The profile is then loaded here, since the
    // step that normally loads it before switching to that form has not run.
    if (model->DisplayMode == LoginMode::InputUserName) {
      plat::Task<> avatar = LoadAvatarAsync(cancelToken);
      co_await avatar;
    }
  }
  // The base notes the call, fails for a template whose buttons name no handler and binds
  // the view model with a forced view update.
  plat::Task<> bind = UIGameDialog::InitializeAsync(cancelToken);
  co_await bind;
  // Applied after the base has bound the view model, so the visibility set here is the last word
  // of the opening.
  SetDisplayMode(model ? model->DisplayMode : LoginMode::SignInUp);
}

// Starts from a neutral state, with all mode objects hidden, no guest option, the footer shown and
// the default layout, so each case below states only how it differs. A new mode object must be
// hidden here too, or it stays visible after its mode ends.
void UILoginDialog::SetDisplayMode(UILoginDialogDisplayMode mode) {
  ShowObject(loginObject, false);
  SetGuestOptionLayout(false);
  ShowObject(selectAuthObject, false);
  ShowObject(passKeyAuthObject, false);
  ShowObject(googleAuthObject, false);
  ShowObject(signUpObject, false);
  ShowObject(cautionaryNoteArea, false);
  SetFooterShown(true);
  SetLayout(DefaultContentHeight, DefaultTopBgPositionY);
  const auto model = DialogViewModel();
  // Stored before the switch, because DecisionAsync, the field listeners and the release of the
  // buttons read the mode from the view model, not from the view.
  if (model) model->DisplayMode = mode;
  switch (mode) {
    case LoginMode::SignInUp:
      SetTitle(kiv::KivLocalize::CommonStr("LoginSignUp"));
      ShowObject(loginObject, true);
      ShowObject(cautionaryNoteArea, true);
      SetGuestOptionLayout(true);
      SetFooterInteractable(true);
      SetLayout(SignInUpContentHeight, SignInUpTopBgPositionY);
      break;
    case LoginMode::SelectAuth:
      SetTitle(LoginTitleStr("Login"));
      ShowObject(selectAuthObject, true);
      if (const auto button = googleAuthButton.Get(*this))
        button->gameObject().SetActive(model && model->IsRequireGoogleAuth);
      SetFooterShown(false);
      break;
    // Sets no title, so the one from the previous mode stays.
    case LoginMode::PassKeyAuth:
      ShowObject(passKeyAuthObject, true);
      SetFooterShown(false);
      break;
    case LoginMode::OptAuth:
      SetTitle(LoginTitleStr("Login"));
      ShowObject(googleAuthObject, true);
      SetFooterInteractable(!FieldText(inputFieldAuthCode).empty());
      break;
    case LoginMode::InputUserName:
      SetTitle(LoginTitleStr("SignUp"));
      ShowObject(signUpObject, true);
      ApplySignUpButtonRule();
      SetLayout(InputUserNameContentHeight, InputUserNameTopBgPositionY);
      break;
  }
}

// --- the handlers ---------------------------------------------------------------------------

void UILoginDialog::OnClickSendCodeButton() { StartHandler(&UILoginDialog::SendCodeAsync); }
void UILoginDialog::OnClickDecision() { StartHandler(&UILoginDialog::DecisionAsync); }
void UILoginDialog::OnClickStartAsGuest() { StartHandler(&UILoginDialog::StartAsGuestAsync); }
void UILoginDialog::OnClickPasskeyButton() { StartHandler(&UILoginDialog::PasskeyAsync); }
void UILoginDialog::OnClickAvatarButton() { StartHandler(&UILoginDialog::AvatarAsync); }

// Only switches the view and awaits nothing, so it does not go through StartHandler and has to
// make the check for a running decision itself.
void UILoginDialog::OnClickGoogleAuthButton() {
  if (IsDecisionRunning()) return;
  SetDisplayMode(LoginMode::OptAuth);
}

void UILoginDialog::OnClickStoreOrLaunchApplicationButton() { kiv::TwoStepAuthenticationController::OpenStoreOrLaunchApplication(); }

void UILoginDialog::OnAgreeCheckBoxButton() {
  isAgree_ = !isAgree_;
  if (const auto box = agreeCheckBoxButton.Get(*this))
    if (const auto image = box->gameObject().GetComponent<plat::Image>())
      image->set_spriteName(isAgree_ ? agreeCheckBoxSprite : disagreeCheckBoxSprite);
  // The box is half of the rule for the footer, so the rule is applied again after each toggle.
  ApplySignUpButtonRule();
}

void UILoginDialog::OnClickTermsOfUseButton() {
  // Until the master data is loaded there is no address to open, and the click does nothing.
  if (dataModels_ && dataModels_->Contains<GameMasterData>())
    plat::Application::OpenURL(dataModels_->Get<GameMasterData>()->TermsOfUseUrl);
}

void UILoginDialog::OnClickUserPrivacy() {
  if (dataModels_ && dataModels_->Contains<GameMasterData>())
    plat::Application::OpenURL(dataModels_->Get<GameMasterData>()->UserPrivacyUrl);
}

void UILoginDialog::OnClickDiscordButton() { ProjectUtil::OpenDiscord(); }

// --- the steps ------------------------------------------------------------------------------

plat::Task<> UILoginDialog::SendCodeAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  if (!model || !model->RequestSignInUpEmailAsyncFunc) co_return;
  // The request function takes only a token: the address goes in through the view model, and the
  // outcome comes back through its ErrorMessage.
  model->EmailAddress = FieldText(inputFieldOfEmailAddress);
  plat::Task<> request = model->RequestSignInUpEmailAsyncFunc(token);
  co_await request;
  // A missing message and an empty one both count as success.
  const std::string error = model->ErrorMessage.value_or(std::string());
  if (!error.empty()) {
    CheckField(inputFieldOfEmailAddress, false, error);
  } else {
    CheckField(inputFieldOfEmailAddress, true, std::string());
    kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("PleaseCheckYourEmail"));
  }
}

plat::Task<> UILoginDialog::DecisionAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  // One footer button serves three forms, so the mode at the time the step runs chooses the
  // action. The other two modes hide the footer and need none.
  switch (model->DisplayMode) {
    case LoginMode::SignInUp: {
      plat::Task<> signIn = SignInUpAsync(token);
      co_await signIn;
      break;
    }
    case LoginMode::OptAuth: {
      plat::Task<> code = GoogleAuthSignInAsync(token);
      co_await code;
      break;
    }
    case LoginMode::InputUserName: {
      plat::Task<> name = InputUserNameAsync(token);
      co_await name;
      break;
    }
    case LoginMode::SelectAuth:
    case LoginMode::PassKeyAuth:
      break;
  }
}

plat::Task<> UILoginDialog::SignInUpAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  model->EmailAddress = FieldText(inputFieldOfEmailAddress);
  model->EmailVerificationCode = FieldText(inputFieldEmailVerificationCode);
  // Both checks run, so that both bubbles can show at once.
  const bool hasAddress = CheckField(inputFieldOfEmailAddress, !model->EmailAddress.empty(),
                                     kiv::KivLocalize::CommonStr("EmailAddressEmptyError"));
  const bool hasCode = CheckField(inputFieldEmailVerificationCode, !model->EmailVerificationCode.empty(),
                                  kiv::KivLocalize::CommonStr("VerificationEmptyError"));
  if (!hasAddress || !hasCode || !model->SignInUpAsyncFunc) co_return;
  plat::Task<> signIn = model->SignInUpAsyncFunc(token);
  co_await signIn;
  if (model->IsMailAuth && model->HasErrorMessage()) {
    CheckField(inputFieldEmailVerificationCode, false, *model->ErrorMessage);
    co_return;
  }
  // The case with both factors is tested first, because each single test would match it too. Both
  // required leads to the choice screen; passkey alone starts the passkey sign-in without another
  // click; the authenticator code alone shows its form; neither completes the sign-in at once.
  if (model->IsRequirePasskey && model->IsRequireGoogleAuth) {
    SetDisplayMode(LoginMode::SelectAuth);
  } else if (model->IsRequirePasskey) {
    SetDisplayMode(LoginMode::PassKeyAuth);
    plat::Task<> passkey = PasskeySignInAsync(token);
    co_await passkey;
  } else if (model->IsRequireGoogleAuth) {
    SetDisplayMode(LoginMode::OptAuth);
  } else {
    plat::Task<> flag = kiv::KivFlag::SetAsync(ProjectFlagConst::CompleteSignInUp, true, token);
    co_await flag;
    plat::Task<> complete = CompleteSignInUpAsync(token);
    co_await complete;
  }
}

plat::Task<> UILoginDialog::CompleteSignInUpAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  // The profile is fetched before IsInitialized is read, so that what the fetch brings can count.
  // IsGotMe is set only after the fetch succeeds: an exception leaves it false and the next
  // attempt fetches again, while a success spares LoadAvatarAsync a second fetch.
  if (!model->IsGotMe && model->GetMeAsyncFunc) {
    plat::Task<> me = model->GetMeAsyncFunc(token);
    co_await me;
    model->IsGotMe = true;
  }
  if (model->IsInitialized) {
    plat::Task<> close = CloseWithDecisionAsync(token);
    co_await close;
    co_return;
  }
  plat::Task<> avatar = LoadAvatarAsync(token);
  co_await avatar;
  SetDisplayMode(LoginMode::InputUserName);
}

plat::Task<> UILoginDialog::InputUserNameAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  model->UserName = FieldText(inputFieldOfName);
  model->InvitationCode = FieldText(inputFieldOfInvitationCode);
  if (model->SetUserNameAsyncFunc) {
    plat::Task<> name = model->SetUserNameAsyncFunc(token);
    co_await name;
  }
  // The name's error is kept before the initialisation, which may clear or replace the
  // message of its own.
  const std::string nameError = model->ErrorMessage.value_or(std::string());
  if (model->InitializeAsyncFunc) {
    plat::Task<> initialize = model->InitializeAsyncFunc(token);
    co_await initialize;
  }
  // The name's error wins. If setting the name reports "taken" and the initialisation then clears
  // the message, "taken" is still shown; if only the initialisation reports an error, that one
  // appears at the name field.
  const std::string error = nameError.empty() ? model->ErrorMessage.value_or(std::string()) : nameError;
  const std::string invitationError = model->InvitationCodeErrorMessage.value_or(std::string());
  const bool nameOk = CheckField(inputFieldOfName, error.empty(), error);
  const bool invitationOk = CheckField(inputFieldOfInvitationCode, invitationError.empty(), invitationError);
  // Either error keeps the dialog open with the typed text in place, so a bad invitation code
  // alone is enough to stop the close.
  if (!nameOk || !invitationOk) co_return;
  plat::Task<> close = CloseWithDecisionAsync(token);
  co_await close;
}

plat::Task<> UILoginDialog::PasskeyAsync(plat::CancellationToken token) {
  // Switched before the sign-in starts, so the passkey panel is visible while the request is
  // pending.
  SetDisplayMode(LoginMode::PassKeyAuth);
  plat::Task<> passkey = PasskeySignInAsync(std::move(token));
  co_await passkey;
}

plat::Task<> UILoginDialog::PasskeySignInAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  // Stays false when the view model has no passkey function, so that case ends with the same
  // notice as a failed sign-in.
  bool ok = false;
  if (model->SignInUpWithPasskeyAsyncFunc) {
    plat::Task<bool> passkey = model->SignInUpWithPasskeyAsyncFunc(token);
    ok = co_await passkey;
  }
  if (!ok) {
    kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("PassKeyError"));
    co_return;
  }
  plat::Task<> named = SecondFactorPassedAsync(token);
  co_await named;
}

plat::Task<> UILoginDialog::GoogleAuthSignInAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  model->GoogleAuthCode = FieldText(inputFieldAuthCode);
  // The field is checked twice: here for an empty code, before any request is made, and after the
  // request for the error it reported.
  if (!CheckField(inputFieldAuthCode, !model->GoogleAuthCode.empty(), kiv::KivLocalize::CommonStr("VerificationEmptyError")))
    co_return;
  if (model->SignInUpWidthOpthAsyncFunc) {
    plat::Task<> code = model->SignInUpWidthOpthAsyncFunc(token);
    co_await code;
  }
  if (!CheckField(inputFieldAuthCode, !model->HasErrorMessage(), model->ErrorMessage.value_or(std::string()))) co_return;
  plat::Task<> named = SecondFactorPassedAsync(token);
  co_await named;
}

plat::Task<> UILoginDialog::SecondFactorPassedAsync(plat::CancellationToken token) {
  // An account that passes its second factor may still have no name (it signed up and
  // left before the name form): it goes on as a sign-in without second factor does, to
  // the name form unless the player record says it is initialised.
  plat::Task<> flag = kiv::KivFlag::SetAsync(ProjectFlagConst::CompleteSignInUp, true, token);
  co_await flag;
  plat::Task<> complete = CompleteSignInUpAsync(std::move(token));
  co_await complete;
}

plat::Task<> UILoginDialog::StartAsGuestAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  plat::Task<std::int64_t> confirm = kiv::KivUI::OpenConfirmDialogAsync(
      LoginTitleStr("StartAsGuest"), LoginTitleStr("StartAsGuestConfirmMessage"), kiv::KivLocalize::CommonStr("Ok"),
      kiv::KivLocalize::CommonStr("Cancel"), std::string(), token);
  const std::int64_t answer = co_await confirm;
  // Only a confirmation goes on: "Cancel" and an opening ended without an answer stop.
  if (answer != kiv::Kiv::H("Decision")) co_return;
  bool ok = false;
  if (model->StartAsGuestAsyncFunc) {
    plat::Task<bool> guest = model->StartAsGuestAsyncFunc(token);
    ok = co_await guest;
  }
  if (!ok) {
    // This error belongs to no input field, so it is shown as a notification; without a message
    // the step ends silently and the dialog stays as it is.
    if (model->HasErrorMessage()) kiv::KivUI::DisplayNotification(*model->ErrorMessage);
    co_return;
  }
  plat::Task<> complete = kiv::KivFlag::SetAsync(ProjectFlagConst::CompleteSignInUp, true, token);
  co_await complete;
  // A guest has not passed the name form, so the flag that CloseWithDecisionAsync normally sets is
  // set here. That is also why the close below calls CloseAsync directly.
  plat::Task<> named = kiv::KivFlag::SetAsync(ProjectFlagConst::SetUserName, true, token);
  co_await named;
  // Fetches even if IsGotMe is already true, unlike CompleteSignInUpAsync. Setting the flag
  // afterwards keeps LoadAvatarAsync from fetching once more.
  if (model->GetMeAsyncFunc) {
    plat::Task<> me = model->GetMeAsyncFunc(token);
    co_await me;
  }
  model->IsGotMe = true;
  if (model->IsInitialized) {
    plat::Task<> close = CloseAsync(UILoginDialogResult::Decision, nullptr, token);
    co_await close;
    co_return;
  }
  plat::Task<> avatar = LoadAvatarAsync(token);
  co_await avatar;
  SetDisplayMode(LoginMode::InputUserName);
}

plat::Task<> UILoginDialog::AvatarAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (model->GetAvatarsAsyncFunc) {
    // Awaited before the selection opens, so that the avatar list has been requested and answered
    // by then.
    plat::Task<> avatars = model->GetAvatarsAsyncFunc(token);
    co_await avatars;
  }
  plat::Task<std::int64_t> select = UIUtil::OpenAvatarSelectDialogAsync(token);
  co_await select;
}

// Makes sure the profile has been fetched once and then binds the icon. Callers await it before
// showing the name form, so the form does not appear with an unbound icon.
plat::Task<> UILoginDialog::LoadAvatarAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (!model->IsGotMe && model->GetMeAsyncFunc) {
    plat::Task<> me = model->GetMeAsyncFunc(token);
    co_await me;
    model->IsGotMe = true;
  }
  plat::Task<> bind = UpdateProfileIconButtonAsync(std::move(token));
  co_await bind;
}

plat::Task<> UILoginDialog::UpdateProfileIconButtonAsync(plat::CancellationToken token) {
  const auto model = DialogViewModel();
  const auto button = profileIconButton.Get(*this);
  // A missing button or icon view model is no error: the icon just stays as it is.
  if (!model || !button || !model->ProfileIconButtonViewModel) co_return;
  plat::Task<> bind = button->InitializeAsync(model->ProfileIconButtonViewModel, std::move(token));
  co_await bind;
}

plat::Task<> UILoginDialog::CloseWithDecisionAsync(plat::CancellationToken token) {
  // The flag is awaited before the close, so whoever waits for the dialog's result finds it
  // already set.
  plat::Task<> named = kiv::KivFlag::SetAsync(ProjectFlagConst::SetUserName, true, token);
  co_await named;
  plat::Task<> close = CloseAsync(UILoginDialogResult::Decision, nullptr, std::move(token));
  co_await close;
}

// --- hold on the backdrop -------------------------------------------------------------------

void UILoginDialog::OnDownUnderGuardPanel() {
  const auto model = DialogViewModel();
  // The name form cannot be left by a long press; it closes only through a decision.
  if (model && model->DisplayMode == LoginMode::InputUserName) return;
  // Cancels an earlier press that saw no release, so at most one hold is being timed.
  OnUpUnderGuardPanel();
  std::vector<plat::CancellationToken> tokens;
  // Linking to the page's token ends the hold when the page goes away. With no current page the
  // list is empty, and the source is cancelled only by OnUpUnderGuardPanel.
  if (const auto page = kiv::KivPage::GetCurrentPageCancelToken()) tokens.push_back(*page);
  holdSource_.emplace(plat::CancellationTokenSource::CreateLinkedTokenSource(tokens));
  std::weak_ptr<UILoginDialog> weak = WeakSelfOf(*this);
  holdTasks_.Start(plat::BindWeak(weak,
                                  [](plat::WeakRef<UILoginDialog> self, plat::CancellationToken scopeToken,
                                     plat::CancellationToken holdToken) -> plat::Task<> {
                                    // The wait ends early through either token: the task scope's,
                                    // when the dialog is destroyed, or the hold's, when the press
                                    // is released.
                                    auto linked =
                                        plat::CancellationTokenSource::CreateLinkedTokenSource({scopeToken, holdToken});
                                    const auto settings = ProjectUtil::GetProjectSettings();
                                    // Without project settings the hold time is 0 milliseconds, so
                                    // a press leads to the close after an empty delay.
                                    const std::chrono::milliseconds holdTime{
                                        settings ? settings->touchCloseTimeMilliseconds : 0};
                                    co_await plat::Delay(holdTime, plat::DelayType::DeltaTime,
                                                         plat::PlayerLoopTiming::Update, linked.Token());
                                    // Dropped without cancelling once the time is up. A release
                                    // that comes now finds no source in OnUpUnderGuardPanel and so
                                    // cannot cancel the close that follows.
                                    self->holdSource_.reset();
                                    // A handler still running (a server call behind the loading
                                    // overlay) keeps the dialog open, as does a close under way.
                                    if (self->IsDecisionRunning() || self->IsDecided()) co_return;
                                    plat::Task<> close =
                                        self->CloseAsync(UILoginDialogResult::Cancel, nullptr, linked.Token());
                                    co_await close;
                                    // InitializeAsync opens in the mode stored in the view model,
                                    // so it is put back here after a cancelled login; otherwise
                                    // the next opening would resume at, say, the code form.
                                    if (const auto model = self->DialogViewModel())
                                      model->DisplayMode = UILoginDialogDisplayMode::SignInUp;
                                  }),
                   holdSource_->Token());
}

// Does nothing without a pending hold, which lets OnDownUnderGuardPanel and OnDestroy call it
// unconditionally.
void UILoginDialog::OnUpUnderGuardPanel() {
  if (!holdSource_) return;
  holdSource_->Cancel();
  holdSource_.reset();
}

// Undoes what the opening and a press have set up: the hold and its tasks first, then the deep
// link handler, then the field listeners, and the base's own cleanup last.
void UILoginDialog::OnDestroy() {
  OnUpUnderGuardPanel();
  holdTasks_.Dispose();
  if (appsFlyer_ && deepLinkHandler_ != 0) appsFlyer_->RemoveOnDeepLinkDataReceived(deepLinkHandler_);
  deepLinkHandler_ = 0;
  for (const FieldListener& listener : fieldListeners_)
    if (const auto field = listener.field.lock(); field && field->IsAlive()) field->onValueChanged().RemoveListener(listener.id);
  fieldListeners_.clear();
  UIGameDialog::OnDestroy();
}

}  // namespace nerolu
