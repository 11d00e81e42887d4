// The asset download as the client runs it, from the title page to the page after the next
// boot: the game's boot scene from a copy of the source assets, the local game server, and
// a content server on loopback that hands out the remote files one slice per frame as the
// test allows (or fails them). The percentage rises frame by frame to 100, the local-user
// file (deciphered by the openssl command line) then holds the catalogue's version and the
// remote-master flag, the game reboots into "GameBoot" once, which opens "InGame" in its
// Restart mode for a running game and "Home" otherwise; a failed download reports "E0001",
// stores nothing and does not reboot.

#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/messagepack/MessagePackData.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/boot/KivStartup.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/boot/ProjectComponentRegistry.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/domain/ServiceBuilder.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "game/wallet/storage/WalletSaveDataHooks.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/HttpContentSource.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/Digest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/SecureStorage.h"
#include "platform/ui/control/Button.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

/// Stands in for the home page's scope component of the game's home template.
class BootHomeScopeStandIn final : public plat::Cloneable<BootHomeScopeStandIn, plat::Behaviour> {};


constexpr const char* kKey = "BootDownloadKey0123456789abcdeXY";
constexpr const char* kConfigIv = "BootDownloadIv01";
constexpr const char* kVersion = "1.0.0.0";  // the config's app version "1.0.0" with ".0"
constexpr const char* kInternalHost = "http://assets.invalid/";
constexpr const char* kMasterAddress = "Assets/Project/Runtime/Asset/Remote/MasterData/GameMasterData.json";
constexpr const char* kFlagsAddress = "Assets/Project/Runtime/Asset/Remote/MasterData/FlagMasterDataTable.json";

