// The home page's notices through the page changer against the local game server: the
// whale button and the campaign banner as the page draws them, a banner tap by its kind,
// the unread-news pop-up and the in-app message trigger (only coming from "Title"), and the
// chat overlay the page carries: which addresses reach the token-bearing chat page, the
// header and footer while it shows, and its close when the page is left.

#include "tests/game/home/HomePageFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/game/GameInfo.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/peers/gameserver/GameModel.h"
#include "game/home/chat/UIHomeChatOverlay.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "platform/native/PushSdk.h"
#include "game/home/chat/UIHomeChatOverlayView.h"
#include "game/home/parts/UIHomeTickerAreas.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/RichText.h"

namespace nerolu::test {
namespace {

/// The chat page's stand-in as the page's overlay embeds it: records the addresses it opens
/// and its closes, and reports its web page shown at once.
class HomeNoticesChatPage final : public IHomeChatOverlayPage {
 public:
  // The host is kept as a weak pointer, so this page never prolongs the overlay's life; a test may
  // also hold the page after the overlay has gone.
  explicit HomeNoticesChatPage(std::weak_ptr<UIHomeChatOverlay> host) : host_(std::move(host)) {}
  std::vector<std::string> opened;
  int closes = 0;
  plat::Task<> OpenAsync(std::string url, plat::CancellationToken) override {
    opened.push_back(url);
    // Reporting the web page as shown right here, with no load to wait for, lets a test look at
    // the header and footer a few frames after the tap. With the overlay gone, lock() gives null
    // and the address is still recorded.
    if (auto host = host_.lock()) host->HideSharedHeaderFooterOnceWebViewShown();
    co_return;
  }
  plat::Task<> CloseAsync(plat::CancellationToken) override {
    ++closes;
    co_return;
  }

 private:
  std::weak_ptr<UIHomeChatOverlay> host_;
};

class HomePageNoticesTest : public HomePageTest {
 protected:
  // Flag and cell are in place before a test calls OpenHome, so the page opens without passing the
  // GameStart state that a missing tips flag leads through.
  void SetUp() override {
    HomePageTest::SetUp();
    flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
    PlaceOneCell();
  }
  // The factory is static and the tests' lambdas capture a local chatPage by reference. Clearing
  // it here, which also happens after a failed ASSERT, keeps a later test from calling a lambda
  // whose captured variable is gone.
  void TearDown() override {
    UIHomeChatOverlayView::SetChatPageFactory(nullptr);
    HomePageTest::TearDown();
  }
  // Replaces the whole feature list rather than adding to it, so Features({}) switches every
  // feature off. Call it before OpenHome, as the page reads the server's state while it opens.
  void Features(std::vector<std::string> features) {
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.versions.features = std::move(features); });
  }
  // Asks for activeInHierarchy, so an object under a hidden parent counts as hidden even if its
  // own flag is on. A path that isn't found also answers false; a positive check elsewhere is what
  // proves the path.
  [[nodiscard]] bool Shown(const char* path) const {
    const auto* found = home->transform().Find(path);
    return found && found->gameObject().activeInHierarchy();
  }
  // The "(no label)" text keeps a missing object or component apart from a label that is there but
  // empty.
  [[nodiscard]] std::string Label(const char* path) const {
    const auto* found = home->transform().Find(path);
    const auto label = found ? found->gameObject().GetComponent<plat::RichText>() : nullptr;
    return label ? label->text() : std::string("(no label)");
  }
};

