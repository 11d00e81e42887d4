// The user name page as the game opens it ("SettingUserNameInput" over a plain first page
// "Start"), against the local game server: when Save is usable, what a refusal shows, what
// an accepted name leaves behind (the ranking caches, the notification, the way back), a
// save without a reply, and the offline twin.

#include <gtest/gtest.h>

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
#include "framework/ui/notification/UINotificationProvider.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/settings/username/UISettingUserNameInput.h"
#include "game/pages/settings/username/UISettingUserNameInputMainViewModel.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/NameRule.h"

namespace nerolu::test {
namespace {

// Serves both as the entry's debugName in the page list and as the name used to open the page and
// to recognise it as the current one.
constexpr const char* kPage = "SettingUserNameInput";

// Reads a file of the project's asset tree whole and in binary mode, so its bytes reach Put
// unchanged. A file that cannot be opened gives an empty string.
std::string UserNameAsset(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class UserNamePageTest : public kiv::test::PageFixture {
 protected:
  // OpenPage calls Start() itself, once the scopes exist that the pages take their services from.
  UserNamePageTest() { startChanger = false; }

  void SetUp() override {
    PageFixture::SetUp();
    // The types are registered before any page is opened, because the prefabs name their
    // components by type, as "UILoading" in the prefab below.
    kiv::UIComponentRegistry::RegisterAll();
    plat::UIComponentTypes::RegisterAll();
    plat::TimelineComponentTypes::RegisterAll();
    plat::EngineComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    // The loading overlay is a minimal prefab with one component, while the notification and the
    // user name page use the project's own files.
    Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loadingObject = plat::GameObject::Create("UILoadingProvider");
    // The providers and the peer's objects are kept across scene loads, since the tests go on
    // using them after the page has changed.
    plat::Object::DontDestroyOnLoad(loadingObject.get());
    loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Header");
    loading->SetUILayer(layer);
    // The settings list and the layer are in place before the provider is started; the
    // notification provider follows the same order.
    StartServices(loading);
    for (const char* address : {"Game/UI/Notification.asset", "Game/UI/UINotification.prefab"})
      Put(address, UserNameAsset(address));
    notificationObject = plat::GameObject::Create("UINotificationProvider");
    plat::Object::DontDestroyOnLoad(notificationObject.get());
    notifications = notificationObject->AddComponent<kiv::UINotificationProvider>();
    notifications->NotificationSettingsList().emplace_back("Game/UI/Notification.asset");
    notifications->SetUILayerName("Header");
    notifications->SetUILayer(layer);
    StartServices(notifications);
    // Both providers must exist by now, as the facade is handed them on construction.
    kivUI = std::make_unique<kiv::KivUI>(
        kiv::KivUI::Services{.loadingProvider = loading, .uiLayer = layer, .notificationProvider = notifications});

    // Online or offline is a static setting that outlives the test, so the value found here is put
    // back in TearDown.
    wasOnline_ = kiv::Kiv::IsOnline();
    for (const char* address : {"Game/Page/SettingUserNameInput.asset", "Game/UI/UISettingUserNameInput.prefab",
                                "Game/UI/UIPageFooter.prefab", "Game/UI/UIPageHeader.prefab",
                                "Localization/SettingUserNameInputString.json"})
      Put(address, UserNameAsset(address));
    Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "Start"}, {"uiRef", "UI/CMain.prefab"}});
    const nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                                     {{"debugName", kPage}, {"pageSettings", "Game/Page/SettingUserNameInput.asset"}}};
    Put("Page/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
    // ChangeFirstPage in OpenPage goes to this page, which gives the way back from the user name
    // page a place to end.
    changer->firstPageName = "Start";
    localization = std::make_unique<plat::LocalizationSystem>(store);
    peer.Start(engine);
    plat::Object::DontDestroyOnLoad(peer.object.get());
    plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
    // A fixed name gives the tests a known text to compare with. It is set before the page opens,
    // as an online page fills its field from it.
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      state.players.at(peer.player.userId).name = "Angler";
    });
  }

  // Teardown runs from the users to what they use: the page facade, the child scope, then its
  // parent container. A test that did not get as far as OpenPage has no container, hence the null
  // check. The UI facade is released after the base fixture is done.
  void TearDown() override {
    pages.reset();
    scope.reset();
    if (root) root->Dispose();
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
    PageFixture::TearDown();
    kivUI.reset();
    plat::ComponentRegistry::Unregister("UILoading");
  }

  /// Builds the scopes, opens "Start", then the user name page.
  void OpenPage(bool online) {
    // Set before the services and the page are built, so that they all see the same mode from the
    // start.
    kiv::Kiv::SetOnline(online);
    // Ten minutes, far longer than a test takes, so a repeated ranking request means that the
    // caches were cleared and not that they expired.
    settings->rankingCacheExpirationDateSec = 600;
    rankings = std::make_shared<RankingInfoService>(settings);
    header = std::make_shared<UIPageHeaderViewModel>();
    footer = std::make_shared<UIPageFooterViewModel>();
    // The services are registered as existing instances, so the test reads the same ranking
    // service, header and footer models that are given to the pages.
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<RankingInfoService>(rankings);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    root = builder.Build();
    scope = std::make_unique<GamePlayLifeTimeScope>(root);
    scope->Build();
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000));
    // Going through "Start" first leaves it in the history; an accepted save and the back button
    // both end there.
    kiv::KivPage::ChangePageName(kPage);
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == kPage; }, 3000))
        << "still on " << changer->CurrentPageName();
    page = std::dynamic_pointer_cast<UISettingUserNameInput>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_TRUE(page);
    // Two handles on one field: the outer one carries the validator with its error bubble, the
    // inner one takes the typed text.
    const auto link = page->changeNameInputField.Get(*page);
    ASSERT_TRUE(link);
    field = link;
    input = link->InputField();
    ASSERT_TRUE(input);
  }

  // Save is the footer's centre button. A missing footer or button also counts as not usable.
  [[nodiscard]] bool SaveUsable() const {
    const auto frame = UIUtil::GetPageFooter();
    const auto button = frame ? frame->centerButton.Get(*frame) : nullptr;
    return button && button->interactable();
  }
  /// Presses Save and steps frames until the request (and what follows) is done.
  void Save() {
    // Counted before the press, because a test may save more than once and only one further
    // request shows that this press was sent.
    const std::size_t before = peer.Count("updateMyName");
    page->OnClickSaveBtn();
    // This wait has to come first: until the request is out the overlay may still be closed, and
    // the next condition would then hold at once.
    engine.RunUntil([&] { return peer.Count("updateMyName") > before; }, 3000);
    // The loading overlay closes when the reply has been read.
    engine.RunUntil([&] { return loading->OpenCounter() == 0 && !changer->IsPageChanging(); }, 3000);
    // A few more frames let what follows the reply, such as the notification, appear before the
    // test looks for it.
    engine.StepFrames(5);
  }
  [[nodiscard]] std::string SettledPage() {
    // While a change is running the current name may still be that of the page being left, so it
    // is read after the change has ended.
    engine.RunUntil([&] { return !changer->IsPageChanging(); }, 3000);
    return changer->CurrentPageName();
  }
  /// The field's error bubble text while it is shown ("" when it is hidden).
  [[nodiscard]] std::string Bubble() const {
    // The bubble is reached through the field's validator. An empty result covers a hidden bubble
    // as well as a missing validator or label.
    const auto validator = field->Validator();
    const auto bubble = validator ? validator->errorSpeechBubble.Get(*validator) : nullptr;
    if (!bubble || !bubble->gameObject().activeInHierarchy()) return "";
    const auto label = bubble->gameObject().GetComponentInChildren<plat::Text>(true);
    return label ? label->text() : "";
  }
  /// The banner's text while it is shown ("" when none is).
  [[nodiscard]] std::string ShownNotification() const {
    // Looks two levels down, through the layers and then their children, and takes the first
    // active object of the banner's name. Inactive ones are passed over, so a banner that was
    // hidden again does not count.
    for (const auto& uiLayer : layer->gameObject().children())
      for (const auto& shown : uiLayer->children()) {
        if (shown->name() != "UINotification" || !shown->activeInHierarchy()) continue;
        if (const auto label = shown->GetComponentInChildren<plat::Text>(true)) return label->text();
      }
    return "";
  }
  [[nodiscard]] std::string ServerName() const {
    // The name is copied out inside the callback, so the reference to the server's state is not
    // used after ReadState returns.
    std::string name;
    peer.server.ReadState(
        [&](const kiv::test::gameserver::ModelState& state) { name = state.players.at(peer.player.userId).name; });
    return name;
  }
  void SetNameRule(std::size_t maxCharacters, std::vector<std::string> forbidden) {
    // A new rule object replaces the server's present one as a whole, so both limits change in a
    // single edit of the state.
    auto rule = std::make_shared<kiv::test::gameserver::PeerNameRule>();
    rule->maxCharacters = maxCharacters;
    rule->forbiddenWords = std::move(forbidden);
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.nameRule = rule; });
  }
  template <class Read>
  void AwaitRead(Read&& read) {
    // The task is moved into a local so that it lives until it completes. With this signature the
    // argument has to be a temporary, as in the calls below.
    Read held = std::move(read);
    ASSERT_TRUE(engine.RunUntil([&] { return held.IsCompleted(); }, 3000));
    (void)held.Result();
  }

  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<RankingInfoService> rankings;
  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::shared_ptr<plat::GameObject> notificationObject;
  std::shared_ptr<kiv::UINotificationProvider> notifications;
  std::unique_ptr<kiv::KivUI> kivUI;
  std::shared_ptr<UIPageHeaderViewModel> header;
  std::shared_ptr<UIPageFooterViewModel> footer;
  std::unique_ptr<plat::LocalizationSystem> localization;
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
  std::shared_ptr<UISettingUserNameInput> page;
  std::shared_ptr<UIInputField> field;
  std::shared_ptr<plat::InputField> input;

 private:
  bool wasOnline_ = true;
};

