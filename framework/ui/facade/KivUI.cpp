/*
 * Forwards static UI calls to whichever services are currently bound in a set of file-wide slots.
 * Constructing a KivUI fills the slots and points the DataUiHook functions at the static
 * operations; Dispose undoes both, but only for the instance recorded in g_owner. An operation
 * first fetches its provider from the slot and, when there is none, returns early with a neutral
 * result. Dialog calls build a view model from a key or from ready texts and then share
 * ShowDialogAsync, which binds, opens and waits. Most other awaitable calls wrap the provider's
 * task in IgnoreCancel, so the awaiter sees a cancellation as a normal end while other exceptions
 * still reach it.
 */
#include "framework/ui/facade/KivUI.h"

#include <string>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/ui/dialog/UIAlertDialog.h"
#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "framework/ui/dialog/UIDialogViewModel.h"
#include "framework/ui/dialog/UIFatalErrorDialog.h"
#include "platform/engine/Application.h"
#include "platform/ui/layout/RectGeometry.h"

namespace kiv {

namespace {
// The slots are global to the process, not members, because the operations are static and have no
// instance to read from. Each is bound with the KivUI instance as its owner, and that same pointer
// is given again to unbind it.
FacadeSlot<UIMainProvider> g_mainProvider{"KivUI.UIMainProvider"};
FacadeSlot<UILoadingProvider> g_loadingProvider{"KivUI.UILoadingProvider"};
FacadeSlot<UIDialogProvider> g_dialogProvider{"KivUI.UIDialogProvider"};
FacadeSlot<UISplashProvider> g_splashProvider{"KivUI.UISplashProvider"};
FacadeSlot<UILayer> g_uiLayer{"KivUI.UILayer"};
FacadeSlot<UIFadeProvider> g_fadeProvider{"KivUI.UIFadeProvider"};
FacadeSlot<UICutSceneProvider> g_cutSceneProvider{"KivUI.UICutSceneProvider"};
FacadeSlot<UINotificationProvider> g_notificationProvider{"KivUI.UINotificationProvider"};
FacadeSlot<UIPageCommonProvider> g_pageCommonProvider{"KivUI.UIPageCommonProvider"};
// Records which instance the current binding belongs to. Dispose compares it with itself before
// touching the slots or the hooks.
FacadeSlot<const KivUI> g_owner{"KivUI"};

/// The texts of a key-form dialog, read through the text function when it is set.
std::shared_ptr<UIDialogViewModel> KeyModel(const std::string& messageKey, std::string addInfo,
                                            KivUI::ReplaceArray replaceArray) {
  auto model = std::make_shared<UIDialogViewModel>();
  // With the key "NetWorkError" the lookups are "NetWorkErrorTitle", "NetWorkErrorMessage",
  // "NetWorkErrorDecision" and "NetWorkErrorCancel"; note that Description comes from the
  // "Message" suffix. The function runs here, while the model is built, so a later change of the
  // text function does not alter a dialog already asked for.
  if (const auto& localize = KivUI::DialogLocalizeMessageFunc) {
    model->Title = localize(messageKey + "Title");
    model->Description = localize(messageKey + "Message");
    model->Decision = localize(messageKey + "Decision");
    model->Cancel = localize(messageKey + "Cancel");
  }
  // Set outside the condition: the extra information and the replacements reach the dialog even
  // when no text function is set.
  model->AddInfo = std::move(addInfo);
  model->ReplaceArray = std::move(replaceArray);
  return model;
}

// The counterpart of KeyModel for texts that are ready to show: they never pass through
// DialogLocalizeMessageFunc. Callers without a cancel text pass an empty string.
std::shared_ptr<UIDialogViewModel> TextModel(std::string title, std::string description, std::string decision,
                                             std::string cancel, std::string addInfo,
                                             KivUI::ReplaceArray replaceArray) {
  auto model = std::make_shared<UIDialogViewModel>();
  model->Title = std::move(title);
  model->Description = std::move(description);
  model->Decision = std::move(decision);
  model->Cancel = std::move(cancel);
  model->AddInfo = std::move(addInfo);
  model->ReplaceArray = std::move(replaceArray);
  return model;
}

/// A dialog that cannot be shown answers 0; the log says which and why.
std::int64_t NotShown(const std::string& asked, const char* why) {
  // The warning is what tells this 0 apart from the 0 of a cancelled wait, which ShowDialogAsync
  // returns without logging.
  plat::Debug::LogWarning("dialog " + asked + " cannot be shown: " + why + "; answered 0");
  return 0;
}

/// Gets, binds, opens and waits for the dialog `key` of type TDialog.
template <class TDialog>
/// `asked` names the dialog and what it was asked ("Confirm NetWorkError") in the log line
/// of a dialog that cannot be shown.
plat::Task<std::int64_t> ShowDialogAsync(std::int64_t key, std::shared_ptr<UIDialogViewModel> model,
                                         plat::CancellationToken cancelToken, std::string asked) {
  // The provider is fetched once and held for the whole coroutine, so all the steps below run
  // against the same provider even if the facade is unbound or bound again during one of the
  // awaits.
  auto provider = KivUI::DialogProvider();
  if (!provider) co_return NotShown(asked, "there is no dialog provider");
  try {
    plat::Task<std::shared_ptr<TDialog>> get = provider->template GetAsync<TDialog>(key, cancelToken);
    std::shared_ptr<TDialog> dialog = co_await get;
    // A null dialog means the provider has nothing of use under this key; the caller gets a logged
    // 0 rather than an exception.
    if (!dialog) co_return NotShown(asked, "no such dialog is registered");
    // The texts are bound and awaited before the open, so the dialog does not start to open with
    // the texts of an earlier use. The model is moved away here and must not be read afterwards.
    plat::Task<> bind = dialog->InitializeAsync(std::move(model), cancelToken);
    co_await bind;
    plat::Task<> open = provider->OpenAsync(key, cancelToken);
    co_await open;
    plat::Task<std::int64_t> wait = provider->WaitCloseAsync(key, cancelToken);
    // The value passes through unchanged as the caller's answer, so callers compare it with the
    // result they expect and should treat 0 as no decision.
    co_return co_await wait;
  } catch (const plat::OperationCanceledException&) {
    // Reached by a cancellation in any of the four awaits, from getting the dialog to waiting for
    // its close. Other exceptions are not caught and reach whoever awaits the task.
    co_return 0;
  }
}

/// Awaits `task`; a cancellation ends it quietly.
plat::Task<> IgnoreCancel(plat::Task<> task) {
  // The task was taken by value, so this coroutine owns it until it ends. The awaiter cannot tell
  // a cancelled operation from a finished one; code that must know has to look at its own token.
  try {
    co_await task;
  } catch (const plat::OperationCanceledException&) {
  }
}

// Gives null in three cases: no fade provider, no fade under the name, or a fade of another type.
// The cast passes a null pointer through as null, so callers need only one check.
std::shared_ptr<UIColorFade> ColorFade() {
  auto fades = KivUI::FadeProvider();
  return fades ? std::dynamic_pointer_cast<UIColorFade>(fades->Get(KivUI::ColorFadeNameHash)) : nullptr;
}

// Accepts a fade of any type, because its callers use only what UIFadeBase offers.
std::shared_ptr<UIFadeBase> NamedFade(std::int64_t fadeNameHash) {
  auto fades = KivUI::FadeProvider();
  return fades ? fades->Get(fadeNameHash) : nullptr;
}
}  // namespace

// The services are moved into bound_ first and the slots are then bound from the members, since
// the parameter is empty by that point. bound_ shares ownership of the services, and Dispose does
// not reset it, so that share lasts until this object is destroyed.
KivUI::KivUI(Services services) : bound_(std::move(services)), isBound_(true) {
  g_mainProvider.Bind(bound_.mainProvider, this);
  g_loadingProvider.Bind(bound_.loadingProvider, this);
  g_dialogProvider.Bind(bound_.dialogProvider, this);
  g_splashProvider.Bind(bound_.splashProvider, this);
  g_uiLayer.Bind(bound_.uiLayer, this);
  g_fadeProvider.Bind(bound_.fadeProvider, this);
  g_cutSceneProvider.Bind(bound_.cutSceneProvider, this);
  g_notificationProvider.Bind(bound_.notificationProvider, this);
  g_pageCommonProvider.Bind(bound_.pageCommonProvider, this);
  // Ownership is recorded after the service slots are bound. From here on, Dispose of this
  // instance will clear them.
  g_owner.Bind(this);
  // The hooks capture nothing and call the static operations, so they look up the provider at the
  // time of the call and hold no pointer to this instance.
  DataUiHook::openLoading = [] { OpenLoading(); };
  DataUiHook::closeLoading = [](bool isForce) { CloseLoading(isForce); };
  DataUiHook::openConfirmDialog = [](std::string key, plat::CancellationToken token) {
    // The empty string is the extra information. It also keeps the call on the key form, whose
    // third argument is the token; the text form takes five strings first.
    return OpenConfirmDialogAsync(std::move(key), std::string(), std::move(token));
  };
}

KivUI::~KivUI() { Dispose(); }

void KivUI::Dispose() noexcept {
  // Makes a second call harmless, which matters because the destructor calls Dispose again after
  // an explicit one.
  if (!isBound_) return;
  isBound_ = false;
  // If another instance owns the binding, the slots and hooks are left to it. For example, when A
  // is disposed while g_owner holds B, A returns here and B's hooks stay installed. The test has
  // to come before DataUiHook::Reset, which takes no owner and so could not tell whose hooks it
  // clears.
  if (g_owner.Raw() != this) return;
  g_mainProvider.Unbind(this);
  g_loadingProvider.Unbind(this);
  g_dialogProvider.Unbind(this);
  g_splashProvider.Unbind(this);
  g_uiLayer.Unbind(this);
  g_fadeProvider.Unbind(this);
  g_cutSceneProvider.Unbind(this);
  g_notificationProvider.Unbind(this);
  g_pageCommonProvider.Unbind(this);
  g_owner.Unbind(this);
  // DialogLocalizeMessageFunc is not touched here; it is set from outside this class and outlives
  // the binding.
  DataUiHook::Reset();
}

// The scope is passed on and not remembered. A provider that is missing now is skipped, and one
// bound later does not receive the scope until this is called again. The main provider, the splash
// provider and the layer are not given it.
void KivUI::SetLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
  if (auto dialogs = DialogProvider()) dialogs->SetDialogInjectionLifeTimeScope(scope);
  if (auto cutScenes = CutSceneProvider()) cutScenes->SetCutSceneInjectionLifeTimeScope(scope);
  if (auto fades = FadeProvider()) fades->SetFadeInjectionLifeTimeScope(scope);
  if (auto loading = LoadingProvider()) loading->SetLoadingInjectionLifeTimeScope(scope);
  if (auto notifications = NotificationProvider()) notifications->SetNotificationInjectionLifeTimeScope(scope);
  if (auto pageCommon = PageCommonProvider()) pageCommon->SetPageCommonInjectionLifeTimeScope(scope);
}

