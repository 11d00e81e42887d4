#include "framework/boot/KivFrameworkLifeTimeScope.h"

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/boot/KivDIAsyncStartEntryPoint.h"
#include "framework/boot/KivTickEntryPoint.h"
#include "framework/chain/EvmChainController.h"
#include "framework/chain/KivWallet.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/FlagController.h"
#include "framework/core/KivEvent.h"
#include "framework/core/KivFlag.h"
#include "framework/core/KivThread.h"
#include "framework/core/KivUpdate.h"
#include "framework/core/KivVariable.h"
#include "framework/core/MainThreadExecuter.h"
#include "framework/core/MemoryController.h"
#include "framework/core/Updater.h"
#include "framework/core/VariableService.h"
#include "framework/data/CacheContainer.h"
#include "framework/data/ConfigProvider.h"
#include "framework/data/DataApiExecutor.h"
#include "framework/data/DataModelContainer.h"
#include "framework/data/GoogleSpreadsheetDataApiController.h"
#include "framework/data/GraphQLHttp.h"
#include "framework/data/GraphQLRequestSender.h"
#include "framework/data/HttpRequestSender.h"
#include "framework/data/KivConfig.h"
#include "framework/data/KivDataApi.h"
#include "framework/data/KivDataModel.h"
#include "framework/data/KivGraphQL.h"
#include "framework/data/KivHttp.h"
#include "framework/data/KivSave.h"
#include "framework/data/MarkerController.h"
#include "framework/data/WebTextureLoader.h"
#include "framework/device/AnalyticsController.h"
#include "framework/device/AppAnalyticsController.h"
#include "framework/device/AppsFlyerController.h"
#include "framework/device/BiometricChecker.h"
#include "framework/device/CrashlyticsController.h"
#include "framework/device/GlobalNotificationReceiver.h"
#include "framework/device/GoogleAnalyticsController.h"
#include "framework/device/GoogleDriveController.h"
#include "framework/device/KivAnalytics.h"
#include "framework/device/LocalNotificationSender.h"
#include "framework/device/MailAppController.h"
#include "framework/device/PasskeyController.h"
#include "framework/device/PurchaseController.h"
#include "framework/device/QRCodeReader.h"
#include "framework/device/QRCodeTextureGenerator.h"
#include "framework/logic/ActionStateJsonParser.h"
#include "framework/logic/KivActionState.h"
#include "framework/logic/TimeLinePlayer.h"
#include "framework/page/DeviceEventDispatcher.h"
#include "framework/page/ErrorDisplayController.h"
#include "framework/page/GlobalPageParameterContainer.h"
#include "framework/page/KeyBoardChecker.h"
#include "framework/page/KivBootController.h"
#include "framework/page/KivError.h"
#include "framework/page/KivInput.h"
#include "framework/page/KivPage.h"
#include "framework/page/MouseChecker.h"
#include "framework/page/PageChanger.h"
#include "framework/page/PageGraphicHooks.h"
#include "framework/page/TaskContainer.h"
#include "framework/page/TouchChecker.h"
#include "framework/page/TouchGestureDispatcher.h"
#include "framework/presentation/CameraProvider.h"
#include "framework/presentation/EffectEventPlayer.h"
#include "framework/presentation/EffectPlayer.h"
#include "framework/presentation/KivEffect.h"
#include "framework/presentation/KivGraphic.h"
#include "framework/presentation/KivLocalize.h"
#include "framework/presentation/KivSound.h"
#include "framework/presentation/KivVibration.h"
#include "framework/presentation/LocalizeController.h"
#include "framework/presentation/PostFilterController.h"
#include "framework/presentation/SoundEventPlayer.h"
#include "framework/presentation/SoundPlayer.h"
#include "framework/presentation/VibrationEventPlayer.h"
#include "framework/presentation/VibrationPlayer.h"
#include "framework/ui/ExceptionHandler.h"
#include "framework/ui/KivUI.h"
#include "framework/ui/KivView.h"
#include "framework/ui/UICameraProvider.h"
#include "framework/ui/UICutSceneProvider.h"
#include "framework/ui/UIDialogProvider.h"
#include "framework/ui/UIFadeProvider.h"
#include "framework/ui/UILayer.h"
#include "framework/ui/UILoadingProvider.h"
#include "framework/ui/UIMainProvider.h"
#include "framework/ui/UINotificationProvider.h"
#include "framework/ui/UIPageCommonProvider.h"
#include "framework/ui/UISplashProvider.h"
#include "framework/ui/ViewUpdater.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace kiv {

