// The profile page's web view against a loopback TLS server that `me` names as the
// player's web site: the basic-auth header the site sees (the same bytes curl -u sends and
// base64 gives, for a non-ASCII user name), no header to another host, the token only to
// the page of the opened host, "Close" and "Navigate", addresses that must not open, the
// guide by locale, and the chat page's "Navigate" to "UserGroups" opening the profile with
// its join dialog once.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/device/webview/WebViewController.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/chat/UIChat.h"
#include "game/pages/chat/UIChatPageParameter.h"
#include "platform/native/SecureStorage.h"
#include "platform/native/WebView.h"
#include "platform/net/WebRequest.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/game/pages/settings/profile/ProfilePageFixture.h"
#include "tests/peers/web/NetTestPeers.h"

namespace nerolu::test {
namespace {

// A user name outside ASCII: the header carries its ISO-8859-1 bytes, as HTTP basic
// authentication does by default (the shell's printf writes the same bytes for curl).
constexpr const char* kUser = "p\u00eacheur";
constexpr const char* kShellCredentials = "p\\352cheur:pa:ss";
constexpr const char* kPass = "pa:ss";
constexpr const char* kToken = "tok\"en\\7";

/// What a shell command printed (its whole standard output).
std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

std::string HeaderOf(const plat::test::SeenRequest& seen) {
  const auto it = seen.headers.find("AUTHORIZATION");
  return it == seen.headers.end() ? std::string("<none>") : it->second;
}

class ProfileWebViewTest : public ProfilePageFixture {
 protected:
  void SetUp() override {
    ProfilePageFixture::SetUp();
    for (const char* address : {"Game/Page/Chat.asset", "Game/UI/UIChat.prefab"}) Put(address, ProfileAssetText(address));
    plat::WebRequest::SetTestTrustedCertificates(tls.CertificatePem());
    const std::string iv = "ProfilePageIv16C";
    EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64(kUser, iv),
                                  kiv::EncryptionUtil::EncryptAesBase64(kPass, iv), iv);
    peer.server.SetWebPageBaseUrl(tls.Url("/page"));
    // The signed-in player's record, whose token the site is handed.
    userFacade->Dispose();
    userFacade.reset();
    auto secure = std::make_shared<plat::native::SecureStorage>(root() / "secure/profile.bin");
    secure->Set(LocalUserDataRepository::AccessTokenKey, kToken);
    userRecord = std::make_shared<LocalUserDataRepository>(peer.models, secure);
    userFacade = std::make_unique<LocalUserDataUtil>(userRecord);
  }
  void TearDown() override {
    ProfilePageFixture::TearDown();
    EnvUtil::SetBasicAuthSettings("", "", "");
    plat::WebRequest::SetTestTrustedCertificates("");
  }
  nlohmann::json PageList() override {
    auto list = ProfilePageFixture::PageList();
    list.push_back({{"debugName", "Chat"}, {"pageSettings", "Game/Page/Chat.asset"}});
    return list;
  }

  static std::shared_ptr<plat::native::WebView> ViewOf(const UISettingProfile& page) {
    const auto controller = page.profileWebViewController.Get(page);
    return controller ? controller->webView() : nullptr;
  }
  /// Presses a web button and waits until the view shows `url`.
  std::shared_ptr<plat::native::WebView> OpenWeb(const UISettingProfile& page, const std::string& button,
                                                 const std::string& url) {
    EXPECT_TRUE(Press(button));
    Settle();
    auto view = ViewOf(page);
    EXPECT_NE(view, nullptr);
    if (view) {
      EXPECT_TRUE(engine.RunUntil([&] { return view->url() == url; }, 3000)) << view->url();
    }
    Settle();
    return view;
  }
  void Frames(int n = 5) { engine.StepFrames(n); }

