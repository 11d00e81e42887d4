// The facade registry: the framework scope binds every facade and hook of the process,
// disposing the scope unbinds them all, and a reboot's reset unbinds whatever is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/thread/KivThread.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/variable/KivVariable.h"
#include "framework/core/thread/MainThreadExecuter.h"
#include "framework/core/update/Updater.h"
#include "framework/core/variable/VariableService.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/http/KivHttp.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/page/device/DeviceEventDispatcher.h"
#include "tests/framework/page/FacadeRegistryLayers.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/error/KivError.h"
#include "framework/page/input/KivInput.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/boot/KivStartup.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/debug/PageDebugUtil.h"
#include "framework/page/change/PageGraphicHooks.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/presentation/effect/KivEffect.h"
#include "framework/presentation/camera/KivGraphic.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/main/UIMainProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "framework/ui/splash/UISplashProvider.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

// What the presentation layer does with its hooks: installs them when it is made and
// clears them when it is disposed.
class PresentationHooks : public plat::IDisposable {
 public:
  // The bodies do nothing because the tests look at whether a hook is set, not at its effect. The
  // dialog hook returns its key unchanged.
  PresentationHooks() {
    PageGraphicHooks& graphics = PageGraphicHooks::Current();
    graphics.SetEnableCamera = [](bool) {};
    graphics.SetEnableLight = [](bool) {};
    graphics.SetCameraBgColor = [](const plat::Color&) {};
    graphics.SetPostProcessEnable = [](bool) {};
    KivUI::DialogLocalizeMessageFunc = [](const std::string& key) { return key; };
  }
  void Dispose() override {
    // Assigning an empty value clears all the graphics hooks at once, so a hook added to the
    // struct later needs no line here.
    PageGraphicHooks::Current() = {};
    KivUI::DialogLocalizeMessageFunc = nullptr;
  }
};

