/*
 * Runs one dialog through several ways of confirming the user: biometrics, a passcode pad,
 * authenticator codes or a passkey. UpdateViewAsync picks the first view from the view model's
 * DisplayMode, and SwitchViewAsync turns the current view type into visible panels and starts what
 * that view does by itself. Button presses become coroutine steps through StartStep; these call
 * the API actions held by the view model and then read the outcome back from its fields. A passed
 * check either moves on to a further view or ends in CloseWithAsync, which wipes the set-up
 * secret, closes, and then runs the caller's callback.
 */
#include "game/ui/dialog/auth/UIAuthenticationDialog.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/device/otp/TwoStepAuthenticationController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/settings/PageSettings.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogRepository.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Application.h"
#include "platform/image/Texture2D.h"
#include "platform/native/NativeClipboard.h"

namespace nerolu {

namespace {

using AuthViewType = UIAuthenticationDialogViewType;
using AuthMode = UIAuthenticationDialogDisplayMode;

// Sets the link's path from a string under the key. A missing key or a value that is not a string
// leaves the link as it was, so a template may name just some of the links.
template <class T>
void AuthDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Replaces the whole list when the key holds an array, so an empty array empties the list while a
// missing key keeps it. The elements must be strings, because get<std::string> throws on another
// type.
template <class T>
void AuthDialogLinks(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  links.clear();
  for (const auto& path : *it) links.emplace_back().SetPath(path.get<std::string>());
}

// Rebuilds each link through CopyFor with the source dialog as owner. The order is kept, which
// matters for footerCenterButtonList because its buttons are addressed by index.
template <class T>
std::vector<kiv::ComponentLink<T>> AuthDialogCopyLinks(const std::vector<kiv::ComponentLink<T>>& links,
                                                      const plat::Component& owner) {
  std::vector<kiv::ComponentLink<T>> copies;
  for (const auto& link : links) copies.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copies;
}

// Reads one colour entry. A missing chainEnum becomes 0 and a missing sprite name an empty string,
// while a key that is present with the wrong type makes value() throw.
UIAuthenticationDialogColorData AuthDialogColorEntry(const nlohmann::json& j) {
  UIAuthenticationDialogColorData entry;
  entry.chainEnum = static_cast<ChangeColorChainEnum>(j.value("chainEnum", 0));
  entry.backButtonIconSprite = j.value("backButtonIconSprite", std::string());
  entry.centerButtonIconSprite = j.value("centerButtonIconSprite", std::string());
  entry.smartphoneIconSprite = j.value("smartphoneIconSprite", std::string());
  entry.inputFieldButtonIconSprite = j.value("inputFieldButtonIconSprite", std::string());
  entry.middleButtonIconSprite = j.value("middleButtonIconSprite", std::string());
  entry.pastIconSprite = j.value("pastIconSprite", std::string());
  return entry;
}

// The counted loading overlay while a server step runs, closed on every way out.
class AuthDialogLoadingScope {
 public:
  // Inside a coroutine this object lives in the frame, so the overlay stays open across each
  // co_await and closes on an early co_return or an exception alike.
  AuthDialogLoadingScope() { kiv::KivUI::OpenLoading(); }
  ~AuthDialogLoadingScope() { kiv::KivUI::CloseLoading(); }
  // A copy would call CloseLoading a second time for a single OpenLoading and upset the count.
  AuthDialogLoadingScope(const AuthDialogLoadingScope&) = delete;
  AuthDialogLoadingScope& operator=(const AuthDialogLoadingScope&) = delete;
};

// Removes the space character and nothing else, so tabs and line breaks stay. For example "123
// 456" becomes "123456".
std::string AuthDialogWithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Wraps the delay in a Task so that it can stand in the same vector as a closing task when WhenAny
// races the two.
plat::Task<> AuthDialogDelayAsync(double seconds, plat::CancellationToken token) {
  co_await plat::Delay(seconds, token);
}

// Runs a callback of the caller's, when it has one.
template <class F, class... A>
void AuthDialogRun(const F& callback, A&&... args) {
  if (callback) callback(std::forward<A>(args)...);
}

}  // namespace

// Component links are rebuilt through CopyFor instead of being copied plainly, while the colour
// list and the resolved services are taken over as they are. The listener records in
// fieldBindings_ are not carried over, since they belong to the source's fields; Awake makes the
// copy's own. A new link field needs a line here, or copies of the dialog start with it empty.
UIAuthenticationDialog::UIAuthenticationDialog(const UIAuthenticationDialog& other)
    : UIGameDialog(other),
      twoStepAuthenticationObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.twoStepAuthenticationObj, other)),
      selectAuthObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.selectAuthObj, other)),
      passkeyObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.passkeyObj, other)),
      linkObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.linkObj, other)),
      downloadObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.downloadObj, other)),
      codeObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.codeObj, other)),
      walletInputPasscodeObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.walletInputPasscodeObj, other)),
      messageText(kiv::ComponentLink<plat::Text>::CopyFor(other.messageText, other)),
      secretKeyText(kiv::ComponentLink<plat::Text>::CopyFor(other.secretKeyText, other)),
      passcodeText(kiv::ComponentLink<plat::Text>::CopyFor(other.passcodeText, other)),
      openAndLinkButton(kiv::ComponentLink<plat::Button>::CopyFor(other.openAndLinkButton, other)),
      passkeyButton(kiv::ComponentLink<plat::Button>::CopyFor(other.passkeyButton, other)),
      googleAuthButton(kiv::ComponentLink<plat::Button>::CopyFor(other.googleAuthButton, other)),
      inputFieldAuthenticatorCode(kiv::ComponentLink<plat::InputField>::CopyFor(other.inputFieldAuthenticatorCode, other)),
      inputFieldAuthenticatorCheckCode(
          kiv::ComponentLink<plat::InputField>::CopyFor(other.inputFieldAuthenticatorCheckCode, other)),
      authenticatorCodeValidator(kiv::ComponentLink<InputFieldValidator>::CopyFor(other.authenticatorCodeValidator, other)),
      authenticatorCheckCodeValidator(
          kiv::ComponentLink<InputFieldValidator>::CopyFor(other.authenticatorCheckCodeValidator, other)),
      authenticatorCodeErrorSpeechBubble(
          kiv::ComponentLink<UIErrorSpeechBubble>::CopyFor(other.authenticatorCodeErrorSpeechBubble, other)),
      authenticatorCheckCodeErrorSpeechBubble(
          kiv::ComponentLink<UIErrorSpeechBubble>::CopyFor(other.authenticatorCheckCodeErrorSpeechBubble, other)),
      imageRectTransform(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.imageRectTransform, other)),
      qrCodeImg(kiv::ComponentLink<plat::RawImage>::CopyFor(other.qrCodeImg, other)),
      enterPasscode(kiv::ComponentLink<UIEnterPasscode>::CopyFor(other.enterPasscode, other)),
      smartphoneIconImage(kiv::ComponentLink<plat::Image>::CopyFor(other.smartphoneIconImage, other)),
      backButtonIconImage(AuthDialogCopyLinks(other.backButtonIconImage, other)),
      pastButton(AuthDialogCopyLinks(other.pastButton, other)),
      inputFieldButton(AuthDialogCopyLinks(other.inputFieldButton, other)),
      middleButton(AuthDialogCopyLinks(other.middleButton, other)),
      text(AuthDialogCopyLinks(other.text, other)),
      arrowIconImage(AuthDialogCopyLinks(other.arrowIconImage, other)),
      footerCenterButtonList(AuthDialogCopyLinks(other.footerCenterButtonList, other)),
      colorDataList(other.colorDataList),
      passkeys_(other.passkeys_),
      biometric_(other.biometric_),
      repository_(other.repository_) {}