namespace {

using Resolver = plat::di::IObjectResolver;
using StartService = KivDIAsyncStartEntryPoint::StartService;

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

/// A scene-object service among the children of `host` (the first found), else on a
/// new child named `name`.
template <class T>
std::shared_ptr<T> ChildComponent(plat::GameObject& host, const char* name) {
  for (const auto& child : host.children()) {
    if (auto found = child->GetComponentInChildren<T>(true)) return found;
  }
  auto child = plat::GameObject::Create(name, &host);
  return child->AddComponent<T>();
}

template <class T>
StartService Listed(Resolver& r, const char* name) {
  auto service = r.Resolve<T>();
  StartService entry{name, service, nullptr};
  if constexpr (std::is_base_of_v<IAnalyticsAdapter, T>) entry.analyticsAdapter = service;
  return entry;
}

/// The start list, in its fixed order.
std::vector<StartService> StartList(Resolver& r) {
  return {
      Listed<ConfigProvider>(r, "ConfigProvider"),
      Listed<ViewUpdater>(r, "ViewUpdater"),
      Listed<DataModelContainer>(r, "DataModelContainer"),
      Listed<GoogleSpreadsheetDataApiController>(r, "GoogleSpreadsheetDataApiController"),
      Listed<GlobalPageParameterContainer>(r, "GlobalPageParameterContainer"),
      Listed<DataApiExecutor>(r, "DataApiExecutor"),
      Listed<Updater>(r, "Updater"),
      Listed<MainThreadExecuter>(r, "MainThreadExecuter"),
      Listed<KeyBoardChecker>(r, "KeyBoardChecker"),
      Listed<MouseChecker>(r, "MouseChecker"),
      Listed<TouchChecker>(r, "TouchChecker"),
      Listed<TouchGestureDispatcher>(r, "TouchGestureDispatcher"),
      Listed<ExceptionHandler>(r, "ExceptionHandler"),
      Listed<DeviceEventDispatcher>(r, "DeviceEventDispatcher"),
      Listed<ErrorDisplayController>(r, "ErrorDisplayController"),
      Listed<MemoryController>(r, "MemoryController"),
      Listed<LocalizeController>(r, "LocalizeController"),
      Listed<UIMainProvider>(r, "UIMainProvider"),
      Listed<HttpRequestSender>(r, "HttpRequestSender"),
      Listed<MarkerController>(r, "MarkerController"),
      Listed<GraphQLRequestSender>(r, "GraphQLRequestSender"),
      Listed<WebTextureLoader>(r, "WebTextureLoader"),
      Listed<TimeLinePlayer>(r, "TimeLinePlayer"),
      Listed<QRCodeTextureGenerator>(r, "QRCodeTextureGenerator"),
      Listed<LocalNotificationSender>(r, "LocalNotificationSender"),
      Listed<GlobalNotificationReceiver>(r, "GlobalNotificationReceiver"),
      Listed<KivBootController>(r, "KivBootController"),
      Listed<PageChanger>(r, "PageChanger"),
      Listed<CameraProvider>(r, "CameraProvider"),
      Listed<LightProvider>(r, "LightProvider"),
      Listed<UILayer>(r, "UILayer"),
      Listed<UIDialogProvider>(r, "UIDialogProvider"),
      Listed<UIPageCommonProvider>(r, "UIPageCommonProvider"),
      Listed<UILoadingProvider>(r, "UILoadingProvider"),
      Listed<UIFadeProvider>(r, "UIFadeProvider"),
      Listed<UINotificationProvider>(r, "UINotificationProvider"),
      Listed<UICutSceneProvider>(r, "UICutSceneProvider"),
      Listed<UICameraProvider>(r, "UICameraProvider"),
      Listed<TaskContainer>(r, "TaskContainer"),
      Listed<VariableService>(r, "VariableService"),
      Listed<FlagController>(r, "FlagController"),
      Listed<EffectPlayer>(r, "EffectPlayer"),
      Listed<EffectEventPlayer>(r, "EffectEventPlayer"),
      Listed<PostFilterController>(r, "PostFilterController"),
      Listed<GoogleDriveController>(r, "GoogleDriveController"),
      Listed<PasskeyController>(r, "PasskeyController"),
      Listed<PurchaseController>(r, "PurchaseController"),
      Listed<SoundPlayer>(r, "SoundPlayer"),
      Listed<SoundEventPlayer>(r, "SoundEventPlayer"),
      Listed<MailAppController>(r, "MailAppController"),
      Listed<VibrationPlayer>(r, "VibrationPlayer"),
      Listed<VibrationEventPlayer>(r, "VibrationEventPlayer"),
      Listed<BiometricChecker>(r, "BiometricChecker"),
      Listed<EvmChainController>(r, "EvmChainController"),
      Listed<CacheContainer>(r, "CacheContainer"),
      Listed<AnalyticsController>(r, "AnalyticsController"),
      Listed<AppsFlyerController>(r, "AppsFlyerController"),
      Listed<GoogleAnalyticsController>(r, "GoogleAnalyticsController"),
      Listed<AppAnalyticsController>(r, "AppAnalyticsController"),
      Listed<CrashlyticsController>(r, "CrashlyticsController"),
  };
}

/// Registers the scene-object services found among the children of `host` (or made on a
/// child named after the type).
struct ChildServices {
  plat::di::ContainerBuilder& builder;
  plat::GameObject& host;

