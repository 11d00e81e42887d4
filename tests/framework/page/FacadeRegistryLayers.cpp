/*
 * Fills a container with the data, presentation and UI facades and the services behind them, for
 * the facade registry test's scope. Services are made first, as plain objects or as components of
 * the host; the facades follow as factories that capture the services they forward to. Each
 * registration also appends a resolver, and the caller must run the collected resolvers once the
 * container is built: a facade is made at that point and not here. Resolvers are queued in the
 * order of registration, which puts the services before the facades.
 */
#include "tests/framework/page/FacadeRegistryLayers.h"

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
#include "framework/ui/view/KivView.h"
#include "framework/ui/debug/UIDebugService.h"
#include "framework/ui/view/ViewUpdater.h"
#include "platform/engine/GameObject.h"

namespace kiv {

void AddLowerLayerFacades(plat::di::ContainerBuilder& builder, plat::GameObject& host, FacadeResolvers& resolvers) {
    // The type is deduced from the pointer passed in and fixed in the resolver at compile time, so
    // the resolver captures nothing. The host object creates the component; registering and
    // resolving it is what lets the container dispose it.
    auto component = [&](auto made) {
      using T = typename decltype(made)::element_type;
      builder.RegisterComponent(made);
      resolvers.push_back([](plat::di::IObjectResolver& r) { (void)r.Resolve<T>(); });
      return made;
    };
    // The object exists before the build, and the factory hands out that same instance, so the
    // container and the facades below share one service.
    auto service = [&](auto made) {
      using T = typename decltype(made)::element_type;
      builder.Register<T>([made](plat::di::IObjectResolver&) { return made; });
      resolvers.push_back([](plat::di::IObjectResolver& r) { (void)r.Resolve<T>(); });
      return made;
    };
    // `make` runs when the facade is resolved. Naming it in decltype creates nothing, since the
    // operand is not evaluated and just yields the type.
    auto facade = [&](auto make) {
      using F = typename decltype(make())::element_type;
      builder.Register<F>([make](plat::di::IObjectResolver&) { return make(); });
      resolvers.push_back([](plat::di::IObjectResolver& r) { (void)r.Resolve<F>(); });
    };
    auto config = service(std::make_shared<ConfigProvider>());
    auto executor = service(std::make_shared<DataApiExecutor>());
    auto models = service(std::make_shared<DataModelContainer>());
    // Takes the model container made just before and so has to follow it; the texture loader
    // depends on the cache in the same way.
    auto masterData = service(std::make_shared<GoogleSpreadsheetDataApiController>(models));
    auto http = service(std::make_shared<HttpRequestSender>());
    auto views = service(std::make_shared<ViewUpdater>());
    auto graphQL = component(host.AddComponent<GraphQLRequestSender>());
    auto cache = component(host.AddComponent<CacheContainer>());
    auto webTextures = service(std::make_shared<WebTextureLoader>(cache));
    auto localize = component(host.AddComponent<LocalizeController>());
    auto sound = component(host.AddComponent<SoundPlayer>());
    auto soundEvents = component(host.AddComponent<SoundEventPlayer>());
    auto effects = component(host.AddComponent<EffectPlayer>());
    auto effectEvents = component(host.AddComponent<EffectEventPlayer>());
    auto vibrationEvents = component(host.AddComponent<VibrationEventPlayer>());
    auto cameras = component(host.AddComponent<CameraProvider>());
    auto lights = component(host.AddComponent<LightProvider>());
    auto debug = component(host.AddComponent<UIDebugService>());
    // Captures are by value: the factories run after this function has returned, when its locals
    // are gone.
    facade([config] { return std::make_shared<KivConfig>(config); });
    facade([executor, masterData] { return std::make_shared<KivDataApi>(executor, masterData); });
    facade([models] { return std::make_shared<KivDataModel>(models); });
    facade([graphQL] { return std::make_shared<KivGraphQL>(graphQL); });
    facade([http] { return std::make_shared<KivHttp>(http); });
    facade([] { return std::make_shared<KivSave>(); });
    facade([cache] { return std::make_shared<KivCache>(cache); });
    facade([webTextures] { return std::make_shared<KivWebTexture>(webTextures); });
    facade([views] { return std::make_shared<KivView>(views); });
    facade([debug] { return std::make_shared<KivUIDebug>(debug); });
    facade([localize] { return std::make_shared<KivLocalize>(localize); });
    facade([sound, soundEvents] { return std::make_shared<KivSound>(sound, soundEvents); });
    // KivEffect takes the event player first, while KivSound above takes it last.
    facade([effects, effectEvents] { return std::make_shared<KivEffect>(effectEvents, effects); });
    facade([vibrationEvents] { return std::make_shared<KivVibration>(vibrationEvents); });
    facade([cameras, lights] { return std::make_shared<KivGraphic>(cameras, lights); });
}

}  // namespace kiv