// Registers the dialog with a table of handlers looked up by name and a reader for its serialized
// fields. The buttons that Awake binds directly are left out of the table, so a press on them does
// not run a handler twice.
void UIAuthenticationDialog::RegisterComponent() {
  // The pad of its template, which the shared registries do not name.
  UIEnterPasscode::RegisterComponent();
  using D = UIAuthenticationDialog;
  RegisterGameDialogComponent<D>(
      "UIAuthenticationDialog",
      {{"OnNextLinkPage", &D::OnNextLinkPage},
       {"OnClickGoogleAuthenticator", &D::OnClickGoogleAuthenticator},
       {"OnClickPasteBtn", &D::OnClickPasteBtn},
       {"OnClickPassCodePasteBtn", &D::OnClickPassCodePasteBtn},
       {"OnClickCopyBtn", &D::OnClickCopyBtn},
       {"OnClickPasskeyAuthButton", &D::OnClickPasskeyAuthButton},
       {"OnClickBackButton", &D::OnClickBackButton},
       {"OnPassCodeAuthentication", &D::OnPassCodeAuthentication}},
      [](D& d, const nlohmann::json& j) {
        // Each key is spelled like the field it fills. A link added to the class needs an entry
        // here as well as in the copy constructor.
        AuthDialogLink(j, "twoStepAuthenticationObj", d.twoStepAuthenticationObj);
        AuthDialogLink(j, "selectAuthObj", d.selectAuthObj);
        AuthDialogLink(j, "passkeyObj", d.passkeyObj);
        AuthDialogLink(j, "linkObj", d.linkObj);
        AuthDialogLink(j, "downloadObj", d.downloadObj);
        AuthDialogLink(j, "codeObj", d.codeObj);
        AuthDialogLink(j, "walletInputPasscodeObj", d.walletInputPasscodeObj);
        AuthDialogLink(j, "messageText", d.messageText);
        AuthDialogLink(j, "secretKeyText", d.secretKeyText);
        AuthDialogLink(j, "passcodeText", d.passcodeText);
        AuthDialogLink(j, "openAndLinkButton", d.openAndLinkButton);
        AuthDialogLink(j, "passkeyButton", d.passkeyButton);
        AuthDialogLink(j, "googleAuthButton", d.googleAuthButton);
        AuthDialogLink(j, "inputFieldAuthenticatorCode", d.inputFieldAuthenticatorCode);
        AuthDialogLink(j, "inputFieldAuthenticatorCheckCode", d.inputFieldAuthenticatorCheckCode);
        AuthDialogLink(j, "authenticatorCodeValidator", d.authenticatorCodeValidator);
        AuthDialogLink(j, "authenticatorCheckCodeValidator", d.authenticatorCheckCodeValidator);
        AuthDialogLink(j, "authenticatorCodeErrorSpeechBubble", d.authenticatorCodeErrorSpeechBubble);
        AuthDialogLink(j, "authenticatorCheckCodeErrorSpeechBubble", d.authenticatorCheckCodeErrorSpeechBubble);
        AuthDialogLink(j, "imageRectTransform", d.imageRectTransform);
        AuthDialogLink(j, "qrCodeImg", d.qrCodeImg);
        AuthDialogLink(j, "enterPasscode", d.enterPasscode);
        AuthDialogLink(j, "smartphoneIconImage", d.smartphoneIconImage);
        AuthDialogLinks(j, "backButtonIconImage", d.backButtonIconImage);
        AuthDialogLinks(j, "pastButton", d.pastButton);
        AuthDialogLinks(j, "inputFieldButton", d.inputFieldButton);
        AuthDialogLinks(j, "middleButton", d.middleButton);
        AuthDialogLinks(j, "text", d.text);
        AuthDialogLinks(j, "arrowIconImage", d.arrowIconImage);
        AuthDialogLinks(j, "footerCenterButtonList", d.footerCenterButtonList);
        // The list is cleared only when the key holds an array, so data without it keeps the
        // entries the dialog already has.
        if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
          d.colorDataList.clear();
          for (const auto& entry : *it) d.colorDataList.push_back(AuthDialogColorEntry(entry));
        }
      });
}

void UIAuthenticationDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAuthenticationDialogViewModel>();
  // One repository serves every opening, bound to the one view model.
  UIAuthenticationDialogRepository::Register(builder);
}

// TryResolve may yield nothing, and the users of these three allow for it: without passkeys_ a
// passkey step shows an error, without biometric_ the check counts as UNAVAILABLE, and without
// repository_ the load is skipped.
void UIAuthenticationDialog::Inject(plat::di::IObjectResolver& resolver) {
  UIGameDialog::Inject(resolver);
  passkeys_ = resolver.TryResolve<kiv::PasskeyController>();
  biometric_ = resolver.TryResolve<kiv::BiometricChecker>();
  repository_ = resolver.TryResolve<UIAuthenticationDialogRepository>();
}