TEST_F(HomePageNoticesTest, TheWhaleButtonShowsTheWhaleOutAndItsRewardElseTheHistory) {
  // The text groups thousands and keeps at most four decimals: .678912 becomes .6789, while whole
  // amounts get no decimal point and 0.5 isn't padded with zeros.
  EXPECT_EQ(UIHome::WhaleRewardText(plat::Decimal::Parse("12345.678912")), "12,345.6789");
  EXPECT_EQ(UIHome::WhaleRewardText(plat::Decimal(100)), "100");
  EXPECT_EQ(UIHome::WhaleRewardText(plat::Decimal::Parse("0.5")), "0.5");
  // The server's amount exactly: above 2^24 and with eighteen places too.
  EXPECT_EQ(UIHome::WhaleRewardText(plat::Decimal::Parse("16777217.0001")), "16,777,217.0001");
  // The fifth decimal decides the rounding: .12345… becomes .1235, where cutting off would give
  // .1234. The amount has thirty digits, more than a double can hold, so the value has to stay a
  // Decimal up to the text.
  EXPECT_EQ(UIHome::WhaleRewardText(plat::Decimal::Parse("123456789012.123456789012345678")), "123,456,789,012.1235");

  // The whale is put in the server's state before the page opens, so the page's own first load
  // brings it and no refresh is needed.
  peer.server.EditState([](kiv::test::gameserver::ModelState& state) {
    kiv::test::gameserver::WhaleState whale;
    whale.id = state.NewId();
    whale.reward = "12345.678912";
    state.currentWhales.push_back(whale);
  });
  OpenHome(true);
  engine.StepFrames(3);
  EXPECT_TRUE(Shown("WhaleRewardBtn/WhaleImage"));
  EXPECT_TRUE(Shown("WhaleRewardBtn/Baloon"));
  EXPECT_TRUE(Shown("WhaleRewardBtn/RewardValue"));
  EXPECT_EQ(Label("WhaleRewardBtn/RewardValue/Label"), "12,345.6789");
  EXPECT_FALSE(Shown("WhaleRewardBtn/HistoryText"));
  home->OnClickWhaleRewardButton();
  // Waiting for the end of the change as well as for the name means that the test ends on a
  // settled page, not in the middle of a transition. With no whale out, the same button leads to
  // "WhaleHistory" instead.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "WhaleReward"; }, 3000));
}

TEST_F(HomePageNoticesTest, WithoutAWhaleTheButtonShowsTheHistoryAndLeadsToIt) {
  OpenHome(true);
  engine.StepFrames(3);
  EXPECT_FALSE(Shown("WhaleRewardBtn/WhaleImage"));
  EXPECT_FALSE(Shown("WhaleRewardBtn/Baloon"));
  EXPECT_FALSE(Shown("WhaleRewardBtn/RewardValue"));
  EXPECT_TRUE(Shown("WhaleRewardBtn/HistoryText"));
  EXPECT_FALSE(Shown("CampaignBannerArea")) << "no banner";
  // The button itself, as the player presses it.
  const auto* button = home->transform().Find("WhaleRewardBtn");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->gameObject().GetComponent<plat::Button>(), nullptr);
  // Invoking the component's own event also checks that the page has wired the button to its
  // handler, which a direct call to OnClickWhaleRewardButton would skip.
  button->gameObject().GetComponent<plat::Button>()->onClick().Invoke();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "WhaleHistory"; }, 3000));
}

TEST_F(HomePageNoticesTest, TheResultHistoryButtonLeadsToTheResultHistoryPage) {
  OpenHome(true);
  engine.StepFrames(3);
  ASSERT_TRUE(Shown("ResultHistoryBtn"));
  const auto* found = home->transform().Find("ResultHistoryBtn");
  ASSERT_NE(found, nullptr);
  const auto button = found->gameObject().GetComponent<plat::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick().Invoke();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "ResultHistory"; }, 3000));
}

