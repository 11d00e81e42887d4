/*
 * Runs the title page: its buttons, version label, land image, service-end mode and the way to the
 * first page. Clicks start coroutines through StartFlow, which ties them to the page's life. The
 * start flow waits for the version step, branches on service end and on how far the player has
 * registered, and ends in a page change to asset download, a running game or home. The title's
 * view model carries the data between these steps, and the flags in the page keep one-time checks
 * and dialogs from running twice.
 */
#include "game/pages/title/UITitle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/flag/KivFlag.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/layer/UILayer.h"
#include "game/app/boot/ProjectService.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/title/UITitleMainViewModel.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/AdjustTextWidth.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/parts/wallet/UIServiceEndRecoveryPhrasePanel.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/image/Texture2D.h"
#include "platform/timeline/Tween.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

namespace {

// A key that is absent or not a string leaves the link as it was, so a template may omit fields;
// the methods here test the linked component before use.
template <class T>
void TitleLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

template <class T>
kiv::ComponentLink<T> TitleCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// The loading overlay for the time of a scope, closed once (not forced) on every way out.
class TitleLoadingScope {
 public:
  // Opened in the constructor so that a co_return or an exception, cancellation included, still
  // closes the overlay through the destructor.
  TitleLoadingScope() { kiv::KivUI::OpenLoading(); }
  ~TitleLoadingScope() {
    if (open_) kiv::KivUI::CloseLoading();
  }
  // A copy would close the overlay a second time for a single opening.
  TitleLoadingScope(const TitleLoadingScope&) = delete;
  TitleLoadingScope& operator=(const TitleLoadingScope&) = delete;

 private:
  bool open_ = true;
};

// Sets `flag` back to false when the scope ends, however it ends.
class TitleReentryGuard {
 public:
  // Sets the flag without testing it, so the caller must test first and must not wait between the
  // test and the guard. The flag has to outlive the guard, which keeps only a reference.
  explicit TitleReentryGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TitleReentryGuard() { flag_ = false; }
  TitleReentryGuard(const TitleReentryGuard&) = delete;
  TitleReentryGuard& operator=(const TitleReentryGuard&) = delete;

 private:
  bool& flag_;
};

std::string TitleStr(std::string_view key) { return kiv::KivLocalize::Str("TitleString", key); }

}  // namespace

// Copies the links and shares the services, while button bindings, version text and state flags
// start fresh. Copied bindings would let the destruction of one page remove the listeners of the
// other.
UITitle::UITitle(const UITitle& other)
    : Cloneable(other),
      plat::di::IInjectable(other),
      versionText(TitleCopy(other.versionText, other)),
      copyrightText(TitleCopy(other.copyrightText, other)),
      landImage(TitleCopy(other.landImage, other)),
      startButtonTextWidthAdjuster(TitleCopy(other.startButtonTextWidthAdjuster, other)),
      startButtonRectTransform(TitleCopy(other.startButtonRectTransform, other)),
      startButtonTextRectTransform(TitleCopy(other.startButtonTextRectTransform, other)),
      startButtonText(TitleCopy(other.startButtonText, other)),
      serviceEndRecoveryPhrasePanel(TitleCopy(other.serviceEndRecoveryPhrasePanel, other)),
      showRecoveryPhraseButton(TitleCopy(other.showRecoveryPhraseButton, other)),
      services_(other.services_) {}

void UITitle::RegisterComponent() {
  // The base's fields are read first, then this page's; the JSON keys must match these strings
  // exactly or the link stays unset.
  plat::ComponentRegistry::Register<UITitle>("UITitle", [](UITitle& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    TitleLink(j, "versionText", ui.versionText);
    TitleLink(j, "copyrightText", ui.copyrightText);
    TitleLink(j, "landImage", ui.landImage);
    TitleLink(j, "startButtonTextWidthAdjuster", ui.startButtonTextWidthAdjuster);
    TitleLink(j, "startButtonRectTransform", ui.startButtonRectTransform);
    TitleLink(j, "startButtonTextRectTransform", ui.startButtonTextRectTransform);
    TitleLink(j, "startButtonText", ui.startButtonText);
    TitleLink(j, "serviceEndRecoveryPhrasePanel", ui.serviceEndRecoveryPhrasePanel);
    TitleLink(j, "showRecoveryPhraseButton", ui.showRecoveryPhraseButton);
  });
}