void UIAuthenticationDialog::Awake() {
  UIGameDialog::Awake();
  // The buttons whose pressability the dialog sets itself are bound here, not by name, so
  // that the decision guard gives them back as the dialog left them.
  const std::weak_ptr<UIAuthenticationDialog> weak = WeakSelfOf(*this);
  // Binds one button to a member function. An unset button is passed over, and a press that
  // arrives while a decision is running is dropped, so two steps are not started from these
  // buttons at once. The button is wrapped in a link because ListenButton takes one.
  const auto bind = [&](std::shared_ptr<plat::Button> button, void (UIAuthenticationDialog::*handler)()) {
    if (!button) return;
    kiv::ComponentLink<plat::Button> link;
    link.Set(button);
    // The listener is handed the dialog as its base type; the cast holds because the listener is
    // registered on this very dialog.
    ListenButton(link, [handler](kiv::UIDialogBase& d) {
      auto& self = static_cast<UIAuthenticationDialog&>(d);
      if (!self.IsDecisionRunning()) (self.*handler)();
    });
  };
  bind(passkeyButton.Get(*this), &UIAuthenticationDialog::OnClickPasskeyCreateAndAuthButton);
  bind(googleAuthButton.Get(*this), &UIAuthenticationDialog::OnClickGoogleAuthButton);
  bind(openAndLinkButton.Get(*this), &UIAuthenticationDialog::OnClickStorePage);
  // Index 1 is the verify button of the set-up code and index 2 that of the sign-in code. The same
  // numbers are passed to CheckGoogleAuthenticatorInputField and SetFooterInteractable, so
  // reordering the list in the template breaks all of them. A shorter list just leaves the missing
  // buttons unbound.
  if (footerCenterButtonList.size() > 1) bind(footerCenterButtonList[1].Get(*this), &UIAuthenticationDialog::OnVerify);
  if (footerCenterButtonList.size() > 2)
    bind(footerCenterButtonList[2].Get(*this), &UIAuthenticationDialog::OnGoogleTwoFactorAuthentication);
  // A code field's value decides whether its verify button takes presses.
  for (const auto& [link, index] : {std::pair{&inputFieldAuthenticatorCode, 1}, std::pair{&inputFieldAuthenticatorCheckCode, 2}}) {
    const auto field = link->Get(*this);
    if (!field) continue;
    // The listener holds the dialog weakly, because the field keeps the listener and may outlive
    // the dialog. The index needs its own init capture, since C++17 does not let a lambda capture
    // a structured binding by name.
    const auto id = field->onValueChanged().AddListener([weak, index = index](const std::string&) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->CheckGoogleAuthenticatorInputField(index);
    });
    // Field and id are kept together so that OnDestroy can take off exactly this listener and
    // leave others on the field alone.
    fieldBindings_.push_back({field, id});
  }
}

void UIAuthenticationDialog::OnDestroy() {
  // A field may be gone before the dialog, so its listener is removed only when the field still
  // exists and is alive.
  for (const FieldBinding& binding : fieldBindings_)
    if (const auto field = binding.field.lock(); field && field->IsAlive()) field->onValueChanged().RemoveListener(binding.id);
  fieldBindings_.clear();
  UIGameDialog::OnDestroy();
}

// --- helpers -------------------------------------------------------------------------------------

plat::Task<> UIAuthenticationDialog::RunStepAsync(std::weak_ptr<UIAuthenticationDialog> weak, Work work,
                                                  plat::CancellationToken token) {
  // The strong reference stays in this coroutine's frame until the step has finished, which keeps
  // the object behind the member call valid across every suspension. A dialog that is already gone
  // ends the step before it starts.
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  plat::Task<> step = ((*self).*work)(std::move(token));
  co_await step;
}

// Hands the step to the base's decision handling with the decision's own token. The closure holds
// the dialog weakly, and RunStepAsync takes the strong reference once the step begins.
void UIAuthenticationDialog::StartStep(Work work) {
  StartDecision([weak = WeakSelfOf(*this), work](plat::CancellationToken token) { return RunStepAsync(weak, work, std::move(token)); });
}

// A panel the template does not link is skipped, so callers can name panels without checking them.
void UIAuthenticationDialog::ShowPanel(const kiv::ComponentLink<plat::Transform>& panel, bool shown) const {
  if (const auto object = panel.Get(*this)) object->gameObject().SetActive(shown);
}

// An index past the end of the list or an unlinked button is ignored, so callers may pass 1 or 2
// whatever the template holds.
void UIAuthenticationDialog::SetFooterInteractable(std::size_t index, bool interactable) const {
  if (index >= footerCenterButtonList.size()) return;
  if (const auto button = footerCenterButtonList[index].Get(*this)) button->set_interactable(interactable);
}

// Returns the typed code without spaces. A missing field reads as an empty code, which the
// verifying steps treat as nothing to send.
std::string UIAuthenticationDialog::FieldCode(const kiv::ComponentLink<plat::InputField>& field) const {
  const auto input = field.Get(*this);
  return input ? AuthDialogWithoutSpaces(input->text()) : std::string();
}

void UIAuthenticationDialog::SetFieldText(const kiv::ComponentLink<plat::InputField>& field, const std::string& value) const {
  if (const auto input = field.Get(*this)) input->set_text(value);
}

void UIAuthenticationDialog::ShowPasskeyError() const {
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("PassKeyError"));
}

// The index picks both the field and the footer button: 2 means the sign-in code, anything else
// the set-up code. The button is live as long as the raw text is not empty; the step itself strips
// the spaces and checks again.
void UIAuthenticationDialog::CheckGoogleAuthenticatorInputField(int index) {
  const auto& field = index == 2 ? inputFieldAuthenticatorCheckCode : inputFieldAuthenticatorCode;
  const auto input = field.Get(*this);
  SetFooterInteractable(static_cast<std::size_t>(index), input && !input->text16().empty());
}

// Points the checker's two callbacks at this dialog, replacing whatever was set there before. This
// has to happen before SwitchViewAsync reaches the Biometric view, because that view calls
// StartBiometric at once and the result comes back through these callbacks. They hold the dialog
// weakly, as the checker can outlive it.
void UIAuthenticationDialog::SetBiometricCallbacks() {
  if (!biometric_) return;
  const std::weak_ptr<UIAuthenticationDialog> weak = WeakSelfOf(*this);
  biometric_->CallbackSuccess = [weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->CallbackSuccess();
  };
  biometric_->CallbackFailure = [weak](kiv::BiometricChecker::BIOMETRIC_STATUS status) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->CallbackFailure(status);
  };
}

