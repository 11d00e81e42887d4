// The chat page opened by name through the page changer, from the game's own page settings
// and template, with a loopback server as the chat site: the shared header and footer
// hide at once, the site's first load carries the basic-auth header, the site gets the
// player's token from the record, "Close" goes back to the page before, "Navigate" to
// "UserGroups" changes to "SettingProfile" and destroys the chat's web view, anything else
// keeps the chat open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/http/KivHttp.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/chat/UIChat.h"
#include "game/pages/chat/UIChatMainViewModel.h"
#include "game/pages/chat/UIChatPageParameter.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "platform/native/WebView.h"
#include "tests/game/pages/settings/SettingsPageFixture.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"

namespace nerolu::test {
namespace {

nlohmann::json GameAsset(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

class ChatPageChangerTest : public SettingsPageFixture {
 protected:
  void SetUp() override {
    SettingsPageFixture::SetUp();
    const std::string iv = "ChatPageIv16Chrs";
    EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64("chat-user", iv),
                                  kiv::EncryptionUtil::EncryptAesBase64("pa:ss", iv), iv);
    // The game's own entry for "Chat", beside a first page and a stand-in profile page.
    std::string chatSettings;
    const nlohmann::json gameRoot = GameAsset("Game/Page/Root.asset");
    for (const auto& entry : gameRoot.at("pageTransitionDataList"))
      if (entry.value("debugName", "") == "Chat") chatSettings = entry.value("pageSettings", "");
    ASSERT_EQ(chatSettings, "Game/Page/Chat.asset");
    const nlohmann::json chatPage = GameAsset(chatSettings);
    Put(chatSettings, chatPage);
    Put(chatPage.at("uiRef").get<std::string>(), GameAsset(chatPage.at("uiRef").get<std::string>()));
    Put("Page/SettingProfile.asset",
        nlohmann::json{{"$type", "PageSettings"}, {"pageName", "SettingProfile"}, {"uiRef", "UI/CMain.prefab"}});
    const nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                                     {{"debugName", "Chat"}, {"pageSettings", chatSettings}},
                                     {{"debugName", "SettingProfile"}, {"pageSettings", "Page/SettingProfile.asset"}}};
    Put("Page/Root.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
    // The signed-in player's record, whose token the site is handed.
    userFacade->Dispose();
    userFacade.reset();
    auto secure = std::make_shared<plat::native::SecureStorage>(root() / "secure/chat.bin");
    secure->Set(LocalUserDataRepository::AccessTokenKey, "tok\"en\\7");
    userRecord = std::make_shared<LocalUserDataRepository>(peer.models, secure);
    userFacade = std::make_unique<LocalUserDataUtil>(userRecord);
  }
  void TearDown() override {
    EnvUtil::SetBasicAuthSettings("", "", "");
    SettingsPageFixture::TearDown();
  }

  /// Opens "Chat" by name on `url`, as an ordinary page, and waits until the site loaded.
  std::shared_ptr<UIChat> OpenChat(const std::string& url) {
    header->DisplayMode = UIPageHeaderDisplayMode::Show;
    footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
    auto parameter = std::make_shared<UIChatPageParameter>();
    parameter->WebViewUrl = url;
    kiv::KivPage::ChangePageName("Chat", parameter);
    EXPECT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Chat"; }, 3000))
        << "still on " << changer->CurrentPageName();
    auto page = std::dynamic_pointer_cast<UIChat>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    if (!page) return page;
    const auto view = ViewOf(*page);
    EXPECT_NE(view, nullptr);
    if (view) EXPECT_TRUE(engine.RunUntil([&] { return view->url() == url; }, 2000));
    return page;
  }
  static std::shared_ptr<plat::native::WebView> ViewOf(const UIChat& page) {
    const auto controller = page.webViewController.Get(page);
    return controller ? controller->webView() : nullptr;
  }
};

TEST_F(ChatPageChangerTest, OpenedByNameItHidesHeaderAndFooterAndHandsTheSiteItsHeaderAndToken) {
  OpenStart(true);
  plat::test::LocalHttpServer server;
  const auto page = OpenChat(server.Url("/chat"));
  ASSERT_NE(page, nullptr);
  Settle();
  // The page's own scope gave the view model the shared header and footer view models.
  ASSERT_NE(page->ViewModelOfPage(), nullptr);
  EXPECT_EQ(page->ViewModelOfPage()->PageHeaderViewModel, header);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::Hide);
  const auto shownHeader = UIUtil::GetPageHeader();
  ASSERT_NE(shownHeader, nullptr);
  EXPECT_FALSE(HeaderShowsPlayerIcon());
  const auto shownFooter = UIUtil::GetPageFooter();
  ASSERT_NE(shownFooter, nullptr);
  EXPECT_FALSE(shownFooter->gameObject().activeSelf());

  // The site's first load, as the web view sent it.
  const auto view = ViewOf(*page);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->loads().empty());
  EXPECT_EQ(view->loads()[0].url, server.Url("/chat"));
  ASSERT_TRUE(view->loads()[0].headers.count("AUTHORIZATION"));
  EXPECT_EQ(view->loads()[0].headers.at("AUTHORIZATION"), kiv::KivHttp::CreateAuthenticateHeader("chat-user", "pa:ss"));

  view->Navigate("webview://InitializePage");
  engine.StepFrames(3);
  ASSERT_EQ(view->evaluatedScripts().size(), 1u);
  EXPECT_EQ(view->evaluatedScripts()[0], R"($WEB_VIEW_PROXY.initialize({accessToken:"tok\"en\\7"}))");
}

TEST_F(ChatPageChangerTest, CloseGoesBackAndNavigateChangesOnlyForAKnownDestination) {
  OpenStart(true);
  plat::test::LocalHttpServer server;
  {
    const auto page = OpenChat(server.Url("/chat"));
    ASSERT_NE(page, nullptr);
    const std::weak_ptr<plat::native::WebView> view = ViewOf(*page);
    ASSERT_FALSE(view.expired());
    view.lock()->Navigate("webview://Close");
    EXPECT_EQ(SettledPage(), "Chat") << "the close runs after the message's delivery";
    engine.StepFrames(3);
    EXPECT_EQ(SettledPage(), "Start");
    EXPECT_EQ(ViewOf(*page), nullptr) << "leaving the page destroys its web view";
  }
  const struct {
    const char* to;
    const char* page;
  } cases[] = {
      {"Shop", "Chat"},
      {"SettingProfile", "Chat"},
      {"", "Chat"},
      {"%20userGroups%20", "SettingProfile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("to \"") + c.to + "\"");
    if (changer->CurrentPageName() != "Chat") ASSERT_NE(OpenChat(server.Url("/chat")), nullptr);
    const auto page = std::dynamic_pointer_cast<UIChat>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(page, nullptr);
    const auto view = ViewOf(*page);
    ASSERT_NE(view, nullptr);
    view->Navigate(std::string("webview://Navigate?to=") + c.to);
    engine.StepFrames(5);
    EXPECT_EQ(SettledPage(), c.page);
    if (std::string(c.page) != "Chat") {
      EXPECT_EQ(ViewOf(*page), nullptr);
    }
  }
}

}  // namespace
}  // namespace nerolu::test