std::filesystem::path SourceDir() {
  const char* dir = std::getenv("KIV_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

/// Serves the remote catalogue at once and each other file one slice per Release() (all
/// of it once opened), or answers 503 for every file while failing.
class SlicedContentServer {
 public:
  explicit SlicedContentServer(std::size_t slice) : slice_(slice) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SlicedContentServer() {
    Open();
    server_.stop();
    thread_.join();
  }
  SlicedContentServer(const SlicedContentServer&) = delete;
  SlicedContentServer& operator=(const SlicedContentServer&) = delete;

  [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  void Put(const std::string& path, std::string body, bool sliced) {
    std::lock_guard lock(mutex_);
    files_[path] = File{std::move(body), sliced};
  }
  /// One more slice may go out.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      ++permits_;
    }
    changed_.notify_all();
  }
  /// Everything goes out at once from now on.
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void set_failing(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
  }
  [[nodiscard]] int Requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return requests_[path];
  }

 private:
  struct File {
    std::string body;
    bool sliced = false;
  };

  void Serve(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    ++requests_[request.path];
    const auto it = files_.find(request.path);
    if (it == files_.end()) {
      response.status = 404;
      return;
    }
    if (failing_ && it->second.sliced) {
      response.status = 503;
      return;
    }
    auto body = std::make_shared<std::string>(it->second.body);
    if (!it->second.sliced) {
      response.set_content(*body, "application/octet-stream");
      return;
    }
    response.set_content_provider(body->size(), "application/octet-stream",
                                  [this, body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                    std::unique_lock wait(mutex_);
                                    changed_.wait(wait, [this] { return open_ || permits_ > 0; });
                                    std::size_t n = length;
                                    if (!open_) {
                                      --permits_;
                                      n = std::min(length, slice_);
                                    }
                                    wait.unlock();
                                    return sink.write(body->data() + offset, n);
                                  });
  }

  std::size_t slice_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, File> files_;
  std::map<std::string, int> requests_;
  int permits_ = 0;
  bool open_ = false;
  bool failing_ = false;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class AssetDownloadBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousIv_ = kiv::KivConfig::ConfigPassword();
    kiv::KivConfig::SetConfigPassword(kConfigIv);
    kiv::KivDataApi::SetDataApiPassword("BootDownloadApi1");
    kiv::Kiv::SetDefaultEncPasswd("BootDownloadCred");
    kiv::AddressableController::Clear();
    kiv::SceneChanger::ResetForTest();
    kiv::KivBootController::ResetForTest();
    kiv::FrameworkComponentRegistry::RegisterAll();
    ProjectComponentRegistry::RegisterAll();
    // The game's controls and dialogs, as the client names them (the boot's dialog
    // provider makes the game's confirmation at its start).
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    // The in-game page's own types are the in-game layer's: here a placeholder stands in
    // for its view and its scope adds nothing.
    plat::ComponentRegistry::Register<UIPlaceholderPage>(
        "UIInGame", [](UIPlaceholderPage& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
    plat::ComponentRegistry::RegisterFactory("InGameLifeTimeScope",
                                             [](plat::GameObject&, const nlohmann::json&) { return nullptr; });
    // The boot ends on the home page, whose view is the home layer's: it stands on the
    // placeholder page here.
    plat::ComponentRegistry::Register<UIPlaceholderPage>("UIHome");
    plat::ComponentRegistry::Register<BootHomeScopeStandIn>("UIHomeLifeTimeScope");
    if (!plat::ComponentRegistry::Contains("Button")) plat::ComponentRegistry::Register<plat::Button>("Button");
    // The home prefab's tickers, pictures, labels, timelines, clip players, help balloons,
    // panels, cards, list frame, chat overlay and page footer: nothing here.
    for (const char* part : {"UINewsArea", "UIChatArea", "UIHomeChatOverlayView", "UIUrlImage", "UIText", "RichText",
                             "Image", "PlayableDirector", "ClipAnimation", "UIHelpPopup", "UIPopupContent",
                             "UIFishingDeckCellSetInfo", "UIHomeStaminaInfo", "UILandDetailInfo", "UITackleDetailInfo",
                             "UIItemDetailInfo", "UIGauge", "UICommonListFrame", "UIPageFooter"})
      if (!plat::ComponentRegistry::Contains(part))
        plat::ComponentRegistry::RegisterFactory(part, [](plat::GameObject&, const nlohmann::json&) { return nullptr; });
    // The domain services of the root scope, where the boot does not fill them itself.
    if (!ProjectRegistrations::RootScope().IsFilled("ServiceBuilder")) {
      ProjectRegistrations::RootScope().Fill(
          "ServiceBuilder", [](plat::di::ContainerBuilder& builder) { ServiceBuilder::ContainerBuild(nullptr, builder); });
    }
    std::filesystem::copy(SourceDir() / "assets", root(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(root() / "Config" / "Config.bytes");
    plat::Application::set_streamingAssetsPath((root() / "StreamingAssets").string());
    WriteConfig();
    WriteRemoteContent();
    // A signed-in player: the token the client sends is in the device's secure storage.
    player = server.CreatePlayer("angler@example.com");
    plat::native::SecureStorage secure(folder.path() / "data" / "SecureStorage.bin");
    secure.Set(LocalUserDataRepository::AccessTokenKey, player.accessToken);
    // A wallet made on this device earlier, in the same storage.
    secure.Set(LocalUserWalletSaveFileUtil::SaveLocalWalletName,
               R"({"SecretRecoveryPhrase":"test test test test test test test test test test test junk"})");

    logListener_ = plat::Application::AddLogMessageListener([this](const plat::LogMessage& m) {
      static const std::regex percent(R"(^asset download (\d+)%$)");
      if (std::smatch match; std::regex_match(m.condition, match, percent))
        percents.push_back({std::stoi(match[1]), plat::Time::frameCount()});
    });
    engine.loop().AddAction(plat::PlayerLoopTiming::PostLateUpdate, [this]() -> bool {
      const std::string current = kiv::KivPage::CurrentPageName();
      if (!current.empty() && (pages.empty() || pages.back() != current)) pages.push_back(current);
      return watching_;
    });
  }
  void TearDown() override {
    watching_ = false;
    kiv::KivEvent::UnSubscribe(errors_);
    plat::Application::RemoveLogMessageListener(logListener_);
    const auto resident = kiv::KivBootController::RootLifeTimeList();
    for (const auto& weak : resident) {
      if (auto object = weak.lock(); object && object->IsAlive()) plat::Object::DestroyImmediate(object.get());
    }
    kiv::KivBootController::RootLifeTimeList().clear();
    kiv::KivBootController::ResetForTest();
    engine.StepFrame();
    kiv::SceneChanger::ResetForTest();
    kiv::AddressableController::Clear();
    kiv::FacadeRegistry::ResetAll();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    WalletSaveDataHooks::Remove();
    plat::Application::set_streamingAssetsPath("");
    kiv::KivConfig::SetConfigPassword(previousIv_);
    kiv::Kiv::SetOnline(true);
  }

  [[nodiscard]] std::filesystem::path root() const { return folder.path() / "assets"; }

  /// Config/Config.bytes: the two servers' addresses, encrypted by scripts/encrypt_config.sh.
  void WriteConfig() {
    auto all = nlohmann::json::array();
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"App.Fps", "60"},
             {"GameServerUrl", server.BaseUrl() + "/"},
             {"GraphQL.EndPoint", "graphql"},
             {"AssetServerUrl", content.BaseUrl()},
             {"AssetServerInternalIdReplaceFrom", kInternalHost}}) {
      all.push_back({{"name", kiv::Kiv::H(name)}, {"value", value}});
    }
    const auto plain = folder.File("config.json");
    std::ofstream(plain, std::ios::binary) << nlohmann::json{{"all", all}}.dump();
    const auto result = plat::test::RunCommand(
        "printf '%s' " + std::string(kKey) + " | bash " + plat::test::Quote(SourceDir() / "scripts" / "encrypt_config.sh") +
        " " + kConfigIv + " " + plat::test::Quote(plain) + " " + plat::test::Quote(root() / "Config" / "Config.bytes"));
    ASSERT_EQ(result.status, 0) << result.output;
  }

  /// The remote catalogue of kVersion: master data large enough to take many slices, and
  /// the flag table.
  void WriteRemoteContent() {
    const std::string folderPath = std::string("asset/Android/") + kVersion + "/";
    std::ifstream flagsIn(root() / "Assets/Project/Runtime/Asset/Local/MasterData/FlagMasterDataTable.json",
                          std::ios::binary);
    const std::string flags((std::istreambuf_iterator<char>(flagsIn)), std::istreambuf_iterator<char>());
    const std::string master =
        nlohmann::json{{"AppTitle", "Nerolu Remote"}, {"Copyright", std::string(3000, 'c')}}.dump();
    auto entry = [&](const char* address, const std::string& file, const std::string& body) {
      return nlohmann::json{
          {"address", address}, {"url", kInternalHost + folderPath + file}, {"size", body.size()}, {"hash", "1"}};
    };
    const nlohmann::json catalog{{"locatorId", std::string("Remote ") + kVersion},
                                 {"entries", {entry(kMasterAddress, "GameMasterData.json", master),
                                              entry(kFlagsAddress, "FlagMasterDataTable.json", flags)}}};
    content.Put("/" + folderPath + "catalog_" + kVersion + ".bin", catalog.dump(), false);
    content.Put("/" + folderPath + "GameMasterData.json", master, true);
    content.Put("/" + folderPath + "FlagMasterDataTable.json", flags, true);
    masterPath = "/" + folderPath + "GameMasterData.json";
  }

  /// Loads the boot scene and runs frames until the title page is current.
  void BootToTitle() {
    load_ = kiv::SceneChanger::ChangeSceneAsync("Game/Boot.scene");
    ReachPage("Title");
    // The error reports of this boot's framework.
    errorOwner_ = plat::GameObject::Create("ErrorWatcher");
    errors_ = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(errorOwner_),
        [this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::KivFrameworkEvent::ErrorOccurred)
            errorCodes.push_back(ep.S(kiv::KivFrameworkEventParameterId::ErrorCode));
        },
        kiv::KivFrameworkEvent::EventAtt);
  }

  /// Runs frames until `name` is the current page and no change runs.
  void ReachPage(const std::string& name, int frames = 3000) {
    const bool reached = engine.RunUntil(
        [&] {
          return kiv::KivStartup::IsBootFailed() || (kiv::KivPage::CurrentPageName() == name && !IsPageChanging());
        },
        frames);
    ASSERT_FALSE(kiv::KivStartup::IsBootFailed()) << kiv::KivStartup::BootFailure().value_or("");
    ASSERT_TRUE(reached) << "page " << name << " not reached; at " << kiv::KivPage::CurrentPageName();
  }

  /// Runs frames until the framework's dialog `key` ("FatalError", "Alert") is open, then
  /// presses its OK as the player would.
  void PressDialogOk(const std::string& key) {
    std::shared_ptr<plat::Button> ok;
    const bool shown = engine.RunUntil(
        [&] {
          const auto provider = kiv::KivUI::DialogProvider();
          if (!provider) return false;
          const auto it = provider->LoadedInfoMap().find(kiv::Kiv::H(key));
          const auto dialog = it == provider->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
          if (!dialog || !dialog->gameObject().activeInHierarchy()) return false;
          ok = dialog->DecisionButton();
          return ok && ok->IsInteractable();
        },
        3000);
    ASSERT_TRUE(shown) << key << " was not shown";
    EXPECT_TRUE(ok->Press());
  }

  static bool IsPageChanging() {
    for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
      const auto object = weak.lock();
      if (!object || !object->IsAlive()) continue;
      if (const auto changer = object->GetComponentInChildren<kiv::PageChanger>(true)) return changer->IsPageChanging();
    }
    return false;
  }

  /// The placeholder main UI of the current page.
  std::shared_ptr<UIPlaceholderPage> CurrentPlaceholder() {
    auto& scenes = engine.scenes();
    std::vector<plat::Scene*> all{&scenes.DontDestroyOnLoadScene()};
    for (int i = 0; i < scenes.sceneCount(); ++i) all.push_back(&scenes.GetSceneAt(i));
    for (plat::Scene* scene : all) {
      for (const auto& object : scene->GetRootGameObjects()) {
        if (!object || !object->IsAlive()) continue;
        if (auto page = object->GetComponentInChildren<UIPlaceholderPage>(false)) return page;
      }
    }
    return nullptr;
  }

  /// From the title page: opens the asset-download page and lets the next slice out once
  /// the page has shown the last one, until it shows 100 or an error is reported.
  void DownloadFromTitle(int slices = 100) {
    kiv::KivPage::ChangePage("asset_download");
    ReachPage("AssetDownload");
    for (int i = 0; i < slices; ++i) {
      if (!percents.empty() && percents.back().value == 100) break;
      if (!errorCodes.empty()) break;
      content.Release();
      // Plain frames: a frame that waits for the transfer would wait for the next slice.
      const std::size_t seen = percents.size();
      for (int step = 0; step < 3000 && percents.size() == seen && errorCodes.empty(); ++step) engine.StepFrame();
    }
  }

  /// The local-user record as stored, deciphered by `openssl enc -d` from the file's bytes
  /// (32-bit little-endian length, IV; length, Base64 cipher text).
  nlohmann::json StoredLocalUser() {
    const auto bytes = plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath(LocalUserDataRepository::SaveFileName));
    std::size_t at = 0;
    auto field = [&] {
      EXPECT_LE(at + 4, bytes.size());
      const std::uint32_t n = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                              (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
      at += 4;
      EXPECT_LE(at + n, bytes.size());
      std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
      return text;
    };
    const std::string iv = field();
    const std::string cipher = field();
    const auto in = folder.File("local-user.b64");
    const auto out = folder.File("local-user.json");
    plat::test::WriteFile(in, plat::AsBytes(cipher));
    const auto result = plat::test::RunCommand(
        "openssl enc -d -aes-256-cbc -a -A -K " + plat::ToHexLower(plat::AsBytes(std::string(kKey))) + " -iv " +
        plat::ToHexLower(plat::AsBytes(iv)) + " -in " + plat::test::Quote(in) + " -out " + plat::test::Quote(out));
    EXPECT_EQ(result.status, 0) << result.output;
    return nlohmann::json::parse(plat::ToText(plat::test::ReadFile(out)));
  }

  struct Percent {
    int value;
    std::int64_t frame;
  };

  test_support::TemporaryFolder folder;
  plat::Engine engine{[this] {
    plat::EngineSettings settings;
    settings.persistentDataPath = (folder.path() / "data").string();
    return settings;
  }()};
  test_support::ScopedEncryptKey key_{kKey};
  kiv::test::LocalGameServer server{std::make_shared<kiv::test::ManualClock>()};
  SlicedContentServer content{256};
  plat::AssetStore store{
      plat::AssetStoreSettings{root(), folder.path() / "cache", std::make_shared<plat::HttpContentSource>()}};
  plat::LocalizationSystem localization{store};
  kiv::test::PeerPlayer player;
  std::string masterPath;
  std::vector<Percent> percents;
  std::vector<std::string> pages;
  std::vector<std::string> errorCodes;

 private:
  plat::Task<> load_;
  std::string previousIv_;
  int logListener_ = 0;
  bool watching_ = true;
  std::shared_ptr<plat::GameObject> errorOwner_;
  kiv::Handle errors_ = kiv::Handle::Invalid;
};