// Applies the sprites and main colour of one chain. When the list has no entry for the chain, the
// error is logged and the method returns before touching anything, so the dialog keeps its present
// look.
void UIAuthenticationDialog::ChangeColor(ChangeColorChainEnum chain) {
  const auto* entry = GameDialogChainColor::Pick(colorDataList, chain);
  if (!entry) {
    plat::Debug::LogError("UIAuthenticationDialog has no colour entry for the chain " + std::to_string(static_cast<int>(chain)));
    return;
  }
  colorData_ = *entry;
  const plat::Color main = ChangeColorDefine::GetColor(chain, ChangeColorDefineColorType::Main);
  const auto sprite = [this](const kiv::ComponentLink<plat::Image>& link, const std::string& name) {
    if (const auto image = link.Get(*this)) image->set_spriteName(name);
  };
  sprite(smartphoneIconImage, entry->smartphoneIconSprite);
  for (const auto& link : pastButton) sprite(link, entry->pastIconSprite);
  for (const auto& link : inputFieldButton) sprite(link, entry->inputFieldButtonIconSprite);
  for (const auto& link : middleButton) sprite(link, entry->middleButtonIconSprite);
  for (const auto& link : backButtonIconImage) sprite(link, entry->backButtonIconSprite);
  for (const auto& link : text)
    if (const auto graphic = link.Get(*this)) graphic->set_color(main);
  for (const auto& link : arrowIconImage)
    if (const auto graphic = link.Get(*this)) graphic->set_color(main);
  // The sprite belongs to the Image on the button's own game object. A missing button and a button
  // without an Image are both passed over.
  for (const auto& link : footerCenterButtonList) {
    const auto button = link.Get(*this);
    if (const auto image = button ? button->gameObject().GetComponent<plat::Image>() : nullptr)
      image->set_spriteName(entry->centerButtonIconSprite);
  }
}

// Prepares the choice between passkey and authenticator. Coming from the profile settings page
// gives the NoChain colours and the common message; any other page, or no previous page at all,
// gives the current chain's colours and the wallet message. The panel appears only once
// SwitchViewAsync runs.
void UIAuthenticationDialog::SetSelectAuthView() {
  const auto model = DialogViewModel();
  if (!model) return;
  const auto prev = kiv::KivPage::GetPrevPageData();
  const bool fromProfile = prev && prev->PageSettings && prev->PageSettings->pageName == ProfileSettingPage;
  ChangeColor(fromProfile ? ChangeColorChainEnum::NoChain : ProjectUtil::GetCurrentChainKind());
  if (const auto label = messageText.Get(*this)) {
    label->set_text(fromProfile ? kiv::KivLocalize::CommonStr("DownloadGoogleAuthenticatorMessage")
                                : kiv::KivLocalize::Str("WalletString", "DownloadMessage"));
  }
  model->SetViewType(AuthViewType::SelectAuth);
}

// Prepares the code entry view for a user who has already set up an authenticator. The work is
// synchronous, so it returns a finished task; the caller still has to call SwitchViewAsync to show
// the panel.
plat::Task<> UIAuthenticationDialog::SetAuthenticationOptViewAsync(plat::CancellationToken) {
  if (const auto model = DialogViewModel()) {
    // OnClickStorePage later opens this URI, so it has to be in the model before the view can be
    // used.
    model->OtpUri = LocalUserDataUtil::GetTowStepVerificationOtpUri();
    model->SetViewType(AuthViewType::OptPasscode);
  }
  // The verify button starts disabled, and the field's change listener enables it when text is
  // entered.
  SetFooterInteractable(2, false);
  return plat::Task<>::CompletedTask();
}

// --- opening and panels ----------------------------------------------------------------------------

plat::Task<> UIAuthenticationDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  // Stored before the base starts, because work that begins outside a step, such as a biometric
  // result or a finished passcode, runs on this token. The next line moves cancelToken away, so
  // the copy has to be taken first.
  initToken_ = cancelToken;
  plat::Task<> bind = UIGameDialog::InitializeAsync(std::move(cancelToken));
  co_await bind;
}

// Chooses the first view for the display mode and then shows it. The cases mostly just set the
// view type; the single SwitchViewAsync at the end does the showing for all of them.
plat::Task<> UIAuthenticationDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The coroutine uses members after its awaits, so it holds the dialog itself for as long as it
  // runs.
  const auto keepAlive = SharedSelf();
  // Both choices are made pressable again first, because PasskeyOrTwoFactorSelectionAndPassCode
  // may have disabled them in an earlier run.
  if (const auto button = passkeyButton.Get(*this)) button->set_interactable(true);
  if (const auto button = googleAuthButton.Get(*this)) button->set_interactable(true);
  switch (model->DisplayMode) {
    case AuthMode::BiometricAndPassCode:
    case AuthMode::PassCodeAndBiometric: {
      // The two modes open alike, with biometrics when enabled and the passcode otherwise. They
      // part later: CallbackFailure falls back to the passcode only for BiometricAndPassCode, and
      // PasscodePassedAsync goes on to biometrics only for PassCodeAndBiometric.
      auto enabled = LocalUserDataUtil::IsBiometricEnable(cancelToken);
      const bool biometric = co_await enabled;
      model->SetViewType(biometric ? AuthViewType::Biometric : AuthViewType::WalletInputPasscode);
      // Set even when the passcode comes first, since PassCodeAndBiometric enters the Biometric
      // view after the passcode without setting the callbacks again.
      SetBiometricCallbacks();
      break;
    }
    case AuthMode::TwoFactorAuthenticationAndPassCode:
    case AuthMode::PasskeyOrTwoFactorSelection: {
      // The load is awaited before the enabled flags below are read.
      if (repository_) {
        plat::Task<> load = repository_->LoadAsync(cancelToken);
        co_await load;
      }
      // A passkey takes precedence over an authenticator. With both enabled the dialog opens on
      // PasskeyAuth; with only the authenticator it asks for a code; with neither it offers the
      // choice.
      if (LocalUserDataUtil::IsPasskeyEnable()) {
        model->SetViewType(AuthViewType::PasskeyAuth);
      } else if (LocalUserDataUtil::IsOptEnable()) {
        plat::Task<> opt = SetAuthenticationOptViewAsync(cancelToken);
        co_await opt;
      } else {
        SetSelectAuthView();
      }
      break;
    }
    // The view type stays as the model already holds it, and SwitchViewAsync shows that view.
    case AuthMode::TwoFactorAuthenticationOnly:
      break;
    case AuthMode::PassCodeOnly:
      model->SetViewType(AuthViewType::WalletInputPasscode);
      break;
    case AuthMode::BiometricOnly:
      model->SetViewType(AuthViewType::Biometric);
      SetBiometricCallbacks();
      break;
    case AuthMode::PasskeyOrTwoFactorSelectionAndPassCode: {
      if (repository_) {
        plat::Task<> load = repository_->LoadAsync(cancelToken);
        co_await load;
      }
      // This mode offers the choice even when a method is already set up, and disables the button
      // of each method that is. With a passkey enabled and no authenticator, just the
      // authenticator button can be pressed.
      if (const auto button = passkeyButton.Get(*this)) button->set_interactable(!LocalUserDataUtil::IsPasskeyEnable());
      if (const auto button = googleAuthButton.Get(*this)) button->set_interactable(!LocalUserDataUtil::IsOptEnable());
      SetSelectAuthView();
      break;
    }
  }
  plat::Task<> show = SwitchViewAsync(std::move(cancelToken));
  co_await show;
}

