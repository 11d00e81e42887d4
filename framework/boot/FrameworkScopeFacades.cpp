// The framework scope's 27 facades and the page changer's graphic hooks
// (FrameworkScopeParts.h).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/boot/FrameworkScopeParts.h"
#include "framework/chain/EvmChainController.h"
#include "framework/chain/KivWallet.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/thread/KivThread.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/variable/KivVariable.h"
#include "framework/core/thread/MainThreadExecuter.h"
#include "framework/core/update/Updater.h"
#include "framework/core/variable/VariableService.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiController.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/http/KivHttp.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "framework/page/device/DeviceEventDispatcher.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/input/KeyBoardChecker.h"
#include "framework/page/error/KivError.h"
#include "framework/page/input/KivInput.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/input/MouseChecker.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/change/PageGraphicHooks.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "framework/presentation/effect/KivEffect.h"
#include "framework/presentation/camera/KivGraphic.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "framework/ui/splash/UISplashProvider.h"
#include "framework/ui/view/ViewUpdater.h"

namespace kiv::framework_scope {

namespace {

/// What a facade that its service binds by itself (the frame dispatcher, the event bus,
/// the variable service, the main-thread executor) is in the container: the service,
/// resolved so that it exists and has bound the facade.
template <class Facade>
struct SelfBoundFacade {
  std::shared_ptr<void> service;
};

/// The page changer's camera and light hooks over KivGraphic, installed while the
/// framework scope lives.
class GraphicPageHooks final : public plat::IDisposable {
 public:
  GraphicPageHooks() {
    PageGraphicHooks& hooks = PageGraphicHooks::Current();
    hooks.SetCameraBgColor = [](const plat::Color& color) { KivGraphic::SetCameraBgColor(color); };
    hooks.SetEnableCamera = [](bool enable) { KivGraphic::SetEnableCamera(enable); };
    hooks.SetPostProcessEnable = [](bool enable) { KivGraphic::SetPostProcessEnable(enable); };
    hooks.SetEnableLight = [](bool enable) { KivGraphic::SetEnableLight(enable); };
  }
  ~GraphicPageHooks() override { Dispose(); }
  void Dispose() override {
    if (disposed_) return;
    disposed_ = true;
    PageGraphicHooks& hooks = PageGraphicHooks::Current();
    hooks.SetCameraBgColor = nullptr;
    hooks.SetEnableCamera = nullptr;
    hooks.SetPostProcessEnable = nullptr;
    hooks.SetEnableLight = nullptr;
  }

 private:
  bool disposed_ = false;
};

/// Registers each facade and, right after it, the build callback that resolves it (and
/// records its name in `bound`).
struct FacadeBinder {
  plat::di::ContainerBuilder& builder;
  std::vector<std::string>& bound;