void UITitle::Inject(plat::di::IObjectResolver& resolver) {
  services_.viewModel = resolver.TryResolve<UITitleMainViewModel>();
  services_.projectService = resolver.TryResolve<ProjectService>();
  services_.cloudFadeViewModel = resolver.TryResolve<UICloudFadeViewModel>();
  services_.downloadStartConfirmationDialogViewModel = resolver.TryResolve<UIDownloadStartConfirmationDialogViewModel>();
  services_.dataModelContainer = resolver.TryResolve<kiv::DataModelContainer>();
  services_.uiLayer = resolver.TryResolve<kiv::UILayer>();
  services_.mailAppController = resolver.TryResolve<kiv::MailAppController>();
  services_.biometricChecker = resolver.TryResolve<kiv::BiometricChecker>();
}

// --- creation and the buttons ---------------------------------------------------------------

void UITitle::Awake() {
  Cloneable::Awake();
  BindNamedButtons();
  ApplyShowRecoveryPhraseButtonDisplay();
}

// Removes exactly the listeners this page added, by their ids, before the base tears down. Buttons
// that are already gone or no longer alive are passed over.
void UITitle::OnDestroy() {
  for (const ButtonBinding& binding : buttonBindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  buttonBindings_.clear();
  Cloneable::OnDestroy();
}

// Connects buttons to methods by the handler name stored beside each button in the template. A
// name that is not in the table is ignored, so a renamed handler must be changed in both places.
void UITitle::BindNamedButtons() {
  static const std::vector<std::pair<std::string_view, void (UITitle::*)()>> kHandlers{
      {"OnStartGame", &UITitle::OnStartGame},
      {"OnClickClearCacheButton", &UITitle::OnClickClearCacheButton},
      {"OnClickSupportButton", &UITitle::OnClickSupportButton},
      {"OnClickShowRecoveryPhraseButton", &UITitle::OnClickShowRecoveryPhraseButton},
      {"OnClickXButton", &UITitle::OnClickXButton},
      {"OnClickDiscordButton", &UITitle::OnClickDiscordButton}};
  // The listeners hold the page weakly, because a button may outlive it and a strong pointer would
  // keep the page in memory.
  std::weak_ptr<UITitle> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    const auto button = named->gameObject().GetComponent<plat::Button>();
    if (!button) continue;
    for (const auto& [name, handler] : kHandlers) {
      if (named->handlerName != name) continue;
      const auto id = button->onClick().AddListener([weak, handler = handler] {
        if (const auto self = weak.lock(); self && self->IsAlive()) ((*self).*handler)();
      });
      // Kept so that OnDestroy can find the button and the listener id again.
      buttonBindings_.push_back({button, id});
    }
  }
}

// The button is visible only while a recovery phrase is stored on the device. This runs once in
// Awake; service-end mode later hides the button in either case.
void UITitle::ApplyShowRecoveryPhraseButtonDisplay() {
  if (const auto button = showRecoveryPhraseButton.Get(*this))
    button->gameObject().SetActive(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());
}

plat::Task<> UITitle::RunFlowAsync(std::weak_ptr<UITitle> weak, Work work, plat::CancellationToken token) {
  // The strong pointer lives in this coroutine's frame, so the member coroutine's object stays
  // valid through its waits. The token, not this pointer, ends the work when the page is
  // destroyed.
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  try {
    // Only cancellation is caught around this call; any other exception leaves through the task.
    plat::Task<> run = ((*self).*work)(std::move(token));
    co_await run;
  } catch (const plat::OperationCanceledException&) {
    // the page went away: nothing to report
  }
}

void UITitle::StartFlow(Work work) {
  // As the common error path expects, a failure goes to the unobserved-failure hook.
  // forget: holds the page weakly until it runs; ends with its destruction token
  RunFlowAsync(WeakSelfOf(*this), work, DestroyCancellationToken()).Forget();
}

// The click handler returns at once and the flow continues by itself, so a flow that must not
// overlap needs its own flag.
void UITitle::OnStartGame() { StartFlow(&UITitle::OnStartGameImplAsync); }
void UITitle::OnClickClearCacheButton() { StartFlow(&UITitle::OnClickClearCacheButtonImplAsync); }
void UITitle::OnClickSupportButton() { StartFlow(&UITitle::OnClickSupportButtonImpAsync); }
void UITitle::OnClickShowRecoveryPhraseButton() { StartFlow(&UITitle::OpenRecoveryPhrasePanelAsync); }
void UITitle::OnClickXButton() { ProjectUtil::OpenXUrl(); }
void UITitle::OnClickDiscordButton() { ProjectUtil::OpenDiscord(); }

