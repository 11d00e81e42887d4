#pragma once
// The settings page's fixture: the client's dialogs (DialogFixture: the repository's dialog
// settings, templates and string tables, the view models of the root scope) with a page
// changer over the game's own "Setting" page table and template, footer and header, beside
// placeholder pages for where its events lead ("Start" fires "setting"); the local game
// server for `me` and the server's features; the save layer in a scratch folder (the
// settings file read back with the openssl command line); the project facade over two
// languages; a vibration player; a wallet facade whose device wallet a test may store.
// The page's scope joins a game-play scope under the root scope, so the page writes into
// the very view models the dialogs show.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "game/pages/settings/setting/UISetting.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/native/SecureStorage.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"
#include "tests/game/ui/dialog/WithPageChanger.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace nerolu::test {

class SettingPageFixture : public WithPageChanger<DialogFixture>, protected DialogTestWallet {
 protected:
  static constexpr const char* kPhrase =
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
  /// The key UiPeerStack gives the save layer.
  static constexpr const char* kPeerSaveKey = "UiPeerStackKey32LettersAndDigits";

  void SetUp() override {
    plat::Application::set_persistentDataPath(saveFolder.path().string());
    DialogFixture::SetUp();
    StartPeers();
    plat::EngineComponentTypes::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    kiv::SceneChanger::ResetForTest();
    kiv::PageSettingsBase::RegisterSettingsTypes();
    wasOnline_ = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    for (const char* address : {"Game/Page/Setting.asset", "Game/UI/UISetting.prefab", "Game/UI/UIPageFooter.prefab",
                                "Game/UI/UIPageHeader.prefab"})
      Put(address, SourceAssetText(address));
    Put("UI/SettingPlaceholder.prefab",
        nlohmann::json{{"name", "Placeholder"}, {"rect", true}, {"components", {{{"$type", "UIPlaceholderPage"}}}}});
    nlohmann::json list = nlohmann::json::array();
    for (const char* page : {"Start", "ChangeEmail", "DeleteAccount", "SettingOther", "Legal", "WalletSetting", "WalletV2Top", "Shop"}) {
      nlohmann::json events = nlohmann::json::array();
      if (std::string(page) == "Start") events.push_back({{"eventName", "setting"}, {"pageName", "Setting"}});
      events.push_back({{"eventName", "back"}, {"pageName", ""}});
      Put(std::string("Page/") + page + ".asset", nlohmann::json{{"$type", "PageSettings"},
                                                                 {"pageName", page},
                                                                 {"uiRef", "UI/SettingPlaceholder.prefab"},
                                                                 {"eventList", events}});
      list.push_back({{"debugName", page}, {"pageSettings", std::string("Page/") + page + ".asset"}});
    }
    list.push_back({{"debugName", "Setting"}, {"pageSettings", "Game/Page/Setting.asset"}});
    Put("Page/SettingRoot.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", list}});

    auto languages = std::make_shared<ProjectLocalizeSettings>();
    languages->localizeSettingsData = {{"en-US", "", "English", "", "English"}, {"ja", "", "Japanese", "", "日本語"}};
    project = std::make_unique<ProjectUtil>(peers->models, std::make_shared<ProjectSettings>(), languages);
    ProjectUtil::SetWebSiteUrl("https://nerolu.example");
    vibrationObject = plat::GameObject::Create("Vibration");
    vibrationPlayer = vibrationObject->AddComponent<kiv::VibrationEventPlayer>();
    vibration = std::make_unique<kiv::KivVibration>(vibrationPlayer);
    versionService = std::make_shared<VersionInfoService>();
    versionInfo = std::make_unique<VersionInfoUtil>(versionService);
    LocalUserWalletSaveFileUtil::SetRepository(
        std::make_shared<SecureStorageDataRepository>(std::make_shared<plat::native::SecureStorage>(scratch.path() / "secure.bin")));

    header = std::make_shared<UIPageHeaderViewModel>();
    footer = std::make_shared<UIPageFooterViewModel>();
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<VersionInfoService>(versionService);
    gamePlayRoot = builder.Build(rootScope->container());
    gamePlay = std::make_unique<GamePlayLifeTimeScope>(gamePlayRoot);
    gamePlay->Build();
    // Over the game-play scope's own wallet facade, which has no wallet service here.
    BindWallet("local", "Local", nullptr, {}, "31337");
    StartPageChangerOn("Start", "Page/SettingRoot.asset");
  }

  void TearDown() override {
    pages.reset();
    kiv::SceneChanger::ResetForTest();
    gamePlay.reset();
    gamePlayRoot.reset();
    UnbindWallet();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    if (versionInfo) versionInfo->Dispose();
    if (vibration) vibration->Dispose();
    if (project) project->Dispose();
    kiv::Kiv::SetOnline(wasOnline_);
    DialogFixture::TearDown();
    plat::Application::set_targetFrameRate(previousFrameRate_);
  }

  static std::string SourceAssetText(const std::string& address) {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "assets" / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // --- the world before the page opens ---------------------------------------------------------
  /// Stores this record and applies it as the game's start does.
  void StoreSettings(const std::string& fps, std::int32_t bgm, std::int32_t se, std::int32_t ad, bool vibrationOn,
                     const std::string& language) {
    auto record = std::make_shared<UISettingData>();
    record->Fps = fps;
    record->BgmVolume = bgm;
    record->SeVolume = se;
    record->AdVolume = ad;
    record->IsVibration = vibrationOn;
    record->Language = language;
    peers->models->Set<UISettingData>(record);
    auto write = kiv::KivDataApi::ExecuteAsync(std::make_shared<UISettingDataWriteApi>());
    RunToEnd(write);
    auto start = ProjectUtil::LoadSettingsAsync({});
    RunToEnd(start);
  }
  /// The server's feature list, loaded as the game's start loads it.
  void SetFeatures(std::vector<std::string> features) {
    peers->server.EditState([&](kiv::test::gameserver::ModelState& state) { state.versions.features = std::move(features); });
    auto load = versionService->GetVersionInfoAsync(false, true).AsTask();
    RunToEnd(load, 100000);
  }
  /// Gives the player this address and guest flag on the server.
  void SetPlayer(const std::string& email, bool guest) {
    peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(peers->player.userId);
      player.email = email;
      player.guest = guest;
    });
  }
  /// Stores a wallet on the device.
  static void StoreWallet() { ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kPhrase})); }

  // --- pages -----------------------------------------------------------------------------------
  /// Runs frames until no page change and no server call is under way; the page shown.
  std::string SettledPage() {
    Frames(3);
    EXPECT_TRUE(RunUntil([&] { return !changer->IsPageChanging(); }, 100000));
    Frames(3);
    return changer->CurrentPageName();
  }
  /// From "Start", fires "setting"; the settings page it opens.
  std::shared_ptr<UISetting> OpenSettings() {
    if (changer->CurrentPageName() != "Start") {
      kiv::KivPage::ChangePageName("Start");
      EXPECT_EQ(SettledPage(), "Start");
    }
    kiv::KivPage::ChangePage("setting");
    EXPECT_EQ(SettledPage(), "Setting");
    auto page = std::dynamic_pointer_cast<UISetting>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_TRUE(page);
    return page;
  }
  [[nodiscard]] static plat::GameObject* OnPage(const std::string& path) {
    const auto page = kiv::KivPage::CurrentPageMainUI();
    plat::Transform* at = page ? page->gameObject().transform().Find(path) : nullptr;
    return at ? &at->gameObject() : nullptr;
  }
  /// Presses the page's button at `path` ("Rows/AudioButton"); false when it did not take it.
  bool PressOnPage(const std::string& path) {
    auto* object = OnPage(path);
    const auto button = object ? object->GetComponent<plat::Button>() : nullptr;
    if (!button) {
      ADD_FAILURE() << "no button at " << path;
      return false;
    }
    const bool pressed = button->Press();
    Frames(2);
    return pressed;
  }
  [[nodiscard]] static bool ShownOnPage(const std::string& path) {
    auto* object = OnPage(path);
    return object && object->activeInHierarchy();
  }
  /// The parameter of the placeholder page shown now.
  [[nodiscard]] static std::shared_ptr<kiv::IPageParameter> PlaceholderParameter() {
    const auto page = std::dynamic_pointer_cast<UIPlaceholderPage>(kiv::KivPage::CurrentPageMainUI());
    return page ? page->parameter() : nullptr;
  }
  /// The text the e-mail row shows.
  [[nodiscard]] static std::string EmailRowText(const UISetting& page) {
    const auto row = page.profileEmailButton.Get(page);
    const auto text = row ? row->ContentText() : nullptr;
    return text ? text->GetText() : std::string("<no row>");
  }

  // --- the settings file -------------------------------------------------------------------------
  /// The settings file as openssl deciphers it from its bytes.
  nlohmann::json SettingsFile() { return DecryptSaveFileWithOpenssl("SettingUISettingSaveFileData", kPeerSaveKey, scratch); }
  [[nodiscard]] static std::vector<std::uint8_t> SettingsFileBytes() {
    return plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath("SettingUISettingSaveFileData"));
  }

  test_support::TemporaryFolder saveFolder;
  test_support::TemporaryFolder scratch;
  std::unique_ptr<ProjectUtil> project;
  std::shared_ptr<plat::GameObject> vibrationObject;
  std::shared_ptr<kiv::VibrationEventPlayer> vibrationPlayer;
  std::unique_ptr<kiv::KivVibration> vibration;
  std::shared_ptr<VersionInfoService> versionService;
  std::unique_ptr<VersionInfoUtil> versionInfo;
  std::shared_ptr<UIPageHeaderViewModel> header;
  std::shared_ptr<UIPageFooterViewModel> footer;
  std::shared_ptr<plat::di::Container> gamePlayRoot;
  std::unique_ptr<GamePlayLifeTimeScope> gamePlay;

 private:
  bool wasOnline_ = true;
  int previousFrameRate_ = plat::Application::targetFrameRate();
};

}  // namespace nerolu::test
