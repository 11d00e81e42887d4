#pragma once
// The ranking pages as a scene on the local game server: a plain first page "Start", the
// game's page settings and templates of "Ranking", "RankingDetail" and "RankingReward" with
// the page footer and header and their texts, the loading overlay, the styles, and the
// ranking, user-group and page-common services; frames are stepped by the engine with a
// fixed clock. A test fixture that sets `clientDialogs` before SetUp adds the client's own
// dialogs over the pages: the client's dialog settings, dialog templates, notification
// banner and string tables (English) on the header layer, the dialogs injected from the root
// scope, which holds every dialog's view model (the community join dialog's among them,
// shared with the pages) and the services, and the view updater after every frame. Without
// them the pages' shared dialog models are plain instances of the fixture (joinDialog, news).
// Helpers open the pages, tap the pages' buttons and the dialogs' named objects as a player
// would, read what the pages and a dialog show and the request log, seed anglers, catches
// and groups, and hold a reply back without stalling the stepped clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/boot/FrameworkComponentRegistry.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "framework/ui/view/KivView.h"
#include "framework/ui/view/ViewUpdater.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/detail/UIRankingDetail.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/DialogBuilder.h"
#include "game/ui/dialog/NotificationBuilder.h"
#include "game/ui/dialog/community/UICommunityJoinDialog.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/async/PlayerLoop.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/time/UtcClock.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ReplyHold.h"

namespace nerolu::test {

/// The hooks of a held reply for a client stepped on `loop`: while the reply is held, its
/// request does not count as outside work that will come back on its own (only the test's
/// release brings it), so the stepped clock steps on instead of waiting for it; it counts
/// again just before the reply goes.
inline kiv::test::ReplyHold::Hooks LoopUnstalledHooks(plat::PlayerLoop& loop) {
  return {[&loop] { loop.AddBackgroundWork(-1); }, [&loop] { loop.AddBackgroundWork(+1); }};
}

class RankingSceneFixture : public kiv::test::PageFixture {
 protected:
  using ModelState = kiv::test::gameserver::ModelState;
  static constexpr std::uint64_t kClub = kiv::test::gameserver::kFirstSeededId;  // "Deep Sea Club"
  static constexpr std::uint64_t kHarbour = kClub + 1;                         // "Harbour Anglers"
  static constexpr std::uint64_t kReef = kClub + 2;                            // "Reef Walkers"
  static constexpr const char* kJoinKey = "CommunityJoin";
  static constexpr const char* kAlertKey = "Alert";
  static constexpr plat::Color kMainColour{0.2f, 0.3f, 0.4f, 1};

  RankingSceneFixture() { startChanger = false; }

