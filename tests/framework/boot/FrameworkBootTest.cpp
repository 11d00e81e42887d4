// The framework as the client boots it: the framework scene of the source tree, loaded
// from an asset root with a config asset that `openssl enc` made (through
// scripts/encrypt_config.sh), composes the scope, binds the facades, starts the 60
// services in order and installs the hooks by boot end; the failures of a start are
// recorded with their cause; a reboot makes a new framework.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/boot/KivDIAsyncStartEntryPoint.h"
#include "framework/boot/KivFrameworkLifeTimeScope.h"
#include "framework/chain/EvmChainController.h"
#include "framework/chain/KivWallet.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/thread/KivThread.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/variable/KivVariable.h"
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
#include "framework/data/config/KivConfig.h"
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
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/device/notification/LocalNotificationSender.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/device/purchase/PurchaseController.h"
#include "framework/device/qr/QRCodeTextureGenerator.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "framework/logic/timeline/TimeLinePlayer.h"
#include "framework/page/device/DeviceEventDispatcher.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/parameter/GlobalPageParameterContainer.h"
#include "framework/page/input/KeyBoardChecker.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/boot/KivStartup.h"
#include "framework/page/input/MouseChecker.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/task/TaskContainer.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "framework/presentation/vibration/VibrationPlayer.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "framework/ui/facade/KivUI.h"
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
#include "platform/assets/AssetStore.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

// WriteConfig encrypts under this key by default and the fixture's key_ holds the same one, so
// both sides must keep sharing this constant. It is 32 characters long, as is the other key that a
// failing case below uses, so that case differs in content and not in length.
constexpr const char* kKey = "BootTestKey0123456789abcdefghXYZ";
// The same 16 characters go to the encryption script as an argument and to KivConfig as its config
// password; changing one side alone would leave the config unreadable.
constexpr const char* kIv = "BootTestIv012345";
// Relative to the asset root: SetUp copies the source tree's assets/Framework folder to Framework
// under root(), which is where this path is found.
constexpr const char* kScene = "Framework/KivFramework.scene";

