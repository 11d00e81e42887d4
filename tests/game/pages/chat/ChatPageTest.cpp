// The chat page as the home page's chat overlay embeds it, with the real overlay and the
// platform web view: what carries the basic-auth header, when the site gets the token,
// what the site's "Navigate" and "Close" do, and that every opening makes a new view.

#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/http/KivHttp.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/page/parameter/IPageParameter.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/util/WebViewNavigation.h"
#include "game/home/chat/HomeChatSitePolicy.h"
#include "game/home/chat/UIHomeChatOverlay.h"
#include "game/pages/chat/UIChat.h"
#include "game/pages/chat/UIChatMainViewModel.h"
#include "game/pages/chat/UIChatOverlayPage.h"
#include "game/pages/chat/UIChatPageParameter.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/WebView.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"

namespace nerolu {
namespace {

constexpr const char* kChatHost = "chat.nerolu.invalid";

/// A query value percent-encoded (what a site writes into a message address).
std::string ChatQueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) != 0) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

class ChatPageTest : public ::testing::Test {
 protected:
  ChatPageTest() {
    const std::string iv = "ChatPageIv16Chrs";
    EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64("チャット", iv),
                                  kiv::EncryptionUtil::EncryptAesBase64("pa:ss", iv), iv);
    UIHomeChatOverlay::Hooks hooks;
    hooks.openPlainWebView = [this](const std::string& url) { plainUrls.push_back(url); };
    hooks.setSharedHeaderFooterActive = [this](bool active) { headerFooter.push_back(active); };
    overlay = std::make_shared<UIHomeChatOverlay>(std::move(hooks), kChatHost);
    chat = std::make_shared<UIChatOverlayPage>(overlay);
    overlay->SetChatPage(chat);
    page = chat->Page();
    page->AccessTokenSource = [this] { return token; };
    page->ChatSiteHostSource = [] { return std::string(kChatHost); };
    page->ChangePage = [this](const std::string& name, std::shared_ptr<kiv::IPageParameter> parameter) {
      changes.push_back(name);
      parameters.push_back(std::move(parameter));
    };
  }
  ~ChatPageTest() override {
    Run(overlay->TerminateAsync({}));
    engine.RunFrame(0.1f);
    chat.reset();
    engine.RunFrame(0.1f);
    EnvUtil::SetBasicAuthSettings("", "", "");
  }
  void Run(plat::Task<> task) { engine.RunUntilComplete(task, 20); }
  [[nodiscard]] std::shared_ptr<kiv::WebViewController> Controller() const { return page->webViewController.Get(*page); }
  [[nodiscard]] std::shared_ptr<plat::native::WebView> View() const {
    const auto controller = Controller();
    return controller ? controller->webView() : nullptr;
  }
  /// Opens `url` in the page the way the overlay does, and steps until the site has loaded.
  void OpenLoaded(const std::string& url) {
    Run(chat->OpenAsync(url, {}));
    ASSERT_TRUE(View());
    ASSERT_TRUE(engine.RunUntil([&] { return View()->url() == url; }, 2000));
  }
  void Frames(int n = 5) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.1f);
  }
  [[nodiscard]] static std::string ExpectedBasic() {
    return kiv::KivHttp::CreateAuthenticateHeader("チャット", "pa:ss");
  }

  test_support::ScopedEncryptKey key{"ChatPageKey32LettersAndDigits012"};
  plat::Engine engine;
  std::string token = "tok\"en\\7";
  std::vector<std::string> plainUrls;
  std::vector<bool> headerFooter;
  std::vector<std::string> changes;
  std::vector<std::shared_ptr<kiv::IPageParameter>> parameters;
  std::shared_ptr<UIHomeChatOverlay> overlay;
  std::shared_ptr<UIChatOverlayPage> chat;
  std::shared_ptr<UIChat> page;
};

