/*
 * Prepares the loading overlay, the page assets, the styles and the game server that the whale
 * page tests run on, and takes them down again in a set order. SetUp puts assets under the
 * addresses by which the page list and the settings refer to them, then starts the loaders and the
 * server, but opens no page. OpenStart builds the container and the scope and opens the first
 * page, so a test calls it before ChangeToPage or SettledPage. The whale service, header and
 * footer it creates are held by the fixture and registered in the container alike, so a test reads
 * the same objects that are handed to the pages.
 */
#include "tests/game/pages/whale/WhalePageFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/ingame/result/UIInGameResultLifeTimeScope.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace nerolu::test {
namespace {

// Reads the whole file as raw bytes, with no newline conversion. A file that cannot be opened
// gives an empty string here, not an error.
std::string WhalePageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The flag is cleared in the constructor, so it already holds when SetUp runs; OpenStart opens the
// first page explicitly instead.
WhalePageFixture::WhalePageFixture() : settings(std::make_shared<ProjectSettings>()) { startChanger = false; }

// Defaulted here and not in the header, because the header only forward-declares several types
// held by unique_ptr, and deleting them needs their full definitions.
WhalePageFixture::~WhalePageFixture() = default;

void WhalePageFixture::SetUp() {
  PageFixture::SetUp();
  kiv::UIComponentRegistry::RegisterAll();
  // The loading overlay, which the refreshes raise.
  Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
  Put("Settings/Loading.json",
      nlohmann::json{{"loadingSettingsDataList",
                      {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
  loadingObject = plat::GameObject::Create("UILoadingProvider");
  plat::Object::DontDestroyOnLoad(loadingObject.get());
  loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
  // The provider gets its settings address and its layer before StartServices receives it. The
  // address must match the one the JSON was put under above.
  loading->SettingsList().emplace_back("Settings/Loading.json");
  loading->SetUILayerName("Header");
  loading->SetUILayer(layer);
  StartServices(loading);
  loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});

  // The component types are registered before any page opens, so the types named in the prefabs
  // are known by the time those are built.
  plat::UIComponentTypes::RegisterAll();
  plat::TimelineComponentTypes::RegisterAll();
  plat::EngineComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  PagesComponentRegistry::RegisterAll();
  // The result parts (the summary cards, the whale panels).
  InGameResultComponentRegistry::RegisterAll();
  // The online flag is shared by the whole process and OpenStart overwrites it, so the value found
  // here is kept for TearDown to restore.
  wasOnline_ = kiv::Kiv::IsOnline();
  // Each address serves both as the path on disk and as the key in the store, so references
  // between these assets keep working unchanged.
  for (const char* address :
       {"Game/Page/WhaleHistory.asset", "Game/UI/UIWhaleHistory.prefab", "Game/UI/List/UIWhaleHistoryList.prefab",
        "Game/Page/WhaleReward.asset", "Game/UI/UIWhaleReward.prefab", "Game/UI/UIPageFooter.prefab",
        "Assets/Project/Runtime/Asset/Local/Page/WhaleHistory/WhaleHistoryStateSettings.asset"})
    Put(address, WhalePageAssetText(address));
  // The panels' backgrounds and the token icons the cards draw.
  const std::vector<std::uint8_t> rgba(2 * 2 * 4, 0x7F);
  // One picture of 2 by 2 pixels with four bytes each, 16 bytes in all, stands in for all four
  // files; only their names differ.
  const auto png = plat::EncodePng(2, 2, rgba);
  for (const char* file : {"common_bg_whalehistory_gold2.png", "common_bg_whalehistory_silver2.png",
                           "common_bg_whalehistory_bronze2.png", "common_icon_coin_zavo.png"})
    Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/" + file, std::string(png.begin(), png.end()));
  Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "Start"}, {"uiRef", "UI/CMain.prefab"}});
  // The debugName values are the names that ChangeToPage passes on and that CurrentPageName is
  // compared with.
  const nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                                   {{"debugName", "WhaleHistory"}, {"pageSettings", "Game/Page/WhaleHistory.asset"}},
                                   {{"debugName", "WhaleReward"}, {"pageSettings", "Game/Page/WhaleReward.asset"}}};
  Put("Page/Root.asset",
      nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
  changer->firstPageName = "Start";
  localization = std::make_unique<plat::LocalizationSystem>(store);
  host = plat::GameObject::Create("Styles");
  plat::Object::DontDestroyOnLoad(host.get());
  assetLoader = host->AddComponent<AssetLoader>();
  // The loader's start runs to its end before AssetUtil is built on it.
  auto loaderStart = assetLoader->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(loaderStart);
  assetUtil = std::make_unique<AssetUtil>(assetLoader);
  styles = host->AddComponent<StyleSettingsRepository>();
  styles->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", {0, 0, 0, 1}}, {"TextLegendColor", {1, 0.8f, 0, 1}}};
  styles->imgColorStyleSettings.colorStyleSettingList = {{"FooterSelectIcon", {1, 1, 1, 1}},
                                                         {"FooterNoneSelectIcon", {0.5f, 0.5f, 0.5f, 1}}};
  // The colour tables are filled before this point. The two start-up steps then run one after the
  // other, each to completion, before Style wraps the repository.
  auto styleStart = styles->InitializeServiceAsync({});
  engine.RunUntilComplete(styleStart);
  auto stylesReady = styles->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(stylesReady);
  style = std::make_unique<Style>(styles);
  // Ten minutes is far longer than a test runs, so a cached whale list does not expire halfway.
  // OpenStart hands this same settings object to the whale service.
  settings->whaleCacheExpirationDateSec = 600;
  project = std::make_unique<ProjectUtil>(nullptr, settings, nullptr);
  peer.Start(engine);
  plat::Object::DontDestroyOnLoad(peer.object.get());
  plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
}