// Falls back to the working directory when KIV_SOURCE_DIR is not set. The result must hold
// assets/Framework and scripts/encrypt_config.sh; without the first, the copy in SetUp throws.
std::filesystem::path SourceDir() {
  const char* dir = std::getenv("KIV_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

/// A config document: each entry's name is Kiv::H of the key.
std::string Config(const std::vector<std::pair<std::string, std::string>>& entries) {
  // An array and not an object keyed by name, so that entries keep their order and a repeated key
  // stays in twice; the RepeatedTheLaterHolds case needs that. No entries gives {"all": []}, still
  // a valid document.
  auto all = nlohmann::json::array();
  for (const auto& [key, value] : entries) all.push_back({{"name", Kiv::H(key)}, {"value", value}});
  return nlohmann::json{{"all", all}}.dump();
}

// Boots a real framework over a temporary folder. Much of what it touches is static and outlives a
// test, so SetUp clears it before the boot and TearDown clears it again and puts back the values
// that SetUp replaced.
class FrameworkBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the next line overwrites it, so that TearDown can restore it.
    previousIv_ = KivConfig::ConfigPassword();
    KivConfig::SetConfigPassword(kIv);
    AddressableController::Clear();
    SceneChanger::ResetForTest();
    KivBootController::ResetForTest();
    FrameworkComponentRegistry::RegisterAll();
    // The recursive copy below creates only the last folder of its target path, so the asset root
    // must exist first.
    std::filesystem::create_directories(root());
    std::filesystem::copy(SourceDir() / "assets" / "Framework", root() / "Framework",
                          std::filesystem::copy_options::recursive);
    // Collects exceptions that no one awaited, so that a test can assert there were none. The
    // handler captures this fixture, which is why TearDown must put the previous one back before
    // the fixture is gone.
    previousHandler_ = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) { unobserved.push_back(e); });
  }
  void TearDown() override {
    // The resident framework goes while the asset store still exists.
    for (auto& weak : KivBootController::RootLifeTimeList()) {
      // An entry may have expired, or may still lock because someone holds the object although it
      // was already destroyed; both are passed over. The locked pointer keeps the object's memory
      // valid during the call.
      if (auto object = weak.lock(); object && object->IsAlive()) plat::Object::DestroyImmediate(object.get());
    }
    KivBootController::ResetForTest();
    // Gives work still waiting on a frame one more turn while the engine and the asset store
    // exist.
    engine.StepFrame();
    SceneChanger::ResetForTest();
    AddressableController::Clear();
    FacadeRegistry::ResetAll();
    plat::SetUnobservedExceptionHandler(previousHandler_);
    KivConfig::SetConfigPassword(previousIv_);
    // A framework start leaves this process-wide flag false, so it is set back for the tests that
    // follow.
    Kiv::SetOnline(true);
  }

  [[nodiscard]] std::filesystem::path root() const { return folder.path() / "assets"; }

  /// Writes Config/Config.bytes: `json` encrypted by scripts/encrypt_config.sh.
  void WriteConfig(const std::string& json, const char* key = kKey) {
    // The plain text stays beside the asset root and not in it, so only the encrypted asset can be
    // loaded.
    const auto plain = folder.File("plain.json");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the script reads it.
    std::ofstream(plain, std::ios::binary) << json;
    // The key goes in through standard input, and printf '%s' adds no newline that would become
    // part of it. It is placed in the command without quoting, so it must consist of characters
    // the shell leaves alone, as the letters and digits of the keys here are. The IV, the input
    // path and the output path follow as arguments.
    const auto result = plat::test::RunCommand(
        "printf '%s' " + std::string(key) + " | bash " + plat::test::Quote(SourceDir() / "scripts" / "encrypt_config.sh") +
        " " + kIv + " " + plat::test::Quote(plain) + " " + plat::test::Quote(root() / "Config" / "Config.bytes"));
    // A fatal assertion returns from this helper only; the calling test is marked as failed but
    // goes on.
    ASSERT_EQ(result.status, 0) << result.output;
  }

  /// Loads the framework scene and runs frames until the boot ends or fails.
  void Boot() {
    // The task is kept in a member because loading continues over the frames that run after this
    // call, beyond the life of a local.
    load_ = SceneChanger::ChangeSceneAsync(kScene);
    // A recorded failure ends the wait as well, so a failed start does not use up the limit of
    // 300. Boot therefore succeeds in both cases, and each test must check for itself which of the
    // two it got.
    ASSERT_TRUE(engine.RunUntil([] { return KivStartup::IsBootFailed() || BootEnded(); }, 300));
  }
  // There may be no controller, for instance before the first scope is built; that counts as not
  // ended.
  static bool BootEnded() {
    auto boot = KivBootController::Instance();
    return boot && boot->IsBootEnd();
  }
  // Returns the first scope found on a live root object. Dead entries are skipped, so after a
  // reboot this finds the new scope even while a test still holds the old objects.
  static std::shared_ptr<KivFrameworkLifeTimeScope> Scope() {
    for (auto& weak : KivBootController::RootLifeTimeList()) {
      if (auto object = weak.lock(); object && object->IsAlive()) {
        if (auto scope = object->GetComponent<KivFrameworkLifeTimeScope>()) return scope;
      }
    }
    return nullptr;
  }
  // Looks the scope up afresh on each call, so the same expression gives the old instance before a
  // reboot and the new one after it. Without a live scope or a built container the result is null.
  template <class T>
  static std::shared_ptr<T> Resolve() {
    auto scope = Scope();
    if (!scope || !scope->container()) return nullptr;
    return scope->container()->Resolve<T>();
  }

  // The order of declaration matters: engine and store take their paths from folder when they are
  // constructed, store through root(). Destruction runs in reverse, so the folder goes last, after
  // everything that uses it.
  test_support::TemporaryFolder folder;
  plat::Engine engine{test_support::PersistentDataIn(folder)};
  plat::AssetStore store{plat::AssetStoreSettings{root(), folder.path() / "cache", nullptr}};
  test_support::ScopedEncryptKey key_{kKey};
  // Filled by the handler that SetUp installs; a test expects it to be empty when each failure was
  // either awaited or recorded.
  std::vector<std::exception_ptr> unobserved;

 private:
  // Declared after engine and store and so destroyed before them.
  plat::Task<> load_;
  std::string previousIv_;
  plat::UnobservedExceptionHandler previousHandler_;
};

// Each instantiation serves as a plain function pointer in the table of expected services. A null
// service gives false, since the cast of a null pointer is null.
template <class T>
bool IsA(const std::shared_ptr<IService>& service) {
  return std::dynamic_pointer_cast<T>(service) != nullptr;
}