// Shows the panels of the model's current view type. All panels are hidden first, so a view lists
// only what it needs; the selection, set-up, code and passkey views also need the shared
// twoStepAuthenticationObj around their own panel. Set the view type before calling this.
plat::Task<> UIAuthenticationDialog::SwitchViewAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  for (const auto* panel : {&twoStepAuthenticationObj, &selectAuthObj, &passkeyObj, &linkObj, &downloadObj, &codeObj,
                            &walletInputPasscodeObj})
    ShowPanel(*panel, false);
  switch (model->ViewType()) {
    case AuthViewType::Biometric:
      if (biometric_) {
        biometric_->StartBiometric();
      } else {
        // A missing checker is treated like a device without biometrics, so BiometricAndPassCode
        // moves on to the passcode and the other modes run the caller's failure callback.
        CallbackFailure(kiv::BiometricChecker::BIOMETRIC_STATUS::UNAVAILABLE);
      }
      break;
    case AuthViewType::SelectAuth:
      ShowPanel(twoStepAuthenticationObj, true);
      ShowPanel(selectAuthObj, true);
      break;
    case AuthViewType::Download:
      ShowPanel(twoStepAuthenticationObj, true);
      ShowPanel(downloadObj, true);
      break;
    case AuthViewType::OptPasscode:
      ShowPanel(twoStepAuthenticationObj, true);
      ShowPanel(codeObj, true);
      break;
    case AuthViewType::Link:
      ShowPanel(twoStepAuthenticationObj, true);
      ShowPanel(linkObj, true);
      break;
    case AuthViewType::PasskeyAuth:
      ShowPanel(twoStepAuthenticationObj, true);
      ShowPanel(passkeyObj, true);
      // Sign-in starts as soon as the view appears. The panel's button runs the same step, which
      // gives the user another try after a failure.
      StartStep(&UIAuthenticationDialog::AuthenticationPasskeyAsync);
      break;
    case AuthViewType::WalletInputPasscode:
      // Within the interval the pad is neither prepared nor shown, and all panels stay hidden
      // until the dialog closes or moves on.
      if (!LocalUserDataUtil::IsInputPassCodeIntervalTimePassed()) {
        // A correct passcode a moment ago counts for this check too, once the dialog is up
        // (a close while it still opens would be lost to the opening).
        // forget: ends with the dialog's destruction token; failures go to the unobserved hook
        RunStepAsync(WeakSelfOf(*this), &UIAuthenticationDialog::SkipPasscodeAsync, DestroyCancellationToken()).Forget();
        co_return;
      }
      // Puts the prompt back, as a wrong entry earlier may have left the IncorrectPasscode message
      // on the label.
      if (const auto label = passcodeText.Get(*this)) label->set_text(kiv::KivLocalize::CommonStr("EnterYourPasscode"));
      {
        // The pad is bound to its view model before the panel becomes visible, so the user does
        // not meet a pad without its mode and callback.
        plat::Task<> pad = SetPasscodeAsync(cancelToken);
        co_await pad;
      }
      ShowPanel(walletInputPasscodeObj, true);
      break;
  }
}

// --- passcode and biometrics ----------------------------------------------------------------------

plat::Task<> UIAuthenticationDialog::SetPasscodeAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  const auto pad = enterPasscode.Get(*this);
  if (!model || !pad) co_return;
  const std::weak_ptr<UIAuthenticationDialog> weak = WeakSelfOf(*this);
  // Mode and callback are set before InitializeAsync hands the view model to the pad. The callback
  // holds the dialog weakly, because the model stores it and may live longer than the dialog.
  model->EnterPasscodeViewModel->PasscodeMode = UIEnterPasscodePasscodeMode::Input;
  model->EnterPasscodeViewModel->OnFinishEnterPasscodeAction = [weak](const std::string& passcode, bool isCorrect) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnFinishEnterPasscode(passcode, isCorrect);
  };
  plat::Task<> bind = pad->InitializeAsync(model->EnterPasscodeViewModel, std::move(cancelToken));
  co_await bind;
}

// The pad has already judged the entry, so the passcode itself is not used. A wrong one changes
// just the label and leaves the dialog open for another try.
void UIAuthenticationDialog::OnFinishEnterPasscode(const std::string&, bool isCorrect) {
  if (!isCorrect) {
    if (const auto label = passcodeText.Get(*this)) label->set_text(kiv::KivLocalize::CommonStr("IncorrectPasscode"));
    return;
  }
  // The weak pointer goes in as a parameter and not as a capture. Parameters are copied into the
  // coroutine frame, whereas captures live in the temporary lambda, which is gone at the end of
  // this statement while the coroutine may still be suspended.
  const std::weak_ptr<UIAuthenticationDialog> weak = WeakSelfOf(*this);
  // forget: the close runs on the opening's token; failures go to the unobserved hook
  [](std::weak_ptr<UIAuthenticationDialog> weakSelf) -> plat::Task<> {
    const auto self = weakSelf.lock();
    if (!self || !self->IsAlive()) co_return;
    plat::Task<> passed = self->PasscodePassedAsync(self->initToken_);
    co_await passed;
  }(weak)
                                                           // forget: as above
                                                           .Forget();
}

// Continues after a correct passcode, whether typed on the pad or skipped because of the interval.
// In PassCodeAndBiometric the passcode is only the first half and biometrics follow; the other
// modes close with Success and run OnCorrectPasscode.
plat::Task<> UIAuthenticationDialog::PasscodePassedAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (model->DisplayMode == AuthMode::PassCodeAndBiometric) {
    model->SetViewType(AuthViewType::Biometric);
    plat::Task<> show = SwitchViewAsync(std::move(cancelToken));
    co_await show;
    co_return;
  }
  plat::Task<> close = CloseWithAsync(UIAuthenticationDialogResult::Success, model->OnCorrectPasscode, std::move(cancelToken));
  co_await close;
}

// Has the signature RunStepAsync expects of a step. The token it receives is left unused, as the
// close should run on the opening's token like the one after a typed passcode.
plat::Task<> UIAuthenticationDialog::SkipPasscodeAsync(plat::CancellationToken) {
  const auto keepAlive = SharedSelf();
  plat::Task<> passed = PasscodePassedAsync(initToken_);
  co_await passed;
}

// The dialog counts as up when it is active in the hierarchy and its touch guard is either absent
// or inactive. An active guard means no, even if the dialog is already visible; CloseWithAsync
// waits on this answer.
bool UIAuthenticationDialog::IsUp() const {
  const auto over = TouchGuardOver();
  return gameObject().activeInHierarchy() && (!over || !over->activeSelf());
}

