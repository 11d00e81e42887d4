// The framework scope's settings and services up to the action-state parser, in
// registration order (FrameworkScopeParts.h).

#include <memory>
#include <string>

#include "framework/boot/FrameworkScopeParts.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/thread/MainThreadExecuter.h"
#include "framework/core/memory/MemoryController.h"
#include "framework/core/update/Updater.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiController.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/device/notification/GlobalNotificationReceiver.h"
#include "framework/device/notification/LocalNotificationSender.h"
#include "framework/device/purchase/PurchaseController.h"
#include "framework/device/qr/QRCodeReader.h"
#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/timeline/TimeLinePlayer.h"
#include "framework/page/device/DeviceEventDispatcher.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/parameter/GlobalPageParameterContainer.h"
#include "framework/page/input/KeyBoardChecker.h"
#include "framework/page/input/MouseChecker.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/engine/GameObject.h"

namespace kiv::framework_scope {

// Fills the container builder with the settings and the first block of services. Plain services
// are made by the container, some through a factory that takes its dependency from the resolver,
// while scene-object services are components on the host or its children and are found or created
// during this call. The settings are read here for the config asset's key alone.
// RegisterUIServices and the other registration functions then continue on the same builder, so
// the order of the lines below is part of the scope's registration order.
void RegisterServices(plat::di::ContainerBuilder& builder, plat::GameObject& host,
                      const FrameworkSettings& frameworkSettings) {
  // The container gets its own copy, so later changes to the scope's frameworkSettings member do
  // not reach the registered instance.
  builder.RegisterInstance(std::make_shared<FrameworkSettings>(frameworkSettings));
  // The key is captured by value because the factory can run after this function has returned,
  // when a reference to this local would dangle.
  const std::string configAddress = frameworkSettings.productConfigFileRef.RuntimeKey();
  builder.Register<ConfigProvider>([configAddress](Resolver&) {
    // Without a key the provider is still made, so the container can be built and the start gets
    // far enough to report "F0006". With the key "Config/Config.bytes" the provider is made for
    // that address.
    return configAddress.empty() ? std::make_shared<ConfigProvider>() : std::make_shared<ConfigProvider>(configAddress);
  });
  builder.Register<ViewUpdater>();
  builder.Register<DataModelContainer>();
  builder.Register<GoogleSpreadsheetDataApiController>(
      [](Resolver& r) { return std::make_shared<GoogleSpreadsheetDataApiController>(r.Resolve<DataModelContainer>()); });
  builder.Register<GlobalPageParameterContainer>();
  builder.Register<DataApiExecutor>();
  // Unlike the child services below, the Updater sits on the host itself and is added at once, not
  // when first resolved. The tick entry points drive it.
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
    // The order avoids a second transport: one already set is kept, then a GraphQLHttp on the
    // sender's own object is reused, and a new one is added as the last resort.
    if (!sender->GetGraphQLHttp()) {
      auto transport = sender->gameObject().GetComponent<GraphQLHttp>();
      if (!transport) transport = sender->gameObject().AddComponent<GraphQLHttp>();
      sender->SetGraphQLHttp(transport);
    }
    // Registered by hand instead of through children.Add, so that the transport is in place before
    // the builder receives the sender.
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
  // Registered under the interface, which is how the start entry point holds it. The spelled-out
  // return type converts the concrete pointer to the interface pointer.
  builder.Register<IActionStateDataParser>([](Resolver&) -> std::shared_ptr<IActionStateDataParser> {
    return std::make_shared<ActionStateSettingsAssetParser>();
  });
}

}  // namespace kiv::framework_scope