// Compares the start's list with a table, position by position, so adding, removing or moving a
// service means changing the table. The count of 60 is also written out in the reboot test.
TEST_F(FrameworkBootTest, TheStartListsItsSixtyServicesInOrderWithTheAnalyticsAdaptersInTheirOrder) {
  WriteConfig(Config({}));
  Boot();
  ASSERT_FALSE(KivStartup::IsBootFailed()) << KivStartup::BootFailure().value_or("");
  // Pairs the label a service is listed under with a check of its dynamic type, so a right name
  // over a wrong object is noticed too.
  struct Listed {
    const char* name;
    bool (*is)(const std::shared_ptr<IService>&);
  };
  const std::vector<Listed> expected = {
      {"ConfigProvider", IsA<ConfigProvider>},
      {"ViewUpdater", IsA<ViewUpdater>},
      {"DataModelContainer", IsA<DataModelContainer>},
      {"GoogleSpreadsheetDataApiController", IsA<GoogleSpreadsheetDataApiController>},
      {"GlobalPageParameterContainer", IsA<GlobalPageParameterContainer>},
      {"DataApiExecutor", IsA<DataApiExecutor>},
      {"Updater", IsA<Updater>},
      {"MainThreadExecuter", IsA<MainThreadExecuter>},
      {"KeyBoardChecker", IsA<KeyBoardChecker>},
      {"MouseChecker", IsA<MouseChecker>},
      {"TouchChecker", IsA<TouchChecker>},
      {"TouchGestureDispatcher", IsA<TouchGestureDispatcher>},
      {"ExceptionHandler", IsA<ExceptionHandler>},
      {"DeviceEventDispatcher", IsA<DeviceEventDispatcher>},
      {"ErrorDisplayController", IsA<ErrorDisplayController>},
      {"MemoryController", IsA<MemoryController>},
      {"LocalizeController", IsA<LocalizeController>},
      {"UIMainProvider", IsA<UIMainProvider>},
      {"HttpRequestSender", IsA<HttpRequestSender>},
      {"MarkerController", IsA<MarkerController>},
      {"GraphQLRequestSender", IsA<GraphQLRequestSender>},
      {"WebTextureLoader", IsA<WebTextureLoader>},
      {"TimeLinePlayer", IsA<TimeLinePlayer>},
      {"QRCodeTextureGenerator", IsA<QRCodeTextureGenerator>},
      {"LocalNotificationSender", IsA<LocalNotificationSender>},
      {"GlobalNotificationReceiver", IsA<GlobalNotificationReceiver>},
      {"KivBootController", IsA<KivBootController>},
      {"PageChanger", IsA<PageChanger>},
      {"CameraProvider", IsA<CameraProvider>},
      {"LightProvider", IsA<LightProvider>},
      {"UILayer", IsA<UILayer>},
      {"UIDialogProvider", IsA<UIDialogProvider>},
      {"UIPageCommonProvider", IsA<UIPageCommonProvider>},
      {"UILoadingProvider", IsA<UILoadingProvider>},
      {"UIFadeProvider", IsA<UIFadeProvider>},
      {"UINotificationProvider", IsA<UINotificationProvider>},
      {"UICutSceneProvider", IsA<UICutSceneProvider>},
      {"UICameraProvider", IsA<UICameraProvider>},
      {"TaskContainer", IsA<TaskContainer>},
      {"VariableService", IsA<VariableService>},
      {"FlagController", IsA<FlagController>},
      {"EffectPlayer", IsA<EffectPlayer>},
      {"EffectEventPlayer", IsA<EffectEventPlayer>},
      {"PostFilterController", IsA<PostFilterController>},
      {"GoogleDriveController", IsA<GoogleDriveController>},
      {"PasskeyController", IsA<PasskeyController>},
      {"PurchaseController", IsA<PurchaseController>},
      {"SoundPlayer", IsA<SoundPlayer>},
      {"SoundEventPlayer", IsA<SoundEventPlayer>},
      {"MailAppController", IsA<MailAppController>},
      {"VibrationPlayer", IsA<VibrationPlayer>},
      {"VibrationEventPlayer", IsA<VibrationEventPlayer>},
      {"BiometricChecker", IsA<BiometricChecker>},
      {"EvmChainController", IsA<EvmChainController>},
      {"CacheContainer", IsA<CacheContainer>},
      {"AnalyticsController", IsA<AnalyticsController>},
      {"AppsFlyerController", IsA<AppsFlyerController>},
      {"GoogleAnalyticsController", IsA<GoogleAnalyticsController>},
      {"AppAnalyticsController", IsA<AppAnalyticsController>},
      {"CrashlyticsController", IsA<CrashlyticsController>},
  };
  // Guards the table itself: a row lost in an edit fails here and not as a mismatch further on.
  ASSERT_EQ(expected.size(), 60u);
  auto start = Resolve<KivDIAsyncStartEntryPoint>();
  ASSERT_TRUE(start);
  const auto& listed = start->ServiceList();
  // Must be fatal, because the loop indexes both lists by the same i.
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(start->ServiceNames()[i], expected[i].name);
    EXPECT_TRUE(expected[i].is(listed[i])) << "at " << i;
  }
  // Every service is the container's own instance, and none of the registered-only ones is listed.
  EXPECT_EQ(std::dynamic_pointer_cast<ConfigProvider>(listed[0]), Resolve<ConfigProvider>());
  // Index 27 is the row of PageChanger in the table above, counted from 0. Comparing pointers
  // shows that the list holds the container's instance and not a second object of the same type.
  EXPECT_EQ(std::dynamic_pointer_cast<PageChanger>(listed[27]), Resolve<PageChanger>());

  auto analytics = Resolve<AnalyticsController>();
  // Three adapters, although the table ends with more analytics services than that:
  // CrashlyticsController is listed as a service but is not among the adapters. The size is
  // asserted first because the next lines index up to 2.
  ASSERT_EQ(analytics->Adapters.size(), 3u);
  EXPECT_EQ(analytics->Adapters[0], std::dynamic_pointer_cast<IAnalyticsAdapter>(Resolve<AppsFlyerController>()));
  EXPECT_EQ(analytics->Adapters[1], std::dynamic_pointer_cast<IAnalyticsAdapter>(Resolve<GoogleAnalyticsController>()));
  EXPECT_EQ(analytics->Adapters[2], std::dynamic_pointer_cast<IAnalyticsAdapter>(Resolve<AppAnalyticsController>()));
  EXPECT_FALSE(Kiv::IsOnline()) << "the framework start leaves the application offline";
  EXPECT_TRUE(unobserved.empty());
}