/// What the game server holds for the player, and the page the game-boot page opens.
struct AfterDownload {
  const char* name;
  bool running;
  const char* page;
};

class AssetDownloadRebootTest : public AssetDownloadBootTest, public ::testing::WithParamInterface<AfterDownload> {};

TEST_P(AssetDownloadRebootTest, TheDownloadRisesFrameByFrameStoresTheVersionAndRebootsIntoTheGameBootPageOnce) {
  if (GetParam().running) {
    server.EditState([&](kiv::test::gameserver::ModelState& state) {
      state.players.at(player.userId).game = kiv::test::gameserver::GameState{
          7, kiv::test::ManualClock::kDefaultStartMs, kiv::test::ManualClock::kDefaultStartMs + 600000, {}, {}};
    });
  }
  BootToTitle();
  const auto before = StoredLocalUser();
  EXPECT_EQ(before.value("DownloadAssetVersion", "?"), "");
  EXPECT_EQ(before.value("IsLoadedRemoteMaster", true), false);

  DownloadFromTitle();
  ASSERT_TRUE(errorCodes.empty()) << errorCodes.front();
  ASSERT_GE(percents.size(), 5U) << "progress over many frames";
  EXPECT_EQ(percents.front().value, 0);
  EXPECT_EQ(percents.back().value, 100);
  for (std::size_t i = 1; i < percents.size(); ++i) {
    EXPECT_GT(percents[i].value, percents[i - 1].value) << "logged as it changes, rising";
    EXPECT_GT(percents[i].frame, percents[i - 1].frame) << "one step a frame";
  }
  EXPECT_LE(percents.back().value, 100);

  // The finishing steps store the version and the flag, then reboot into the game-boot page.
  content.Open();
  ReachPage(GetParam().page);
  const auto after = StoredLocalUser();
  EXPECT_EQ(after.value("DownloadAssetVersion", ""), kVersion);
  EXPECT_EQ(after.value("IsLoadedRemoteMaster", false), true);
  EXPECT_EQ(content.Requests(masterPath), 1) << "the reboot reads the downloaded copy";

  const auto page = CurrentPlaceholder();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->pageName(), GetParam().page);
  const auto* parameter = dynamic_cast<const InGamePageParameter*>(page->parameter().get());
  if (GetParam().running) {
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->DisplayMode, InGameDisplayMode::Restart);
  } else {
    EXPECT_EQ(page->parameter(), nullptr);
  }

  // The next boot starts at the title page again.
  kiv::KivBootController::RebootGame();
  ReachPage("Title");
  EXPECT_EQ(pages, (std::vector<std::string>{"AppBoot", "Title", "AssetDownload", "AppBoot", "GameBoot",
                                             GetParam().page, "AppBoot", "Title"}));
  EXPECT_TRUE(errorCodes.empty());
}