TEST_F(UserNamePageTest, SaveIsUsableOnlyForANonEmptyTextThatDiffersFromTheNameUnitForUnit) {
  OpenPage(true);
  EXPECT_EQ(input->text(), "Angler");
  EXPECT_FALSE(SaveUsable()) << "the current name on entry";
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowCenterButtonAndBackButton);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
  struct Case {
    const char* text;
    bool usable;
  };
  // The comparison is exact: another case, a space at either end or a different letter each make a
  // new name. The text is changed on one page without reopening it, so the second "Angler" shows
  // that typing the current name again turns Save off once more.
  const std::vector<Case> cases = {
      {"Angle", true},     {"Angler", false},   {"", false},          {"angler", true},
      {"Angler ", true},   {" Angler", true},   {"Anglers", true},    {"Angler", false},
      {"Ängler", true},   {"\xE2\x80\x8B", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    input->set_text(c.text);
    EXPECT_EQ(SaveUsable(), c.usable);
  }
  EXPECT_EQ(peer.Count("updateMyName"), 0u) << "typing sends nothing";
}

TEST_F(UserNamePageTest, ARefusalShowsEveryReasonUnderTheFieldAndASecondAcceptedSaveGoesBack) {
  // With this rule "superadministrator" breaks both limits at once: it has 18 characters where 8
  // are allowed, and it contains "admin". That is why two reasons are expected, one a line.
  SetNameRule(8, {"admin"});
  OpenPage(true);
  input->set_text("superadministrator");
  ASSERT_TRUE(SaveUsable());
  Save();
  EXPECT_EQ(SettledPage(), kPage) << "a refused name stays";
  EXPECT_EQ(Bubble(), "The name must be at most 8 characters.\nThe name must not contain \"admin\".");
  // The "-" stands in for an absent message, so the failure text tells it apart from an empty one.
  EXPECT_EQ(page->ViewModelOfPage()->ErrorMessage.value_or("-"),
            "The name must be at most 8 characters.\nThe name must not contain \"admin\".");
  EXPECT_FALSE(page->ViewModelOfPage()->IsChangeName);
  EXPECT_EQ(ServerName(), "Angler");
  EXPECT_TRUE(SaveUsable()) << "the footer keeps its callbacks after a refusal";
  EXPECT_EQ(ShownNotification(), "");

  // Seven characters and no forbidden word, so the same rule accepts it. It is saved from the page
  // that was just refused, without opening it again.
  input->set_text("Skipper");
  Save();
  EXPECT_EQ(SettledPage(), "Start");
  EXPECT_EQ(ServerName(), "Skipper");
  EXPECT_EQ(ShownNotification(), "Your user name has been changed.");
}