// Builds the scope by hand instead of loading the scene, so that the test can look at the moment
// between the container's build and the first frame.
TEST_F(FrameworkBootTest, EveryFacadeIsBoundWhenTheScopeIsBuiltBeforeAnyEntryPointRuns) {
  WriteConfig(Config({}));
  auto object = plat::GameObject::Create("Framework");
  // Inactive while it is put together: the scope would otherwise wake inside AddComponent, before
  // the config reference is set.
  object->SetActive(false);
  auto scope = object->AddComponent<KivFrameworkLifeTimeScope>();
  scope->frameworkSettings.productConfigFileRef = plat::AssetReference("Config/Config.bytes");
  object->SetActive(true);  // wakes: the container is built now, its entry points run from the next frame

  EXPECT_EQ(scope->BoundFacades(), KivFrameworkLifeTimeScope::FacadeNames());
  EXPECT_EQ(KivFrameworkLifeTimeScope::FacadeNames().size(), 27u);
  auto start = scope->container()->Resolve<KivDIAsyncStartEntryPoint>();
  // No frame has been stepped yet, so the bindings checked here cannot come from the start's own
  // work.
  EXPECT_TRUE(start->ServiceNames().empty()) << "the start has not run";
  EXPECT_TRUE(KivUpdate::IsBound());
  EXPECT_TRUE(KivEvent::IsBound());
  EXPECT_TRUE(KivThread::IsBound());
  EXPECT_NE(KivVariable::Service(), nullptr);
  EXPECT_NE(KivUI::LoadingProvider(), nullptr);
  EXPECT_NE(KivPage::Changer(), nullptr);
  EXPECT_EQ(KivAnalytics::Controller(), scope->container()->Resolve<AnalyticsController>());
  EXPECT_EQ(KivWallet::Controller(), scope->container()->Resolve<EvmChainController>());
  // The default 7 comes back because the provider has no entries at this point.
  EXPECT_EQ(KivConfig::Int(Kiv::H("App.Fps"), 7), 7) << "bound, and the config is not parsed yet";
  // These are slot names, not facade names: a facade over two services, such as KivSound, takes
  // one slot for each.
  const auto bound = FacadeRegistry::BoundNames();
  for (const char* slot :
       {"KivConfig", "KivView", "KivDataApi.DataApiExecutor", "KivDataApi.MasterDataUpdater", "KivCache",
        "KivSound.SoundPlayer", "KivSound.SoundEventPlayer", "KivLocalize", "KivVibration", "KivSave", "KivDataModel",
        "KivHttp", "KivWebTexture", "KivActionState", "KivGraphQL", "KivGraphic.CameraProvider",
        "KivGraphic.LightProvider", "KivEffect.EffectEventPlayer", "KivEffect.EffectPlayer"}) {
    EXPECT_NE(std::find(bound.begin(), bound.end(), slot), bound.end()) << slot << " is bound by the scope";
  }
  EXPECT_EQ(KivBootController::RootLifeTimeList().size(), 1u);

  // The result is not asserted here; the next line tells a boot that ended from a failed or
  // unfinished one and prints the recorded cause.
  engine.RunUntil([] { return BootEnded() || KivStartup::IsBootFailed(); }, 300);
  EXPECT_TRUE(BootEnded()) << KivStartup::BootFailure().value_or("");
  plat::Object::DestroyImmediate(object.get());
  // No frame runs between the destruction and this check, so the bindings must be gone by the time
  // DestroyImmediate returns.
  EXPECT_EQ(FacadeRegistry::BoundNames(), std::vector<std::string>{})
      << "destroying the scope's object disposes the container and with it every binding";
}