// These accessors read the slot anew on each call, so two calls in a row may give different
// answers. Code that uses a service more than once, or across an await, should keep the returned
// pointer, as the operations below do.
std::shared_ptr<UIMainProvider> KivUI::MainProvider() { return g_mainProvider.Get(); }
std::shared_ptr<UILoadingProvider> KivUI::LoadingProvider() { return g_loadingProvider.Get(); }
std::shared_ptr<UIDialogProvider> KivUI::DialogProvider() { return g_dialogProvider.Get(); }
std::shared_ptr<UISplashProvider> KivUI::SplashProvider() { return g_splashProvider.Get(); }
std::shared_ptr<UILayer> KivUI::Layer() { return g_uiLayer.Get(); }
std::shared_ptr<UIFadeProvider> KivUI::FadeProvider() { return g_fadeProvider.Get(); }
std::shared_ptr<UICutSceneProvider> KivUI::CutSceneProvider() { return g_cutSceneProvider.Get(); }
std::shared_ptr<UINotificationProvider> KivUI::NotificationProvider() { return g_notificationProvider.Get(); }
std::shared_ptr<UIPageCommonProvider> KivUI::PageCommonProvider() { return g_pageCommonProvider.Get(); }

// --- loading overlay ---------------------------------------------------------------------------

