// The root scope's places that this layer fills: the random generator, the settings, the
// root services of this layer, the dialog view models, the layer's facades (each resolved
// by a build callback right after its registration, in the fixed order) and the start
// entry point with its steps. The domain services' place ("ServiceBuilder") and the UI
// builders' places are filled by the layers that own them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/model/DataModelContainer.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/device/analytics/CrashlyticsController.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/change/PageChanger.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "game/app/analytics/AnalyticsUtil.h"
#include "game/app/boot/ProjectAsyncStartEntryPoint.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/boot/ProjectService.h"
#include "game/app/env/DefaultServerErrorReactions.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/save/ChangeVersionLogic.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "game/wallet/storage/WalletSaveDataHooks.h"
#include "platform/async/WhenAll.h"
#include "platform/native/SecretManagerPlugin.h"

namespace nerolu {

namespace {

using Builder = plat::di::ContainerBuilder;
using Resolver = plat::di::IObjectResolver;

/// A facade registered as a singleton and resolved by a build callback right after it.
template <class T>
void Facade(Builder& builder, plat::di::ContainerBuilder::Factory<T> factory) {
  // The factory runs only on a resolve. The callback forces one as soon as the container is built,
  // so the facade's instance exists without anything having asked for it.
  builder.Register<T>(std::move(factory));
  builder.RegisterBuildCallback([](Resolver& r) { (void)r.Resolve<T>(); });
}

/// The attribution adapter's count action: the game's mapping to the SDK's event names.
void SendCountedEvent(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) {
  // The parameters are optional, and null is passed on as null instead of as an empty set, which
  // keeps the two cases apart for the mapping.
  if (parameters == nullptr) {
    AnalyticsUtil::SendEventAppsFlyerCount(eventName, nullptr);
    return;
  }
  const AnalyticsParameters values = AnalyticsUtil::FromEventParameters(*parameters);
  AnalyticsUtil::SendEventAppsFlyerCount(eventName, &values);
}

// Gathers what the start sequence needs from the built container. Required services use Resolve.
// Most optional framework services use TryResolve and are captured weakly, so a stored hook does
// not keep its service alive and skips it when it is missing or gone.
ProjectAsyncStartEntryPoint::Dependencies StartSteps(Resolver& r) {
  ProjectAsyncStartEntryPoint::Dependencies deps;
  deps.bootController = r.TryResolve<kiv::KivBootController>();
  deps.projectService = r.Resolve<ProjectService>();
  deps.localUserDataRepository = r.Resolve<LocalUserDataRepository>();
  // Resolved in start order; a root service whose place was never filled is simply absent from
  // this list.
  deps.rootServices = ProjectRegistrations::ResolveRootServices(r);
  std::weak_ptr<kiv::AppsFlyerController> attribution = r.TryResolve<kiv::AppsFlyerController>();
  // Joins both directions of counting: events from the framework's adapter go to SendCountedEvent,
  // and events counted through AnalyticsUtil go to KivAnalytics. The second link is made even when
  // there is no adapter.
  deps.analyticsCountHook = [attribution] {
    if (auto adapter = attribution.lock()) adapter->OnSendEventCountAction = &SendCountedEvent;
    AnalyticsUtil::SetEventCountSender([](const std::string& eventName, const AnalyticsParameters& parameters) {
      const kiv::AnalyticsEventParameters values = AnalyticsUtil::ToEventParameters(parameters);
      kiv::KivAnalytics::SendEventCount(eventName, &values);
    });
  };
  deps.migrationHook = [] { ChangeVersionLogic::Install(); };
  deps.loadSettings = [](plat::CancellationToken token) { return ProjectUtil::LoadSettingsAsync(std::move(token)); };
  // The current scope is looked up when the step runs, not captured here, so a scope destroyed in
  // the meantime is neither kept alive nor handed to KivUI.
  deps.uiLifeTimeScope = [] {
    if (auto scope = ProjectLifeTimeScope::Current()) kiv::KivUI::SetLifeTimeScope(scope);
  };
  std::weak_ptr<kiv::UILoadingProvider> loading = r.TryResolve<kiv::UILoadingProvider>();
  std::weak_ptr<kiv::UIFadeProvider> fades = r.TryResolve<kiv::UIFadeProvider>();
  std::weak_ptr<kiv::UINotificationProvider> notifications = r.TryResolve<kiv::UINotificationProvider>();
  // Collects one task per live provider and awaits them together, so the step ends only when they
  // have all ended. If only the fade provider is registered, the list holds one task; if none is,
  // it is empty.
  deps.overlayUIs = [loading, fades, notifications](plat::CancellationToken token) -> plat::Task<> {
    std::vector<plat::Task<>> loads;
    if (auto p = loading.lock()) loads.push_back(p->LoadSettingsUIAsync(false, token));
    if (auto p = fades.lock()) loads.push_back(p->LoadSettingsUIAsync(false, token));
    if (auto p = notifications.lock()) loads.push_back(p->LoadSettingsUIAsync(false, token));
    return plat::WhenAll(std::move(loads));
  };
  std::weak_ptr<kiv::PageChanger> pages = r.TryResolve<kiv::PageChanger>();
  deps.firstPage = [pages] {
    if (auto changer = pages.lock()) changer->ChangeFirstPage();
  };
  std::weak_ptr<kiv::ExceptionHandler> handler = r.TryResolve<kiv::ExceptionHandler>();
  std::weak_ptr<kiv::ErrorDisplayController> display = r.TryResolve<kiv::ErrorDisplayController>();
  std::weak_ptr<PageCommonInfoService> pageCommon = r.TryResolve<PageCommonInfoService>();
  // Each block stands alone: a missing handler, display or page service leaves out its own hooks
  // and does not stop the others.
  deps.errorHooks = [handler, display, pageCommon] {
    // The player's support id (empty before the player is known), shown with errors and
    // given to crash reports.
    if (auto source = pageCommon.lock()) EnvUtil::SetSupportIdSource(source, &PageCommonInfoService::GetSupportId);
    // The key is looked up on each call, so a dialog gets the text that is current when it asks
    // for it.
    kiv::KivUI::DialogLocalizeMessageFunc = [](const std::string& key) { return kiv::KivLocalize::CommonStr(key); };
    if (auto h = handler.lock()) {
      h->GetVersionStringFunc = &EnvUtil::GetDisplayVersion;
      h->GetUserIdFunc = &EnvUtil::GetSupportId;
    }
    if (auto d = display.lock()) {
      d->OnReturnToTitleAction = &kiv::KivBootController::RebootGame;
      d->GetVersionStringFunc = &EnvUtil::GetDisplayVersion;
      // Unlike the version function above, the title and message are looked up once, when this
      // hook runs, so the common texts have to be available by then.
      d->TitleMessage = kiv::KivLocalize::CommonStr("ErrorTitle");
      d->Message = kiv::KivLocalize::CommonStr("ErrorMessage");
    }
    InstallDefaultServerErrorReactions();
  };
  return deps;
}

}  // namespace

// The places are static and outlive a scope, so this may run again on a later boot and then leaves
// filled places alone. For the same reason the registrations ask for Current() when they run
// instead of capturing a scope here. A first call without the framework fills one place, and a
// later call over it fills the rest.
void ProjectRegistrations::InstallOwnRegistrations(bool overFramework) {
  auto& root = RootScope();
  auto fill = [&root](const char* name, Registration registration) {
    if (!root.IsFilled(name)) root.Fill(name, std::move(registration));
  };
  fill("RandomGenerator", [](Builder& builder) {
    // The seed is drawn when the registration runs, so each build of the root container takes a
    // new one from the clock. Only the low 32 bits count: ticks of 4294967295 give -1, and
    // 4294967296 gives 0.
    const std::int32_t seed = RandomSeedFromTicks(UtcNowTicks());
    builder.Register<ProjectRandom>([seed](Resolver&) { return std::make_shared<ProjectRandom>(seed); });
  });
  // The rest build on the framework's services (the data model store, the senders).
  if (!overFramework) return;
  fill("ProjectSettings", [](Builder& builder) {
    // The scope's own settings object is registered, so the container and the scope share one
    // instance. Default settings stand in when no scope is current.
    auto scope = ProjectLifeTimeScope::Current();
    builder.RegisterInstance<ProjectSettings>(scope ? scope->projectSettings : std::make_shared<ProjectSettings>());
  });
  fill("ProjectService", [](Builder& builder) {
    GamePlayLifeTimeScope::RegisterComponents();
    builder.Register<ProjectService>([](Resolver&) {
      // The game-play scope is only constructed here; its Build is left to the first
      // InitializeGamePlayAsync, long after this container's registrations.
      auto service = std::make_shared<ProjectService>(std::make_shared<GamePlayLifeTimeScope>());
      // With no current scope the service keeps its own default, NoChain.
      if (auto scope = ProjectLifeTimeScope::Current())
        service->SetCurrentChainKind(static_cast<ChangeColorChainEnum>(scope->currentChainKind));
      return service;
    });
    // The chain kind is read from the root service while it lives.
    builder.RegisterBuildCallback([](Resolver& r) {
      // Resolving here also creates the root service during the build. ChainKindSource takes it
      // weakly, so the static source does not prolong its life. This place comes before
      // ProjectUtil's, so the source is set ahead of that facade's own callback.
      ProjectUtil::SetCurrentChainKindSource(ProjectService::ChainKindSource(r.Resolve<ProjectService>()));
    });
  });
  fill("LocalUserDataRepository", [](Builder& builder) {
    builder
        .Register<LocalUserDataRepository>([](Resolver& r) {
          // One repository object is registered under both its own type and
          // IUserEnvironmentSource, so both lookups see the same user data.
          return std::make_shared<LocalUserDataRepository>(r.Resolve<kiv::DataModelContainer>(),
                                                           plat::native::SecretManagerPlugin::Storage());
        })
        .As<LocalUserDataRepository, IUserEnvironmentSource>();
    // The wallet keeps its phrase in the same storage (the device's one secure storage); the
    // title page asks for it before the game-play scope exists, and deleting all save data
    // deletes it at any time.
    builder.RegisterBuildCallback([](Resolver&) {
      // The wallet's storage is reached through a static setter and not through the container, so
      // a build callback sets it instead of a factory that would wait for a resolve.
      LocalUserWalletSaveFileUtil::SetRepository(
          std::make_shared<SecureStorageDataRepository>(plat::native::SecretManagerPlugin::Storage()));
      WalletSaveDataHooks::Install();
    });
  });
  fill("EnvUtil", [](Builder& builder) {
    Facade<EnvUtil>(builder, [](Resolver& r) {
      // The data model container and the user data repository are required. The senders and the
      // texture loader may be absent, so EnvUtil has to accept them empty.
      auto env = std::make_shared<EnvUtil>(EnvUtil::Services{r.Resolve<kiv::DataModelContainer>(),
                                                             r.TryResolve<kiv::GraphQLRequestSender>(),
                                                             r.TryResolve<kiv::HttpRequestSender>(),
                                                             r.TryResolve<kiv::WebTextureLoader>(),
                                                             r.Resolve<LocalUserDataRepository>()});
      env->SetCrashReporter(r.TryResolve<kiv::CrashlyticsController>());
      return env;
    });
  });
  fill("ProjectUtil", [](Builder& builder) {
    Facade<ProjectUtil>(builder, [](Resolver& r) {
      // The localize settings are not registered in the container; this instance is made for
      // ProjectUtil alone.
      return std::make_shared<ProjectUtil>(r.Resolve<kiv::DataModelContainer>(), r.Resolve<ProjectSettings>(),
                                           std::make_shared<ProjectLocalizeSettings>());
    });
  });
  fill("LocalUserDataUtil", [](Builder& builder) {
    Facade<LocalUserDataUtil>(
        builder, [](Resolver& r) { return std::make_shared<LocalUserDataUtil>(r.Resolve<LocalUserDataRepository>()); });
  });
  fill("ProjectAsyncStartEntryPoint", [](Builder& builder) {
    // The resolver is the root container, which outlives its entry point.
    builder.RegisterEntryPoint<ProjectAsyncStartEntryPoint>([](Resolver& r) {
      Resolver* resolver = &r;
      // The entry point receives a function instead of finished dependencies, so StartSteps
      // resolves the services when the entry point calls it, not while its constructor arguments
      // are being made.
      return std::make_shared<ProjectAsyncStartEntryPoint>(
          std::function<ProjectAsyncStartEntryPoint::Dependencies()>([resolver] { return StartSteps(*resolver); }));
    });
  });

  // Registering the root service does not start it. This second list decides what the start runs,
  // and ProjectService holds its first place.
  auto& services = RootServices();
  if (!services.IsFilled("ProjectService")) {
    services.Fill("ProjectService", [](Resolver& r) -> std::shared_ptr<kiv::IService> { return r.Resolve<ProjectService>(); });
  }
}

}  // namespace nerolu