TEST_F(FrameworkBootTest, EveryHookIsInPlaceInTheFrameOfBootEnd) {
  WriteConfig(Config({}));
  struct Seen {
    bool exceptionAction = false, alertDialog = false, flagHooks = false, assetHooks = false, textFunction = false,
         chainHooks = false;
  };
  // Stays empty if the action never meets a finished boot, which the assertion after the boot
  // turns into a failure.
  std::optional<Seen> seen;
  // Looks once a frame, in the frame update, as the game's start does.
  engine.loop().AddAction(plat::PlayerLoopTiming::Update, [&] {
    // Returning true keeps the action for the next frame; it returns false once it has looked, so
    // the sample is taken a single time.
    if (!BootEnded()) return true;
    auto flags = Resolve<FlagController>();
    auto chain = Resolve<EvmChainController>();
    // The hooks are sampled inside the frame and only compared later, because a check made after
    // Boot could also pass for a hook installed too late. Where a field covers a pair of hooks, it
    // is true only if both are set.
    seen = Seen{.exceptionAction = static_cast<bool>(Resolve<ExceptionHandler>()->OnExceptionAction),
                .alertDialog = static_cast<bool>(Resolve<GraphQLRequestSender>()->DisplayAlertDialogAsyncFunc),
                .flagHooks = flags->OnPreAsyncProc && flags->OnPostAsyncProc,
                .assetHooks = AddressableController::BeginLoadAction && AddressableController::EndLoadAction,
                .textFunction = static_cast<bool>(KivUI::DialogLocalizeMessageFunc),
                .chainHooks = chain->BeginLoadAction && chain->EndLoadAction};
    return false;
  });
  Boot();
  // The boot may end after this frame's update action has already run; one more frame gives the
  // action its chance to look.
  engine.StepFrame();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->exceptionAction);
  EXPECT_TRUE(seen->alertDialog);
  EXPECT_TRUE(seen->flagHooks);
  EXPECT_TRUE(seen->assetHooks);
  EXPECT_TRUE(seen->textFunction);
  EXPECT_TRUE(seen->chainHooks);
  EXPECT_EQ(KivUI::DialogLocalizeMessageFunc("OK"), KivLocalize::CommonStr("OK"));
}

// The players of the game's presentations are made from settings assets through the
// facade's parser: a parser that drops the states leaves every player ending a frame
// after it starts.
TEST_F(FrameworkBootTest, TheActionStateParserOfTheScopeKeepsAnAssetsStatesAndTheirLinks) {
  WriteConfig(Config({}));
  Boot();
  ASSERT_TRUE(BootEnded()) << KivStartup::BootFailure().value_or("");
  // The asset is made in memory from JSON and holds two states, with Bite leading to Finish, so
  // the test needs no asset file for it.
  auto settings = std::make_shared<ActionStateSettings>();
  nlohmann::json::parse(R"({"InitStateName": "Bite", "ActionStateList": [
      {"StateName": "Bite", "LifeTimeSec": 1.0, "DefaultNextStateName": "Finish", "ActionList": []},
      {"StateName": "Finish", "LifeTimeSec": 0.25, "ActionList": []}],
      "FilePath": "Boot/Bite.asset"})")
      .get_to(*settings);
  ASSERT_NE(KivActionState::Parser(), nullptr);
  auto parse = KivActionState::Parser()->ParseAsync(settings, "boot-bite", settings->FilePath, false, {});
  const std::shared_ptr<ActionStatePlayerData> data = engine.RunUntilComplete(parse);
  ASSERT_NE(data, nullptr);
  // The asset names its states by text, while the parsed data refers to them by the hash of the
  // name: "Bite" becomes Kiv::H("Bite").
  EXPECT_EQ(data->InitStateId, Kiv::H("Bite"));
  const auto bite = data->FindState(Kiv::H("Bite"));
  ASSERT_NE(bite, nullptr);
  EXPECT_FLOAT_EQ(bite->LifeTimeSec, 1.0f);
  // The link is an id as well, and the last check makes sure that this id leads to a state that
  // was kept.
  EXPECT_EQ(bite->DefaultNextStateId, Kiv::H("Finish"));
  EXPECT_NE(data->FindState(Kiv::H("Finish")), nullptr);
}