TEST_F(UserNamePageTest, AnAcceptedNameMakesTheNextRankingLoadsAskTheServer) {
  OpenPage(true);
  // The first pair of loads fills the two caches and the second pair must be answered from them,
  // so each count stays at 1.
  AwaitRead(rankings->LoadCurrentRankingSeasonAsync());
  AwaitRead(rankings->LoadCurrentRankingSeasonResultsAsync(false, std::nullopt));
  AwaitRead(rankings->LoadCurrentRankingSeasonAsync());
  AwaitRead(rankings->LoadCurrentRankingSeasonResultsAsync(false, std::nullopt));
  ASSERT_EQ(peer.Count("currentRankingSeason"), 1u) << "the second loads come from the caches";
  ASSERT_EQ(peer.Count("currentRankingSeasonResults"), 1u);

  // A refused name leaves the caches.
  input->set_text(std::string(70, 'x'));
  // This test sets no name rule, so the 70 characters are refused by the one the server already
  // has. Staying on the page confirms the refusal.
  Save();
  ASSERT_EQ(SettledPage(), kPage);
  AwaitRead(rankings->LoadCurrentRankingSeasonAsync());
  AwaitRead(rankings->LoadCurrentRankingSeasonResultsAsync(false, std::nullopt));
  EXPECT_EQ(peer.Count("currentRankingSeason"), 1u);
  EXPECT_EQ(peer.Count("currentRankingSeasonResults"), 1u);

  input->set_text("Skipper");
  Save();
  ASSERT_EQ(SettledPage(), "Start");
  // After the accepted name each load asks the server once more, which brings both counts from 1
  // to 2.
  AwaitRead(rankings->LoadCurrentRankingSeasonAsync());
  AwaitRead(rankings->LoadCurrentRankingSeasonResultsAsync(false, std::nullopt));
  EXPECT_EQ(peer.Count("currentRankingSeason"), 2u);
  EXPECT_EQ(peer.Count("currentRankingSeasonResults"), 2u);
}