  template <class T>
  void Add(const char* name) {
    builder.RegisterComponent(ChildComponent<T>(host, name));
  }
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

void SwitchOffByName(plat::GameObject& object, const std::vector<std::string>& names) {
  for (const auto& child : object.children()) {
    for (const auto& name : names) {
      if (child->name() == name) child->SetActive(false);
    }
    SwitchOffByName(*child, names);
  }
}

}  // namespace

const std::vector<std::string>& KivFrameworkLifeTimeScope::FacadeNames() {
  static const std::vector<std::string> names = {
      "KivConfig", "KivView",       "KivUpdate",      "KivUI",       "KivInput",   "KivDataApi", "KivCache",
      "KivDevice", "KivEvent",      "KivSound",       "KivLocalize", "KivVibration", "KivPage",  "KivFlag",
      "KivSave",   "KivDataModel",  "KivHttp",        "KivError",    "KivWebTexture", "KivActionState",
      "KivVariable", "KivGraphQL",  "KivGraphic",     "KivThread",   "KivEffect",  "KivAnalytics", "KivWallet"};
  return names;
}

KivFrameworkLifeTimeScope::KivFrameworkLifeTimeScope() { verifyOnBuild = true; }

KivFrameworkLifeTimeScope::KivFrameworkLifeTimeScope(const KivFrameworkLifeTimeScope& other)
    : Cloneable(other),
      frameworkSettings(other.frameworkSettings),
      forceDisableObjectList(other.forceDisableObjectList) {
  verifyOnBuild = true;
}

void KivFrameworkLifeTimeScope::ReadSceneFields(KivFrameworkLifeTimeScope& scope, const nlohmann::json& j) {
  if (const auto it = j.find("frameworkSettings"); it != j.end()) scope.frameworkSettings = it->get<FrameworkSettings>();
  if (const auto it = j.find("forceDisableObjectList"); it != j.end())
    scope.forceDisableObjectList = it->get<std::vector<std::string>>();
}

void KivFrameworkLifeTimeScope::Awake() {
  boundFacades_.clear();
  try {
    LifetimeScope::Awake();
  } catch (...) {
    std::string cause = "an unknown failure";
    try {
      throw;
    } catch (const std::exception& e) {
      cause = e.what();
    } catch (...) {
    }
    KivBootController::SetBootFailure("the framework scope could not be built: " + cause);
    return;
  }
  if (KivBootController::IsAssetDownloadAfterBootCheckOnly()) SwitchOffByName(gameObject(), forceDisableObjectList);
}

void KivFrameworkLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  plat::GameObject& host = gameObject();