TEST(ChatSiteHeaderRuleTest, OnlyTheChatSiteOverHttpsAndTheLoopbackTestServerCarryTheHeader) {
  const struct {
    const char* url;
    bool carries;
  } cases[] = {
      {"https://chat.nerolu.invalid/room", true},
      {"https://CHAT.nerolu.invalid:443/", true},
      {"http://chat.nerolu.invalid/room", false},
      {"https://chat.nerolu.invalid:8443/", false},
      {"https://u:p@chat.nerolu.invalid/", false},
      {"https://chat.nerolu.invalid.evil.example/", false},
      {"https://evil.example/?to=https://chat.nerolu.invalid/", false},
      {"http://127.0.0.1:8080/chat", true},
      {"https://localhost:9443/", true},
      {"http://127.0.0.2/", false},
      {"http://user@127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(HomeChatSitePolicy::MayCarryAuthorization(c.url, kChatHost), c.carries);
  }
  EXPECT_FALSE(HomeChatSitePolicy::MayCarryAuthorization("https://chat.nerolu.invalid/", ""))
      << "no configured host: the chat site is unknown";
  EXPECT_TRUE(HomeChatSitePolicy::IsSameSite("https://Chat.nerolu.invalid/a", "https://chat.nerolu.invalid:443/b"));
  EXPECT_FALSE(HomeChatSitePolicy::IsSameSite("http://chat.nerolu.invalid/", "https://chat.nerolu.invalid/"));
  EXPECT_FALSE(HomeChatSitePolicy::IsSameSite("http://localhost:1/", "http://127.0.0.1:1/"));
  EXPECT_FALSE(HomeChatSitePolicy::IsSameSite("", ""));
}

TEST(ChatPageViewModelTest, OnlyTheOverlayKeepsTheHomeModesAndAnEmptyAddressChangesNothing) {
  struct Case {
    const char* name;
    bool hasParameter;
    bool overlay;
    std::optional<std::string> url;
    bool hidden;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"overlay", true, true, "https://chat.nerolu.invalid/a", false, "https://chat.nerolu.invalid/a"},
      {"page", true, false, "https://chat.nerolu.invalid/b", true, "https://chat.nerolu.invalid/b"},
      {"empty address", true, true, "", false, "https://earlier.invalid/"},
      {"no address", true, false, std::nullopt, true, "https://earlier.invalid/"},
      {"no parameter", false, false, std::nullopt, true, "https://earlier.invalid/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UIChatMainViewModel viewModel;
    viewModel.PageHeaderViewModel = std::make_shared<UIPageHeaderViewModel>();
    viewModel.PageFooterViewModel = std::make_shared<UIPageFooterViewModel>();
    viewModel.PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
    viewModel.PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
    viewModel.WebViewUrl = "https://earlier.invalid/";
    std::any parameter;
    if (c.hasParameter) {
      auto given = std::make_shared<UIChatPageParameter>();
      given->IsHomeWebOverlay = c.overlay;
      given->WebViewUrl = c.url;
      parameter = std::static_pointer_cast<kiv::IPageParameter>(given);
    }
    auto load = viewModel.LoadAsync("Home", parameter, {});
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(viewModel.PageHeaderViewModel->DisplayMode,
              c.hidden ? UIPageHeaderDisplayMode::Hide : UIPageHeaderDisplayMode::Show);
    EXPECT_EQ(viewModel.PageFooterViewModel->DisplayMode,
              c.hidden ? UIPageFooterDisplayMode::Hide : UIPageFooterDisplayMode::ShowLauncher);
    EXPECT_EQ(viewModel.WebViewUrl.value_or(""), c.address);
  }
}

TEST_F(ChatPageTest, OnlyTheChatHostOverHttpsOpensInTheTokenBearingPage) {
  const struct {
    const char* url;
    bool chat;
  } cases[] = {
      {"https://chat.nerolu.invalid/room?id=1", true},
      {"https://CHAT.Nerolu.invalid:443/", true},
      {"http://chat.nerolu.invalid/room", false},
      {"https://chat.nerolu.invalid:8443/room", false},
      {"https://player:secret@chat.nerolu.invalid/", false},
      {"https://chat.nerolu.invalid.example.com/", false},
      {"https://evil.example/?next=https://chat.nerolu.invalid/", false},
      {"https://news.nerolu.invalid/item/3", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    plainUrls.clear();
    Run(overlay->OpenAsync(c.url, {}));
    EXPECT_EQ(overlay->IsOpen(), c.chat);
    if (c.chat) {
      if (const auto controller = Controller()) controller->SuppressOnLoadingErrorRetry = true;
      ASSERT_NE(View(), nullptr);
      ASSERT_FALSE(View()->loads().empty());
      EXPECT_EQ(View()->loads()[0].url, c.url);
      EXPECT_EQ(View()->loads()[0].headers.at("AUTHORIZATION"), ExpectedBasic());
      EXPECT_TRUE(plainUrls.empty());
      Run(overlay->CloseAsync({}));
      EXPECT_EQ(View(), nullptr) << "closing destroys the view";
    } else {
      EXPECT_EQ(View(), nullptr) << "no token-bearing view is made";
      EXPECT_EQ(plainUrls, std::vector<std::string>{c.url});
    }
  }
}

TEST_F(ChatPageTest, TheSiteSeesTheBasicHeaderWhichNoOtherHostReceives) {
  plat::test::LocalHttpServer server;
  OpenLoaded(server.Url("/hello"));
  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_TRUE(seen[0].headers.count("AUTHORIZATION"));
  EXPECT_EQ(seen[0].headers.find("AUTHORIZATION")->second, ExpectedBasic());
  // A link the site follows to another host goes without it.
  View()->Navigate("https://elsewhere.nerolu.invalid/page");
  ASSERT_GE(View()->loads().size(), 2u);
  EXPECT_EQ(View()->loads().back().url, "https://elsewhere.nerolu.invalid/page");
  EXPECT_FALSE(View()->loads().back().headers.count("AUTHORIZATION"));
  Run(chat->CloseAsync({}));
  EXPECT_EQ(View(), nullptr) << "closing destroys the web view";
}

TEST_F(ChatPageTest, InitializePageHandsTheTokenOnlyToTheOpenedHost) {
  plat::test::LocalHttpServer server;
  OpenLoaded(server.Url("/hello"));
  View()->Navigate("webview://InitializePage");
  Frames();
  ASSERT_EQ(View()->evaluatedScripts().size(), 1u);
  EXPECT_EQ(View()->evaluatedScripts()[0], R"($WEB_VIEW_PROXY.initialize({accessToken:"tok\"en\\7"}))");

  // No token: nothing is called.
  token.clear();
  View()->Navigate("webview://InitializePage");
  Frames();
  EXPECT_EQ(View()->evaluatedScripts().size(), 1u);

  // The site moved to another host (the same server under another name): nothing either.
  token = "second-token";
  const std::string moved = "http://localhost:" + server.Url("").substr(std::string("http://127.0.0.1:").size()) + "/hello";
  View()->Navigate(moved);
  ASSERT_TRUE(engine.RunUntil([&] { return View()->url() == moved; }, 2000));
  View()->Navigate("webview://InitializePage");
  Frames();
  EXPECT_EQ(View()->evaluatedScripts().size(), 1u);
}