void KivUI::OpenLoading() {
  if (auto loading = LoadingProvider()) loading->Open(LoadingNameHash);
}

void KivUI::CloseLoading(bool isForce) {
  if (auto loading = LoadingProvider()) loading->Close(LoadingNameHash, isForce);
}

void KivUI::DisableLoading() {
  if (auto loading = LoadingProvider()) loading->DisableLoading();
}

void KivUI::EnableLoading() {
  if (auto loading = LoadingProvider()) loading->EnableLoading();
}

void KivUI::SetActiveCenterLoading(bool isActive) {
  if (auto loading = LoadingProvider()) loading->Get(LoadingNameHash)->SetActiveCenterLoading(isActive);
}

// False covers both a closed overlay and a missing provider, so it does not prove that loading UI
// is available.
bool KivUI::IsOpenLoading() {
  auto loading = LoadingProvider();
  if (!loading) return false;
  return loading->Get(LoadingNameHash)->IsOpen();
}

// --- splash -------------------------------------------------------------------------------------

plat::Task<> KivUI::OpenSplashAsync(plat::CancellationToken cancelToken) {
  auto splash = SplashProvider();
  if (!splash) return plat::Task<>::CompletedTask();
  // The caller's token goes to the provider, and its cancellation ends the returned task normally.
  return IgnoreCancel(splash->OpenAsync(std::move(cancelToken)));
}