  template <class F>
  void Add(const char* name, std::function<std::shared_ptr<F>(Resolver&)> make) {
    builder.Register<F>(std::move(make));
    builder.RegisterBuildCallback([&list = bound, name](Resolver& r) {
      (void)r.Resolve<F>();
      list.emplace_back(name);
    });
  }
  /// A facade that `Service` binds by itself when it is made.
  template <class F, class Service>
  void AddSelfBound(const char* name) {
    Add<SelfBoundFacade<F>>(name, [](Resolver& r) {
      return std::make_shared<SelfBoundFacade<F>>(SelfBoundFacade<F>{r.Resolve<Service>()});
    });
  }
};

}  // namespace

void RegisterFacades(plat::di::ContainerBuilder& builder, std::vector<std::string>& bound) {
  // The facades, each resolved by a build callback right after its registration.
  FacadeBinder facades{builder, bound};
  facades.Add<KivConfig>("KivConfig", [](Resolver& r) { return std::make_shared<KivConfig>(r.Resolve<ConfigProvider>()); });
  facades.Add<KivView>("KivView", [](Resolver& r) { return std::make_shared<KivView>(r.Resolve<ViewUpdater>()); });
  facades.AddSelfBound<KivUpdate, Updater>("KivUpdate");
  facades.Add<KivUI>("KivUI", [](Resolver& r) {
    return std::make_shared<KivUI>(KivUI::Services{.mainProvider = r.Resolve<UIMainProvider>(),
                                                   .loadingProvider = r.Resolve<UILoadingProvider>(),
                                                   .dialogProvider = r.Resolve<UIDialogProvider>(),
                                                   .splashProvider = r.Resolve<UISplashProvider>(),
                                                   .uiLayer = r.Resolve<UILayer>(),
                                                   .fadeProvider = r.Resolve<UIFadeProvider>(),
                                                   .cutSceneProvider = r.Resolve<UICutSceneProvider>(),
                                                   .notificationProvider = r.Resolve<UINotificationProvider>(),
                                                   .pageCommonProvider = r.Resolve<UIPageCommonProvider>()});
  });
  facades.Add<KivInput>("KivInput", [](Resolver& r) {
    return std::make_shared<KivInput>(KivInput::Services{.keyBoardChecker = r.Resolve<KeyBoardChecker>(),
                                                         .mouseChecker = r.Resolve<MouseChecker>(),
                                                         .touchChecker = r.Resolve<TouchChecker>(),
                                                         .touchGestureDispatcher = r.Resolve<TouchGestureDispatcher>()});
  });
  facades.Add<KivDataApi>("KivDataApi", [](Resolver& r) {
    return std::make_shared<KivDataApi>(r.Resolve<DataApiExecutor>(), r.Resolve<GoogleSpreadsheetDataApiController>());
  });
  facades.Add<KivCache>("KivCache", [](Resolver& r) { return std::make_shared<KivCache>(r.Resolve<CacheContainer>()); });
  facades.Add<KivDevice>("KivDevice", [](Resolver& r) {
    return std::make_shared<KivDevice>(r.Resolve<DeviceEventDispatcher>().get());
  });
  facades.AddSelfBound<KivEvent, EventDispatcher>("KivEvent");
  facades.Add<KivSound>("KivSound", [](Resolver& r) {
    return std::make_shared<KivSound>(r.Resolve<SoundPlayer>(), r.Resolve<SoundEventPlayer>());
  });
  facades.Add<KivLocalize>("KivLocalize", [](Resolver& r) {
    return std::make_shared<KivLocalize>(r.Resolve<LocalizeController>());
  });
  facades.Add<KivVibration>("KivVibration", [](Resolver& r) {
    return std::make_shared<KivVibration>(r.Resolve<VibrationEventPlayer>());
  });
  facades.Add<KivPage>("KivPage", [](Resolver& r) { return std::make_shared<KivPage>(r.Resolve<PageChanger>()); });
  facades.Add<KivFlag>("KivFlag", [](Resolver& r) { return std::make_shared<KivFlag>(r.Resolve<FlagController>()); });
  facades.Add<KivSave>("KivSave", [](Resolver&) { return std::make_shared<KivSave>(); });
  facades.Add<KivDataModel>("KivDataModel", [](Resolver& r) {
    return std::make_shared<KivDataModel>(r.Resolve<DataModelContainer>());
  });
  facades.Add<KivHttp>("KivHttp", [](Resolver& r) { return std::make_shared<KivHttp>(r.Resolve<HttpRequestSender>()); });
  facades.Add<KivError>("KivError", [](Resolver& r) {
    return std::make_shared<KivError>(r.Resolve<ErrorDisplayController>());
  });
  facades.Add<KivWebTexture>("KivWebTexture", [](Resolver& r) {
    return std::make_shared<KivWebTexture>(r.Resolve<WebTextureLoader>());
  });
  facades.Add<KivActionState>("KivActionState", [](Resolver& r) {
    return std::make_shared<KivActionState>(r.Resolve<IActionStateDataParser>());
  });
  facades.AddSelfBound<KivVariable, VariableService>("KivVariable");
  facades.Add<KivGraphQL>("KivGraphQL", [](Resolver& r) {
    return std::make_shared<KivGraphQL>(r.Resolve<GraphQLRequestSender>());
  });
  facades.Add<KivGraphic>("KivGraphic", [](Resolver& r) {
    return std::make_shared<KivGraphic>(r.Resolve<CameraProvider>(), r.Resolve<LightProvider>());
  });
  facades.AddSelfBound<KivThread, MainThreadExecuter>("KivThread");
  facades.Add<KivEffect>("KivEffect", [](Resolver& r) {
    return std::make_shared<KivEffect>(r.Resolve<EffectEventPlayer>(), r.Resolve<EffectPlayer>());
  });
  facades.Add<KivAnalytics>("KivAnalytics", [](Resolver& r) {
    return std::make_shared<KivAnalytics>(r.Resolve<AnalyticsController>());
  });
  facades.Add<KivWallet>("KivWallet", [](Resolver& r) {
    return std::make_shared<KivWallet>(r.Resolve<EvmChainController>());
  });
  // The page changer reaches the camera and light through these hooks.
  builder.Register<GraphicPageHooks>();
  builder.RegisterBuildCallback([](Resolver& r) { (void)r.Resolve<GraphicPageHooks>(); });
}

}  // namespace kiv::framework_scope
