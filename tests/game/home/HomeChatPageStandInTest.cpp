// The chat page the home overlay embeds, through the real overlay: which addresses reach
// the web view that carries the player's token and the basic-auth header (the configured
// chat host over https only), and that the view lives from open to close, shows after
// the site's load and closes on the site's request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/home/chat/HomeChatPageStandIn.h"
#include "game/home/chat/UIHomeChatOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/native/WebView.h"

namespace nerolu {
namespace {

constexpr const char* kChatHost = "chat.nerolu.invalid";
constexpr const char* kToken = "player-token-7";
constexpr const char* kBasic = "Basic dXNlcjpwYXNz";

class HomeChatPageStandInTest : public ::testing::Test {
 protected:
  HomeChatPageStandInTest() {
    UIHomeChatOverlay::Hooks hooks;
    hooks.openPlainWebView = [this](const std::string& url) { plainUrls.push_back(url); };
    hooks.setSharedHeaderFooterActive = [this](bool active) { headerFooter.push_back(active); };
    overlay = std::make_shared<UIHomeChatOverlay>(std::move(hooks), kChatHost);
    page = std::make_shared<HomeChatPageStandIn>(overlay, [](plat::native::WebView& view) {
      view.SetHeaderField("AUTHORIZATION", kBasic);
      view.SetHeaderField(HomeChatPageStandIn::TokenHeader, kToken);
    });
    overlay->SetChatPage(page);
  }
  ~HomeChatPageStandInTest() override {
    Run(overlay->TerminateAsync({}));
    engine.RunFrame(0.1f);
  }
  void Run(plat::Task<> task) { engine.RunUntilComplete(task, 20); }

  plat::Engine engine;
  std::vector<std::string> plainUrls;
  std::vector<bool> headerFooter;
  std::shared_ptr<UIHomeChatOverlay> overlay;
  std::shared_ptr<HomeChatPageStandIn> page;
};

TEST_F(HomeChatPageStandInTest, OnlyTheChatHostOverHttpsReceivesTheToken) {
  const struct {
    const char* url;
    bool token;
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
    const auto view = page->WebView();
    EXPECT_EQ(overlay->IsOpen(), c.token);
    if (c.token) {
      ASSERT_NE(view, nullptr);
      ASSERT_EQ(view->loads().size(), 1u) << "one load per opening, on a new view";
      EXPECT_EQ(view->loads()[0].url, c.url);
      EXPECT_EQ(view->loads()[0].headers.at(HomeChatPageStandIn::TokenHeader), kToken);
      EXPECT_EQ(view->loads()[0].headers.at("AUTHORIZATION"), kBasic);
      EXPECT_TRUE(plainUrls.empty());
      Run(overlay->CloseAsync({}));
      EXPECT_EQ(page->WebView(), nullptr) << "closing destroys the view";
    } else {
      EXPECT_EQ(view, nullptr) << "no token-bearing view is made";
      EXPECT_EQ(plainUrls, std::vector<std::string>{c.url});
    }
  }
}

TEST_F(HomeChatPageStandInTest, TheViewShowsAfterTheLoadAndTheSiteClosesTheOverlay) {
  Run(overlay->OpenAsync("https://chat.nerolu.invalid/", {}));
  const auto first = page->WebView();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->shown());
  first->OnPageFinished.Raise(200, "https://chat.nerolu.invalid/");
  first->OnPageFinished.Raise(200, "https://chat.nerolu.invalid/");
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.1f);
  EXPECT_TRUE(first->shown());
  EXPECT_EQ(headerFooter, std::vector<bool>{false}) << "header and footer hidden once the site shows";

  // A second opening closes the first page: a new view with the headers again.
  Run(overlay->OpenAsync("https://chat.nerolu.invalid/other", {}));
  const auto second = page->WebView();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->loads().at(0).headers.at(HomeChatPageStandIn::TokenHeader), kToken);

  headerFooter.clear();
  second->Navigate("webview://Close");
  for (int i = 0; i < 5 && overlay->IsOpen(); ++i) engine.RunFrame(0.1f);
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_EQ(page->WebView(), nullptr);
  EXPECT_EQ(headerFooter, std::vector<bool>{true}) << "header and footer back after the close";

  // Another message of the site leaves the page open.
  Run(overlay->OpenAsync("https://chat.nerolu.invalid/", {}));
  page->WebView()->Navigate("webview://Navigate?to=Shop");
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.1f);
  EXPECT_TRUE(overlay->IsOpen());
}

}  // namespace
}  // namespace nerolu
