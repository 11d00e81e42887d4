// The facades of the data, presentation, logic and UI layers on their slots: a facade
// answers from the service its instance bound, a reboot's reset leaves it answering from
// nothing even while the old service lives on, a second binding answers from its own
// service while the first is still alive, and the first one's Dispose leaves it so.
// Unbound, each facade does what it did before (nothing, a default, or a failure).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/http/KivHttp.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/cache/SaveCacheDataModel.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/logic/actionstate/ActionStateJsonParser.h"
#include "framework/logic/actionstate/KivActionState.h"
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
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

/// A facade instance bound to services of its own.
struct Binding {
  std::shared_ptr<void> facade;
  std::function<void()> dispose;
  /// The service by which the facade's answers are told apart (the first one given).
  const void* service = nullptr;
  /// Keeps the services alive for as long as the test holds the binding.
  std::vector<std::shared_ptr<void>> services;
  std::shared_ptr<plat::GameObject> host;
};

/// Makes `Facade` over `services` (the first one tells the answers apart).
template <class Facade, class... Services>
Binding Bind(std::shared_ptr<plat::GameObject> host, std::shared_ptr<Services>... services) {
  auto facade = std::make_shared<Facade>(services...);
  Binding binding{facade, [facade] { facade->Dispose(); }, nullptr, {services...}, std::move(host)};
  binding.service = binding.services.front().get();
  return binding;
}

/// A component service on an object of its own (a binding's services never share one).
template <class T>
std::shared_ptr<T> OnObject(const std::shared_ptr<plat::GameObject>& host) {
  return host->AddComponent<T>();
}

/// A config provider that answers `mark` for "Test.Mark".
std::shared_ptr<ConfigProvider> MarkedConfig(int mark) {
  auto provider = std::make_shared<ConfigProvider>();
  provider->ParseFile(nlohmann::json{{"all", {{{"name", Kiv::H("Test.Mark")}, {"value", std::to_string(mark)}}}}}.dump());
  return provider;
}

class CountingUpdater final : public IMasterDataUpdater {
 public:
  plat::Task<> UpdateMasterAsync(plat::CancellationToken) override {
    ++runs;
    co_return;
  }
  int runs = 0;
};

struct FacadeCase {
  const char* name;
  /// The names of the facade's slots.
  std::vector<std::string> slots;
  /// Binds a new instance of the facade over new services; `mark` tells two apart where
  /// a service can carry one.
  std::function<Binding(int mark)> bind;
  /// The service the facade answers from now, or null.
  std::function<const void*()> answering;
  /// Checks what the facade does with nothing bound (the operations, not the accessors).
  std::function<void()> expectUnbound;
};

void PrintTo(const FacadeCase& facade, std::ostream* os) { *os << facade.name; }

std::shared_ptr<plat::GameObject> Host(const char* name) { return plat::GameObject::Create(name); }