// --- page hooks -----------------------------------------------------------------------------

plat::Task<> UITitle::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                            plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  if (!viewModel) throw std::logic_error("the title page has no view model");
  std::weak_ptr<UITitle> weak = WeakSelfOf(*this);
  // Set before the load so that it is available while the load runs. The page owns the model and
  // the model stores this callback, so a strong capture would form a cycle.
  viewModel->ResetDynamicDisplayValueAction = [weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->ResetDynamicDisplayValue();
  };
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await load;
  // Read after the load; if the master data is not in the container, the label is emptied instead
  // of keeping the template's text.
  if (const auto text = copyrightText.Get(*this)) {
    const auto& models = services_.dataModelContainer;
    text->SetText(models && models->Contains<GameMasterData>() ? models->Get<GameMasterData>()->Copyright : std::string());
  }
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UITitle::StartMainUI() {
  // The splash goes only when the page starts.
  if (services_.uiLayer) services_.uiLayer->DisableSplash();
}

plat::Task<> UITitle::TerminateMainUIAsync(std::string nextPageName, std::string, plat::CancellationToken token) {
  // On the way to the download page the game is not initialised yet. For other pages the close
  // waits for the initialisation, so the next page finds it finished.
  if (nextPageName == AssetDownloadPageName || !services_.projectService) co_return;
  plat::Task<> start = services_.projectService->InitializeGamePlayAsync(token);
  co_await start;
}

// Coming back to the title reopens the login dialog at the name input and marks the player's data
// as not yet fetched.
plat::Task<> UITitle::OnPopPageAsync(std::string, std::string, std::any, bool, plat::CancellationToken) {
  if (const auto viewModel = services_.viewModel; viewModel && viewModel->LoginDialogViewModel) {
    viewModel->LoginDialogViewModel->DisplayMode = UILoginDialogDisplayMode::InputUserName;
    viewModel->LoginDialogViewModel->IsGotMe = false;
  }
  // Started without waiting, so the pop completes while the dialog is still open for the player's
  // answer.
  StartFlow(&UITitle::OpenLoginDialogAsync);
  co_return;
}

// --- the view update ------------------------------------------------------------------------

plat::Task<> UITitle::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  // Service-end mode can be judged only after the version step has completed. The latch makes the
  // check and its layout change happen once, however many updates follow.
  if (viewModel->IsLoadVersionAndDisplayCompleted && !_isCheckedServiceEndMode) {
    _isCheckedServiceEndMode = true;
    _isServiceEndMode = VersionInfoUtil::IsServiceEndMode();
    if (_isServiceEndMode) ApplyServiceEndModeDisplay();
  }
  // The label has to be built before the reset, because ResetDownloadAssetVersion reads Version
  // from the model.
  if (viewModel->Version) {
    ResetDownloadAssetVersion();
    viewModel->Version.reset();
  }
  if (!_isServiceEndMode && viewModel->LandomSelectLandImagePath && landImage.Get(*this)) {
    // Copied because LoadLandImageAsync resets the model's optional when it finishes.
    const std::string path = *viewModel->LandomSelectLandImagePath;
    plat::Task<> land = LoadLandImageAsync(path, token);
    co_await land;
  }
}