INSTANTIATE_TEST_SUITE_P(AfterTheReboot, AssetDownloadRebootTest,
                         ::testing::Values(AfterDownload{"RunningGame", true, "InGame"},
                                           AfterDownload{"NoRunningGame", false, "Home"}),
                         [](const ::testing::TestParamInfo<AfterDownload>& info) { return std::string(info.param.name); });

TEST_F(AssetDownloadBootTest, AFailedDownloadReportsE0001StoresNothingAndReturnsToTheTitle) {
  content.set_failing(true);
  BootToTitle();
  // Before any game-play scope the title page finds the stored wallet: the wallet reads the
  // device's one secure storage, the one whose access token the client sent.
  EXPECT_TRUE(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());
  DownloadFromTitle();
  EXPECT_EQ(errorCodes, std::vector<std::string>{"E0001"});
  EXPECT_FALSE(kiv::KivBootController::IsAssetDownloadAfterBootCheckOnly());
  const auto stored = StoredLocalUser();
  EXPECT_EQ(stored.value("DownloadAssetVersion", "?"), "");
  EXPECT_EQ(stored.value("IsLoadedRemoteMaster", true), false);
  // The error display's return to the title, after its dialog's OK, reboots into the title
  // page, not the game boot.
  PressDialogOk("FatalError");
  ReachPage("Title");
  EXPECT_EQ(pages, (std::vector<std::string>{"AppBoot", "Title", "AssetDownload", "AppBoot", "Title"}));
}