struct FrameRateCase {
  const char* name;
  // A list of pairs and not a map, so that a case can hold the same key twice.
  std::vector<std::pair<std::string, std::string>> entries;
  int fps;
};

// GoogleTest finds this by its name and prints the case's name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const FrameRateCase& c, std::ostream* os) { *os << c.name; }

class FrameRateTest : public FrameworkBootTest, public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(FrameRateTest, TheFrameRateComesFromAppFpsInTheConfig) {
  // Target frame rate is process-wide; starting from -1, which no case expects, keeps a value left
  // by an earlier test from passing for this one's result.
  plat::Application::set_targetFrameRate(-1);
  WriteConfig(Config(GetParam().entries));
  Boot();
  ASSERT_TRUE(BootEnded()) << KivStartup::BootFailure().value_or("");
  EXPECT_EQ(plat::Application::targetFrameRate(), GetParam().fps);
}

// Without App.Fps the rate is 30; with 45 followed by 50 under the same key it is 50, so the later
// entry wins.
INSTANTIATE_TEST_SUITE_P(Config, FrameRateTest,
                         ::testing::Values(FrameRateCase{"Absent", {{"Other", "1"}}, 30},
                                           FrameRateCase{"Present", {{"App.Fps", "60"}}, 60},
                                           FrameRateCase{"RepeatedTheLaterHolds", {{"App.Fps", "45"}, {"App.Fps", "50"}}, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way for a start to fail, with the pieces of text its recorded cause must contain.
struct FailedStartCase {
  const char* name;
  /// The config asset's JSON (none: no asset) and the key it is encrypted under.
  std::optional<std::string> config;
  // Has no effect when config is empty, since nothing is encrypted then.
  const char* key;
  // Each part is searched for on its own, so neither their order nor the text between them is
  // fixed.
  std::vector<std::string> causeHolds;
};

void PrintTo(const FailedStartCase& c, std::ostream* os) { *os << c.name; }

class FailedStartTest : public FrameworkBootTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedStartTest, AFailedStartIsRecordedWithItsCauseAndNoBootEndComes) {
  const auto& c = GetParam();
  // Skipped for the case without an asset: SetUp copies only the Framework folder, so
  // Config/Config.bytes is then missing from the root.
  if (c.config) WriteConfig(*c.config, c.key);
  Boot();
  // Fatal because the next line dereferences the optional, which holds a value only after a
  // failure.
  ASSERT_TRUE(KivStartup::IsBootFailed());
  const std::string cause = *KivStartup::BootFailure();
  for (const auto& part : c.causeHolds) EXPECT_NE(cause.find(part), std::string::npos) << cause;
  // Further frames would show a boot end that arrives late, after the failure was recorded.
  engine.StepFrames(3);
  EXPECT_FALSE(BootEnded());
  // Someone who starts waiting after the failure must not hang: the task is already complete, and
  // taking its result throws.
  auto wait = KivStartup::WaitBootEnd();
  ASSERT_TRUE(wait.IsCompleted());
  EXPECT_THROW(wait.Result(), std::runtime_error);
  EXPECT_TRUE(unobserved.empty()) << "the failure is reported once, by the record";
}

// The three cases fail at different points: a readable config with App.Fps set to "fast", whose
// cause names both key and value; no asset at all; and an asset encrypted under a key other than
// the one the fixture set. The last two causes name the asset's path.
INSTANTIATE_TEST_SUITE_P(
    Config, FailedStartTest,
    ::testing::Values(
        FailedStartCase{"UnparsableAppFps", Config({{"App.Fps", "fast"}}), kKey,
                        {"framework start failed", "App.Fps", "fast"}},
        FailedStartCase{"MissingConfigAsset", std::nullopt, kKey, {"framework start failed", "Config/Config.bytes"}},
        FailedStartCase{"ConfigUnderAnotherKey", Config({}), "OtherKey0123456789abcdefghijklmn",
                        {"framework start failed", "Config/Config.bytes"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkBootTest, WithoutAConfigAssetTheStartReportsF0006AndEndsThere) {
  // Starts from true so that the check near the end means something: a start that had gone further
  // would have set it to false.
  Kiv::SetOnline(true);
  auto object = plat::GameObject::Create("Framework");
  auto scope = object->AddComponent<KivFrameworkLifeTimeScope>();  // no config asset named
  // The container exists as soon as AddComponent returns, because the object is active, while the
  // entry points wait for a frame. Subscribing here is therefore early enough to receive the error
  // event.
  auto bus = scope->container()->Resolve<EventDispatcher>();
  std::vector<std::string> codes;
  auto handle = KivEvent::Subscribe(
      bus.get(),
      [&](const EventParameter& ep) {
        if (ep.Id == KivFrameworkEvent::ErrorOccurred) codes.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
      },
      KivFrameworkEvent::EventAtt);
  ASSERT_TRUE(engine.RunUntil([] { return KivStartup::IsBootFailed(); }, 30));
  // Comparing the whole list also rules out a second report of the same error.
  EXPECT_EQ(codes, std::vector<std::string>{"F0006"});
  EXPECT_NE(KivStartup::BootFailure()->find("F0006 config file not found."), std::string::npos);
  auto start = scope->container()->Resolve<KivDIAsyncStartEntryPoint>();
  EXPECT_TRUE(start->ServiceNames().empty()) << "no service is listed";
  EXPECT_TRUE(Kiv::IsOnline()) << "the start ended before marking the application offline";
  EXPECT_FALSE(BootEnded());
  EXPECT_TRUE(unobserved.empty());
  (void)handle;
  plat::Object::DestroyImmediate(object.get());
}

TEST_F(FrameworkBootTest, TwoRebootsInOneFrameMakeOneAfterWhichTheFrameworkIsNewAndBootsAgain) {
  WriteConfig(Config({{"App.Fps", "60"}}));
  Boot();
  ASSERT_TRUE(BootEnded()) << KivStartup::BootFailure().value_or("");
  // The old objects are held by strong pointers across the reboot. That allows asking them whether
  // they were disposed, and it keeps their addresses from being reused, so that comparing old and
  // new pointers is meaningful.
  auto oldScope = Scope();
  auto oldConfig = Resolve<ConfigProvider>();
  auto oldChanger = Resolve<PageChanger>();
  auto oldBoot = KivBootController::Instance();
  auto oldStart = Resolve<KivDIAsyncStartEntryPoint>();
  // Set before the reboot and read after it, at the end of the test.
  KivBootController::SetAssetDownloadAfterBoot();

  KivBootController::RebootGame();
  KivBootController::RebootGame();
  oldScope.reset();
  // BootEnded alone is already true for the old framework, so the wait also asks for a different
  // controller.
  ASSERT_TRUE(engine.RunUntil([&] { return BootEnded() && KivBootController::Instance() != oldBoot; }, 300))
      << KivStartup::BootFailure().value_or("");
  EXPECT_FALSE(KivStartup::IsBootFailed());
  EXPECT_TRUE(oldConfig->IsDisposed());
  EXPECT_FALSE(oldChanger->IsAlive()) << "the old scope's objects are destroyed";
  EXPECT_TRUE(oldBoot->IsDisposed());
  EXPECT_NE(Resolve<ConfigProvider>(), oldConfig);
  EXPECT_NE(Resolve<PageChanger>(), oldChanger);
  EXPECT_EQ(KivPage::Changer(), Resolve<PageChanger>());
  ASSERT_EQ(KivBootController::RootLifeTimeList().size(), 1u) << "one reboot, one new scope";
  // The one remaining root entry must be the object that carries the new scope.
  EXPECT_EQ(KivBootController::RootLifeTimeList()[0].lock(), Scope()->gameObject().SharedSelf());
  auto newStart = Resolve<KivDIAsyncStartEntryPoint>();
  EXPECT_NE(newStart, oldStart);
  EXPECT_EQ(newStart->ServiceList().size(), 60u) << "the new start lists only the new services";
  EXPECT_EQ(std::dynamic_pointer_cast<ConfigProvider>(newStart->ServiceList()[0]), Resolve<ConfigProvider>());
  EXPECT_EQ(oldStart->ServiceList().size(), 60u) << "the old start did not run again";
  // Reading the flag this way clears it: the first call gives true and the second false, so the
  // order of these two lines matters.
  EXPECT_TRUE(KivBootController::IsAssetDownloadAfterBoot()) << "the flag survives the reboot";
  EXPECT_FALSE(KivBootController::IsAssetDownloadAfterBoot()) << "and is seen once";
  EXPECT_TRUE(unobserved.empty());
}

}  // namespace
}  // namespace kiv

namespace kiv {
namespace {

/// A service whose phase one fails after a frame.
class FailingService final : public ServiceBase {
 public:
  // Hands the token on to a static coroutine, which keeps its own copy and does not touch this
  // object.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override { return Fail(std::move(token)); }

 private:
  static plat::Task<> Fail(plat::CancellationToken token) {
    // Waiting a frame first makes the failure arrive through the awaited task, not as an exception
    // thrown from the call itself.
    co_await plat::NextFrame(token);
    throw std::runtime_error("the disk is full");
  }
};

// Runs the entry point directly with a single service and no scope, so the order and outcome
// depend on just the dependencies given here.
TEST_F(FrameworkBootTest, AFailingServicePhaseEndsTheStartLoggedWithItsCause) {
  std::vector<std::string> errors;
  // Captures the local list by reference, so the listener has to be removed before the test
  // returns.
  auto listener = plat::Application::AddLogMessageListener([&](const plat::LogMessage& m) {
    if (m.type == plat::LogType::Error) errors.push_back(m.condition);
  });
  auto settings = std::make_shared<FrameworkSettings>();
  settings->productConfigFileRef = plat::AssetReference("Config/Config.bytes");
  auto boot = std::make_shared<KivBootController>();
  KivDIAsyncStartEntryPoint::Dependencies dependencies;
  dependencies.frameworkSettings = settings;
  dependencies.services = {{"FailingService", std::make_shared<FailingService>(), nullptr}};
  dependencies.configProvider = std::make_shared<ConfigProvider>();  // no asset to read
  dependencies.exceptionHandler = std::make_shared<ExceptionHandler>();
  dependencies.bootController = boot;
  auto start = std::make_shared<KivDIAsyncStartEntryPoint>(std::move(dependencies));
  auto task = start->StartAsync({});
  ASSERT_TRUE(engine.RunUntil([&] { return task.IsCompleted(); }, 30));
  task.Result();  // the failure is recorded, not thrown again
  ASSERT_TRUE(KivStartup::IsBootFailed());
  // The cause is built from the outside in: the start, then the service phase, then the text of
  // the exception that FailingService throws.
  EXPECT_EQ(*KivStartup::BootFailure(), "the framework start failed: a service did not start: the disk is full");
  // One error is logged, with exactly the text that was recorded.
  EXPECT_EQ(errors, std::vector<std::string>{*KivStartup::BootFailure()});
  EXPECT_FALSE(boot->IsBootEnd());
  // The service is listed even though it failed, so the list is filled before the phase completes.
  EXPECT_EQ(start->ServiceNames(), std::vector<std::string>{"FailingService"});
  plat::Application::RemoveLogMessageListener(listener);
}

TEST_F(FrameworkBootTest, AfterAnAssetDownloadTheScopeSwitchesOffItsListedObjects) {
  WriteConfig(Config({}));
  // Must come before the object is activated, since the scope reads the flag as it wakes.
  KivBootController::SetAssetDownloadAfterBoot();
  auto object = plat::GameObject::Create("Framework");
  object->SetActive(false);
  auto splash = plat::GameObject::Create("Splash", object.get());
  auto other = plat::GameObject::Create("Other", object.get());
  auto scope = object->AddComponent<KivFrameworkLifeTimeScope>();
  scope->frameworkSettings.productConfigFileRef = plat::AssetReference("Config/Config.bytes");
  // Objects are given by name; Other is a sibling that is not listed and shows that the rest stay
  // active.
  scope->forceDisableObjectList = {"Splash"};
  object->SetActive(true);
  // Checked without stepping a frame: the listed object is already off when SetActive returns.
  EXPECT_FALSE(splash->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_TRUE(KivBootController::IsAssetDownloadAfterBootCheckOnly()) << "the scope reads the flag without clearing it";
  plat::Object::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace kiv