// Loads the picture, then fades it in from alpha 0 to 1 while it grows from 0.8 to full size. The
// method completes only when both tweens have ended.
plat::Task<> UITitle::LoadLandImageAsync(std::string path, plat::CancellationToken token) {
  const auto image = landImage.Get(*this);
  plat::Task<std::int64_t> request =
      kiv::KivWebTexture::CreateAsync(path, kiv::PageChanger::PageLifeTimeHandle(), true, false, std::nullopt, token);
  const std::int64_t handle = co_await request;
  const auto texture = kiv::KivWebTexture::Get(handle);
  // No picture: the path stays, so that a later view update tries again.
  if (!texture || !image) co_return;
  image->set_texture(texture);
  // The start values are set by hand before the tweens exist, so the new picture is not seen
  // opaque or at full size first.
  image->set_color(plat::Color{1, 1, 1, 0});
  image->transform().set_localScale(glm::vec3(0.8f));
  // The tween callbacks run on later frames and must not keep a destroyed image alive.
  std::weak_ptr<plat::RawImage> weakImage = image;
  auto fade = plat::TweenRunner::To<float>(
      [weakImage](const float& alpha) {
        if (const auto target = weakImage.lock(); target && target->IsAlive()) target->set_color(plat::Color{1, 1, 1, alpha});
      },
      0.0f, 1.0f, 1.0f);
  auto scale = plat::TweenRunner::To<glm::vec3>(
      [weakImage](const glm::vec3& value) {
        if (const auto target = weakImage.lock(); target && target->IsAlive()) target->transform().set_localScale(value);
      },
      glm::vec3(0.8f), glm::vec3(1.0f), 1.0f);
  fade->SetLink(image->WeakSelf());
  scale->SetLink(image->WeakSelf());
  try {
    plat::Task<> fadeDone = plat::TweenRunner::WaitForCompletionAsync(fade, token);
    plat::Task<> scaleDone = plat::TweenRunner::WaitForCompletionAsync(scale, token);
    co_await fadeDone;
    co_await scaleDone;
  } catch (const plat::OperationCanceledException&) {
    // Both tweens are stopped before the exception goes on, otherwise they would keep changing the
    // image after the wait was cancelled.
    fade->Kill();
    scale->Kill();
    throw;
  }
  // Clearing the path marks the picture as done. A cancelled fade does not get here, so the path
  // remains for a later update.
  if (services_.viewModel) services_.viewModel->LandomSelectLandImagePath.reset();
}

// Called by the view model through its action. The image is made transparent and not deactivated,
// so the next fade-in only has to raise its alpha.
void UITitle::ResetDynamicDisplayValue() {
  if (const auto text = versionText.Get(*this)) text->SetText(std::string());
  if (const auto image = landImage.Get(*this)) image->set_color(plat::Color{1, 1, 1, 0});
}

void UITitle::ResetDownloadAssetVersion() {
  const std::string asset =
      LocalUserDataUtil::IsDownloadAssetVersionSet() ? LocalUserDataUtil::GetDownloadAssetVersion() : "0.0.0.0";
  std::string text = EnvUtil::GetStoreVersion() + "-" + asset + "-" + EnvUtil::GetInnerClientVersion();
  if (LocalUserDataUtil::IsReviewMode()) text += ".";
  if (services_.viewModel && services_.viewModel->Version) text += *services_.viewModel->Version;
  // Kept without the "Ver." prefix, because the support mail adds its own caption.
  _version = text;
  if (const auto label = versionText.Get(*this)) label->SetText("Ver." + text, true);
}

// --- service end ----------------------------------------------------------------------------

void UITitle::ApplyServiceEndModeDisplay() {
  if (const auto image = landImage.Get(*this)) image->gameObject().SetActive(false);
  if (const auto button = showRecoveryPhraseButton.Get(*this)) button->gameObject().SetActive(false);
  // Without a stored phrase the start button has nothing to reveal, so it keeps its usual size and
  // text.
  if (!LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored()) return;
  // The layout comes before the text, so that the width adjustment after the new text works from
  // the service-end sizes.
  ApplyServiceEndStartButtonLayout();
  if (const auto label = startButtonText.Get(*this)) {
    label->set_text(TitleStr("ShowRecoveryPhrase"));
    OnUpdateStartButtonText();
  }
}

void UITitle::ApplyServiceEndStartButtonLayout() {
  if (const auto rect = startButtonRectTransform.Get(*this)) rect->sizeDelta.x = ServiceEndStartButtonWidth;
  if (const auto rect = startButtonTextRectTransform.Get(*this)) {
    rect->sizeDelta.x = ServiceEndStartButtonTextWidth;
    rect->set_localScale(glm::vec3(1.0f));
  }
  if (const auto label = startButtonText.Get(*this)) label->set_fontSize(static_cast<int>(ServiceEndStartButtonFontSize));
  // Comes last, once width, scale and font size are in place, so that the adjuster's original
  // width belongs to this layout and not to the template's.
  if (const auto adjuster = startButtonTextWidthAdjuster.Get(*this)) adjuster->ResetOriginalWidth();
}

void UITitle::OnUpdateStartButtonText() {
  if (const auto adjuster = startButtonTextWidthAdjuster.Get(*this)) adjuster->AdjustWidth();
}