// --- dialogs ---------------------------------------------------------------------------------------

plat::Task<std::int64_t> KivUI::OpenAlertDialogAsync(std::string messageKey, std::string addInfo,
                                                     plat::CancellationToken cancelToken, ReplaceArray replaceArray) {
  std::string asked = "Alert " + messageKey;
  // Checked before KeyModel so that no text lookups are made for a dialog that cannot be shown.
  // The answer is an already completed task. ShowDialogAsync still makes its own check, which is
  // the one the text forms rely on.
  if (!DialogProvider()) return plat::Task<std::int64_t>::FromResult(NotShown(asked, "there is no dialog provider"));
  return ShowDialogAsync<UIAlertDialog>(AlertDialogKey, KeyModel(messageKey, std::move(addInfo), std::move(replaceArray)),
                                        std::move(cancelToken), std::move(asked));
}

plat::Task<std::int64_t> KivUI::OpenAlertDialogAsync(std::string title, std::string description, std::string decision,
                                                     std::string addInfo, plat::CancellationToken cancelToken,
                                                     ReplaceArray replaceArray) {
  // Must be built before the call below, which moves title and description away. For the title
  // "Error" and the description "Retry?" the log names the dialog as: Alert "Error": Retry?
  std::string asked = "Alert \"" + title + "\": " + description;
  return ShowDialogAsync<UIAlertDialog>(AlertDialogKey,
                                        TextModel(std::move(title), std::move(description), std::move(decision), {},
                                                  std::move(addInfo), std::move(replaceArray)),
                                        std::move(cancelToken), std::move(asked));
}