  plat::test::SelfSignedTlsServer tls;
};

TEST_F(ProfileWebViewTest, TheSiteSeesTheHeaderCurlSendsAndNoOtherHostGetsIt) {
  const auto page = OpenProfile();
  ASSERT_NE(page, nullptr);
  const auto view = OpenWeb(*page, "Buttons/WebProfileButton", tls.Url("/page/profile"));
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(tls.Seen().empty());
  const auto seen = tls.Seen().front();
  EXPECT_EQ(seen.path, "/page/profile");
  const std::string header = HeaderOf(seen);

  // curl, told the same user and password, sends the same bytes to the same server.
  const auto certificate = root() / "profile-cert.pem";
  std::ofstream(certificate) << tls.CertificatePem();
  const std::string credentials = std::string("$(printf '") + kShellCredentials + "')";
  CommandOutput("curl -s -o /dev/null --cacert '" + certificate.string() + "' -u \"" + credentials + "\" '" +
                tls.Url("/page/curl") + "'");
  const auto all = tls.Seen();
  ASSERT_EQ(all.size(), 2u) << "curl reached the server";
  EXPECT_EQ(all[1].path, "/page/curl");
  EXPECT_EQ(HeaderOf(all[1]), header);
  // And base64 of the UTF-8 bytes "user:password" gives it too.
  EXPECT_EQ(header, "Basic " + CommandOutput(std::string("printf '") + kShellCredentials + "' | base64 -w0"));

  // A link the site follows to another host goes without it.
  view->Navigate("https://elsewhere.nerolu.invalid/page");
  ASSERT_GE(view->loads().size(), 2u);
  EXPECT_EQ(view->loads().back().url, "https://elsewhere.nerolu.invalid/page");
  EXPECT_FALSE(view->loads().back().headers.count("AUTHORIZATION"));
  for (const auto& m : log.messages()) EXPECT_EQ(m.condition.find("Basic "), std::string::npos) << "logged: " << m.condition;
}

TEST_F(ProfileWebViewTest, TheTokenGoesOnlyToThePageOfTheOpenedHost) {
  const auto page = OpenProfile();
  ASSERT_NE(page, nullptr);
  const auto view = OpenWeb(*page, "Buttons/InvitationDashboardButton", tls.Url("/page/invitations"));
  ASSERT_NE(view, nullptr);
  view->Navigate("webview://InitializePage");
  Frames();
  ASSERT_EQ(view->evaluatedScripts().size(), 1u);
  EXPECT_EQ(view->evaluatedScripts()[0], R"($WEB_VIEW_PROXY.initialize({accessToken:"tok\"en\\7"}))");

  // No token: nothing is called.
  page->AccessTokenSource = [] { return std::string(); };
  view->Navigate("webview://InitializePage");
  Frames();
  EXPECT_EQ(view->evaluatedScripts().size(), 1u);

  // The site moved to another host (the same server under another name): nothing either.
  page->AccessTokenSource = [] { return std::string("second-token"); };
  const std::string moved = "https://localhost:" + tls.Url("").substr(std::string("https://127.0.0.1:").size()) + "/page/x";
  view->Navigate(moved);
  ASSERT_TRUE(engine.RunUntil([&] { return view->url() == moved; }, 3000));
  view->Navigate("webview://InitializePage");
  Frames();
  EXPECT_EQ(view->evaluatedScripts().size(), 1u);
  for (const auto& m : log.messages()) EXPECT_EQ(m.condition.find("tok\"en"), std::string::npos) << "logged: " << m.condition;
}