// The dialog depends on the device: without a stored phrase it is a plain notice with a close
// button, otherwise it offers to show the phrase.
plat::Task<> UITitle::OpenServiceEndDialogAsync(plat::CancellationToken token) {
  const std::string title = TitleStr("ServiceEndTitle");
  const std::string message = TitleStr("ServiceEndMessage");
  if (!LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored()) {
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
        title, message, kiv::KivLocalize::CommonStr("Close"), std::string(), token);
    co_await alert;
    co_return;
  }
  plat::Task<std::int64_t> dialog =
      UIUtil::OpenServiceEndDialogAsync(title, message, TitleStr("ShowRecoveryPhraseShort"), token);
  const std::int64_t result = co_await dialog;
  // Any result other than the decision, such as closing the dialog, leaves the phrase hidden.
  if (result != kiv::Kiv::H("Decision")) co_return;
  plat::Task<> panel = OpenRecoveryPhrasePanelAsync(token);
  co_await panel;
}

// --- the recovery phrase --------------------------------------------------------------------

plat::Task<> UITitle::OpenRecoveryPhrasePanelAsync(plat::CancellationToken token) {
  // There is no wait between this test and the guard, so a second click during the prompt or while
  // the panel is opening finds the flag set and ends.
  if (_isOpeningRecoveryPhrasePanel) co_return;
  TitleReentryGuard guard(_isOpeningRecoveryPhrasePanel);
  // Stays false when biometrics are disabled, fail, are cancelled or time out. The panel opens in
  // those cases too and is told that the player is not yet authenticated.
  bool isAuthenticated = false;
  plat::Task<bool> enabled = LocalUserDataUtil::IsBiometricEnable(token);
  const bool biometricEnabled = co_await enabled;
  if (biometricEnabled) {
    plat::Task<bool> biometric = AuthenticateBiometricAsync(token);
    isAuthenticated = co_await biometric;
  }
  const auto panel = serviceEndRecoveryPhrasePanel.Get(*this);
  if (!panel) co_return;
  plat::Task<> open = panel->OpenAsync(isAuthenticated, token);
  co_await open;
}

// Turns the checker's callbacks into one awaited answer: true only for a success within the time
// limit, false for a missing checker, a cancel, an unavailable device or no answer.
plat::Task<bool> UITitle::AuthenticateBiometricAsync(plat::CancellationToken token) {
  const auto checker = services_.biometricChecker;
  if (!checker) co_return false;
  // The answers live in a shared record: a late answer after the wait has ended finds
  // the callbacks gone, and one that races the end touches only the record.
  struct Answer {
    bool succeeded = false;
    bool completed = false;
  };
  const auto answer = std::make_shared<Answer>();
  // succeeded is written before completed, so whoever sees completed also finds the final result.
  checker->CallbackSuccess = [answer] {
    answer->succeeded = true;
    answer->completed = true;
  };
  checker->CallbackFailure = [answer](kiv::BiometricChecker::BIOMETRIC_STATUS status) {
    using Status = kiv::BiometricChecker::BIOMETRIC_STATUS;
    if (status != Status::UNAVAILABLE && status != Status::CANCEL) return;  // the prompt stays up
    answer->succeeded = false;
    answer->completed = true;
  };
  // The destructor clears the callbacks on each way out, including the exception when the token is
  // cancelled during a frame wait. It holds the checker itself, so the object still exists at that
  // point.
  struct CallbackReset {
    std::shared_ptr<kiv::BiometricChecker> checker;
    ~CallbackReset() {
      checker->CallbackSuccess = nullptr;
      checker->CallbackFailure = nullptr;
    }
  } reset{checker};
  // Started only after the callbacks are in place; an answer given during this call is kept, and
  // the loop below then ends without waiting a frame.
  checker->StartBiometric();
  // Tested once a frame on the frame clock; a prompt that never answers gives up at the
  // bound, as a cancel would.
  double waited = 0;
  while (!answer->completed && waited < BiometricWaitSeconds) {
    co_await plat::NextFrame(token);
    waited += plat::Time::deltaTime();
  }
  // Judged by the answer and not by the elapsed time, so an answer that arrives in the very frame
  // the limit is passed still counts.
  const bool timedOut = !answer->completed;
  if (timedOut) plat::Debug::Log("the biometric prompt did not answer: the passcode is asked for");
  co_return !timedOut && answer->succeeded;
}

// --- clear cache and support ----------------------------------------------------------------