  /// The text of a file of the client's assets.
  static std::string AssetText(const std::string& address) {
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void SetUp() override {
    PageFixture::SetUp();
    kiv::UIComponentRegistry::RegisterAll();
    if (clientDialogs) kiv::FrameworkComponentRegistry::RegisterAll();
    plat::UIComponentTypes::RegisterAll();
    plat::TimelineComponentTypes::RegisterAll();
    plat::EngineComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    wasOnline = kiv::Kiv::IsOnline();
    if (clientDialogs)
      CopyClientAssets();
    else
      for (const char* address : kPageAssets) Put(address, AssetText(address));

    // The loading overlay, which every server call raises.
    Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loadingObject = plat::GameObject::Create("UILoadingProvider");
    plat::Object::DontDestroyOnLoad(loadingObject.get());
    loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Header");
    loading->SetUILayer(layer);
    StartServices(loading);
    // With the client's dialogs the facade comes with them (OpenStart).
    if (!clientDialogs) loadingFacade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});

    Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                           {"pageName", "Start"},
                                           {"uiRef", "UI/CMain.prefab"},
                                           {"eventList", {{{"eventName", "ranking"}, {"pageName", "Ranking"}}}}});
    const nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                                     {{"debugName", "Ranking"}, {"pageSettings", "Game/Page/Ranking.asset"}},
                                     {{"debugName", "RankingDetail"}, {"pageSettings", "Game/Page/RankingDetail.asset"}},
                                     {{"debugName", "RankingReward"}, {"pageSettings", "Game/Page/RankingReward.asset"}}};
    Put("Page/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
    changer->firstPageName = "Start";

    localization = std::make_unique<plat::LocalizationSystem>(store);
    if (clientDialogs) StartLocalize();

    styleHost = plat::GameObject::Create("Styles");
    plat::Object::DontDestroyOnLoad(styleHost.get());
    styles = styleHost->AddComponent<StyleSettingsRepository>();
    styles->textColorStyleSettings.colorStyleSettingList = {{"TextMainColor", kMainColour}};
    // The own row's tint and the footer's icons (launcher shown).
    styles->imgColorStyleSettings.colorStyleSettingList = {{"RankingYourBgColor", {1, 0.95f, 0.75f, 1}},
                                                           {"FooterSelectIcon", {1, 1, 1, 1}},
                                                           {"FooterNoneSelectIcon", {0.5f, 0.5f, 0.5f, 1}}};
    auto styleStart = styles->InitializeServiceAsync({});
    engine.RunUntilComplete(styleStart);
    auto stylesReady = styles->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(stylesReady);
    style = std::make_unique<Style>(styles);
    settings->reloadBackGroundTimeSec = 30;
    project = std::make_unique<ProjectUtil>(nullptr, settings, nullptr);
    dataModelFacade = std::make_unique<kiv::KivDataModel>(dataModels);
    dataApiFacade = std::make_unique<kiv::KivDataApi>(dataApiExecutor);

    if (clientDialogs) {
      // The view updater's pass after every frame, as the client's tick runs it.
      viewFacade = std::make_unique<kiv::KivView>(updater);
      engine.loop().AddAction(plat::PlayerLoopTiming::PostLateUpdate, [updater = updater, running = viewUpdates] {
        if (!*running) return false;
        updater->ViewUpdate();
        return true;
      });
    }

    peer.Start(engine);
    plat::Object::DontDestroyOnLoad(peer.object.get());
    plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
    // The season runs over the client's now (the clock below).
    peer.server.EditState([&](ModelState& s) {
      s.social.seasonSinceMs = 1735689600000 - 3600000;
      s.social.seasonUntilMs = 1735689600000 + 14 * 86400000LL;
    });
  }

  void TearDown() override {
    if (HasFailure())  // what the pages logged, to tell a page fault from a test fault
      for (const auto& m : log.messages()) std::cout << "log: " << m.condition << "\n";
    pages.reset();
    scope.reset();
    if (rootContainer) rootContainer->Dispose();
    peer.Stop(engine);
    *viewUpdates = false;
    if (rootScope) rootScope->DisposeScope();
    project->Dispose();
    style.reset();
    if (dataApiFacade) dataApiFacade->Dispose();
    if (dataModelFacade) dataModelFacade->Dispose();
    kiv::Kiv::SetOnline(wasOnline);
    uiUtil.reset();
    kivUI.reset();
    if (clientDialogs) kiv::KivUI::DialogLocalizeMessageFunc = nullptr;
    PageFixture::TearDown();
    loadingFacade.reset();
    localizeFacade.reset();
    viewFacade.reset();
    plat::ComponentRegistry::Unregister("UILoading");
  }

  // --- opening ----------------------------------------------------------------------------------
  /// Builds the game-play scope (over the root scope with the dialogs and the banner, when
  /// the fixture has the client's dialogs) and opens "Start"; `online` as the client runs.
  void OpenStart(bool online = true) {
    kiv::Kiv::SetOnline(online);
    pageCommon = std::make_shared<PageCommonInfoService>(settings);
    rankings = std::make_shared<RankingInfoService>(settings);
    groups = std::make_shared<UserGroupInfoService>(rankings, pageCommon);
    if (clientDialogs) {
      rootScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
          "RootScope", nullptr, [this](plat::di::ContainerBuilder& builder) {
            DialogBuilder::ContainerBuild(builder);
            NotificationBuilder::ContainerBuild(builder);
            builder.Register<UINewsDialogViewModel>();
            RegisterServices(builder);
          });
      plat::Object::DontDestroyOnLoad(&rootScope->gameObject());
      StartDialogs();
      scope = std::make_unique<GamePlayLifeTimeScope>(rootScope->container());
    } else {
      plat::di::ContainerBuilder builder;
      RegisterServices(builder);
      builder.RegisterInstance<UICommunityJoinDialogViewModel>(joinDialog);
      builder.RegisterInstance<UINewsDialogViewModel>(news);
      rootContainer = builder.Build();
      scope = std::make_unique<GamePlayLifeTimeScope>(rootContainer);
    }
    scope->Build();
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    ASSERT_TRUE(ReachPage("Start"));
  }

  /// Opens "Start", marks the log, then opens "Ranking" as its event does.
  std::shared_ptr<UIRanking> OpenRanking(bool online = true) {
    OpenStart(online);
    MarkLog();
    kiv::KivPage::ChangePage("ranking");
    EXPECT_TRUE(ReachPage("Ranking")) << "still on " << changer->CurrentPageName();
    auto page = CurrentPage<UIRanking>();
    EXPECT_NE(page, nullptr);
    engine.StepFrames(30);
    return page;
  }

  /// Opens a community's detail from the ranking page as a tap on its row does.
  std::shared_ptr<UIRankingDetail> OpenCommunityDetail(UIRanking& page, std::uint64_t group) {
    auto info = std::make_shared<UIRankingDetailInfoViewModel>();
    info->GroupId = std::to_string(group);
    info->DisplayMode = RankingDetailDisplayMode::Community;
    (void)page.OnSelectCommunityRankingList(CardFor(info), false, nullptr);
    EXPECT_TRUE(ReachPage("RankingDetail"));
    auto detail = CurrentPage<UIRankingDetail>();
    EXPECT_NE(detail, nullptr);
    engine.StepFrames(10);
    return detail;
  }

  void Back(const std::string& to) {
    kiv::KivPage::ChangePage("back");
    ASSERT_TRUE(ReachPage(to));
  }

  /// Steps frames until the page changer rests on `name`.
  [[nodiscard]] bool ReachPage(const std::string& name, int frames = 3000) {
    return engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == name; }, frames);
  }
  template <class Page>
  [[nodiscard]] std::shared_ptr<Page> CurrentPage() const {
    return std::dynamic_pointer_cast<Page>(kiv::KivPage::CurrentPageMainUI());
  }

  // --- the server ----------------------------------------------------------------------------------
  void MarkLog() { mark = peer.server.Log().size(); }
  /// The requests since the mark (OpenRanking sets it as the page begins to open), in order,
  /// each by its first root field (the page-common read is "balance").
  [[nodiscard]] std::vector<std::string> Asked() const { return AskedSince(mark); }
  /// The requests from `from` on, each by its first root field.
  [[nodiscard]] std::vector<std::string> AskedSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto requests = peer.server.Log();
    for (std::size_t i = from; i < requests.size(); ++i)
      if (!requests[i].rootFields.empty()) out.push_back(requests[i].rootFields.front());
    return out;
  }
  /// The requests since the mark whose first root field is `field`.
  [[nodiscard]] std::size_t CountSinceMark(const std::string& field) const {
    const auto asked = Asked();
    return static_cast<std::size_t>(std::count(asked.begin(), asked.end(), field));
  }
  /// The root fields `field` of the requests from `from` on (any of a request's fields).
  [[nodiscard]] std::size_t CountSince(std::size_t from, const std::string& field) const {
    std::size_t n = 0;
    const auto requests = peer.server.Log();
    for (std::size_t i = from; i < requests.size(); ++i)
      for (const auto& f : requests[i].rootFields) n += f == field ? 1 : 0;
    return n;
  }
  /// Turns the season and the community event on or off.
  void Switches(bool season, bool event) {
    peer.server.EditState([&](ModelState& s) {
      s.social.ranking.seasonRunning = season;
      s.social.ranking.eventRunning = event;
    });
  }
  /// Another player, named, in `group` when given, with `fish` zavo caught (a member's score).
  std::uint64_t AddAngler(const std::string& name, std::optional<std::uint64_t> group, int fish = 0) {
    const auto other = peer.server.CreatePlayer(name + "@example.com");
    peer.server.EditState([&](ModelState& s) {
      auto& p = s.players.at(other.userId);
      p.name = name;
      p.social.userGroupId = group;
      if (group) p.social.userGroupName = s.social.userGroups.at(*group).name;
    });
    for (int i = 0; i < fish; ++i) peer.server.AddItem(other.userId, "1001", "ZAVO");
    return other.userId;
  }
  /// A zavo of `master` weighing `weight` caught by `user`.
  void AddCatch(std::uint64_t user, const std::string& master, const std::string& weight) {
    const auto id = peer.server.AddItem(user, master, "ZAVO");
    peer.server.EditState([&](ModelState& s) { s.players.at(user).items.at(id).weight = weight; });
  }
  void PutPlayerInGroup(std::optional<std::uint64_t> group) {
    peer.server.EditState([&](ModelState& s) {
      auto& social = s.players.at(peer.player.userId).social;
      social.userGroupId = group;
      social.userGroupName = group ? s.social.userGroups.at(*group).name : std::string();
    });
  }
  void CloseGroup(std::uint64_t group) {
    peer.server.EditState([&](ModelState& s) { s.social.userGroups.at(group).acceptsMembers = false; });
  }
  [[nodiscard]] std::optional<std::uint64_t> PlayerGroup() const {
    std::optional<std::uint64_t> group;
    peer.server.ReadState([&](const ModelState& s) { group = s.players.at(peer.player.userId).social.userGroupId; });
    return group;
  }
  /// Holds the reply to the next request of `rootField` without stalling the stepped clock.
  std::shared_ptr<kiv::test::ReplyHold> HoldNextReply(const std::string& rootField) {
    return peer.server.HoldNextReply(rootField, LoopUnstalledHooks(engine.loop()));
  }

  // --- what the pages show ---------------------------------------------------------------------------
  static bool Shown(const std::shared_ptr<plat::Transform>& t) { return t && t->gameObject().activeSelf(); }
  /// True when the object of a page's link is active itself.
  template <class Owner, class Link>
  static bool ShownLink(const Owner& owner, const Link& link) {
    const auto target = link.Get(owner);
    return target && target->gameObject().activeSelf();
  }
  /// True when the object of a page's link is active in the scene (its parents too).
  template <class Owner, class Link>
  static bool ShownInScene(const Owner& owner, const Link& link) {
    const auto target = link.Get(owner);
    return target && target->gameObject().activeInHierarchy();
  }
  static std::string DetailText(const std::shared_ptr<UIText>& text) { return text ? text->GetText() : std::string(); }
  static std::string TextOf(const UIRanking& page, const kiv::ComponentLink<UIText>& link) {
    const auto text = link.Get(page);
    return text ? text->GetText() : std::string();
  }
  /// The rows the ranking page's list frame shows now.
  static std::vector<std::shared_ptr<UIRankingDetailInfoViewModel>> ShownRows(const UIRanking& page) {
    std::vector<std::shared_ptr<UIRankingDetailInfoViewModel>> out;
    const auto frame = page.listFrame.Get(page);
    const auto model = frame ? frame->CurrentViewModel() : nullptr;
    if (!model) return out;
    for (const auto& row : model->DisplayDataList)
      if (const auto* r = std::any_cast<std::shared_ptr<UICommonRankingListItemViewModel>>(&row)) out.push_back((*r)->DetailInfo);
    return out;
  }
  /// A card bound to `info`, as a row of the list shows it.
  std::shared_ptr<UIRankingDetailInfo> CardFor(const std::shared_ptr<UIRankingDetailInfoViewModel>& info) {
    auto object = plat::GameObject::CreateUI("Card");
    cards.push_back(object);
    auto card = object->AddComponent<UIRankingDetailInfo>();
    card->SetViewModel(info, false);
    return card;
  }

  // --- the pages' buttons ----------------------------------------------------------------------------
  /// Presses the button on the object of a page's link as a player's tap would.
  template <class Owner>
  static bool PressLinked(const Owner& owner, const kiv::ComponentLink<plat::Transform>& link) {
    const auto target = link.Get(owner);
    const auto button = target ? target->gameObject().template GetComponent<plat::Button>() : nullptr;
    if (!button) {
      ADD_FAILURE() << "no button on the link";
      return false;
    }
    return button->Press();
  }

  // --- dialogs -----------------------------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<kiv::UIDialogBase> Dialog(const std::string& key) const {
    const auto it = dialogs->LoadedInfoMap().find(kiv::Kiv::H(key));
    return it == dialogs->LoadedInfoMap().end() ? nullptr : it->second->Dialog();
  }
  /// True while the dialog of `key` is open and takes presses.
  [[nodiscard]] bool IsShown(const std::string& key) const {
    const auto dialog = Dialog(key);
    if (!dialog || !dialog->gameObject().activeInHierarchy() || dialog->IsDecided()) return false;
    const auto over = dialog->TouchGuardOver();
    return !over || !over->activeSelf();
  }
  bool RunUntilShown(const std::string& key) { return engine.RunUntil([&] { return IsShown(key); }, 3000); }
  bool RunUntilClosed(const std::string& key) { return engine.RunUntil([&] { return !IsShown(key); }, 3000); }
  [[nodiscard]] plat::GameObject* Find(const std::string& key, const std::string& path) const {
    const auto dialog = Dialog(key);
    plat::Transform* at = dialog ? dialog->gameObject().transform().Find(path) : nullptr;
    return at ? &at->gameObject() : nullptr;
  }
  /// Presses the button at `path` of the dialog of `key`; true when it took the press.
  bool Tap(const std::string& key, const std::string& path) {
    auto* object = Find(key, path);
    const auto button = object ? object->GetComponent<plat::Button>() : nullptr;
    if (!button) {
      ADD_FAILURE() << key << ": no button at " << path;
      return false;
    }
    return button->Press();
  }
  [[nodiscard]] std::string LabelText(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto label = object ? object->GetComponent<plat::Text>() : nullptr;
    return label ? label->text() : std::string("<none>");
  }
  [[nodiscard]] bool IsObjectShown(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    return object && object->activeInHierarchy();
  }
  [[nodiscard]] bool IsInteractable(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto button = object ? object->GetComponent<plat::Button>() : nullptr;
    return button && button->isActiveAndEnabled() && button->IsInteractable();
  }
  /// The join dialog's stage: "list", "confirm", "confirm+caution".
  [[nodiscard]] std::string JoinStage() const {
    std::string stage = IsObjectShown(kJoinKey, "ListArea") ? "list" : "";
    if (IsObjectShown(kJoinKey, "ConfirmArea")) stage += stage.empty() ? "confirm" : "+confirm";
    if (IsObjectShown(kJoinKey, "ConfirmArea/LeaveCaution")) stage += "+caution";
    return stage;
  }
  /// Taps the join dialog's entry at `index` (its own button).
  bool TapJoinEntry(std::size_t index) {
    const auto dialog = std::dynamic_pointer_cast<UICommunityJoinDialog>(Dialog(kJoinKey));
    const auto entries = dialog ? dialog->CommunityContents() : std::vector<std::shared_ptr<UICommonCommunityContent>>{};
    if (index >= entries.size()) {
      ADD_FAILURE() << "no entry " << index;
      return false;
    }
    return entries[index]->gameObject().GetComponent<plat::Button>()->Press();
  }
  /// The alert's title and text once it is shown; closes it with its button.
  std::pair<std::string, std::string> ReadAndCloseAlert() {
    EXPECT_TRUE(RunUntilShown(kAlertKey)) << "no alert";
    std::pair<std::string, std::string> shown{LabelText(kAlertKey, "Panel/Title"), LabelText(kAlertKey, "Panel/Description")};
    EXPECT_TRUE(Tap(kAlertKey, "Buttons/Decision"));
    EXPECT_TRUE(RunUntilClosed(kAlertKey));
    return shown;
  }
  /// The banner's text while it is shown ("" when none is).
  [[nodiscard]] std::string ShownNotification() const {
    for (const auto& uiLayer : layer->gameObject().children())
      for (const auto& shown : uiLayer->children()) {
        if (shown->name() != "UINotification" || !shown->activeInHierarchy()) continue;
        if (const auto label = shown->GetComponentInChildren<plat::Text>(true)) return label->text();
      }
    return "";
  }
  /// The community join dialog's view model that the pages share.
  [[nodiscard]] std::shared_ptr<UICommunityJoinDialogViewModel> JoinModel() const {
    return rootScope ? rootScope->container()->Resolve<UICommunityJoinDialogViewModel>() : joinDialog;
  }

  /// Set before SetUp (in the test fixture's constructor): the client's dialogs over the pages.
  bool clientDialogs = false;
  plat::MemoryLogSink log;
  // The client's now: the peer's start, so the season's term holds until a test moves it.
  plat::ManualUtcClock utcClock{plat::ManualUtcClock::DefaultStart()};
  UiPeerStack peer;
  std::size_t mark = 0;
  bool wasOnline = true;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon;
  std::shared_ptr<RankingInfoService> rankings;
  std::shared_ptr<UserGroupInfoService> groups;
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  // The pages' shared dialog models without the client's dialogs.
  std::shared_ptr<UICommunityJoinDialogViewModel> joinDialog = std::make_shared<UICommunityJoinDialogViewModel>();
  std::shared_ptr<UINewsDialogViewModel> news = std::make_shared<UINewsDialogViewModel>();
  std::shared_ptr<kiv::DataModelContainer> dataModels = std::make_shared<kiv::DataModelContainer>();
  std::unique_ptr<kiv::KivDataModel> dataModelFacade;
  std::shared_ptr<kiv::DataApiExecutor> dataApiExecutor = std::make_shared<kiv::DataApiExecutor>();
  std::unique_ptr<kiv::KivDataApi> dataApiFacade;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> loadingFacade;
  std::shared_ptr<kiv::UIDialogProvider> dialogs;
  std::shared_ptr<kiv::UINotificationProvider> notifications;
  std::unique_ptr<kiv::KivUI> kivUI;
  std::unique_ptr<UIUtil> uiUtil;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<kiv::LocalizeController> localizeController;
  std::unique_ptr<kiv::KivLocalize> localizeFacade;
  std::shared_ptr<kiv::ViewUpdater> updater = std::make_shared<kiv::ViewUpdater>();
  std::unique_ptr<kiv::KivView> viewFacade;
  std::shared_ptr<bool> viewUpdates = std::make_shared<bool>(true);
  std::shared_ptr<plat::GameObject> styleHost;
  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  std::unique_ptr<ProjectUtil> project;
  std::shared_ptr<plat::di::LifetimeScope> rootScope;  // with the client's dialogs
  std::shared_ptr<plat::di::Container> rootContainer;   // without them
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
  std::vector<std::shared_ptr<plat::GameObject>> cards;

 private:
  /// The ranking pages' settings, templates and texts without the client's dialogs.
  static constexpr const char* kPageAssets[] = {
      "Game/Page/Ranking.asset", "Game/UI/UIRanking.prefab", "Game/UI/List/UIRankingList.prefab",
      "Game/UI/List/UIRankingZavoTabButtonList.prefab", "Game/Page/RankingDetail.asset", "Game/UI/UIRankingDetail.prefab",
      "Game/UI/List/UIMemberList.prefab", "Game/Page/RankingReward.asset", "Game/UI/UIRankingReward.prefab",
      "Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab", "Localization/RankingString.json",
      "Localization/SettingProfileString.json"};

  void RegisterServices(plat::di::ContainerBuilder& builder) {
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<RankingInfoService>(rankings);
    builder.RegisterInstance<UserGroupInfoService>(groups);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
  }

  /// The client's string tables through the localize controller, English selected.
  void StartLocalize() {
    auto localizationObject = plat::GameObject::Create("Localization");
    plat::Object::DontDestroyOnLoad(localizationObject.get());
    localizeController = localizationObject->AddComponent<kiv::LocalizeController>();
    localizeController->commonTableName = "CommonString";
    for (const auto& entry : std::filesystem::directory_iterator(root() / "Localization"))
      if (entry.path().extension() == ".json")
        localizeController->commonLocalizeStringTables.push_back(plat::TableReference::ByName(entry.path().stem().string()));
    localizeFacade = std::make_unique<kiv::KivLocalize>(localizeController);
    StartServices(localizeController);
    if (const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US")) kiv::KivLocalize::SetSelectLocale(*locale);
  }

  /// The ranking pages' settings and templates, the dialogs' settings and templates, the
  /// banner and every string table of the client, under the asset root.
  void CopyClientAssets() {
    namespace fs = std::filesystem;
    const fs::path assets = NEROLU_PROJECT_ASSETS;
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    for (const char* file :
         {"Game/Page/Ranking.asset", "Game/UI/UIRanking.prefab", "Game/UI/List/UIRankingList.prefab",
          "Game/UI/List/UIRankingZavoTabButtonList.prefab", "Game/Page/RankingDetail.asset", "Game/UI/UIRankingDetail.prefab",
          "Game/UI/List/UIMemberList.prefab", "Game/Page/RankingReward.asset", "Game/UI/UIRankingReward.prefab",
          "Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab", "Game/UI/Dialog.asset", "Game/UI/Notification.asset",
          "Game/UI/UINotification.prefab"}) {
      fs::create_directories((root() / file).parent_path());
      fs::copy_file(assets / file, root() / file, fs::copy_options::overwrite_existing);
    }
    fs::copy(assets / "Game/UI/Dialog", root() / "Game/UI/Dialog", options);
    fs::copy(assets / "Localization", root() / "Localization", options);
  }

  void StartDialogs() {
    auto dialogObject = plat::GameObject::Create("UIDialogProvider");
    plat::Object::DontDestroyOnLoad(dialogObject.get());
    dialogs = dialogObject->AddComponent<kiv::UIDialogProvider>();
    dialogs->DialogSettingsList().emplace_back("Game/UI/Dialog.asset");
    dialogs->SetDialogUILayerName("Header");
    dialogs->SetUILayer(layer);
    dialogs->SetDialogInjectionLifeTimeScope(rootScope);
    StartServices(dialogs);
    auto notificationObject = plat::GameObject::Create("UINotificationProvider");
    plat::Object::DontDestroyOnLoad(notificationObject.get());
    notifications = notificationObject->AddComponent<kiv::UINotificationProvider>();
    notifications->NotificationSettingsList().emplace_back("Game/UI/Notification.asset");
    notifications->SetUILayerName("Header");
    notifications->SetUILayer(layer);
    StartServices(notifications);
    kivUI = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{
        .loadingProvider = loading, .dialogProvider = dialogs, .uiLayer = layer, .notificationProvider = notifications});
    kiv::KivUI::DialogLocalizeMessageFunc = [](const std::string& key) { return kiv::KivLocalize::CommonStr(key); };
    uiUtil = std::make_unique<UIUtil>(dialogs, nullptr, nullptr, nullptr);
  }
};

}  // namespace nerolu::test