plat::Task<std::int64_t> KivUI::OpenConfirmDialogAsync(std::string messageKey, std::string addInfo,
                                                       plat::CancellationToken cancelToken, ReplaceArray replaceArray) {
  std::string asked = "Confirm " + messageKey;
  // The data layer's confirmation hook arrives here too, so without a dialog provider it receives
  // 0 and a warning is logged.
  if (!DialogProvider()) return plat::Task<std::int64_t>::FromResult(NotShown(asked, "there is no dialog provider"));
  return ShowDialogAsync<UIConfirmDialog>(ConfirmDialogKey,
                                          KeyModel(messageKey, std::move(addInfo), std::move(replaceArray)),
                                          std::move(cancelToken), std::move(asked));
}

plat::Task<std::int64_t> KivUI::OpenConfirmDialogAsync(std::string title, std::string description,
                                                       std::string decision, std::string cancel, std::string addInfo,
                                                       plat::CancellationToken cancelToken, ReplaceArray replaceArray) {
  // Here too the log text is copied out before the strings are moved into the model. Only the
  // title and description are used, so the button texts and the extra information do not appear in
  // the log line.
  std::string asked = "Confirm \"" + title + "\": " + description;
  return ShowDialogAsync<UIConfirmDialog>(ConfirmDialogKey,
                                          TextModel(std::move(title), std::move(description), std::move(decision),
                                                    std::move(cancel), std::move(addInfo), std::move(replaceArray)),
                                          std::move(cancelToken), std::move(asked));
}

plat::Task<std::int64_t> KivUI::OpenFatalErrorDialogAsync(std::string messageKey, std::string addInfo,
                                                          plat::CancellationToken cancelToken,
                                                          ReplaceArray replaceArray) {
  std::string asked = "FatalError " + messageKey;
  if (!DialogProvider()) return plat::Task<std::int64_t>::FromResult(NotShown(asked, "there is no dialog provider"));
  // The template argument and the key must agree: the provider is asked for the dialog under
  // FatalErrorDialogKey as a UIFatalErrorDialog. Changing one without the other breaks the lookup.
  return ShowDialogAsync<UIFatalErrorDialog>(FatalErrorDialogKey,
                                             KeyModel(messageKey, std::move(addInfo), std::move(replaceArray)),
                                             std::move(cancelToken), std::move(asked));
}

plat::Task<std::int64_t> KivUI::OpenFatalErrorDialogAsync(std::string title, std::string description,
                                                          std::string decision, std::string addInfo,
                                                          plat::CancellationToken cancelToken,
                                                          ReplaceArray replaceArray) {
  std::string asked = "FatalError \"" + title + "\": " + description;
  // The empty braces stand for the cancel text, which this form does not take, whereas the key
  // form fills it from the "Cancel" suffix.
  return ShowDialogAsync<UIFatalErrorDialog>(FatalErrorDialogKey,
                                             TextModel(std::move(title), std::move(description), std::move(decision),
                                                       {}, std::move(addInfo), std::move(replaceArray)),
                                             std::move(cancelToken), std::move(asked));
}

// --- fades ------------------------------------------------------------------------------------------

plat::Task<> KivUI::ColorFadeInAsync(plat::Color color, float startTime, float speed, FadeCallback callback,
                                     plat::CancellationToken cancelToken) {
  auto fade = ColorFade();
  if (!fade) return plat::Task<>::CompletedTask();
  // The colour is applied before the fade is started, so the transition runs in the new colour
  // from its beginning. This happens during the call itself, before the returned task is awaited.
  fade->SetColor(color.r, color.g, color.b, color.a);
  return IgnoreCancel(fade->FadeInAsync(startTime, speed, std::move(callback), std::move(cancelToken)));
}

plat::Task<> KivUI::ColorFadeOutAsync(plat::Color color, float startTime, float speed, FadeCallback callback,
                                      plat::CancellationToken cancelToken) {
  auto fade = ColorFade();
  if (!fade) return plat::Task<>::CompletedTask();
  fade->SetColor(color.r, color.g, color.b, color.a);
  return IgnoreCancel(fade->FadeOutAsync(startTime, speed, std::move(callback), std::move(cancelToken)));
}

