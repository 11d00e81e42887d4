#include "platform/assets/EngineComponentTypes.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "tests/game/home/HomePageFixture.h"


#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/IFlagDataAdapter.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/version/VersionInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/home/HomeComponentRegistry.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/home/viewmodel/UIHomeTestMainViewModel.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/PushSdk.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"


namespace nerolu::test {
namespace {

// Reads the file as raw bytes under the project's asset folder. An address that can't be opened
// gives an empty string here, so the mistake only surfaces where the text is used.
std::string HomePageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The services made here are the ones OpenHome registers later, so a test can adjust them through
// the fixture's members and the page sees the same objects.
HomePageTest::HomePageTest()
    : settings(std::make_shared<ProjectSettings>()),
      gameService(std::make_shared<GameInfoService>()),
      deck(std::make_shared<FishingDeckViewModel>()),
      cloudFade(std::make_shared<UICloudFadeViewModel>()),
      newsDialog(std::make_shared<UINewsDialogViewModel>()),
      whaleCaptured(std::make_shared<UIWhaleCapturedCutSceneViewModel>()),
      localization(std::make_unique<plat::LocalizationSystem>(store)) {
  // OpenHome calls Start() itself, once the containers are built and the first page name is
  // settled.
  startChanger = false;
}

// Defined here because the header only forward-declares some types held by unique_ptr, and
// deleting them needs their full definitions, which this file includes.
HomePageTest::~HomePageTest() = default;

void HomePageTest::SetUp() {
  PageFixture::SetUp();
  // The platform's types of the page's templates, as the framework's start names them.
  plat::UIComponentTypes::RegisterAll();
  plat::TimelineComponentTypes::RegisterAll();
  plat::EngineComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  HomeComponentRegistry::RegisterAll();
  plat::native::PushSdk::Reset();
  // Kept for TearDown, since OpenHome overwrites this process-wide value.
  wasOnline_ = kiv::Kiv::IsOnline();
  flagController->SetAdapter(flagAdapter);
  for (const std::string& address :
       {std::string("Game/UI/UIHome.prefab"), std::string("Game/Page/Home.asset"), std::string(UIHomeStateConst::FileAddress)})
    Put(address, HomePageAssetText(address));
  if (shippedListsAndFooter) {
    for (const char* address : {"Game/UI/List/UIHomeTackleList.prefab", "Game/UI/List/UIHomeLandList.prefab",
                                "Game/UI/List/UIHomeItemList.prefab", "Game/UI/UIPageFooter.prefab",
                                "Game/UI/UIPageHeader.prefab"})
      Put(address, HomePageAssetText(address));
  } else {
    // This branch stores no list, footer or header prefabs, so the references to them are cut from
    // the page before it is stored again over the copy put above.
    auto page = nlohmann::json::parse(HomePageAssetText("Game/UI/UIHome.prefab"));
    for (auto& component : page["components"])
      if (component["$type"] == "UIHome") component.erase("commonListFrame");
    for (auto& child : page["children"])
      if (child["name"] == "ListArea") child.erase("children");
    Put("Game/UI/UIHome.prefab", page);
    auto settings = nlohmann::json::parse(HomePageAssetText("Game/Page/Home.asset"));
    settings.erase("pageAddSettings");
    Put("Game/Page/Home.asset", settings);
  }
  Put("Page/InGame.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "InGame"}, {"uiRef", "UI/CMain.prefab"}});
  // The brace levels matter: the inner pairs form one object and the outer level an array around
  // it, which lets the loop below push more pages.
  nlohmann::json pageList = {{{"debugName", "Home"}, {"pageSettings", "Game/Page/Home.asset"}}};
  // The changer needs an entry for each page a button can lead to, but not its real content.
  // "Shop", for example, becomes "Page/Shop.asset" with the shared plain view.
  for (const char* plain : {"InGame", "InGameResult", "Title", "Shop", "WhaleReward", "WhaleHistory", "ResultHistory"}) {
    const std::string address = std::string("Page/") + plain + ".asset";
    Put(address, nlohmann::json{{"$type", "PageSettings"}, {"pageName", plain}, {"uiRef", "UI/CMain.prefab"}});
    pageList.push_back({{"debugName", plain}, {"pageSettings", address}});
  }
  Put("Page/Root.asset",
      nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
  // The default start; OpenHome replaces it with "Title" when asked to come from there.
  changer->firstPageName = "Home";
  settings->reloadBackGroundTimeSec = 30;
  peer.Start(engine);
  // The peer's objects must outlive scene loads, because the tests go on using them after page
  // changes.
  plat::Object::DontDestroyOnLoad(peer.object.get());
  plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
  // The comparison adds 1 for an OutGame event and 0 for any other. The handler captures the
  // fixture, so TearDown unsubscribes it before anything else is released.
  outGameEnds = kiv::KivEvent::Subscribe(
      dispatcher.get(), [this](const kiv::EventParameter& ep) { outGameEndCount += ep.Id == kiv::LifeTime::OutGame; },
      kiv::LifeTime::EventAtt);
}
void HomePageTest::TearDown() {
  kiv::KivEvent::UnSubscribe(outGameEnds);
  pages.reset();
  scope.reset();
  versionInfo.reset();
  // Null when the test never reached the container's build in OpenHome. The child scope is already
  // gone at this point, so nothing is left resolving from the root.
  if (root) root->Dispose();
  peer.Stop(engine);
  kiv::Kiv::SetOnline(wasOnline_);
  PageFixture::TearDown();
}

// Call once per test, after SetUp. The ASSERTs end only this function when they fail, not the test
// that called it.
void HomePageTest::OpenHome(bool online, bool fromTitle) {
  if (fromTitle) changer->firstPageName = "Title";
  kiv::Kiv::SetOnline(online);
  plat::di::ContainerBuilder builder;
  builder.RegisterInstance<ProjectSettings>(settings);
  builder.RegisterInstance<PageCommonInfoService>(std::make_shared<PageCommonInfoService>(settings));
  builder.RegisterInstance<DeckInfoService>(std::make_shared<DeckInfoService>());
  builder.RegisterInstance<TackleInfoService>(std::make_shared<TackleInfoService>(settings));
  builder.RegisterInstance<LandInfoService>(std::make_shared<LandInfoService>());
  builder.RegisterInstance<WhaleInfoService>(std::make_shared<WhaleInfoService>(settings));
  builder.RegisterInstance<GameInfoService>(gameService);
  // One instance goes both to the container and to VersionInfoUtil, so the feature checks read the
  // same version data as the page's services.
  const auto versionService = std::make_shared<VersionInfoService>();
  builder.RegisterInstance<VersionInfoService>(versionService);
  versionInfo = std::make_unique<VersionInfoUtil>(versionService);
  builder.RegisterInstance<ChatMessageService>(std::make_shared<ChatMessageService>());
  builder.RegisterInstance<HomeBannerService>(std::make_shared<HomeBannerService>());
  builder.RegisterInstance<ShopInfoService>(std::make_shared<ShopInfoService>());
  builder.RegisterInstance<FishingDeckViewModel>(deck);
  builder.RegisterInstance<UICloudFadeViewModel>(cloudFade);
  builder.RegisterInstance<UIPageHeaderViewModel>(std::make_shared<UIPageHeaderViewModel>());
  builder.RegisterInstance<UIPageFooterViewModel>(std::make_shared<UIPageFooterViewModel>());
  builder.RegisterInstance<UINewsDialogViewModel>(newsDialog);
  builder.RegisterInstance<UIWhaleCapturedCutSceneViewModel>(whaleCaptured);
  // The last chance to register anything: the container is built on the next line.
  RegisterMoreServices(builder);
  root = builder.Build();
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  Start();
  pages = std::make_unique<kiv::KivPage>(changer);
  changer->ChangeFirstPage();
  // Waits until "Title" is current and no change is running before asking for "Home", so that the
  // second change doesn't overlap the first.
  if (fromTitle) {
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Title"; }, 3000));
    kiv::KivPage::ChangePageName("Home");
  }
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Home"; }, 3000));
  // The cast gives null if the current main view is not a UIHome, which the next line turns into a
  // clear failure.
  home = std::dynamic_pointer_cast<UIHome>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(home, nullptr);
  // The changer is done before the page's own states are, so tests start only once Idle has been
  // entered.
  ASSERT_TRUE(engine.RunUntil([&] { return home->CheckState(UIHomeStateConst::Idle); }, 200));
}
// Edits the server's state only, so it belongs before OpenHome if the page is to open with the
// cell. The player must already exist there with at least one land and one tackle; whatever was on
// cell 1 is replaced.
void HomePageTest::PlaceOneCell() {
  const auto user = peer.player.userId;
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
    auto& player = state.players.at(user);
    kiv::test::gameserver::DeckCell cell;
    cell.landId = player.lands.begin()->first;
    cell.tackleId = player.tackles.begin()->first;
    player.deck[1] = cell;
  });
}

}  // namespace nerolu::test
