#pragma once
// KivUI: the static UI facade. Framework and game code show and hide the counted
// loading overlay, open the framework's alert, confirmation and fatal-error dialogs and
// await their result, run colour and named fades, show notification banners, open the
// splash, reach page-common areas, play cut scenes,
// put the UI camera on a scene camera and convert world positions, all through the
// providers the container built. The constructor binds the services it is given and
// installs the data layer's UI hooks (DataUiHook); Dispose (or destruction) unbinds
// them and clears the hooks. An operation whose service is not bound does nothing,
// returns false, 0 or null, or completes at once.
//
//   KivUI ui{{.mainProvider = mainProvider, .loadingProvider = loadingProvider,
//             .dialogProvider = dialogProvider}};
//   KivUI::OpenLoading();  ...  KivUI::CloseLoading();
//   std::int64_t r = co_await KivUI::OpenConfirmDialogAsync("NetWorkError", "", token);
//
// Awaitable operations end quietly when their wait is cancelled: a dialog operation
// then answers 0, the others complete normally; other failures pass on. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "framework/ui/splash/UISplashProvider.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

class KivUI {
 public:
  /// The name of the loading overlay the facade opens and closes.
  static constexpr std::int64_t LoadingNameHash = Kiv::H("Loading");
  /// The name of the notification banner.
  static constexpr std::int64_t NotificationNameHash = Kiv::H("Notification");
  /// The name of the colour fade.
  static constexpr std::int64_t ColorFadeNameHash = Kiv::H("Color");
  /// The dialog keys of the framework's dialogs; the dialog settings must list them.
  static constexpr std::int64_t AlertDialogKey = Kiv::H("Alert");
  static constexpr std::int64_t ConfirmDialogKey = Kiv::H("Confirm");
  static constexpr std::int64_t FatalErrorDialogKey = Kiv::H("FatalError");

  /// A text list whose element n replaces "[[n]]" in a dialog's description.
  using ReplaceArray = std::optional<std::vector<std::string>>;
  /// A fade's completion callback.
  using FadeCallback = std::function<void()>;

  /// The services the facade forwards to; any may be null.
  struct Services {
    std::shared_ptr<UIMainProvider> mainProvider = nullptr;
    std::shared_ptr<UILoadingProvider> loadingProvider = nullptr;
    std::shared_ptr<UIDialogProvider> dialogProvider = nullptr;
    std::shared_ptr<UISplashProvider> splashProvider = nullptr;
    std::shared_ptr<UILayer> uiLayer = nullptr;
    std::shared_ptr<UIFadeProvider> fadeProvider = nullptr;
    std::shared_ptr<UICutSceneProvider> cutSceneProvider = nullptr;
    std::shared_ptr<UINotificationProvider> notificationProvider = nullptr;
    std::shared_ptr<UIPageCommonProvider> pageCommonProvider = nullptr;
  };

  /// Turns a text key into the text shown (the start sequence sets the common string
  /// table's lookup). Key-form dialogs read key + "Title", "Message", "Decision" and
  /// "Cancel" through it; unset, their texts are empty. Unbinding leaves it set.
  static inline HookSlot<std::string(const std::string&)> DialogLocalizeMessageFunc{
      "KivUI.DialogLocalizeMessageFunc"};

  /// Binds `services` and installs the data layer's hooks (loading overlay open and
  /// close, key-form confirmation dialog).
  explicit KivUI(Services services);
  ~KivUI();
  KivUI(const KivUI&) = delete;
  KivUI& operator=(const KivUI&) = delete;
  /// Unbinds the services this instance bound and clears the data layer's hooks.
  void Dispose() noexcept;