void KivUI::ColorFadeInForce(plat::Color color) {
  auto fade = ColorFade();
  // Without a usable colour fade the call has no effect and logs nothing here.
  if (!fade) return;
  fade->SetColor(color.r, color.g, color.b, color.a);
  fade->FadeInForce();
}

void KivUI::ColorFadeOutForce(plat::Color color) {
  auto fade = ColorFade();
  if (!fade) return;
  fade->SetColor(color.r, color.g, color.b, color.a);
  fade->FadeOutForce();
}

plat::Task<> KivUI::FadeInAsync(std::int64_t fadeNameHash, std::vector<std::string> parameterArray, float startTime,
                                float speed, FadeCallback callback, plat::CancellationToken cancelToken) {
  auto fade = NamedFade(fadeNameHash);
  if (!fade) return plat::Task<>::CompletedTask();
  // The parameters are handed over before the fade starts and are moved, since only this one fade
  // needs them. FadeInAllAsync has to copy them instead.
  fade->SetFadeParameter(std::move(parameterArray));
  return IgnoreCancel(fade->FadeInAsync(startTime, speed, std::move(callback), std::move(cancelToken)));
}

plat::Task<> KivUI::FadeOutAsync(std::int64_t fadeNameHash, std::vector<std::string> parameterArray, float startTime,
                                 float speed, FadeCallback callback, plat::CancellationToken cancelToken) {
  auto fade = NamedFade(fadeNameHash);
  if (!fade) return plat::Task<>::CompletedTask();
  fade->SetFadeParameter(std::move(parameterArray));
  return IgnoreCancel(fade->FadeOutAsync(startTime, speed, std::move(callback), std::move(cancelToken)));
}

plat::Task<> KivUI::FadeInAllAsync(std::vector<std::string> parameterArray, float startTime, float speed,
                                   FadeCallback callback, plat::CancellationToken cancelToken) {
  auto fades = FadeProvider();
  // The provider stays held by this coroutine while the fades run one by one.
  if (!fades) co_return;
  try {
    for (const auto& fade : fades->GetFadeUIList()) {
      // Tested when a fade's turn comes, not when the call begins, so one that has begun to fade
      // in by itself during an earlier await is skipped. With fades A, B and C, where B already
      // reports IsFadeIn, A is run to its end, B is passed over and C follows.
      if (!fade || !fade->IsAlive() || fade->IsFadeIn()) continue;
      fade->SetFadeParameter(parameterArray);
      // The callback is copied for each fade, so it belongs to the single fades and does not
      // signal the end of the whole run; await the task for that.
      plat::Task<> fadeIn = fade->FadeInAsync(startTime, speed, callback, cancelToken);
      // Waiting here makes the durations add up: three fades of one second take about three
      // seconds. A cancellation or failure leaves the loop, and the fades after the current one
      // are not started.
      co_await fadeIn;
    }
  } catch (const plat::OperationCanceledException&) {
  }
}

void KivUI::FadeInForce(std::int64_t fadeNameHash) {
  // An unknown name is ignored, as is a missing fade provider, because NamedFade gives null for
  // both.
  if (auto fade = NamedFade(fadeNameHash)) fade->FadeInForce();
}

void KivUI::FadeOutForce(std::int64_t fadeNameHash) {
  if (auto fade = NamedFade(fadeNameHash)) fade->FadeOutForce();
}

// --- notifications ---------------------------------------------------------------------------------

plat::Task<> KivUI::OpenNotificationAsync(std::string text, plat::CancellationToken cancelToken) {
  auto notifications = NotificationProvider();
  if (!notifications) return plat::Task<>::CompletedTask();
  // Only cancellation is absorbed; other failures of the open reach the awaiter, unlike with
  // DisplayNotification, where nobody awaits.
  return IgnoreCancel(notifications->OpenAsync(NotificationNameHash, std::move(text), std::move(cancelToken)));
}