// The framework scope reduced to its facades: every service that binds one, and the
// facade objects, made by the container and disposed with it.
class FrameworkScope : public plat::di::LifetimeScope {
 protected:
  // The components exist as soon as this runs; the facades are registered as factories and are
  // made when the build callback resolves them. A slot added to the process must be bound from
  // here or from AddLowerLayerFacades, or the test that expects no unbound names fails.
  void Configure(plat::di::ContainerBuilder& builder) override {
    auto& host = gameObject();
    // The services that are components of the scope's object, each registered and
    // resolved at build time as the start sequence does, so the container disposes them.
    auto resolvers = std::make_shared<std::vector<std::function<void(plat::di::IObjectResolver&)>>>();
    // Registers one component and queues the call that resolves it. The resolver captures nothing;
    // T alone tells it what to resolve. The component is returned so that the facade factories
    // below can capture it.
    auto component = [&](auto made) {
      using T = typename decltype(made)::element_type;
      builder.RegisterComponent(made);
      resolvers->push_back([](plat::di::IObjectResolver& r) { (void)r.Resolve<T>(); });
      return made;
    };
    auto updater = component(host.AddComponent<Updater>());
    auto init = updater->InitializeServiceAsync({});
    component(host.AddComponent<VariableService>());
    auto device = component(host.AddComponent<DeviceEventDispatcher>());
    auto changer = component(host.AddComponent<PageChanger>());
    auto boot = component(host.AddComponent<KivBootController>());
    auto errorDisplay = component(host.AddComponent<ErrorDisplayController>());
    // Not registered with the container: the KivFlag factory below holds it through its capture.
    auto flags = std::make_shared<FlagController>();
    // The facades of the data, presentation and UI layers and their services.
    AddLowerLayerFacades(builder, host, *resolvers);
    // Members of a braced list are initialised in the order written, so the providers are
    // registered and later resolved in this order. The main provider is a plain object and is not
    // registered on its own.
    KivUI::Services ui{.mainProvider = std::make_shared<UIMainProvider>(),
                       .loadingProvider = component(host.AddComponent<UILoadingProvider>()),
                       .dialogProvider = component(host.AddComponent<UIDialogProvider>()),
                       .splashProvider = component(host.AddComponent<UISplashProvider>()),
                       .uiLayer = component(host.AddComponent<UILayer>()),
                       .fadeProvider = component(host.AddComponent<UIFadeProvider>()),
                       .cutSceneProvider = component(host.AddComponent<UICutSceneProvider>()),
                       .notificationProvider = component(host.AddComponent<UINotificationProvider>()),
                       .pageCommonProvider = component(host.AddComponent<UIPageCommonProvider>())};
    // One checker serves the facade and the gesture dispatcher, so both read touches from the same
    // source.
    auto touch = std::make_shared<TouchChecker>();
    KivInput::Services input{.keyBoardChecker = std::make_shared<KeyBoardChecker>(),
                             .mouseChecker = std::make_shared<MouseChecker>(),
                             .touchChecker = touch,
                             .touchGestureDispatcher = std::make_shared<TouchGestureDispatcher>(touch)};

    builder.Register<EventDispatcher>([](plat::di::IObjectResolver&) { return std::make_shared<EventDispatcher>(); });
    builder.Register<MainThreadExecuter>(
        [](plat::di::IObjectResolver&) { return std::make_shared<MainThreadExecuter>(); });
    // Captured by value, since Configure's locals are gone when the factory runs.
    builder.Register<KivUI>([ui](plat::di::IObjectResolver&) { return std::make_shared<KivUI>(ui); });
    builder.Register<KivInput>([input](plat::di::IObjectResolver&) { return std::make_shared<KivInput>(input); });
    builder.Register<KivPage>([changer](plat::di::IObjectResolver&) { return std::make_shared<KivPage>(changer); });
    builder.Register<PageDebugUtil>(
        [changer](plat::di::IObjectResolver&) { return std::make_shared<PageDebugUtil>(changer); });
    // KivDevice gets a raw pointer; the captured shared pointer keeps the component for as long as
    // the factory exists.
    builder.Register<KivDevice>(
        [device](plat::di::IObjectResolver&) { return std::make_shared<KivDevice>(device.get()); });
    builder.Register<KivStartup>([boot](plat::di::IObjectResolver&) { return std::make_shared<KivStartup>(boot); });
    builder.Register<PresentationHooks>(
        [](plat::di::IObjectResolver&) { return std::make_shared<PresentationHooks>(); });
    builder.Register<KivError>(
        [errorDisplay](plat::di::IObjectResolver&) { return std::make_shared<KivError>(errorDisplay); });
    builder.Register<KivFlag>([flags](plat::di::IObjectResolver&) { return std::make_shared<KivFlag>(flags); });
    // Registering stores a factory and makes nothing, so each type is resolved here to bring it
    // into being. The queued components and lower-layer facades come first, then the types
    // registered above. The list of resolvers is shared because the callback outlives Configure. A
    // new Register call needs its Resolve line here, or the object is not made during the build.
    builder.RegisterBuildCallback([resolvers](plat::di::IObjectResolver& r) {
      for (const auto& resolve : *resolvers) resolve(r);
      (void)r.Resolve<EventDispatcher>();
      (void)r.Resolve<MainThreadExecuter>();
      (void)r.Resolve<KivUI>();
      (void)r.Resolve<KivInput>();
      (void)r.Resolve<KivPage>();
      (void)r.Resolve<PageDebugUtil>();
      (void)r.Resolve<KivDevice>();
      (void)r.Resolve<KivStartup>();
      (void)r.Resolve<PresentationHooks>();
      (void)r.Resolve<KivError>();
      (void)r.Resolve<KivFlag>();
    });
  }
};