TEST_F(HomePageNoticesTest, ABannerTapOpensByItsKindAndAnEmptyAddressDoesNothing) {
  // One banner with an image is enough to make the area visible. Its kind and address don't matter
  // here, because the loop below writes them straight into the view model.
  peer.server.EditState([](kiv::test::gameserver::ModelState& state) {
    kiv::test::gameserver::HomeBannerState banner;
    banner.imageUrl = "https://banners.example/a.png";
    state.homeBanners.push_back(banner);
  });
  // The host that counts as the chat site has to be known before the taps: an APP_URL address goes
  // to the chat page when it is https and on this host, and to the news dialog otherwise.
  settings->chatSiteHost = "chat.nerolu.invalid";
  std::shared_ptr<HomeNoticesChatPage> chatPage;
  // The factory has to be set before OpenHome, since the page asks for its chat page while
  // opening; chatPage is already filled before the first tap.
  UIHomeChatOverlayView::SetChatPageFactory([&](const std::shared_ptr<UIHomeChatOverlay>& host) {
    chatPage = std::make_shared<HomeNoticesChatPage>(host);
    return chatPage;
  });
  OpenHome(true);
  engine.StepFrames(3);
  ASSERT_TRUE(Shown("CampaignBannerArea"));
  ASSERT_NE(chatPage, nullptr);
  const auto viewModel = home->services().viewModel;

  // An empty newsDialogUrl means that the dialog's address stays cleared, and a null chatPageUrl
  // means that the chat page opens nothing. No row expects both to receive an address.
  struct Case {
    EHomeBannerKind kind;
    const char* url;
    const char* newsDialogUrl;  // what the news dialog's web view receives
    const char* chatPageUrl;    // what the token-bearing chat page opens, if anything
  };
  const Case cases[] = {
      {EHomeBannerKind::URL, "https://nerolu.invalid/campaign", "https://nerolu.invalid/campaign", nullptr},
      {EHomeBannerKind::URL, "", "", nullptr},
      {EHomeBannerKind::APP_URL, "", "", nullptr},
      {EHomeBannerKind::APP_URL, "https://chat.nerolu.invalid/event", "", "https://chat.nerolu.invalid/event"},
      // Another site never receives the player's token: it opens in the news dialog's web view.
      {EHomeBannerKind::APP_URL, "https://elsewhere.invalid/event", "https://elsewhere.invalid/event", nullptr},
      {EHomeBannerKind::APP_URL, "http://chat.nerolu.invalid/event", "http://chat.nerolu.invalid/event", nullptr},
      {EHomeBannerKind::Unknown, "https://nerolu.invalid/other", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The rows share one page, so both records are emptied before each tap; otherwise an address
    // from the row before could pass for this row's result.
    newsDialog->WebViewUrl.clear();
    chatPage->opened.clear();
    viewModel->CampaignBannerKind = c.kind;
    viewModel->CampaignBannerUrl = c.url;
    home->OnClickCampaignBanner();
    engine.StepFrames(3);
    EXPECT_EQ(newsDialog->WebViewUrl, c.newsDialogUrl);
    // Comparing the whole list also catches an address opened twice, not just a wrong one.
    EXPECT_EQ(chatPage->opened, c.chatPageUrl ? std::vector<std::string>{c.chatPageUrl} : std::vector<std::string>{});
    EXPECT_EQ(changer->CurrentPageName(), "Home");
  }

  // The close button hides the area, yet the handler called below still acts on the view model's
  // kind, as it is called directly and not through the hidden button.
  home->OnClickCloseCampaignBanner();
  EXPECT_FALSE(Shown("CampaignBannerArea"));
  viewModel->CampaignBannerKind = EHomeBannerKind::SHOP;
  // The SHOP kind needs no address, so the optional is emptied to show that the tap works without
  // one. This case comes last because it leaves the home page.
  viewModel->CampaignBannerUrl.reset();
  home->OnClickCampaignBanner();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Shop"; }, 3000));
}

TEST_F(HomePageNoticesTest, ComingFromTheTitleTheUnreadNewsPopsUpAndTheInAppMessagesAreTriggered) {
  Features({"news"});
  peer.server.EditState([](kiv::test::gameserver::ModelState& state) {
    // The news is published 43,200,000 ms, or twelve hours, after the test clock's start, which
    // gives the 12:00:00 expected in the saved data below.
    state.topNews = kiv::test::gameserver::TopNewsState{"Spring cup", "https://nerolu.invalid/news/2",
                                                         kiv::test::ManualClock::kDefaultStartMs + 43200000};
  });
  OpenHome(true, true);
  EXPECT_TRUE(home->IsFromTitlePage());
  ASSERT_TRUE(engine.RunUntil([&] { return !newsDialog->WebViewUrl.empty(); }, 500));
  EXPECT_EQ(newsDialog->WebViewUrl, "https://nerolu.invalid/news/2");
  const auto viewModel = home->services().viewModel;
  // The saved record is waited for separately from the pop-up, as it may be filled some frames
  // after the dialog has its address. The record is tested first, so its string is not read while
  // there is none.
  ASSERT_TRUE(engine.RunUntil([&] { return viewModel->NewsSaveData && !viewModel->NewsSaveData->PublishedAtStr.empty(); }, 500));
  // The first 19 characters cover the date and the time down to the second; whatever follows them
  // in the string is left out of the comparison.
  EXPECT_EQ(viewModel->NewsSaveData->PublishedAtStr.substr(0, 19), "2025-01-01T12:00:00");
  const auto& triggers = plat::native::PushSdk::Triggers();
  ASSERT_TRUE(triggers.contains("ShowMessage"));
  EXPECT_EQ(triggers.at("ShowMessage"), "home");
}

TEST_F(HomePageNoticesTest, FromAnotherPageNothingPopsUpAndNoInAppMessageIsTriggered) {
  Features({"news"});
  OpenHome(true, false);
  // Something that must not happen can't be waited for, so a fixed run of frames gives a pop-up
  // the time to appear before its absence is checked.
  engine.StepFrames(20);
  EXPECT_TRUE(Shown("NewsArea"));
  EXPECT_EQ(newsDialog->WebViewUrl, "");
  EXPECT_FALSE(plat::native::PushSdk::Triggers().contains("ShowMessage"));
}

TEST_F(HomePageNoticesTest, WithTheNewsOffTheAreaIsHiddenAndNothingPopsUpEvenFromTheTitle) {
  Features({});
  OpenHome(true, true);
  engine.StepFrames(20);
  EXPECT_FALSE(Shown("NewsArea"));
  EXPECT_EQ(newsDialog->WebViewUrl, "");
  // Unlike the pop-up, the in-app trigger doesn't depend on the "news" feature, so it is expected
  // here although the feature list is empty.
  EXPECT_TRUE(plat::native::PushSdk::Triggers().contains("ShowMessage")) << "the trigger needs only the title page";
}

TEST_F(HomePageNoticesTest, TheChatLineOpensTheOverlayWhichHidesTheFrameAndClosesWithThePage) {
  Features({"chat"});
  settings->chatSiteHost = "chat.nerolu.invalid";
  peer.server.EditState([](kiv::test::gameserver::ModelState& state) {
    kiv::test::gameserver::ChatMessageState message;
    message.id = 1;
    message.message = "Meet at the lake";
    message.url = "https://chat.nerolu.invalid/rooms/1";
    state.topChatMessage = message;
  });
  std::shared_ptr<HomeNoticesChatPage> chatPage;
  UIHomeChatOverlayView::SetChatPageFactory([&](const std::shared_ptr<UIHomeChatOverlay>& host) {
    chatPage = std::make_shared<HomeNoticesChatPage>(host);
    return chatPage;
  });
  OpenHome(true);
  engine.StepFrames(3);
  ASSERT_TRUE(Shown("ChatArea"));
  ASSERT_FALSE(Shown("HomeChatOverlay"));
  const auto chat = home->chatArea.Get(*home);
  ASSERT_NE(chat, nullptr);
  // The count is taken after the opening has made its own reads, so the check at the end measures
  // just the read caused by closing.
  const std::size_t chatReads = peer.Count("topChatMessage");
  chat->OnClickChat();
  engine.StepFrames(3);
  ASSERT_NE(chatPage, nullptr);
  EXPECT_EQ(chatPage->opened, std::vector<std::string>{"https://chat.nerolu.invalid/rooms/1"});
  EXPECT_TRUE(Shown("HomeChatOverlay"));
  EXPECT_EQ(newsDialog->WebViewUrl, "") << "the chat site goes to the chat page alone";

  // Leaving the page closes the overlay: the closed callback reads the chat line again, once.
  kiv::KivPage::ChangePageName("Shop");
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Shop"; }, 3000));
  // The closed callback sends its request around the page change; these extra frames let it reach
  // the server, and would also let a second one show up.
  engine.StepFrames(3);
  EXPECT_EQ(chatPage->closes, 1);
  EXPECT_EQ(peer.Count("topChatMessage"), chatReads + 1);
}

}  // namespace
}  // namespace nerolu::test
