// The home page's chat overlay: which addresses reach the token-bearing chat page, one page
// at a time, and the shared header and footer hidden while a page shows and always back
// after it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/home/chat/UIHomeChatOverlay.h"

namespace nerolu {
namespace {

/// The chat page's stand-in: records what it was asked; may fail its opening or closing.
class RecordingChatPage final : public IHomeChatOverlayPage {
 public:
  explicit RecordingChatPage(std::vector<std::string>& log) : log_(log) {}
  bool failOpen = false;
  bool failClose = false;
  plat::Task<> OpenAsync(std::string url, plat::CancellationToken) override {
    log_.push_back("chat page opens " + url);
    if (failOpen) throw std::runtime_error("the chat page did not open");
    co_return;
  }
  plat::Task<> CloseAsync(plat::CancellationToken) override {
    log_.push_back("chat page closes");
    if (failClose) throw std::runtime_error("the chat page did not close");
    co_return;
  }

 private:
  std::vector<std::string>& log_;
};

class HomeChatOverlayTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  std::shared_ptr<RecordingChatPage> page = std::make_shared<RecordingChatPage>(log);
  bool headerFooterShown = true;
  std::shared_ptr<UIHomeChatOverlay> overlay = MakeOverlay();

  std::shared_ptr<UIHomeChatOverlay> MakeOverlay() {
    UIHomeChatOverlay::Hooks hooks;
    hooks.chatPage = page;
    hooks.openPlainWebView = [this](const std::string& url) { log.push_back("plain web view " + url); };
    hooks.setSharedHeaderFooterActive = [this](bool active) { headerFooterShown = active; };
    auto made = std::make_shared<UIHomeChatOverlay>(std::move(hooks), "chat.nerolu.invalid");
    made->OnChatOverlayClosedCallback = [this](plat::CancellationToken) -> plat::Task<> {
      log.push_back("chat line refreshed");
      co_return;
    };
    return made;
  }
  void Open(const std::string& url) {
    auto open = overlay->OpenAsync(url, {});
    ASSERT_TRUE(open.IsCompleted());
    open.Result();
  }
};

TEST_F(HomeChatOverlayTest, OnlyTheChatSiteOpensInTheChatPageAndOtherAddressesGetAPlainWebView) {
  Open("https://chat.nerolu.invalid/rooms/1");
  Open("https://shop.example/campaign");             // an APP_URL banner elsewhere
  Open("http://chat.nerolu.invalid/rooms/1");         // the chat host without https
  Open("https://chat.nerolu.invalid@evil.example/");  // another host behind a user name
  Open("");                                           // nothing to open
  EXPECT_EQ(log, (std::vector<std::string>{"chat page opens https://chat.nerolu.invalid/rooms/1",
                                           "plain web view https://shop.example/campaign",
                                           "plain web view http://chat.nerolu.invalid/rooms/1",
                                           "plain web view https://chat.nerolu.invalid@evil.example/"}));
  EXPECT_TRUE(overlay->IsOpen());  // the plain views leave the chat page as it was
}

TEST_F(HomeChatOverlayTest, ASecondPageClosesTheFirstAndTheHeaderHidesOnlyOnceThePageShows) {
  Open("https://chat.nerolu.invalid/a");
  EXPECT_TRUE(headerFooterShown);  // still loading
  overlay->HideSharedHeaderFooterOnceWebViewShown();
  EXPECT_FALSE(headerFooterShown);

  Open("https://chat.nerolu.invalid/b");
  EXPECT_EQ(log, (std::vector<std::string>{"chat page opens https://chat.nerolu.invalid/a", "chat page closes",
                                           "chat line refreshed", "chat page opens https://chat.nerolu.invalid/b"}));
  EXPECT_TRUE(headerFooterShown);  // the second page is loading
  overlay->HideSharedHeaderFooterOnceWebViewShown();
  EXPECT_FALSE(headerFooterShown);

  overlay->CloseFromWebView();
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_TRUE(headerFooterShown);
  overlay->HideSharedHeaderFooterOnceWebViewShown();  // a late report after closing changes nothing
  EXPECT_TRUE(headerFooterShown);

  auto close = overlay->CloseAsync({});  // already closed: no second callback
  ASSERT_TRUE(close.IsCompleted());
  EXPECT_EQ(std::count(log.begin(), log.end(), "chat line refreshed"), 2);
}

TEST_F(HomeChatOverlayTest, FailuresLeaveTheHeaderAndFooterShownAndTheOverlayHidden) {
  page->failOpen = true;
  auto open = overlay->OpenAsync("https://chat.nerolu.invalid/a", {});
  ASSERT_TRUE(open.IsCompleted());
  EXPECT_THROW(open.Result(), std::runtime_error);
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_TRUE(headerFooterShown);

  page->failOpen = false;
  Open("https://chat.nerolu.invalid/a");
  overlay->HideSharedHeaderFooterOnceWebViewShown();
  page->failClose = true;
  auto terminate = overlay->TerminateAsync({});
  ASSERT_TRUE(terminate.IsCompleted());
  EXPECT_THROW(terminate.Result(), std::runtime_error);
  EXPECT_FALSE(overlay->IsOpen());
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_TRUE(headerFooterShown);
}

TEST_F(HomeChatOverlayTest, LeavingHomeWithThePageOpenRunsTheClosedCallbackOnce) {
  Open("https://chat.nerolu.invalid/a");
  auto first = overlay->TerminateAsync({});
  auto second = overlay->TerminateAsync({});
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  EXPECT_EQ(log, (std::vector<std::string>{"chat page opens https://chat.nerolu.invalid/a", "chat page closes",
                                           "chat line refreshed"}));
}

}  // namespace
}  // namespace nerolu