TEST_F(AssetDownloadBootTest, TheMaintenanceNoticeAskedForDuringAPageChangeComesOnceTheChangeHasEnded) {
  BootToTitle();
  // The sender's check met the server's maintenance (a reply as the game server writes it).
  using kiv::test::Mp;
  const std::string body =
      Mp::M({{"errors", Mp::A({Mp::M({{"message", "The service is under maintenance."},
                                      {"extensions", Mp::M({{"code", "APP_MAINTENANCE"}})}})})},
             {"data", nullptr}})
          .Bytes();
  const std::vector<std::uint8_t> bytes(body.begin(), body.end());
  auto decoded = std::make_shared<kiv::GraphQLMessagePackResult>(kiv::GraphQLMessagePackResult::Decode(bytes));
  const auto reply = std::make_shared<kiv::MessagePackData>("q", kiv::MessageType::GQL_DATA, std::move(decoded),
                                                            nullptr, bytes);
  EXPECT_THROW((void)EnvUtil::CheckServerError(reply, false, nullptr), kiv::KivException);

  // Its classification runs the game's own maintenance reaction while a change runs.
  kiv::KivPage::ChangePage("asset_download");
  ASSERT_TRUE(IsPageChanging());
  auto classification = EnvUtil::CheckExceptionAsync("KivException: APP_MAINTENANCE", "stack");
  int changeFrames = 0;
  while (IsPageChanging() && changeFrames < 3000) {
    ASSERT_FALSE(classification.IsCompleted()) << "the notice waits for the change";
    engine.StepFrame();
    ++changeFrames;
  }
  EXPECT_GT(changeFrames, 0);
  EXPECT_EQ(kiv::KivPage::CurrentPageName(), "AssetDownload") << "the change under way completed";
  ASSERT_FALSE(classification.IsCompleted()) << "the notice waits for the player";
  PressDialogOk("Alert");
  ASSERT_TRUE(engine.RunUntil([&] { return classification.IsCompleted(); }, 300));
  EXPECT_EQ(classification.Result().result, ExceptionHandlerResultType::RebootOnly) << "not on the title page";
  EXPECT_TRUE(errorCodes.empty());
}

}  // namespace
}  // namespace nerolu