TEST_F(ProfileWebViewTest, CloseHidesTheViewAndNavigateResolvesOrDoesNothing) {
  const auto page = OpenProfile();
  ASSERT_NE(page, nullptr);
  const struct {
    const char* message;
    bool destroyed;
  } cases[] = {
      {"webview://Navigate?to=Shop", false},
      {"webview://Navigate?to=", false},
      {"webview://Navigate?to=%20userGroups%20", true},
      {"webview://Navigate?to=UserGroups", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto view = OpenWeb(*page, "Buttons/WebProfileButton", tls.Url("/page/profile"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->gameObject().activeSelf());
    view->Navigate(c.message);
    Frames();
    EXPECT_EQ(ViewOf(*page) == nullptr, c.destroyed);
    EXPECT_EQ(SettledPage(), "SettingProfile") << "\"UserGroups\" is this page: nothing more happens";
    EXPECT_TRUE(world->opened.empty());
  }
  // "Close" hides the view and keeps it for the next opening.
  const auto view = OpenWeb(*page, "Buttons/WebProfileButton", tls.Url("/page/profile"));
  ASSERT_NE(view, nullptr);
  view->Navigate("webview://Close");
  Frames();
  ASSERT_EQ(ViewOf(*page), view);
  EXPECT_FALSE(view->gameObject().activeSelf());
  EXPECT_EQ(OpenWeb(*page, "Buttons/WebProfileButton", tls.Url("/page/profile")), view);
  // Leaving the page closes (destroys) it.
  ChangeToPage("Start");
  EXPECT_EQ(ViewOf(*page), nullptr);
}

TEST_F(ProfileWebViewTest, OnlyAbsoluteWebAddressesOpenAndAMissingOneIsAskedAgain) {
  peer.server.SetWebPageBaseUrl("javascript:alert(1)//");
  const auto page = OpenProfile();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Shown(*page, page->profileWebViewButton));
  ASSERT_TRUE(Press("Buttons/WebProfileButton"));
  Settle();
  const auto view = ViewOf(*page);
  EXPECT_TRUE(!view || view->loads().empty()) << "nothing was loaded";
  EXPECT_FALSE(log.OfType(plat::LogType::Warning).empty());

  // An empty dashboard address asks `me` again first, then opens what arrived.
  peer.server.SetWebPageBaseUrl(tls.Url("/page"));
  page->ViewModelOfPage()->InvitationDashboardUrl.clear();
  const std::size_t before = Calls("me");
  const auto opened = OpenWeb(*page, "Buttons/InvitationDashboardButton", tls.Url("/page/invitations"));
  EXPECT_EQ(Calls("me") - before, 1u);
  EXPECT_NE(opened, nullptr);
}

TEST_F(ProfileWebViewTest, TheGuideOpensThePageOfTheLocaleUnderTheConfiguredSite) {
  const struct {
    const char* code;
    const char* path;
  } guides[] = {
      {"en-US", "welcome-to-nerolu-en"}, {"ja", "welcome-to-nerolu-jp"},     {"zh-CN", "welcome-to-nerolu-zh-ch"},
      {"zh-Hant", "welcome-to-nerolu-zh"}, {"fr", ""},                       {"en", ""},
  };
  for (const auto& g : guides) EXPECT_EQ(UISettingProfile::GuidePathOf(g.code), g.path) << g.code;

  const auto page = OpenProfile(true, {"community", "beginners_guide"});
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Press("Buttons/GuideButton"));
  EXPECT_TRUE(world->browsed.empty()) << "no guide site configured";
  ScopedConfig config(std::vector<std::pair<std::string, std::string>>{
      {UISettingProfile::BeginnersGuideConfigKey, "https://guide.nerolu.invalid/"}});
  ASSERT_TRUE(Press("Buttons/GuideButton"));
  EXPECT_EQ(world->browsed, std::vector<std::string>{"https://guide.nerolu.invalid/welcome-to-nerolu-en"});
}

TEST_F(ProfileWebViewTest, TheChatsNavigateToUserGroupsOpensTheProfileWithTheJoinDialogOnce) {
  OpenProfileStart(true);
  for (const bool community : {true, false}) {
    SCOPED_TRACE(community ? "communities on" : "communities off");
    SetFeatures(community ? std::vector<std::string>{"community"} : std::vector<std::string>{});
    world->opened.clear();
    world->join = ProfileWorld::Answer(kiv::UIDialogResult::Cancel);
    auto parameter = std::make_shared<UIChatPageParameter>();
    parameter->WebViewUrl = tls.Url("/page/chat");
    kiv::KivPage::ChangePageName("Chat", parameter);
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Chat"; }, 3000));
    const auto chat = std::dynamic_pointer_cast<UIChat>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(chat, nullptr);
    const auto controller = chat->webViewController.Get(*chat);
    const auto view = controller ? controller->webView() : nullptr;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return view->url() == tls.Url("/page/chat"); }, 3000));
    Settle();
    view->Navigate("webview://Navigate?to=UserGroups");
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "SettingProfile"; },
                                3000));
    Settle();
    Frames(30);
    EXPECT_EQ(world->opened, community ? std::vector<std::string>{"join"} : std::vector<std::string>{});
    // A later visit without the parameter opens nothing by itself.
    world->opened.clear();
    ASSERT_NE(ReopenProfile(), nullptr);
    EXPECT_TRUE(world->opened.empty());
    ChangeToPage("Start");
  }
}

}  // namespace
}  // namespace nerolu::test