// A biometric success closes the dialog in each mode that reaches it, so it stands in for the
// passcode in the modes that ask for a second check. The close is not awaited, and holds the
// dialog through its own strong reference.
void UIAuthenticationDialog::CallbackSuccess() {
  const auto model = DialogViewModel();
  if (!model) return;
  // forget: the close runs on the opening's token; failures go to the unobserved hook
  CloseWithAsync(UIAuthenticationDialogResult::Success, model->OnSuccessBiometric, initToken_).Forget();
}

// Only BiometricAndPassCode falls back to the pad, and only on CANCEL or UNAVAILABLE. Any other
// status or mode leaves the dialog open and runs OnFailureBiometric; a CANCEL under BiometricOnly,
// for instance, goes to that callback.
void UIAuthenticationDialog::CallbackFailure(kiv::BiometricChecker::BIOMETRIC_STATUS status) {
  const auto model = DialogViewModel();
  if (!model) return;
  using Status = kiv::BiometricChecker::BIOMETRIC_STATUS;
  if (model->DisplayMode == AuthMode::BiometricAndPassCode && (status == Status::CANCEL || status == Status::UNAVAILABLE)) {
    model->SetViewType(AuthViewType::WalletInputPasscode);
    // forget: ends with the opening's token; failures go to the unobserved hook
    SwitchViewAsync(initToken_).Forget();
    return;
  }
  AuthDialogRun(model->OnFailureBiometric);
}

// --- authenticator codes ---------------------------------------------------------------------------

void UIAuthenticationDialog::OnGoogleTwoFactorAuthentication() {
  StartStep(&UIAuthenticationDialog::GoogleTwoFactorAuthenticationAsync);
}

// Shared ending of the set-up and the sign-in by code, with isSetUpField choosing which field is
// emptied. The two modes that also want a passcode go on to biometrics or the pad; the rest close
// and give the code to OnSuccessTwoStepAuthentication. The code is taken by value because it must
// survive the awaits.
plat::Task<> UIAuthenticationDialog::SecondFactorPassedAsync(bool isSetUpField, std::string code,
                                                             plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto& field = isSetUpField ? inputFieldAuthenticatorCode : inputFieldAuthenticatorCheckCode;
  if (model->DisplayMode == AuthMode::TwoFactorAuthenticationAndPassCode ||
      model->DisplayMode == AuthMode::PasskeyOrTwoFactorSelectionAndPassCode) {
    auto enabled = LocalUserDataUtil::IsBiometricEnable(cancelToken);
    const bool biometric = co_await enabled;
    if (biometric) {
      model->SetViewType(AuthViewType::Biometric);
      // UpdateViewAsync does not set these callbacks in either of these modes, so they are set
      // here before SwitchViewAsync starts the check.
      SetBiometricCallbacks();
    } else {
      model->SetViewType(AuthViewType::WalletInputPasscode);
    }
    plat::Task<> show = SwitchViewAsync(cancelToken);
    co_await show;
    SetFieldText(field, "");
    co_return;
  }
  // Copied out first, so the callback that runs after the close is the one that was set when the
  // code passed, even if the model changes meanwhile.
  const auto onSuccess = model->OnSuccessTwoStepAuthentication;
  plat::Task<> close = CloseWithAsync(
      UIAuthenticationDialogResult::Success, [onSuccess, code] { AuthDialogRun(onSuccess, code); }, cancelToken);
  co_await close;
  SetFieldText(field, "");
}

// Verifies a code of an authenticator that is already linked. The overlay stays open until the
// whole step returns, including the change of view or the close that follows.
plat::Task<> UIAuthenticationDialog::GoogleTwoFactorAuthenticationAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  AuthDialogLoadingScope loading;
  const std::string code = FieldCode(inputFieldAuthenticatorCheckCode);
  // Without a code or without an action there is nothing to ask, so the step ends and the dialog
  // stays as it is.
  if (code.empty() || !model->VerifyOtpGraphQLApiAction) co_return;
  plat::Task<> verify = model->VerifyOtpGraphQLApiAction(code, cancelToken);
  co_await verify;
  // The action returns no value; its verdict is read from VerifyOtp afterwards. On a refusal the
  // validator shows the error and the typed code stays in the field to be corrected.
  if (!model->VerifyOtp) {
    if (const auto validator = authenticatorCheckCodeValidator.Get(*this))
      (void)validator->CheckFlag(false, kiv::KivLocalize::CommonStr("TwoStepAuthenticationError"));
    co_return;
  }
  plat::Task<> passed = SecondFactorPassedAsync(false, code, std::move(cancelToken));
  co_await passed;
}

void UIAuthenticationDialog::OnClickGoogleAuthButton() { StartStep(&UIAuthenticationDialog::GoogleAuthAsync); }

// A linked authenticator leads straight to code entry. Otherwise set-up begins, passing from the
// Download view through NextLinkPageAsync to the Link view and ending in VerifyAsync.
plat::Task<> UIAuthenticationDialog::GoogleAuthAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (LocalUserDataUtil::IsOptEnable()) {
    plat::Task<> opt = SetAuthenticationOptViewAsync(cancelToken);
    co_await opt;
  } else {
    model->SetViewType(AuthViewType::Download);
  }
  plat::Task<> show = SwitchViewAsync(std::move(cancelToken));
  co_await show;
}

void UIAuthenticationDialog::OnNextLinkPage() { StartStep(&UIAuthenticationDialog::NextLinkPageAsync); }

plat::Task<> UIAuthenticationDialog::NextLinkPageAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The type must be set first, since ShowLinkViewAsync returns at once for any other view. The
  // panel is switched on only after that call, when the secret and QR code are in place.
  model->SetViewType(AuthViewType::Link);
  plat::Task<> link = ShowLinkViewAsync(cancelToken);
  co_await link;
  plat::Task<> show = SwitchViewAsync(std::move(cancelToken));
  co_await show;
}

plat::Task<> UIAuthenticationDialog::ShowLinkViewAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model || model->ViewType() != AuthViewType::Link) co_return;
  const auto keepAlive = SharedSelf();
  // The verify button of the set-up code stays disabled until the field's listener sees text.
  SetFooterInteractable(1, false);
  if (model->PrepareSettingOtpGraphQLApiAction) {
    plat::Task<> prepare = model->PrepareSettingOtpGraphQLApiAction(std::move(cancelToken));
    co_await prepare;
  }
  // The strong reference keeps the object in memory, but the component may have been destroyed
  // during the server call, so its state is checked before the controls are filled.
  if (!IsAlive()) co_return;
  ShowQrCode();
  if (const auto label = secretKeyText.Get(*this)) label->set_text(model->SecretKey);
}