/// The registered slots that are not bound.
std::vector<std::string> UnboundNames() {
  // Takes the registered names and keeps those missing from the bound ones, in the order Names()
  // gives. An empty result means that every slot is bound; otherwise the names tell a failing test
  // what was left out.
  std::vector<std::string> unbound;
  const auto bound = FacadeRegistry::BoundNames();
  for (const auto& name : FacadeRegistry::Names()) {
    if (std::find(bound.begin(), bound.end(), name) == bound.end()) unbound.push_back(name);
  }
  return unbound;
}

struct FacadeRegistryTest : ::testing::Test {
  // The folder is declared before the engine because the engine's settings are made from it; it
  // also ends after the engine.
  test_support::TemporaryFolder folder;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  // Runs while the engine and the folder still exist, as members end after the destructor body,
  // and runs even when an ASSERT has left a test early. Slots are process-wide, so one left bound
  // would spoil the next test's starting check.
  ~FacadeRegistryTest() override { FacadeRegistry::ResetAll(); }
};

TEST_F(FacadeRegistryTest, TheFrameworkScopeBindsEveryFacadeAndItsDisposalUnbindsThemAll) {
  ASSERT_EQ(FacadeRegistry::BoundNames(), std::vector<std::string>{}) << "nothing is bound before the scope";
  // Create runs Configure and the build callback before it returns: the next line already finds
  // every slot bound.
  auto scope = plat::di::LifetimeScope::Create<FrameworkScope>("Framework", nullptr);
  // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
  // missing names.
  EXPECT_EQ(UnboundNames(), std::vector<std::string>{}) << "the scope binds every slot of the process";
  EXPECT_TRUE(KivEvent::IsBound());
  EXPECT_TRUE(KivUpdate::IsBound());
  EXPECT_NE(KivPage::Changer(), nullptr);
  EXPECT_NE(KivUI::Layer(), nullptr);
  EXPECT_TRUE(DataUiHook::openLoading);
  EXPECT_NE(KivConfig::Provider(), nullptr);
  EXPECT_NE(KivDataModel::Container(), nullptr);
  EXPECT_NE(KivSound::Player(), nullptr);

  // `scope` still holds the object, so the unbinding has to come from DisposeScope and not from a
  // destructor. The accessors below are asked one by one as well, since each facade must answer
  // null or false when nothing is bound.
  scope->DisposeScope();
  EXPECT_EQ(FacadeRegistry::BoundNames(), std::vector<std::string>{}) << "disposal leaves no slot bound";
  EXPECT_FALSE(KivEvent::IsBound());
  EXPECT_FALSE(KivUpdate::IsBound());
  EXPECT_FALSE(KivThread::IsBound());
  EXPECT_EQ(KivVariable::Service(), nullptr);
  EXPECT_EQ(KivPage::Changer(), nullptr);
  EXPECT_EQ(KivUI::Layer(), nullptr);
  EXPECT_EQ(KivInput::Touch(), nullptr);
  EXPECT_EQ(KivError::Controller(), nullptr);
  EXPECT_EQ(KivFlag::Controller(), nullptr);
  EXPECT_EQ(KivConfig::Provider(), nullptr);
  EXPECT_EQ(KivDataApi::Executor(), nullptr);
  EXPECT_EQ(KivDataModel::Container(), nullptr);
  EXPECT_EQ(KivGraphQL::GetGraphQlRequestSender(), nullptr);
  EXPECT_EQ(KivHttp::Sender(), nullptr);
  EXPECT_FALSE(KivSave::IsBound());
  EXPECT_EQ(KivCache::Container(), nullptr);
  EXPECT_EQ(KivWebTexture::Loader(), nullptr);
  EXPECT_EQ(KivView::Updater(), nullptr);
  EXPECT_EQ(KivLocalize::Controller(), nullptr);
  EXPECT_EQ(KivSound::Player(), nullptr);
  EXPECT_EQ(KivEffect::EventPlayer(), nullptr);
  EXPECT_EQ(KivVibration::EventPlayer(), nullptr);
  EXPECT_EQ(KivGraphic::Cameras(), nullptr);
  // Hooks are function objects and not services; once cleared they convert to false.
  EXPECT_FALSE(DataUiHook::openLoading);
  EXPECT_FALSE(PageGraphicHooks::Current().SetEnableCamera);
}