TEST_F(UserNamePageTest, AnUpdateWithoutAReplyChangesNothingOnThePage) {
  OpenPage(true);
  // This differs from a refusal: the server answers with an error and gives no reasons, so there
  // is nothing to show in the bubble and HasUpdateReply stays false.
  peer.server.FailNextWithError("updateMyName", "APP_INTERNAL_ERROR", "the server failed");
  input->set_text("Skipper");
  Save();
  EXPECT_EQ(SettledPage(), kPage);
  EXPECT_EQ(Bubble(), "");
  EXPECT_EQ(ShownNotification(), "");
  EXPECT_FALSE(page->ViewModelOfPage()->HasUpdateReply);

  // A save still out when the page is left: its end finds no page and does nothing.
  input->set_text("Deckhand");
  // Pressed directly and not through Save(), which would wait for the reply; here the page has to
  // be left while the request is still under way.
  page->OnClickSaveBtn();
  kiv::KivPage::HistoryBack();
  EXPECT_EQ(SettledPage(), "Start");
  // The test's own handles would keep the page's objects alive. They are dropped so that the save
  // really ends without its page.
  page.reset();
  field.reset();
  input.reset();
  // The overlay closing marks the end of the pending save; the ten frames after it give a late
  // page change or notice time to show up.
  engine.RunUntil([&] { return loading->OpenCounter() == 0; }, 3000);
  engine.StepFrames(10);
  EXPECT_EQ(SettledPage(), "Start");
  EXPECT_EQ(ShownNotification(), "");
}

TEST_F(UserNamePageTest, TheFooterBackButtonLeavesWithoutSavingOrNotice) {
  OpenPage(true);
  input->set_text("Skipper");
  const auto frame = UIUtil::GetPageFooter();
  const auto back = frame ? frame->backButton.Get(*frame) : nullptr;
  ASSERT_TRUE(back);
  // The button's click event is raised directly, with a changed text in the field, to show that
  // leaving drops the edit.
  back->onClick().Invoke();
  EXPECT_EQ(SettledPage(), "Start");
  // The frames give an unwanted request or notice the chance to appear before its absence is
  // checked.
  engine.StepFrames(5);
  EXPECT_EQ(peer.Count("updateMyName"), 0u);
  EXPECT_EQ(ServerName(), "Angler");
  EXPECT_EQ(ShownNotification(), "");
}

TEST_F(UserNamePageTest, OfflineTheFieldStartsEmptyAndAnyNameGoesBackWithTheNotice) {
  OpenPage(false);
  // Offline the player is not read, as the "me" count of 0 at the end confirms, so the field has
  // no name to start from.
  EXPECT_EQ(input->text(), "");
  EXPECT_FALSE(SaveUsable());
  input->set_text("Anyone");
  EXPECT_TRUE(SaveUsable());
  // Save() is not used because it waits for an updateMyName request, and offline none is sent.
  page->OnClickSaveBtn();
  EXPECT_EQ(SettledPage(), "Start");
  engine.StepFrames(5);
  EXPECT_EQ(ShownNotification(), "Your user name has been changed.");
  EXPECT_EQ(peer.Count("updateMyName"), 0u);
  EXPECT_EQ(peer.Count("me"), 0u);
}

}  // namespace
}  // namespace nerolu::test
