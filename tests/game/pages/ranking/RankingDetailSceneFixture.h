/*
 * Builds the scene in two stages: SetUp prepares assets, component types, styles and the server,
 * and OpenStart, which the test calls itself, puts the services in a container and opens the start
 * page. Between the two a test can shape the server's state with PutMeIn or AddAngler before the
 * client asks for it. Afterwards ReachPage steps frames up to a page, CurrentPage gives its view,
 * and AskedSince and CountSince read the server's log from an index the test noted earlier.
 * TearDown also works when OpenStart was not called.
 */
#pragma once
// The ranking pages as a scene against the local game server: a start page, "Ranking",
// "RankingDetail" and "RankingReward" with the game's own page settings, templates and texts,
// the footer and header, the loading overlay, the styles, and the ranking, user-group and
// page-common services in the game-play scope. Pages are opened through the page changer
// and the frames are stepped by the engine with a fixed clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/time/UtcClock.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {

// The members are protected so that tests can reach services, view models and the server directly.
// The services and the container are null until OpenStart has run.
class RankingDetailSceneFixture : public kiv::test::PageFixture {
 protected:
  using ModelState = kiv::test::gameserver::ModelState;
  // The three groups are known by consecutive ids counted from the first seeded one, so these
  // constants depend on the order in which the server model seeds them.
  static constexpr std::uint64_t kClub = kiv::test::gameserver::kFirstSeededId;  // "Deep Sea Club"
  static constexpr std::uint64_t kHarbour = kClub + 1;                         // "Harbour Anglers"
  static constexpr std::uint64_t kReef = kClub + 2;                            // "Reef Walkers"

  // Has to be set before PageFixture::SetUp runs, hence in the constructor. The page changer is
  // started by OpenStart instead, once the root asset and the scope exist.
  RankingDetailSceneFixture() { startChanger = false; }

  // Returns a project file's bytes unchanged, read in binary mode. The address is relative to the
  // project's asset folder; a file that cannot be opened gives an empty string.
  static std::string AssetText(const std::string& address) {
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void SetUp() override {
    PageFixture::SetUp();
    kiv::UIComponentRegistry::RegisterAll();
    // A minimal loading overlay: the settings below name this prefab, and the prefab holds just
    // the UILoading component.
    Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loadingObject = plat::GameObject::Create("UILoadingProvider");
    // Kept across scene changes, like the styles and the peer's objects below, because the pages
    // are opened and closed while these must go on working.
    plat::Object::DontDestroyOnLoad(loadingObject.get());
    loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
    // The settings address and the layer are given to the provider before StartServices, which
    // starts it with them.
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Header");
    loading->SetUILayer(layer);
    StartServices(loading);
    loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});

