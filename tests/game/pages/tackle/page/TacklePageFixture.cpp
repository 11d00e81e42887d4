/*
 * Builds a small game around the inventory pages: in-memory page assets, the loading overlay,
 * styles, settings and a local game server. SetUp prepares what does not depend on the online
 * mode, and OpenStart then creates the services, puts them in a container and opens the first
 * page. A test may change the server's state between the two, so that the first load sees it.
 * ChangeTo and SettledPage drive page changes by stepping the engine until the changer is idle.
 * TearDown takes things down from the pages inwards and restores the process-wide online flag.
 */
#include "tests/game/pages/tackle/page/TacklePageFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/util/MarkerUtil.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace nerolu::test {
namespace {

// Reads in binary mode so that the text arrives byte for byte. A file that cannot be opened gives
// an empty string here, so a wrong address shows up only when the asset is used.
std::string TacklePageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The changer is not to be started during set-up, because the pages need services that exist only
// once OpenStart has built the container. OpenStart calls Start itself.
TacklePageFixture::TacklePageFixture() : settings(std::make_shared<ProjectSettings>()) { startChanger = false; }

TacklePageFixture::~TacklePageFixture() = default;

void TacklePageFixture::SetUp() {
  // The base goes first, since members used below, such as layer and changer, are not created in
  // this function.
  PageFixture::SetUp();
  kiv::UIComponentRegistry::RegisterAll();
  // The loading overlay, which the list loads raise.
  Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
  Put("Settings/Loading.json",
      nlohmann::json{{"loadingSettingsDataList",
                      {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
  loadingObject = plat::GameObject::Create("UILoadingProvider");
  plat::Object::DontDestroyOnLoad(loadingObject.get());
  loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
  // The provider finds the overlay in two steps: this address leads to the settings, and their
  // entry leads to the prefab stored above. The address, layer name and layer are set before
  // StartServices runs the provider.
  loading->SettingsList().emplace_back("Settings/Loading.json");
  loading->SetUILayerName("Header");
  loading->SetUILayer(layer);
  StartServices(loading);
  loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});

  plat::UIComponentTypes::RegisterAll();
  plat::TimelineComponentTypes::RegisterAll();
  plat::EngineComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  PagesComponentRegistry::RegisterAll();
  // The online flag belongs to the process, not to the fixture, so its value is kept here and put
  // back in TearDown. Otherwise one test's mode would carry over into the next.
  wasOnline_ = kiv::Kiv::IsOnline();
  for (const char* address : {"Game/Page/TicketDetail.asset", "Game/UI/UITicketDetail.prefab", "Game/Page/LandDetail.asset",
                              "Game/UI/UILandDetail.prefab", "Game/UI/UIPageFooter.prefab", "Localization/HelpString.json"})
    Put(address, TacklePageAssetText(address));
  // The first page opens the inventory pages by their events; the tackle list is a plain
  // page here (the ticket page's back button leads to it).
  Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                         {"pageName", "Start"},
                                         {"uiRef", "UI/CMain.prefab"},
                                         {"eventList",
                                          {{{"eventName", "ticket_detail_open"}, {"pageName", "TicketDetail"}},
                                           {{"eventName", "tackle_list"}, {"pageName", "TackleList"}},
                                           {{"eventName", "land_detail"}, {"pageName", "LandDetail"}}}}});
  nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                             {{"debugName", "TicketDetail"}, {"pageSettings", "Game/Page/TicketDetail.asset"}},
                             {{"debugName", "LandDetail"}, {"pageSettings", "Game/Page/LandDetail.asset"}}};
  // A derived fixture sets this flag in its constructor. With it, the list page and its five list
  // prefabs come from the project's assets; without it, "TackleList" is only a page to arrive at.
  if (realTackleList) {
    for (const char* address :
         {"Game/Page/TackleList.asset", "Game/UI/UITackleList.prefab", "Game/UI/List/UITackleListTackleList.prefab",
          "Game/UI/List/UITackleListTackleBoxList.prefab", "Game/UI/List/UITackleListZavoList.prefab",
          "Game/UI/List/UITackleListTicketList.prefab", "Game/UI/List/UITackleListOtherList.prefab",
          "Assets/Project/Runtime/Asset/Local/Page/TackleList/TackleListStateSettings.asset"})
      Put(address, TacklePageAssetText(address));
    pageList.push_back({{"debugName", "TackleList"}, {"pageSettings", "Game/Page/TackleList.asset"}});
    // The detail pages add the page header.
    Put("Game/UI/UIPageHeader.prefab", TacklePageAssetText("Game/UI/UIPageHeader.prefab"));
    // Page settings are the project's own, and only the prefab of each page is replaced. The
    // prefab name is built from the page name, so "Craft" gives Game/UI/UICraft.prefab, and that
    // has to be the address its settings refer to.
    for (const char* placeholder : {"TackleDetail", "TackleBoxDetail", "OtherDetail", "Craft"}) {
      const std::string settings = std::string("Game/Page/") + placeholder + ".asset";
      const std::string ui = std::string("Game/UI/UI") + placeholder + ".prefab";
      Put(settings, TacklePageAssetText(settings));
      // The list's side of the change is under test: its detail pages stand on placeholders
      // that keep the parameter they were opened with.
      Put(ui, nlohmann::json{{"name", std::string("UI") + placeholder},
                             {"rect", true},
                             {"components", {{{"$type", "UIPlaceholderPage"}}}}});
      pageList.push_back({{"debugName", placeholder}, {"pageSettings", settings}});
    }
  } else {
    Put("Page/TackleList.asset",
        nlohmann::json{{"$type", "PageSettings"}, {"pageName", "TackleList"}, {"uiRef", "UI/CMain.prefab"}});
    pageList.push_back({{"debugName", "TackleList"}, {"pageSettings", "Page/TackleList.asset"}});
  }
  // Written after both branches, because the transition settings take a copy of the page list and
  // a page added later would be unknown to the changer.
  Put("Page/Root.asset",
      nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
  changer->firstPageName = "Start";
  localization = std::make_unique<plat::LocalizationSystem>(store);
  styleHost = plat::GameObject::Create("Styles");
  plat::Object::DontDestroyOnLoad(styleHost.get());
  styles = styleHost->AddComponent<StyleSettingsRepository>();
  // The land gauge's two colours, and the footer's icons on the tackle list (launcher shown).
  styles->imgColorStyleSettings.colorStyleSettingList = {{"Gauge_CurrentValue", kGaugeColour},
                                                         {"TextErrorColor", kErrorColour},
                                                         {"FooterSelectIcon", {1, 1, 1, 1}},
                                                         {"FooterNoneSelectIcon", {0.5f, 0.5f, 0.5f, 1}}};
  // The styles start in two phases, and each task is run to its end before the next step. Style is
  // created only afterwards, so it gets a repository that has finished loading.
  auto styleStart = styles->InitializeServiceAsync({});
  engine.RunUntilComplete(styleStart);
  auto stylesReady = styles->OnAllServiceInitializedAsync({});
  engine.RunUntilComplete(stylesReady);
  style = std::make_unique<Style>(styles);
  settings->landCongestionUsageRate = 80.0f;
  // The threshold in seconds for the reload on coming back to the foreground. The list tests use
  // 30.0 and 30.5 around it, so changing it means changing them too.
  settings->reloadBackGroundTimeSec = 30;
  project = std::make_unique<ProjectUtil>(nullptr, settings, nullptr);
  saveKey = std::make_unique<test_support::ScopedEncryptKey>("GameSaveTestKey0123456789abcdefZ");
  dataModelFacade = std::make_unique<kiv::KivDataModel>(dataModels);
  dataApiFacade = std::make_unique<kiv::KivDataApi>(dataApiExecutor);
  markers = std::make_shared<kiv::MarkerController>();
  StartServices(markers);
  markerUtil = std::make_unique<MarkerUtil>(markers);
  peer.Start(engine);
  // Marked to survive a scene load, as the server has to go on answering while pages change.
  plat::Object::DontDestroyOnLoad(peer.object.get());
  plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
}

// The page facade and the scope go first, then the root container the scope was built on, then the
// server. The root is checked because a test may end without calling OpenStart. The loading facade
// is released only after the base has been torn down.
void TacklePageFixture::TearDown() {
  pages.reset();
  scope.reset();
  if (root) root->Dispose();
  peer.Stop(engine);
  project->Dispose();
  style.reset();
  markerUtil.reset();
  if (dataApiFacade) dataApiFacade->Dispose();
  if (dataModelFacade) dataModelFacade->Dispose();
  saveKey.reset();
  kiv::Kiv::SetOnline(wasOnline_);
  PageFixture::TearDown();
  loadingFacade.reset();
  plat::ComponentRegistry::Unregister("UILoading");
}

// The mode is set before any service or page is created, so nothing starts in the wrong one. The
// services are new on each call and hold no data from an earlier test. Call it after the server's
// inventory has been prepared.
void TacklePageFixture::OpenStart(bool online) {
  kiv::Kiv::SetOnline(online);
  pageCommon = std::make_shared<PageCommonInfoService>(settings);
  tickets = std::make_shared<TicketInfoService>(settings);
  lands = std::make_shared<LandInfoService>();
  tackleService = std::make_shared<TackleInfoService>(settings);
  // Takes the page-common and tackle services, so both have to exist before it.
  tackleBoxService = std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackleService);
  itemService = std::make_shared<ItemInfoService>(settings);
  deckService = std::make_shared<DeckInfoService>();
  // Header and footer view models are kept as members as well as registered, so a test can reach
  // the same instances the pages use.
  header = std::make_shared<UIPageHeaderViewModel>();
  footer = std::make_shared<UIPageFooterViewModel>();
  plat::di::ContainerBuilder builder;
  builder.RegisterInstance<ProjectSettings>(settings);
  builder.RegisterInstance<PageCommonInfoService>(pageCommon);
  builder.RegisterInstance<TicketInfoService>(tickets);
  builder.RegisterInstance<LandInfoService>(lands);
  builder.RegisterInstance<TackleInfoService>(tackleService);
  builder.RegisterInstance<TackleBoxInfoService>(tackleBoxService);
  builder.RegisterInstance<ItemInfoService>(itemService);
  builder.RegisterInstance<DeckInfoService>(deckService);
  builder.RegisterInstance<UISortFilterTackleListDialogViewModel>(std::make_shared<UISortFilterTackleListDialogViewModel>());
  builder.RegisterInstance<UISortFilterTackleBoxListDialogViewModel>(
      std::make_shared<UISortFilterTackleBoxListDialogViewModel>());
  builder.RegisterInstance<UISortFilterZavoListDialogViewModel>(std::make_shared<UISortFilterZavoListDialogViewModel>());
  builder.RegisterInstance<UISortFilterOtherListDialogViewModel>(std::make_shared<UISortFilterOtherListDialogViewModel>());
  builder.RegisterInstance<UIPageHeaderViewModel>(header);
  builder.RegisterInstance<UIPageFooterViewModel>(footer);
  // A derived fixture adds its own registrations here. It has to happen before Build, which turns
  // the builder into the finished container.
  RegisterMoreServices(builder);
  root = builder.Build();
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  Start();
  pages = std::make_unique<kiv::KivPage>(changer);
  changer->ChangeFirstPage();
  // Waits for the name as well as the idle changer, since the changer may be idle before the first
  // page is there. A failing ASSERT leaves only this function, not the calling test.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000));
}

// Requires an event that the current page's settings know. If the expected page does not arrive
// within the limit, the message names the page it stopped on; the caller still continues, so it
// has to check the page it then fetches.
void TacklePageFixture::ChangeTo(const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter,
                                 const std::string& page) {
  kiv::KivPage::ChangePage(event, std::move(parameter));
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == page; }, 3000))
      << "still on " << changer->CurrentPageName();
}

std::string TacklePageFixture::SettledPage() {
  // The result of the wait is not used. If a change does not end within the limit, the name
  // current at that moment is returned and the caller's comparison has to notice it.
  engine.RunUntil([&] { return !changer->IsPageChanging(); }, 3000);
  return changer->CurrentPageName();
}

}  // namespace nerolu::test
