// The framework scope's start list, in its fixed order, and its entry points
// (FrameworkScopeParts.h).

#include <memory>
#include <type_traits>
#include <vector>

#include "framework/boot/FrameworkScopeParts.h"
#include "framework/boot/KivDIAsyncStartEntryPoint.h"
#include "framework/boot/KivTickEntryPoint.h"
#include "framework/chain/EvmChainController.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/thread/MainThreadExecuter.h"
#include "framework/core/memory/MemoryController.h"
#include "framework/core/update/Updater.h"
#include "framework/core/variable/VariableService.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiController.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/AppAnalyticsController.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/analytics/CrashlyticsController.h"
#include "framework/device/notification/GlobalNotificationReceiver.h"
#include "framework/device/analytics/GoogleAnalyticsController.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/notification/LocalNotificationSender.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/device/purchase/PurchaseController.h"
#include "framework/device/qr/QRCodeReader.h"
#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "framework/logic/actionstate/IActionStateDataParser.h"
#include "framework/logic/timeline/TimeLinePlayer.h"
#include "framework/page/device/DeviceEventDispatcher.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/parameter/GlobalPageParameterContainer.h"
#include "framework/page/input/KeyBoardChecker.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/input/MouseChecker.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "framework/presentation/vibration/VibrationPlayer.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "framework/ui/camera/UICameraProvider.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "framework/ui/view/ViewUpdater.h"

namespace kiv::framework_scope {

namespace {

using StartService = KivDIAsyncStartEntryPoint::StartService;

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

}  // namespace

void RegisterEntryPoints(plat::di::ContainerBuilder& builder, std::weak_ptr<plat::di::LifetimeScope> self) {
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
}

}  // namespace kiv::framework_scope