std::vector<FacadeCase> Cases() {
  return {
      {"KivConfig", {"KivConfig"},
       [](int mark) { return Bind<KivConfig>(nullptr, MarkedConfig(mark)); },
       [] { return static_cast<const void*>(KivConfig::Provider().get()); },
       [] { EXPECT_EQ(KivConfig::Int(Kiv::H("Test.Mark"), -1), -1) << "a read gives its default"; }},
      {"KivDataApi", {"KivDataApi.DataApiExecutor", "KivDataApi.MasterDataUpdater"},
       [](int) {
         return Bind<KivDataApi>(nullptr, std::make_shared<DataApiExecutor>(), std::make_shared<CountingUpdater>());
       },
       [] { return static_cast<const void*>(KivDataApi::Executor().get()); },
       [] {
         auto run = KivDataApi::ExecuteAsync(nullptr);
         ASSERT_TRUE(run.IsCompleted());
         EXPECT_THROW(run.Result(), std::logic_error) << "a run without an executor fails";
         auto update = KivDataApi::UpdateMasterAsync();
         EXPECT_TRUE(update.IsCompletedSuccessfully()) << "an update without an updater completes at once";
       }},
      {"KivDataModel", {"KivDataModel"},
       [](int) { return Bind<KivDataModel>(nullptr, std::make_shared<DataModelContainer>()); },
       [] { return static_cast<const void*>(KivDataModel::Container().get()); },
       [] {
         EXPECT_FALSE(KivDataModel::Contains<SaveCacheDataModel>());
         EXPECT_THROW((void)KivDataModel::Get<SaveCacheDataModel>(), std::logic_error);
       }},
      {"KivGraphQL", {"KivGraphQL"},
       [](int) {
         auto host = Host("GraphQLRequestSender");
         return Bind<KivGraphQL>(host, OnObject<GraphQLRequestSender>(host));
       },
       [] { return static_cast<const void*>(KivGraphQL::GetGraphQlRequestSender().get()); },
       [] {
         auto send = KivGraphQL::SendRequestAsync("query { a }");
         ASSERT_TRUE(send.IsCompleted());
         EXPECT_EQ(send.Result(), nullptr) << "a request without a sender answers a null response";
       }},
      {"KivHttp", {"KivHttp"},
       [](int) { return Bind<KivHttp>(nullptr, std::make_shared<HttpRequestSender>()); },
       [] { return static_cast<const void*>(KivHttp::Sender().get()); },
       [] {
         auto get = KivHttp::GetAsync("http://127.0.0.1:9/never");
         ASSERT_TRUE(get.IsCompleted());
         EXPECT_EQ(get.Result(), std::nullopt) << "a request without a sender answers none";
       }},
      {"KivCache", {"KivCache"},
       [](int) {
         auto host = Host("CacheContainer");
         return Bind<KivCache>(host, OnObject<CacheContainer>(host));
       },
       [] { return static_cast<const void*>(KivCache::Container().get()); },
       [] { EXPECT_TRUE(KivCache::ClearCacheAsync().IsCompletedSuccessfully()); }},
      {"KivWebTexture", {"KivWebTexture"},
       [](int) {
         auto host = Host("CacheContainer");
         auto cache = OnObject<CacheContainer>(host);
         auto binding = Bind<KivWebTexture>(host, std::make_shared<WebTextureLoader>(cache));
         binding.services.push_back(cache);
         return binding;
       },
       [] { return static_cast<const void*>(KivWebTexture::Loader().get()); },
       [] {
         EXPECT_TRUE(KivWebTexture::IsCanceled(1));
         EXPECT_EQ(KivWebTexture::Get(1), nullptr);
       }},
      {"KivLocalize", {"KivLocalize"},
       [](int) {
         auto host = Host("LocalizeController");
         return Bind<KivLocalize>(host, OnObject<LocalizeController>(host));
       },
       [] { return static_cast<const void*>(KivLocalize::Controller().get()); },
       [] { EXPECT_EQ(KivLocalize::CommonStr("OK"), KivLocalize::NoCommonTableText); }},
      {"KivSound", {"KivSound.SoundPlayer", "KivSound.SoundEventPlayer"},
       [](int) {
         auto host = Host("Sound");
         return Bind<KivSound>(host, OnObject<SoundPlayer>(host), OnObject<SoundEventPlayer>(host));
       },
       [] { return static_cast<const void*>(KivSound::Player().get()); },
       [] {
         EXPECT_EQ(KivSound::Play(1), Handle::InvalidHandle);
         EXPECT_THROW(KivSound::SetVolumeBgm(0.5f), std::logic_error);
       }},
      {"KivEffect", {"KivEffect.EffectEventPlayer", "KivEffect.EffectPlayer"},
       [](int) {
         auto host = Host("Effect");
         return Bind<KivEffect>(host, OnObject<EffectEventPlayer>(host), OnObject<EffectPlayer>(host));
       },
       [] { return static_cast<const void*>(KivEffect::EventPlayer().get()); },
       [] { EXPECT_EQ(KivEffect::Play(1, glm::vec3(0.0f)), Handle::InvalidHandle); }},
      {"KivVibration", {"KivVibration"},
       [](int) {
         auto host = Host("Vibration");
         return Bind<KivVibration>(host, OnObject<VibrationEventPlayer>(host));
       },
       [] { return static_cast<const void*>(KivVibration::EventPlayer().get()); },
       [] {
         EXPECT_EQ(KivVibration::Play(1), Handle::InvalidHandle);
         EXPECT_THROW(KivVibration::SetEnable(false), std::logic_error);
       }},
      {"KivGraphic", {"KivGraphic.CameraProvider", "KivGraphic.LightProvider"},
       [](int) {
         auto host = Host("Graphic");
         return Bind<KivGraphic>(host, OnObject<CameraProvider>(host), OnObject<LightProvider>(host));
       },
       [] { return static_cast<const void*>(KivGraphic::Cameras().get()); },
       [] {
         EXPECT_EQ(KivGraphic::GetCameraBgColor(), plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
         EXPECT_THROW((void)KivGraphic::GetEngineCamera(), std::logic_error);
       }},
      {"KivActionState", {"KivActionState"},
       [](int) {
         return Bind<KivActionState>(nullptr, std::static_pointer_cast<IActionStateDataParser>(
                                                  std::make_shared<ActionStateJsonParser>()));
       },
       [] { return static_cast<const void*>(KivActionState::Parser().get()); },
       [] { EXPECT_EQ(KivActionState::Parser(), nullptr); }},
      {"KivView", {"KivView"},
       [](int) { return Bind<KivView>(nullptr, std::make_shared<ViewUpdater>()); },
       [] { return static_cast<const void*>(KivView::Updater().get()); },
       [] { KivView::AddView(nullptr); }},
      {"KivUIDebug", {"KivUIDebug"},
       [](int) {
         auto host = Host("UIDebugService");
         return Bind<KivUIDebug>(host, OnObject<UIDebugService>(host));
       },
       [] { return static_cast<const void*>(KivUIDebug::Service().get()); },
       [] { EXPECT_EQ(KivUIDebug::Service(), nullptr); }},
  };
}

bool IsBound(const std::string& slot) {
  const auto bound = FacadeRegistry::BoundNames();
  return std::find(bound.begin(), bound.end(), slot) != bound.end();
}

class FacadeSlotsTest : public ::testing::TestWithParam<FacadeCase> {
 protected:
  ~FacadeSlotsTest() override { FacadeRegistry::ResetAll(); }

  void ExpectSlotsBound(bool bound) {
    for (const auto& slot : GetParam().slots) EXPECT_EQ(IsBound(slot), bound) << slot;
  }

  test_support::TemporaryFolder folder;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
};

TEST_P(FacadeSlotsTest, AnInstanceBindsItsServicesUntilItsDispose) {
  const FacadeCase& facade = GetParam();
  ASSERT_EQ(facade.answering(), nullptr);
  facade.expectUnbound();

  Binding first = facade.bind(1);
  EXPECT_EQ(facade.answering(), first.service);
  ExpectSlotsBound(true);
  first.dispose();
  EXPECT_EQ(facade.answering(), nullptr);
  ExpectSlotsBound(false);
  facade.expectUnbound();
}

TEST_P(FacadeSlotsTest, AfterAResetTheOldServiceNoLongerAnswersThoughItLivesOn) {
  const FacadeCase& facade = GetParam();
  Binding old = facade.bind(1);
  FacadeRegistry::ResetAll();  // a reboot: the old facade object and its services still exist
  EXPECT_EQ(facade.answering(), nullptr);
  ExpectSlotsBound(false);
  facade.expectUnbound();
  old.dispose();  // the old scope ending late
  EXPECT_EQ(facade.answering(), nullptr);
}

TEST_P(FacadeSlotsTest, ASecondScopeAnswersFromItsOwnServiceWhileTheOldOneLives) {
  const FacadeCase& facade = GetParam();
  Binding old = facade.bind(1);
  Binding next = facade.bind(2);
  EXPECT_EQ(facade.answering(), next.service);
  old.dispose();  // the old scope ending after the new one bound leaves the new binding
  EXPECT_EQ(facade.answering(), next.service);
  ExpectSlotsBound(true);
  next.dispose();
  EXPECT_EQ(facade.answering(), nullptr);
  EXPECT_EQ(FacadeRegistry::BoundNames(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Facades, FacadeSlotsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FacadeCase>& info) { return std::string(info.param.name); });

// The config answers from the marked provider of the binding that is current.
TEST(FacadeSlotsOperationsTest, TheConfigReadsTheCurrentScopesProvider) {
  FacadeRegistry::ResetAll();
  KivConfig old(MarkedConfig(1));
  EXPECT_EQ(KivConfig::Int(Kiv::H("Test.Mark"), -1), 1);
  KivConfig next(MarkedConfig(2));
  old.Dispose();
  EXPECT_EQ(KivConfig::Int(Kiv::H("Test.Mark"), -1), 2);
  FacadeRegistry::ResetAll();
  EXPECT_EQ(KivConfig::Int(Kiv::H("Test.Mark"), -1), -1);
}

// A disposed service does not answer, though a facade instance still binds it.
TEST(FacadeSlotsOperationsTest, ADisposedServiceDoesNotAnswer) {
  FacadeRegistry::ResetAll();
  auto provider = MarkedConfig(1);
  KivConfig config(provider);
  provider->Dispose();
  EXPECT_EQ(KivConfig::Int(Kiv::H("Test.Mark"), -1), -1);
  EXPECT_EQ(KivConfig::Provider(), nullptr);

  auto updater = std::make_shared<CountingUpdater>();
  auto executor = std::make_shared<DataApiExecutor>();
  KivDataApi dataApi(executor, updater);
  auto update = KivDataApi::UpdateMasterAsync();
  EXPECT_EQ(updater->runs, 1);
  executor->Dispose();
  auto run = KivDataApi::ExecuteAsync(nullptr);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_THROW(run.Result(), std::logic_error);
  FacadeRegistry::ResetAll();
}

// What a facade made for itself (a store on first Set, a config a tool loads) is kept by its
// slot, and a reset drops it with the rest.
TEST(FacadeSlotsOperationsTest, WhatAFacadeMadeItselfGoesWithAReset) {
  FacadeRegistry::ResetAll();
  KivDataModel::Set<SaveCacheDataModel>(std::make_shared<SaveCacheDataModel>());
  auto store = KivDataModel::Container();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(KivDataModel::Contains<SaveCacheDataModel>());
  EXPECT_TRUE(IsBound("KivDataModel"));

  KivDataModel facade(std::make_shared<DataModelContainer>());  // a scope binds its own store
  EXPECT_FALSE(KivDataModel::Contains<SaveCacheDataModel>());
  facade.Dispose();
  EXPECT_EQ(KivDataModel::Container(), nullptr) << "the made store went with the new binding";

  KivDataModel::Set<SaveCacheDataModel>(std::make_shared<SaveCacheDataModel>());
  std::weak_ptr<DataModelContainer> made = KivDataModel::Container();
  FacadeRegistry::ResetAll();
  EXPECT_TRUE(made.expired()) << "the reset released the store the facade made";
  EXPECT_THROW((void)KivDataModel::Get<SaveCacheDataModel>(), std::logic_error);
}

// The save-file facade forwards to the save loader bound or not; its slot only says whether
// the framework scope's instance lives.
TEST(FacadeSlotsOperationsTest, TheSaveFacadeIsBoundWhileItsInstanceIs) {
  test_support::TemporaryFolder folder;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  FacadeRegistry::ResetAll();
  {
    KivSave save;
    EXPECT_TRUE(KivSave::IsBound());
    EXPECT_TRUE(IsBound("KivSave"));
  }
  EXPECT_FALSE(KivSave::IsBound());
  EXPECT_FALSE(KivSave::IsSaveFileExist("NoSuchSave"));
}

}  // namespace
}  // namespace kiv