// Puts the model's Base64 picture on the image control, over a blank texture of the frame's size.
void UIAuthenticationDialog::ShowQrCode() {
  const auto model = DialogViewModel();
  const auto image = qrCodeImg.Get(*this);
  if (!model || !image) return;
  int width = 1;
  int height = 1;
  if (const auto frame = imageRectTransform.Get(*this)) {
    // The rectangle holds the width in z and the height in w. Fractions are cut off and 1 is the
    // minimum: 256.7 gives 256, and a collapsed frame of 0 gives 1. Without a frame the texture is
    // 1 by 1.
    const glm::vec4 rect = frame->rect();
    width = std::max(1, static_cast<int>(rect.z));
    height = std::max(1, static_cast<int>(rect.w));
  }
  auto texture = plat::MakeObject<plat::Texture2D>(width, height);
  // An empty or unreadable picture leaves the blank texture of the frame's size.
  if (!model->QrCode.empty()) (void)texture->LoadImage(plat::Base64Decode(model->QrCode));
  image->set_texture(texture);
}

void UIAuthenticationDialog::OnVerify() { StartStep(&UIAuthenticationDialog::VerifyAsync); }

// Finishes the set-up of an authenticator by sending the first code together with the secret that
// was shown. SecretKey must still be in the model here, which holds because it is cleared only
// when the dialog closes.
plat::Task<> UIAuthenticationDialog::VerifyAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  AuthDialogLoadingScope loading;
  const std::string code = FieldCode(inputFieldAuthenticatorCode);
  if (code.empty() || !model->SetOtpGraphQLApiAction) co_return;
  plat::Task<> set = model->SetOtpGraphQLApiAction(code, model->SecretKey, cancelToken);
  co_await set;
  // There are two kinds of refusal, checked in this order. An error message is shown at the field
  // and lets the user try again; a false SetOtp without a message goes to the caller's failure
  // callback.
  if (!model->ErrorMessage.empty()) {
    if (const auto validator = authenticatorCodeValidator.Get(*this)) (void)validator->CheckFlag(false, model->ErrorMessage);
    co_return;
  }
  if (!model->SetOtp) {
    AuthDialogRun(model->OnFailureTwoStepAuthentication);
    co_return;
  }
  // The URI is stored only after the server accepted the code, and before the dialog moves on, so
  // a later SetAuthenticationOptViewAsync can read it back.
  plat::Task<> keep = LocalUserDataUtil::SetTowStepVerificationOtpUriAsync(model->OtpUri, cancelToken);
  co_await keep;
  plat::Task<> passed = SecondFactorPassedAsync(true, code, std::move(cancelToken));
  co_await passed;
}

void UIAuthenticationDialog::OnClickStorePage() {
  if (const auto model = DialogViewModel()) kiv::TwoStepAuthenticationController::OpenUrlFromOtpUri(model->OtpUri);
}

void UIAuthenticationDialog::OnClickGoogleAuthenticator() { EnvUtil::OpenGoogleAuthenticator(); }

// The clipboard text goes in unchanged. A pasted "123 456" still works, because FieldCode strips
// the spaces when the code is sent.
void UIAuthenticationDialog::OnClickPasteBtn() {
  SetFieldText(inputFieldAuthenticatorCode, plat::native::NativeClipboard::GetText());
}

void UIAuthenticationDialog::OnClickPassCodePasteBtn() {
  SetFieldText(inputFieldAuthenticatorCheckCode, plat::native::NativeClipboard::GetText());
}

// Copies the secret from the label without spaces, so a secret displayed as "ABCD EFGH" reaches
// the clipboard as "ABCDEFGH". Without a label an empty string is copied.
void UIAuthenticationDialog::OnClickCopyBtn() {
  const auto label = secretKeyText.Get(*this);
  plat::native::NativeClipboard::SetText(AuthDialogWithoutSpaces(label ? label->text() : std::string()));
}

// --- passkeys --------------------------------------------------------------------------------------

void UIAuthenticationDialog::OnClickPasskeyCreateAndAuthButton() {
  StartStep(&UIAuthenticationDialog::CreateAndAuthenticationPasskeyAsync);
}

void UIAuthenticationDialog::OnClickPasskeyAuthButton() { StartStep(&UIAuthenticationDialog::AuthenticationPasskeyAsync); }

// Registers a passkey and signs in with it straight away under one overlay. If registration
// succeeds and the sign-in fails, the passkey stays marked as enabled, so a later opening that
// looks for one goes to the PasskeyAuth view.
plat::Task<> UIAuthenticationDialog::CreateAndAuthenticationPasskeyAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  AuthDialogLoadingScope loading;
  auto create = CreatePasskeyAsync(cancelToken);
  if (!co_await create) co_return;
  auto authenticate = AuthenticatePasskeyAsync(cancelToken);
  if (!co_await authenticate) co_return;
  plat::Task<> post = PostAuthenticationPasskeyAsync(std::move(cancelToken));
  co_await post;
}

// Works in three stages: the server action fills the registration options, the device generates
// the credential, and a second action registers it. Each stage needs the result of the one before,
// and a false return stops the calling step.
plat::Task<bool> UIAuthenticationDialog::CreatePasskeyAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return false;
  if (model->PrepareRegisteringWebAuthnApiAction) {
    plat::Task<> prepare = model->PrepareRegisteringWebAuthnApiAction(cancelToken);
    co_await prepare;
  }
  // Missing options and a missing controller end the same way, as neither allows a passkey to be
  // generated.
  if (!model->PasskeyRegistrationOptions || !passkeys_) {
    ShowPasskeyError();
    co_return false;
  }
  auto generate = passkeys_->Generate(*model->PasskeyRegistrationOptions, cancelToken);
  if (!co_await generate) {
    ShowPasskeyError();
    co_return false;
  }
  const auto credential = passkeys_->RegisteredPublicKeyCredential();
  if (!credential) co_return false;
  if (model->RegisterWebAuthnApiAction) {
    plat::Task<> registration = model->RegisterWebAuthnApiAction(*credential, cancelToken);
    co_await registration;
  }
  if (!model->RegisterWebAuthn) {
    ShowPasskeyError();
    co_return false;
  }
  // Set only after RegisterWebAuthn confirms the registration, because UpdateViewAsync uses this
  // flag to choose the passkey view.
  LocalUserDataUtil::SetPasskeyEnable(true);
  co_return true;
}

plat::Task<> UIAuthenticationDialog::AuthenticationPasskeyAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  AuthDialogLoadingScope loading;
  auto authenticate = AuthenticatePasskeyAsync(cancelToken);
  if (!co_await authenticate) co_return;
  plat::Task<> post = PostAuthenticationPasskeyAsync(std::move(cancelToken));
  co_await post;
}