  // Settings and services, in registration order.
  builder.RegisterInstance(std::make_shared<FrameworkSettings>(frameworkSettings));
  const std::string configAddress = frameworkSettings.productConfigFileRef.RuntimeKey();
  builder.Register<ConfigProvider>([configAddress](Resolver&) {
    return configAddress.empty() ? std::make_shared<ConfigProvider>() : std::make_shared<ConfigProvider>(configAddress);
  });
  builder.Register<ViewUpdater>();
  builder.Register<DataModelContainer>();
  builder.Register<GoogleSpreadsheetDataApiController>(
      [](Resolver& r) { return std::make_shared<GoogleSpreadsheetDataApiController>(r.Resolve<DataModelContainer>()); });
  builder.Register<GlobalPageParameterContainer>();
  builder.Register<DataApiExecutor>();
  builder.RegisterComponent(host.AddComponent<Updater>());
  builder.Register<MainThreadExecuter>();
  builder.Register<MemoryController>();
  builder.Register<EventDispatcher>();
  builder.Register<KeyBoardChecker>();
  builder.Register<MouseChecker>();
  builder.Register<TouchChecker>();
  builder.Register<TouchGestureDispatcher>(
      [](Resolver& r) { return std::make_shared<TouchGestureDispatcher>(r.Resolve<TouchChecker>()); });
  builder.Register<ExceptionHandler>();
  ChildServices children{builder, host};
  children.Add<DeviceEventDispatcher>("DeviceEventDispatcher");
  children.Add<ErrorDisplayController>("ErrorDisplayController");
  builder.Register<UIMainProvider>();
  builder.Register<HttpRequestSender>();
  {
    // The scene gives the sender its transport; a sender whose scene gives none (or one made
    // here) posts through a transport on its own object.
    auto sender = ChildComponent<GraphQLRequestSender>(host, "GraphQLRequestSender");
    if (!sender->GetGraphQLHttp()) {
      auto transport = sender->gameObject().GetComponent<GraphQLHttp>();
      if (!transport) transport = sender->gameObject().AddComponent<GraphQLHttp>();
      sender->SetGraphQLHttp(transport);
    }
    builder.RegisterComponent(sender);
  }
  children.Add<CacheContainer>("CacheContainer");
  builder.Register<WebTextureLoader>(
      [](Resolver& r) { return std::make_shared<WebTextureLoader>(r.Resolve<CacheContainer>()); });
  builder.Register<TimeLinePlayer>();
  builder.Register<MarkerController>();
  builder.Register<QRCodeTextureGenerator>();
  builder.Register<QRCodeReader>();
  builder.Register<LocalNotificationSender>();
  builder.Register<GlobalNotificationReceiver>();
  builder.Register<FlagController>();
  builder.Register<PurchaseController>();
  builder.Register<IActionStateDataParser>(
      [](Resolver&) -> std::shared_ptr<IActionStateDataParser> { return std::make_shared<ActionStateJsonParser>(); });

  children.Add<KivBootController>("KivBootController");
  children.Add<PageChanger>("PageChanger");
  children.Add<CameraProvider>("CameraProvider");
  children.Add<LightProvider>("LightProvider");
  children.Add<UILayer>("UILayer");
  children.Add<UISplashProvider>("UISplashProvider");
  children.Add<UIDialogProvider>("UIDialogProvider");
  children.Add<UIPageCommonProvider>("UIPageCommonProvider");
  children.Add<UILoadingProvider>("UILoadingProvider");
  children.Add<UIFadeProvider>("UIFadeProvider");
  children.Add<UINotificationProvider>("UINotificationProvider");
  children.Add<UICutSceneProvider>("UICutSceneProvider");
  children.Add<UICameraProvider>("UICameraProvider");
  children.Add<TaskContainer>("TaskContainer");
  children.Add<EffectPlayer>("EffectPlayer");
  children.Add<EffectEventPlayer>("EffectEventPlayer");
  children.Add<SoundPlayer>("SoundPlayer");
  children.Add<SoundEventPlayer>("SoundEventPlayer");
  children.Add<AnalyticsController>("AnalyticsController");
  children.Add<GoogleDriveController>("GoogleDriveController");
  children.Add<PasskeyController>("PasskeyController");
  children.Add<AppsFlyerController>("AppsFlyerController");
  children.Add<GoogleAnalyticsController>("GoogleAnalyticsController");
  children.Add<AppAnalyticsController>("AppAnalyticsController");
  children.Add<MailAppController>("MailAppController");
  children.Add<LocalizeController>("LocalizeController");
  children.Add<VibrationPlayer>("VibrationPlayer");
  children.Add<VibrationEventPlayer>("VibrationEventPlayer");
  children.Add<PostFilterController>("PostFilterController");
  children.Add<BiometricChecker>("BiometricChecker");
  children.Add<EvmChainController>("EvmChainController");
  children.Add<VariableService>("VariableService");
  children.Add<CrashlyticsController>("CrashlyticsController");