plat::Task<> UITitle::OnClickClearCacheButtonImplAsync(plat::CancellationToken token) {
  plat::Task<std::int64_t> dialog = UIUtil::OpenCacheClearDialogAsync(token);
  const std::int64_t result = co_await dialog;
  // Nothing is deleted unless the player confirmed with the clear button.
  if (result != kiv::Kiv::H("CacheClear")) co_return;
  plat::Task<> clear = kiv::KivCache::ClearCacheAsync(token);
  co_await clear;
  kiv::AddressableController::ClearCache();
  kiv::AddressableController::ClearDependencyCache();
  // The recorded asset version is emptied only after the caches are cleared. If clearing the data
  // cache throws, the old record stays.
  plat::Task<> save = LocalUserDataUtil::SaveDownloadAssetVersionAsync(std::string(), token);
  co_await save;
  // Rebuilds the label from the changed record, as no view update is requested here.
  ResetDownloadAssetVersion();
}

plat::Task<> UITitle::OnClickSupportButtonImpAsync(plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  // Only a player who is past the new game and has set a name is looked up; for others the mail
  // uses whatever id the model already holds.
  if (!LocalUserDataUtil::IsNewGame() && kiv::KivFlag::Is(ProjectFlagConst::SetUserName)) {
    plat::Task<> me = viewModel->OnGetMeApiForSupportIdAsync(token);
    co_await me;
  }
  const std::string address = kiv::KivLocalize::Str("MailString", "SupportMailAddress");
  const std::string subject = kiv::KivLocalize::Str("MailString", "SupportMailSubject");
  std::string body = kiv::KivLocalize::Str("MailString", "SupportMailBody");
  const std::string id = viewModel->SupportId.empty() ? std::string(UnknownSupportIdText) : viewModel->SupportId;
  // Continues behind the inserted id, so an id that contained the slot could not loop forever. In
  // "ID: {0}" with id 99999999 the slot at 4 is replaced and the search resumes at 4 + 8 = 12, the
  // end.
  for (std::size_t at = body.find("{0}"); at != std::string::npos; at = body.find("{0}", at + id.size()))
    body.replace(at, 3, id);
  // Uses the text of the last label build, so it is empty if the label has not been built yet.
  body += "\n" + kiv::KivLocalize::Str("SettingOtherString", "Version") + ":" + _version;
  if (services_.mailAppController) services_.mailAppController->OpenMailer(address, subject, body);
}

// --- the start flow -------------------------------------------------------------------------

plat::Task<> UITitle::WaitLoadVersionAsync(plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  // Returns before the overlay is opened, so it does not flash when the version is already known.
  // The caller has already checked that the view model exists.
  if (viewModel->IsLoadVersionAndDisplayCompleted) co_return;
  TitleLoadingScope loading;
  while (!viewModel->IsLoadVersionAndDisplayCompleted) co_await plat::NextFrame(token);
}

plat::Task<> UITitle::OnStartGameImplAsync(plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  if (!viewModel) co_return;
  // The service-end test below needs the version data, so an early click waits here for it.
  plat::Task<> version = WaitLoadVersionAsync(token);
  co_await version;
  if (VersionInfoUtil::IsServiceEndMode()) {
    if (_isOpeningServiceEndDialog) co_return;
    // Held until the dialog, and the phrase panel it may open, have finished, so repeated clicks
    // do not stack dialogs.
    TitleReentryGuard guard(_isOpeningServiceEndDialog);
    plat::Task<> serviceEnd = OpenServiceEndDialogAsync(token);
    co_await serviceEnd;
    co_return;
  }
  const auto login = viewModel->LoginDialogViewModel;
  if (!login) throw std::logic_error("the title page has no login dialog model");
  // A player with a name is fetched first. If the player is initialised, the first page follows
  // without a dialog; otherwise the login dialog opens at the name input.
  if (!LocalUserDataUtil::IsNewGame() && kiv::KivFlag::Is(ProjectFlagConst::SetUserName)) {
    plat::Task<> me = viewModel->OnGetMeApiAsync(token);
    co_await me;
    login->IsGotMe = true;
    if (login->IsInitialized) {
      plat::Task<> first = ChangeFirstPageAsync(token);
      co_await first;
      co_return;
    }
    login->DisplayMode = UILoginDialogDisplayMode::InputUserName;
  } else if (kiv::KivFlag::Is(ProjectFlagConst::CompleteSignInUp)) {
    // Sign-in is complete but the condition above did not hold, so the dialog still opens even for
    // an initialised player; only an uninitialised one is moved to the name input.
    plat::Task<> me = viewModel->OnGetMeApiAsync(token);
    co_await me;
    login->IsGotMe = true;
    if (!login->IsInitialized) login->DisplayMode = UILoginDialogDisplayMode::InputUserName;
  } else {
    // Nobody has signed in yet: the dialog opens in the mode its model already has and knows that
    // no player data was fetched.
    login->IsGotMe = false;
  }
  plat::Task<> dialog = OpenLoginDialogAsync(token);
  co_await dialog;
}