// Fetches the sign-in request, lets the device sign it and, when the model asks for it, has the
// result verified by the server. It changes no view, so both passkey steps can share it.
plat::Task<bool> UIAuthenticationDialog::AuthenticatePasskeyAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return false;
  if (model->PrepareVerifyingWebAuthnApiAction) {
    plat::Task<> prepare = model->PrepareVerifyingWebAuthnApiAction(cancelToken);
    co_await prepare;
  }
  if (!model->PasskeySignInRequest || !passkeys_) {
    ShowPasskeyError();
    co_return false;
  }
  auto signIn = passkeys_->SignIn(*model->PasskeySignInRequest, cancelToken);
  if (!co_await signIn) {
    ShowPasskeyError();
    co_return false;
  }
  // With the flag off, a completed sign-in on the device counts as passed here. CloseWithAsync
  // turns the flag on again, so a caller has to switch it off for each opening.
  if (!model->UsePasskeyVerifyWebAuthnApi) co_return true;
  const auto credential = passkeys_->SignInPublicKeyCredential();
  // Cleared before the call, so a true left by an earlier check cannot pass this one when there is
  // no credential or no action to run.
  model->VerifyWebAuthn = false;
  if (credential && model->VerifyWebAuthnApiAction) {
    plat::Task<> verify = model->VerifyWebAuthnApiAction(*credential, cancelToken);
    co_await verify;
  }
  if (!model->VerifyWebAuthn) {
    ShowPasskeyError();
    co_return false;
  }
  co_return true;
}

// Continues after a passkey sign-in. It closes at once when biometrics are enabled or the mode is
// PasskeyOrTwoFactorSelection; in the remaining cases the passcode is still asked for.
plat::Task<> UIAuthenticationDialog::PostAuthenticationPasskeyAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  auto enabled = LocalUserDataUtil::IsBiometricEnable(cancelToken);
  const bool biometric = co_await enabled;
  if (biometric || model->DisplayMode == AuthMode::PasskeyOrTwoFactorSelection) {
    const auto onCorrect = model->OnCorrectPasscode;
    std::vector<plat::Task<>> either;
    // The close gets no callback because this method runs OnCorrectPasscode itself further down;
    // passing it here too would run it twice.
    either.push_back(CloseWithAsync(UIAuthenticationDialogResult::Success, nullptr, cancelToken));
    either.push_back(AuthDialogDelayAsync(PasskeyCloseWaitSeconds, cancelToken));
    // Waits for the close, but no longer than PasskeyCloseWaitSeconds. If the delay ends first,
    // the callback below runs while the close may still be going on, so it must not rely on the
    // dialog being gone.
    auto first = plat::WhenAny(std::move(either));
    (void)co_await first;
    co_await plat::NextFrame(plat::PlayerLoopTiming::Update, cancelToken);
    AuthDialogRun(onCorrect);
    co_return;
  }
  model->SetViewType(AuthViewType::WalletInputPasscode);
  plat::Task<> show = SwitchViewAsync(std::move(cancelToken));
  co_await show;
}

// --- back, the scene's passcode function, closing ---------------------------------------------------

void UIAuthenticationDialog::OnClickBackButton() { StartStep(&UIAuthenticationDialog::BackAsync); }

// From the Download view this returns to the selection; from any other view it closes with Failed
// and runs the model's OnClickBackButton. Both paths use the opening's token instead of the step's
// own.
plat::Task<> UIAuthenticationDialog::BackAsync(plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  if (model->ViewType() == AuthViewType::Download) {
    model->SetViewType(AuthViewType::SelectAuth);
    plat::Task<> show = SwitchViewAsync(initToken_);
    co_await show;
    co_return;
  }
  plat::Task<> close = CloseWithAsync(UIAuthenticationDialogResult::Failed, model->OnClickBackButton, initToken_);
  co_await close;
  // CloseWithAsync empties only the set-up field, so the sign-in field is emptied here.
  SetFieldText(inputFieldAuthenticatorCode, "");
  SetFieldText(inputFieldAuthenticatorCheckCode, "");
  if (const auto bubble = authenticatorCodeErrorSpeechBubble.Get(*this)) bubble->OnClickOut();
  if (const auto bubble = authenticatorCheckCodeErrorSpeechBubble.Get(*this)) bubble->OnClickOut();
}

// Lets the caller's function decide and closes in either case. A function that is not set counts
// as Failed. No callback is given, so the caller learns the outcome from the dialog's result
// alone.
void UIAuthenticationDialog::OnPassCodeAuthentication() {
  const auto model = DialogViewModel();
  if (!model) return;
  const bool passed = model->PassCodeAuthenticationFunc && model->PassCodeAuthenticationFunc("パスコード");
  // forget: the close runs on the opening's token; failures go to the unobserved hook
  CloseWithAsync(passed ? UIAuthenticationDialogResult::Success : UIAuthenticationDialogResult::Failed, nullptr, initToken_)
      // forget: as above
      .Forget();
}

// The common way out for every result. The order is fixed: wipe the set-up data, wait until the
// dialog is up, close, then run the callback. The callback is taken by value, so changes to the
// model during the wait do not affect it.
plat::Task<> UIAuthenticationDialog::CloseWithAsync(std::int64_t result, std::function<void()> callback,
                                                    plat::CancellationToken cancelToken) {
  // Keeps the object valid for the waiting lambda, which captures this, and until the callback has
  // returned, since several callers do not await this task.
  const auto keepAlive = SharedSelf();
  if (const auto model = DialogViewModel()) {
    // The set-up's secret leaves the screen and the shared model with the dialog, and the
    // next opening checks its passkey with the server unless its caller says otherwise.
    model->SecretKey.clear();
    model->QrCode.clear();
    model->UsePasskeyVerifyWebAuthnApi = true;
  }
  // The controls hold their own copies of the code, the secret and the picture, so clearing the
  // model alone would leave them in place.
  SetFieldText(inputFieldAuthenticatorCode, "");
  if (const auto label = secretKeyText.Get(*this)) label->set_text("");
  if (const auto image = qrCodeImg.Get(*this)) image->set_texture(nullptr);
  // An answer that comes while the dialog still opens closes it once it is up: a close
  // before that would be lost to the opening.
  if (!IsUp()) co_await plat::WaitUntil([this] { return IsUp(); }, cancelToken);
  // The callback is not handed to CloseAsync; it runs below, after the close has completed, so it
  // can open another dialog or change the page without this one still closing.
  plat::Task<> close = CloseAsync(result, nullptr, std::move(cancelToken));
  co_await close;
  AuthDialogRun(callback);
}

}  // namespace nerolu