    // The prefabs name their components by type, so the types have to be registered before a page
    // is built from them.
    plat::UIComponentTypes::RegisterAll();
    plat::TimelineComponentTypes::RegisterAll();
    plat::EngineComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    // The online flag is static and outlives the fixture. It is kept here so that TearDown can put
    // it back for the next test.
    wasOnline = kiv::Kiv::IsOnline();
    for (const char* address :
         {"Game/Page/Ranking.asset", "Game/UI/UIRanking.prefab", "Game/UI/List/UIRankingList.prefab",
          "Game/UI/List/UIRankingZavoTabButtonList.prefab", "Game/Page/RankingDetail.asset", "Game/UI/UIRankingDetail.prefab",
          "Game/UI/List/UIMemberList.prefab", "Game/Page/RankingReward.asset", "Game/UI/UIRankingReward.prefab",
          "Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab", "Localization/RankingString.json",
          "Localization/SettingProfileString.json"})
      Put(address, AssetText(address));
    // The start page knows one event, "ranking", which leads to the Ranking page; the way on from
    // there comes from the game's own page settings.
    Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                           {"pageName", "Start"},
                                           {"uiRef", "UI/CMain.prefab"},
                                           {"eventList", {{{"eventName", "ranking"}, {"pageName", "Ranking"}}}}});
    nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                               {{"debugName", "Ranking"}, {"pageSettings", "Game/Page/Ranking.asset"}},
                               {{"debugName", "RankingDetail"}, {"pageSettings", "Game/Page/RankingDetail.asset"}},
                               {{"debugName", "RankingReward"}, {"pageSettings", "Game/Page/RankingReward.asset"}}};
    Put("Page/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
    // ChangeFirstPage in OpenStart goes to this page, so the name has to match an entry of the
    // list above.
    changer->firstPageName = "Start";
    localization = std::make_unique<plat::LocalizationSystem>(store);
    styleHost = plat::GameObject::Create("Styles");
    plat::Object::DontDestroyOnLoad(styleHost.get());
    styles = styleHost->AddComponent<StyleSettingsRepository>();
    styles->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", {0.2f, 0.3f, 0.4f, 1}}};
    styles->imgColorStyleSettings.colorStyleSettingList = {{"RankingYourBgColor", {1, 0.95f, 0.75f, 1}},
                                                           {"FooterSelectIcon", {1, 1, 1, 1}},
                                                           {"FooterNoneSelectIcon", {0.5f, 0.5f, 0.5f, 1}}};
    // The styles start in two steps, each run to its end by stepping the engine, and the Style
    // facade is made only after both.
    auto styleStart = styles->InitializeServiceAsync({});
    engine.RunUntilComplete(styleStart);
    auto stylesReady = styles->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(stylesReady);
    style = std::make_unique<Style>(styles);
    settings->reloadBackGroundTimeSec = 30;
    project = std::make_unique<ProjectUtil>(nullptr, settings, nullptr);
    dataModelFacade = std::make_unique<kiv::KivDataModel>(dataModels);
    dataApiFacade = std::make_unique<kiv::KivDataApi>(dataApiExecutor);
    peer.Start(engine);
    plat::Object::DontDestroyOnLoad(peer.object.get());
    plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
    // The season runs over the client's now (the clock below).
    peer.server.EditState([&](ModelState& s) {
      // The season starts 3600000 ms, one hour, before the client's now and ends 14 days after it,
      // so it is already running on the first frame. A test ends it by moving utcClock forward by
      // more than 14 days.
      s.social.seasonSinceMs = 1735689600000 - 3600000;
      s.social.seasonUntilMs = 1735689600000 + 14 * 86400000LL;
    });
  }

  void TearDown() override {
    if (HasFailure())  // what the pages logged, to tell a page fault from a test fault
      for (const auto& m : log.messages()) std::cout << "log: " << m.condition << "\n";
    // Goes from the outside in: the page facade first, then the scope, then the container the
    // scope was built on. The check on root covers a test that never opened the start page.
    pages.reset();
    scope.reset();
    if (root) root->Dispose();
    // The peer needs the engine to stop, so this comes before the base's TearDown.
    peer.Stop(engine);
    project->Dispose();
    style.reset();
    if (dataApiFacade) dataApiFacade->Dispose();
    if (dataModelFacade) dataModelFacade->Dispose();
    kiv::Kiv::SetOnline(wasOnline);
    PageFixture::TearDown();
    loadingFacade.reset();
    // The component registry outlives the fixture, so the type is taken out by hand and does not
    // carry over into the next test.
    plat::ComponentRegistry::Unregister("UILoading");
  }

  /// Builds the game-play scope and opens the start page.
  void OpenStart() {
    kiv::Kiv::SetOnline(true);
    pageCommon = std::make_shared<PageCommonInfoService>(settings);
    rankings = std::make_shared<RankingInfoService>(settings);
    // The group service is built on the other two, so it is made last, and the container hands the
    // pages these same instances.
    groups = std::make_shared<UserGroupInfoService>(rankings, pageCommon);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<RankingInfoService>(rankings);
    builder.RegisterInstance<UserGroupInfoService>(groups);
    // The fixture's own view models are registered, so a test reads from its fields what the pages
    // write to the header, the footer and the dialogs.
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UICommunityJoinDialogViewModel>(joinDialog);
    builder.RegisterInstance<UINewsDialogViewModel>(news);
    root = builder.Build();
    scope = std::make_unique<GamePlayLifeTimeScope>(root);
    scope->Build();
    // The changer starts only after the scope is built, so the services are there when the first
    // page asks for them.
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    // A failure ends OpenStart only, not the test that called it.
    ASSERT_TRUE(ReachPage("Start"));
  }
  /// Steps frames until the page changer rests on `name`.
  [[nodiscard]] bool ReachPage(const std::string& name, int frames = 3000) {
    // The name alone is not enough, as a change may still be in progress. False means the page was
    // not reached within the given number of frames.
    return engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == name; }, frames);
  }
  // Null when the current page's view is of another type, so callers check the result before using
  // it.
  template <class Page>
  [[nodiscard]] std::shared_ptr<Page> CurrentPage() const {
    return std::dynamic_pointer_cast<Page>(kiv::KivPage::CurrentPageMainUI());
  }

  /// Requests from `from` on, each by its first root field.
  [[nodiscard]] std::vector<std::string> AskedSince(std::size_t from) const {
    // Requests without a root field are left out, so positions here need not match the log's. A
    // request for fields a and b appears as a alone; CountSince finds b as well.
    std::vector<std::string> out;
    const auto requests = peer.server.Log();
    for (std::size_t i = from; i < requests.size(); ++i)
      if (!requests[i].rootFields.empty()) out.push_back(requests[i].rootFields.front());
    return out;
  }
  [[nodiscard]] std::size_t CountSince(std::size_t from, const std::string& field) const {
    // Looks at every root field of each request, so a field asked for twice in one request counts
    // twice.
    std::size_t n = 0;
    const auto requests = peer.server.Log();
    for (std::size_t i = from; i < requests.size(); ++i)
      for (const auto& f : requests[i].rootFields) n += f == field ? 1 : 0;
    return n;
  }

  /// Another player, named, in `group` when given, with `fish` zavo caught (a member's score).
  std::uint64_t AddAngler(const std::string& name, std::optional<std::uint64_t> group, int fish) {
    const auto other = peer.server.CreatePlayer(name + "@example.com");
    peer.server.EditState([&](ModelState& s) {
      auto& p = s.players.at(other.userId);
      p.name = name;
      p.social.userGroupId = group;
      // The player's state holds the group's id and its name separately, so both are set together.
      // An unknown group id throws.
      if (group) p.social.userGroupName = s.social.userGroups.at(*group).name;
    });
    // The score comes from real items, one per fish: 3 adds three, 0 adds none.
    for (int i = 0; i < fish; ++i) peer.server.AddItem(other.userId, "1001", "ZAVO");
    return other.userId;
  }
  void PutMeIn(std::optional<std::uint64_t> group) {
    peer.server.EditState([&](ModelState& s) {
      auto& social = s.players.at(peer.player.userId).social;
      // Without a group the id is cleared and the name emptied, so no old name is left beside a
      // missing id.
      social.userGroupId = group;
      social.userGroupName = group ? s.social.userGroups.at(*group).name : std::string();
    });
  }
  [[nodiscard]] std::optional<std::uint64_t> GroupOfMe() const {
    std::optional<std::uint64_t> group;
    // The id is copied out inside the callback, so the test keeps no reference into the server's
    // state.
    peer.server.ReadState([&](const ModelState& s) { group = s.players.at(peer.player.userId).social.userGroupId; });
    return group;
  }

  // Collects what the pages log; TearDown prints it when the test has failed.
  plat::MemoryLogSink log;
  // The client's now: the peer's start, so the season's term holds until a test moves it.
  plat::ManualUtcClock utcClock{plat::ManualUtcClock::DefaultStart()};
  UiPeerStack peer;
  bool wasOnline = true;
  // One settings object shared by the services, ProjectUtil and the container, so a test's change
  // to it reaches them all.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon;
  std::shared_ptr<RankingInfoService> rankings;
  std::shared_ptr<UserGroupInfoService> groups;
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UICommunityJoinDialogViewModel> joinDialog = std::make_shared<UICommunityJoinDialogViewModel>();
  std::shared_ptr<UINewsDialogViewModel> news = std::make_shared<UINewsDialogViewModel>();
  std::shared_ptr<kiv::DataModelContainer> dataModels = std::make_shared<kiv::DataModelContainer>();
  std::unique_ptr<kiv::KivDataModel> dataModelFacade;
  std::shared_ptr<kiv::DataApiExecutor> dataApiExecutor = std::make_shared<kiv::DataApiExecutor>();
  std::unique_ptr<kiv::KivDataApi> dataApiFacade;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> loadingFacade;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<plat::GameObject> styleHost;
  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  std::unique_ptr<ProjectUtil> project;
  // Stays null until OpenStart; the scope below is built on it and has to go first.
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
};

}  // namespace nerolu::test