// Takes things down from the outside in: the page facade, then the scope, then the root container
// the scope was built on. The server is stopped while the engine still exists, and the loading
// facade outlives the base fixture's own tear-down.
void WhalePageFixture::TearDown() {
  pages.reset();
  scope.reset();
  // A test that never reached OpenStart has no root container.
  if (root) root->Dispose();
  peer.Stop(engine);
  project->Dispose();
  style.reset();
  assetUtil->Dispose();
  assetUtil.reset();
  kiv::Kiv::SetOnline(wasOnline_);
  PageFixture::TearDown();
  loadingFacade.reset();
  plat::ComponentRegistry::Unregister("UILoading");
}

void WhalePageFixture::OpenStart(bool online) {
  // Set before the services, the scope and the pages exist, so the first opening already sees the
  // chosen state.
  kiv::Kiv::SetOnline(online);
  whales = std::make_shared<WhaleInfoService>(settings);
  header = std::make_shared<UIPageHeaderViewModel>();
  footer = std::make_shared<UIPageFooterViewModel>();
  plat::di::ContainerBuilder builder;
  builder.RegisterInstance<ProjectSettings>(settings);
  builder.RegisterInstance<WhaleInfoService>(whales);
  builder.RegisterInstance<UIPageHeaderViewModel>(header);
  builder.RegisterInstance<UIPageFooterViewModel>(footer);
  root = builder.Build();
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  Start();
  pages = std::make_unique<kiv::KivPage>(changer);
  changer->ChangeFirstPage();
  // A fatal assertion leaves only this function, not the calling test, which carries on
  // afterwards.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000));
}

void WhalePageFixture::ChangeToPage(const std::string& page) {
  kiv::KivPage::ChangePageName(page);
  // Both conditions are needed: the changer may be idle because the change has not begun, and then
  // only the name shows that the page was reached.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == page; }, 3000))
      << "still on " << changer->CurrentPageName();
}

std::string WhalePageFixture::SettledPage() {
  // The result of the wait is dropped on purpose of the return value: after a timeout the current
  // name is returned and the caller's comparison decides. If no change is under way the wait ends
  // at once, so the change must be started before this call.
  engine.RunUntil([&] { return !changer->IsPageChanging(); }, 3000);
  return changer->CurrentPageName();
}

}  // namespace nerolu::test