TEST_F(FacadeRegistryTest, ARebootResetUnbindsWhatAScopeLeftBehindAndTheNextScopeBindsAfresh) {
  auto first = plat::di::LifetimeScope::Create<FrameworkScope>("Framework", nullptr);
  FacadeRegistry::ResetAll();  // a reboot: the old scope is still there, its facades are not
  EXPECT_EQ(FacadeRegistry::BoundNames(), std::vector<std::string>{});
  EXPECT_FALSE(KivEvent::IsBound());
  EXPECT_EQ(KivUI::Layer(), nullptr);

  auto second = plat::di::LifetimeScope::Create<FrameworkScope>("Framework2", nullptr);
  EXPECT_EQ(UnboundNames(), std::vector<std::string>{});
  // The old facades try to unbind as they end, but each slot now names the second scope's facade
  // as its binder and ignores them. FacadeSlotTest below shows the rule on a single slot.
  first->DisposeScope();  // the old scope ending late leaves its successor's facades bound
  EXPECT_TRUE(KivEvent::IsBound());
  EXPECT_TRUE(KivUpdate::IsBound());
  EXPECT_TRUE(KivThread::IsBound());
  EXPECT_NE(KivVariable::Service(), nullptr);
  EXPECT_NE(KivPage::Changer(), nullptr);
  EXPECT_NE(KivUI::Layer(), nullptr);
  EXPECT_NE(KivInput::Touch(), nullptr);
  EXPECT_NE(KivConfig::Provider(), nullptr);
  EXPECT_NE(KivDataModel::Container(), nullptr);
  EXPECT_NE(KivGraphQL::GetGraphQlRequestSender(), nullptr);
  EXPECT_NE(KivLocalize::Controller(), nullptr);
  EXPECT_NE(KivGraphic::Cameras(), nullptr);
  second->DisposeScope();
  EXPECT_EQ(FacadeRegistry::BoundNames(), std::vector<std::string>{});
}

TEST(FacadeSlotTest, OnlyTheBinderUnbindsAndGetSkipsEndedOrDisposedServices) {
  struct Service : ServiceBase {};
  FacadeSlot<Service> slot{"Test.Service"};
  // The slot tells binders apart by the pointer they pass; the two ints stand for two facades and
  // their values do not matter.
  int binderA = 0, binderB = 0;
  auto service = std::make_shared<Service>();
  slot.Bind(service, &binderA);
  slot.Unbind(&binderB);
  EXPECT_EQ(slot.Get(), service) << "someone else's unbind changes nothing";
  // Disposing ends the service but not the binding: Get turns null while IsBound stays true.
  service->Dispose();
  EXPECT_EQ(slot.Get(), nullptr) << "a disposed service is not handed out";
  EXPECT_TRUE(slot.IsBound());
  auto next = std::make_shared<Service>();
  // Binding over an existing binding is allowed and makes binderB the owner, so the late unbind
  // from binderA finds a slot that is no longer its own. This is the case of a new scope starting
  // before the old one has ended.
  slot.Bind(next, &binderB);
  slot.Unbind(&binderA);
  EXPECT_EQ(slot.Get(), next);
  // `next` was the last strong reference. The slot must not keep a service alive, or Get would
  // still find it here.
  next.reset();
  EXPECT_EQ(slot.Get(), nullptr) << "an ended service is not handed out";
  slot.Unbind(&binderB);
  EXPECT_FALSE(slot.IsBound());
  // An unbound slot stays listed, which UnboundNames relies on to find it.
  const auto names = FacadeRegistry::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Test.Service"), names.end());
}

}  // namespace
}  // namespace kiv