plat::Task<> UITitle::OpenLoginDialogAsync(plat::CancellationToken token) {
  plat::Task<std::int64_t> dialog = UIUtil::OpenLoginDialogAsync(token);
  const std::int64_t result = co_await dialog;
  // Leaving the dialog in another way keeps the player on the title, where the start button can be
  // used again.
  if (result != kiv::Kiv::H("Decision")) co_return;
  plat::Task<> first = ChangeFirstPageAsync(token);
  co_await first;
}

// Decides the page after login. It loads the asset catalogue, measures what is missing, and either
// asks for the download or records the asset version and enters the running game or home.
plat::Task<> UITitle::ChangeFirstPageAsync(plat::CancellationToken token) {
  const auto viewModel = services_.viewModel;
  TitleLoadingScope loading;
  plat::Task<> catalogue = viewModel->LoadAssetsVersionAsync(token);
  co_await catalogue;
  // Follows the catalogue load, so the size is worked out with that step already finished.
  plat::Task<> size = viewModel->GetAllDownLodAssetsSizeAsync(token);
  co_await size;
  if (viewModel->DownloadAssetsSize != 0) {
    // The size is clamped at zero before the unsigned cast, as a negative value would become a
    // huge number. A size of 1536.4 is formatted as 1536, and -1 as 0.
    if (const auto& confirmation = services_.downloadStartConfirmationDialogViewModel)
      confirmation->DataSize = UIDownloadStartConfirmationDialogViewModel::FormatDataSize(
          static_cast<std::uint64_t>(std::llround(std::max(0.0f, viewModel->DownloadAssetsSize))));
    // The overlay is closed by force first, so that it does not cover the confirmation dialog.
    kiv::KivUI::CloseLoading(true);
    plat::Task<std::int64_t> dialog = UIUtil::OpenDownloadStartConfirmationDialogAsync(token);
    const std::int64_t result = co_await dialog;
    // Refusing the download ends the flow on the title page, without a page change and without
    // saving an asset version.
    if (result != kiv::Kiv::H("Decision")) co_return;
    kiv::KivUI::OpenLoading();
    UIUtil::SeagullFadeOutForce();
    // The asset version is not saved on this path, since the assets have yet to be downloaded.
    ChangePageImpl(EventAssetDownload, nullptr);
    co_return;
  }
  // Reached only when nothing is left to download, so the catalogue's version can be recorded as
  // the one on the device; a missing version is saved as empty text.
  plat::Task<> save = LocalUserDataUtil::SaveDownloadAssetVersionAsync(viewModel->AssetsVersion.value_or(std::string()), token);
  co_await save;
  plat::Task<bool> inGame = viewModel->CheckPlayInGame(token);
  const bool isInGame = co_await inGame;
  if (isInGame) {
    // Switched off before the page change, so the cloud fade does not offer its countdown when a
    // game is resumed.
    if (services_.cloudFadeViewModel) services_.cloudFadeViewModel->IsDisplayCountDownEnable = false;
    ChangePageToInGame();
  } else {
    ChangePageToHome();
  }
}

void UITitle::ChangePageToInGame() {
  auto parameter = std::make_shared<InGamePageParameter>();
  // Tells the game page to resume the existing game.
  parameter->DisplayMode = InGameDisplayMode::Restart;
  ChangePageImpl(EventInGame, std::move(parameter));
}

void UITitle::ChangePageToHome() { ChangePageImpl(EventHome, nullptr); }

// The three page changes of this class pass through here, so the log line names the event for each
// of them. Home and asset download send no parameter.
void UITitle::ChangePageImpl(std::string_view eventName, std::shared_ptr<kiv::IPageParameter> parameter) {
  plat::Debug::Log("the title fires \"" + std::string(eventName) + "\"");
  kiv::KivPage::ChangePage(std::string(eventName), std::move(parameter), true, false, false);
}

}  // namespace nerolu