void KivUI::DisplayNotification(std::string text) {
  auto notifications = NotificationProvider();
  if (!notifications) return;
  // The token comes from the provider because this call has no caller's token to use. IgnoreCancel
  // turns the cancellation on destruction into a normal end before the task is let go.
  IgnoreCancel(notifications->OpenAsync(NotificationNameHash, std::move(text),
                                        notifications->GetCancellationTokenOnDestroy()))
      .Forget();  // forget: the notification ends with the provider's destroy token; the text is held by value
}

plat::Task<> KivUI::CloseNotificationAsync(plat::CancellationToken cancelToken) {
  auto notifications = NotificationProvider();
  if (!notifications) return plat::Task<>::CompletedTask();
  return IgnoreCancel(notifications->CloseAsync(NotificationNameHash, std::move(cancelToken)));
}

// --- page-common areas -------------------------------------------------------------------------------

void KivUI::DeletePageCommon(const std::string& pageCommonName) {
  // The name is hashed with Kiv::H, the same way as in the string form of GetPageCommonAsync, so
  // the same name reaches the same area. Names must match exactly in both places.
  if (auto pageCommon = PageCommonProvider()) pageCommon->Delete(Kiv::H(pageCommonName));
}

// --- cut scenes --------------------------------------------------------------------------------------

plat::Task<> KivUI::PlayCutSceneAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken) {
  auto cutScenes = CutSceneProvider();
  if (!cutScenes) co_return;
  try {
    // The three steps depend on their order: the wait begins once the play step has completed, and
    // the scene is ended once it has closed. They share one token, so a cancellation can take
    // effect in any of them.
    plat::Task<> play = cutScenes->PlayAsync(cutSceneNameHash, cancelToken);
    co_await play;
    plat::Task<> wait = cutScenes->WaitCloseAsync(cutSceneNameHash, cancelToken);
    co_await wait;
    // Reached only when playing and waiting both completed. A cancellation or failure in either
    // step leaves the block before this line, and then EndPlayAsync is not called from here.
    plat::Task<> end = cutScenes->EndPlayAsync(cutSceneNameHash, false, cancelToken);
    co_await end;
  } catch (const plat::OperationCanceledException&) {
  }
}

bool KivUI::IsPlayingCutScene() {
  auto cutScenes = CutSceneProvider();
  // The null test comes first, so IsPlaying is asked only when there is a provider.
  return cutScenes && cutScenes->IsPlaying();
}

// --- camera and coordinates ------------------------------------------------------------------------------

void KivUI::PushUICamera(plat::Camera& baseCamera) {
  // Without a layer the base camera is left as it was.
  if (auto layer = Layer()) layer->PushUICamera(baseCamera);
}

bool KivUI::ConvertWorldPositionToUIPosition(glm::vec2& destLocalPoint, const plat::Camera* camera,
                                             const glm::vec3& srcPosition, const UIBase*,
                                             const plat::RectTransform& canvasRect, const plat::Camera* uiCamera) {
  // Two cameras are involved: the scene camera turns the world position into a screen point, and
  // the UI camera then relates that point to the canvas. Swapping them gives a position that does
  // not match the scene. No bound service is used, so this works without a KivUI instance.
  const glm::vec2 screenPoint = plat::WorldToScreenPoint(camera, srcPosition);
  const auto local = plat::ScreenPointToLocalPointInRectangle(canvasRect, screenPoint, uiCamera);
  // The output is written only on success, so a caller that reuses its variable keeps the last
  // good position when this returns false.
  if (!local) return false;
  destLocalPoint = *local;
  return true;
}

glm::vec2 KivUI::ConvertWorldPositionToScreenPoint(const plat::Camera* camera, const glm::vec3& srcPosition) {
  // Gives screen coordinates, not canvas ones; to place UI inside a canvas, use
  // ConvertWorldPositionToUIPosition, which adds the second step and reports failure.
  return plat::WorldToScreenPoint(camera, srcPosition);
}

}  // namespace kiv