TEST_F(ChatPageTest, NavigateToUserGroupsInAnyCaseClosesTheOverlayAndOpensTheProfile) {
  const struct {
    const char* to;
    bool opens;
  } cases[] = {
      {"UserGroups", true},  {"  usergroups ", true}, {"USERGROUPS", true},
      {"SettingProfile", false}, {"Shop", false},     {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("to \"") + c.to + "\"");
    changes.clear();
    Run(overlay->OpenAsync("https://chat.nerolu.invalid/room", {}));
    ASSERT_TRUE(overlay->IsOpen());
    if (const auto controller = Controller()) controller->SuppressOnLoadingErrorRetry = true;
    ASSERT_TRUE(View());
    View()->Navigate(std::string("webview://Navigate?to=") + ChatQueryValue(c.to));
    Frames();
    EXPECT_EQ(overlay->IsOpen(), !c.opens);
    EXPECT_EQ(changes, c.opens ? std::vector<std::string>{"SettingProfile"} : std::vector<std::string>{});
    if (c.opens) {
      EXPECT_EQ(View(), nullptr) << "the overlay's close destroyed the view";
    }
    if (overlay->IsOpen()) Run(overlay->CloseAsync({}));
  }
}

TEST_F(ChatPageTest, CloseEndsTheOverlayAndEveryOpeningMakesANewViewWithTheHeader) {
  Run(overlay->OpenAsync("https://chat.nerolu.invalid/room", {}));
  if (const auto controller = Controller()) controller->SuppressOnLoadingErrorRetry = true;
  const auto first = View();
  ASSERT_TRUE(first);
  ASSERT_FALSE(first->loads().empty());
  EXPECT_EQ(first->loads()[0].headers.at("AUTHORIZATION"), ExpectedBasic());
  first->Navigate("webview://Close");
  Frames();
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_EQ(View(), nullptr);
  // A second Close queued after the first finds the overlay closed and does nothing.
  page->Close();
  Frames();
  EXPECT_FALSE(overlay->IsOpen());

  Run(overlay->OpenAsync("https://chat.nerolu.invalid/room", {}));
  const auto second = View();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->loads().at(0).headers.at("AUTHORIZATION"), ExpectedBasic());
  EXPECT_TRUE(plainUrls.empty());
}

}  // namespace
}  // namespace nerolu