  /// Hands `scope` to the dialog, cut-scene, fade, loading, notification and
  /// page-common providers, in that order: UIs they make afterwards are injected from it.
  static void SetLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope);

  /// The main provider's Get<T>, or null without a main provider.
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> GetMainUI() {
    auto provider = MainProvider();
    return provider ? provider->Get<T>() : nullptr;
  }

  // --- loading overlay --------------------------------------------------------------------
  /// Open(Kiv::H("Loading")) of the loading provider.
  static void OpenLoading();
  /// Close(Kiv::H("Loading"), isForce) of the loading provider.
  static void CloseLoading(bool isForce = false);
  static void DisableLoading();
  static void EnableLoading();
  /// SetActiveCenterLoading of the overlay "Loading"; "F0011" when it is not loaded.
  static void SetActiveCenterLoading(bool isActive);
  /// Whether the overlay "Loading" is open; false without a loading provider.
  [[nodiscard]] static bool IsOpenLoading();

  // --- splash ------------------------------------------------------------------------------
  /// Awaits the splash provider's open.
  static plat::Task<> OpenSplashAsync(plat::CancellationToken cancelToken);

  // --- dialogs -------------------------------------------------------------------------------
  // Each gets the dialog (created on first use), binds the texts, opens it and waits
  // for its close; the answer is its result hash, or 0 when the wait is cancelled, no
  // dialog provider is bound or no dialog is registered under the key.

  /// The alert, texts read under `messageKey` (a cancel text too).
  static plat::Task<std::int64_t> OpenAlertDialogAsync(std::string messageKey, std::string addInfo = {},
                                                       plat::CancellationToken cancelToken = {},
                                                       ReplaceArray replaceArray = std::nullopt);
  /// The alert with these texts; no cancel text.
  static plat::Task<std::int64_t> OpenAlertDialogAsync(std::string title, std::string description,
                                                       std::string decision, std::string addInfo,
                                                       plat::CancellationToken cancelToken = {},
                                                       ReplaceArray replaceArray = std::nullopt);
  /// The confirmation, texts read under `messageKey`.
  static plat::Task<std::int64_t> OpenConfirmDialogAsync(std::string messageKey, std::string addInfo = {},
                                                         plat::CancellationToken cancelToken = {},
                                                         ReplaceArray replaceArray = std::nullopt);
  /// The confirmation with these texts.
  static plat::Task<std::int64_t> OpenConfirmDialogAsync(std::string title, std::string description,
                                                         std::string decision, std::string cancel,
                                                         std::string addInfo, plat::CancellationToken cancelToken = {},
                                                         ReplaceArray replaceArray = std::nullopt);
  /// The fatal-error dialog, texts read under `messageKey` (a cancel text too).
  static plat::Task<std::int64_t> OpenFatalErrorDialogAsync(std::string messageKey, std::string addInfo = {},
                                                            plat::CancellationToken cancelToken = {},
                                                            ReplaceArray replaceArray = std::nullopt);
  /// The fatal-error dialog with these texts; no cancel text.
  static plat::Task<std::int64_t> OpenFatalErrorDialogAsync(std::string title, std::string description,
                                                            std::string decision, std::string addInfo,
                                                            plat::CancellationToken cancelToken = {},
                                                            ReplaceArray replaceArray = std::nullopt);

  // --- fades ----------------------------------------------------------------------------------
  // Fading in uncovers the screen, fading out covers it. A fade name that is not loaded,
  // or a "Color" fade that is not a UIColorFade, leaves the operation without effect.

  /// The "Color" fade takes the colour's red, green and blue (its alpha is kept) and
  /// fades in / out.
  static plat::Task<> ColorFadeInAsync(plat::Color color, float startTime, float speed, FadeCallback callback,
                                       plat::CancellationToken cancelToken);
  static plat::Task<> ColorFadeOutAsync(plat::Color color, float startTime, float speed, FadeCallback callback,
                                        plat::CancellationToken cancelToken);
  /// The same colour, then the faded-in / faded-out end at once.
  static void ColorFadeInForce(plat::Color color);
  static void ColorFadeOutForce(plat::Color color);
  /// The named fade gets `parameterArray` as its FadeParameter and fades in / out.
  static plat::Task<> FadeInAsync(std::int64_t fadeNameHash, std::vector<std::string> parameterArray, float startTime,
                                  float speed, FadeCallback callback, plat::CancellationToken cancelToken);
  static plat::Task<> FadeOutAsync(std::int64_t fadeNameHash, std::vector<std::string> parameterArray, float startTime,
                                   float speed, FadeCallback callback, plat::CancellationToken cancelToken);
  /// Fades in, one after another in the provider's order, every loaded fade that is
  /// not fading in already; each gets the parameters and the same callback.
  static plat::Task<> FadeInAllAsync(std::vector<std::string> parameterArray, float startTime, float speed,
                                     FadeCallback callback, plat::CancellationToken cancelToken);
  /// The named fade's force operation.
  static void FadeInForce(std::int64_t fadeNameHash);
  static void FadeOutForce(std::int64_t fadeNameHash);

  // --- notifications ----------------------------------------------------------------------------
  /// Awaits the open of the banner "Notification" with `text`; fails with the
  /// provider's "F0020" when the banner is not loaded.
  static plat::Task<> OpenNotificationAsync(std::string text, plat::CancellationToken cancelToken);
  /// Starts the same open without awaiting it, cancelled when the notification
  /// provider's object is destroyed; its failure is not observed.
  static void DisplayNotification(std::string text);
  /// Awaits the close of the banner "Notification"; "F0024" when it is not loaded.
  static plat::Task<> CloseNotificationAsync(plat::CancellationToken cancelToken);

  // --- page-common areas -----------------------------------------------------------------------
  /// Deletes the page-common area of that name (disposed, destroyed, unloaded).
  static void DeletePageCommon(const std::string& pageCommonName);
  /// The page-common area as T, created on first request; std::bad_cast when it is of
  /// another type; null without a page-common provider.
  template <class T>
  static plat::Task<std::shared_ptr<T>> GetPageCommonAsync(std::int64_t pageCommonNameHash,
                                                           plat::CancellationToken cancelToken) {
    auto provider = PageCommonProvider();
    if (!provider) co_return nullptr;
    plat::Task<std::shared_ptr<UIPageCommonBase>> get = provider->GetAsync(pageCommonNameHash, cancelToken);
    std::shared_ptr<UIPageCommonBase> area = co_await get;
    if (!area) co_return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(area);
    if (!typed) throw std::bad_cast();
    co_return typed;
  }
  template <class T>
  static plat::Task<std::shared_ptr<T>> GetPageCommonAsync(const std::string& pageCommonName,
                                                           plat::CancellationToken cancelToken) {
    return GetPageCommonAsync<T>(Kiv::H(pageCommonName), std::move(cancelToken));
  }
  /// GetPageCommonAsync, then the area's Open.
  template <class T>
  static plat::Task<std::shared_ptr<T>> OpenPageCommonAsync(std::int64_t pageCommonNameHash,
                                                            plat::CancellationToken cancelToken) {
    plat::Task<std::shared_ptr<T>> get = GetPageCommonAsync<T>(pageCommonNameHash, std::move(cancelToken));
    std::shared_ptr<T> area = co_await get;
    if (area) area->Open();
    co_return area;
  }
  /// GetPageCommonAsync, then the area's Close(true).
  template <class T>
  static plat::Task<std::shared_ptr<T>> ClosePageCommonAsync(std::int64_t pageCommonNameHash,
                                                             plat::CancellationToken cancelToken) {
    plat::Task<std::shared_ptr<T>> get = GetPageCommonAsync<T>(pageCommonNameHash, std::move(cancelToken));
    std::shared_ptr<T> area = co_await get;
    if (area) area->Close(true);
    co_return area;
  }

  // --- cut scenes -----------------------------------------------------------------------------
  /// Plays the cut scene, waits for its end and ends it (not staying).
  static plat::Task<> PlayCutSceneAsync(std::int64_t cutSceneNameHash, plat::CancellationToken cancelToken);
  /// Whether a loaded cut scene is shown now; false without a cut-scene provider.
  [[nodiscard]] static bool IsPlayingCutScene();

  // --- camera and coordinates -------------------------------------------------------------------
  /// Puts the UI camera on the base camera's stack unless it is there.
  static void PushUICamera(plat::Camera& baseCamera);
  /// Projects `srcPosition` through `camera` and converts the screen point to the
  /// local point of `canvasRect` seen through `uiCamera`; false (and `destLocalPoint`
  /// untouched) when the conversion fails. `targetUI` is not used.
  static bool ConvertWorldPositionToUIPosition(glm::vec2& destLocalPoint, const plat::Camera* camera,
                                               const glm::vec3& srcPosition, const UIBase* targetUI,
                                               const plat::RectTransform& canvasRect, const plat::Camera* uiCamera);
  /// The x and y of the screen point of `srcPosition` seen through `camera`.
  [[nodiscard]] static glm::vec2 ConvertWorldPositionToScreenPoint(const plat::Camera* camera,
                                                                   const glm::vec3& srcPosition);

  // --- bound services ------------------------------------------------------------------------
  /// The bound services that are alive and not disposed, or null.
  [[nodiscard]] static std::shared_ptr<UIMainProvider> MainProvider();
  [[nodiscard]] static std::shared_ptr<UILoadingProvider> LoadingProvider();
  [[nodiscard]] static std::shared_ptr<UIDialogProvider> DialogProvider();
  [[nodiscard]] static std::shared_ptr<UISplashProvider> SplashProvider();
  [[nodiscard]] static std::shared_ptr<UILayer> Layer();
  [[nodiscard]] static std::shared_ptr<UIFadeProvider> FadeProvider();
  [[nodiscard]] static std::shared_ptr<UICutSceneProvider> CutSceneProvider();
  [[nodiscard]] static std::shared_ptr<UINotificationProvider> NotificationProvider();
  [[nodiscard]] static std::shared_ptr<UIPageCommonProvider> PageCommonProvider();

 private:
  Services bound_;
  bool isBound_ = false;
};

}  // namespace kiv