  // What the container injects into the scene-object services: the page changer's
  // collaborators, the UI layer of the UI providers and the players behind the event
  // players.
  builder.RegisterBuildCallback([](Resolver& r) {
    auto layer = r.Resolve<UILayer>();
    r.Resolve<PageChanger>()->Construct(r.Resolve<TaskContainer>(), r.Resolve<UIMainProvider>(), layer);
    r.Resolve<UIDialogProvider>()->SetUILayer(layer);
    r.Resolve<UIPageCommonProvider>()->SetUILayer(layer);
    r.Resolve<UILoadingProvider>()->SetUILayer(layer);
    r.Resolve<UIFadeProvider>()->SetUILayer(layer);
    r.Resolve<UINotificationProvider>()->SetUILayer(layer);
    r.Resolve<UICutSceneProvider>()->SetUILayer(layer);
    r.Resolve<EffectEventPlayer>()->SetEffectPlayer(r.Resolve<EffectPlayer>());
    r.Resolve<SoundEventPlayer>()->SetSoundPlayer(r.Resolve<SoundPlayer>());
    r.Resolve<VibrationEventPlayer>()->SetVibrationPlayer(r.Resolve<VibrationPlayer>());
  });

  // The facades, each resolved by a build callback right after its registration.
  FacadeBinder facades{builder, boundFacades_};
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

  // The entry points.
  std::weak_ptr<plat::di::LifetimeScope> self = std::static_pointer_cast<plat::di::LifetimeScope>(SharedSelf());
  builder.RegisterEntryPoint<KivDIAsyncStartEntryPoint>([self](Resolver& r) {
    return std::make_shared<KivDIAsyncStartEntryPoint>(KivDIAsyncStartEntryPoint::Dependencies{
        .scope = self,
        .frameworkSettings = r.Resolve<FrameworkSettings>(),
        .services = StartList(r),
        .configProvider = r.Resolve<ConfigProvider>(),
        .exceptionHandler = r.Resolve<ExceptionHandler>(),
        .bootController = r.Resolve<KivBootController>(),
        .graphQLRequestSender = r.Resolve<GraphQLRequestSender>(),
        .flagController = r.Resolve<FlagController>(),
        .cacheContainer = r.Resolve<CacheContainer>(),
        .analyticsController = r.Resolve<AnalyticsController>(),
        .evmChainController = r.Resolve<EvmChainController>(),
        .actionStateDataParser = r.Resolve<IActionStateDataParser>(),
        .eventDispatcher = r.Resolve<EventDispatcher>(),
        .qrCodeReader = r.Resolve<QRCodeReader>(),
        .kivVibration = r.Resolve<KivVibration>()});
  });
  builder.RegisterEntryPoint<KivTickEntryPoint>(
      [](Resolver& r) { return std::make_shared<KivTickEntryPoint>(r.Resolve<Updater>()); });
  builder.RegisterEntryPoint<KivFixedTickEntryPoint>(
      [](Resolver& r) { return std::make_shared<KivFixedTickEntryPoint>(r.Resolve<Updater>()); });
  builder.RegisterEntryPoint<KivLateTickEntryPoint>(
      [](Resolver& r) { return std::make_shared<KivLateTickEntryPoint>(r.Resolve<Updater>()); });
  builder.RegisterEntryPoint<KivPostTickEntryPoint>(
      [](Resolver& r) { return std::make_shared<KivPostTickEntryPoint>(r.Resolve<ViewUpdater>()); });

  // The scope's object is resident: it survives scene changes until a reboot.
  plat::Object::DontDestroyOnLoad(&host);
  KivBootController::RootLifeTimeList().push_back(
      std::static_pointer_cast<plat::GameObject>(host.SharedSelf()));
}

}  // namespace kiv
