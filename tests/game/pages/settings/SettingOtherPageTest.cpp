// The other-settings page against the local game server: the version line with and without
// a stored asset version (the config's app version standing in); the support and feedback
// mails read back by Python's urllib.parse, each part escaped as URI data; every press asks
// `me` again and opens one mail; a failed `me` opens none; a failed version query leaves
// the row empty and the mails end with the bare label; offline the sample support id and no
// server traffic; the footer's back button alone, the header hidden.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/page/facade/KivPage.h"
#include "game/pages/settings/other/UISettingOther.h"
#include "game/pages/settings/other/UISettingOtherMainViewModel.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/engine/Application.h"
#include "tests/game/pages/settings/SettingsPageFixture.h"

namespace nerolu::test {
namespace {

constexpr const char* kSupportButton = "Rows/SupportButton";
constexpr const char* kFeedbackButton = "Rows/FeedbackButton";

/// A mail as Python reads its mailto address back.
struct ParsedMail {
  std::string scheme;
  std::string to;
  // Subject and body stay JSON values, so a comparison with a string also fails when the parser
  // gave something other than a string.
  nlohmann::json subject;
  nlohmann::json body;
  // The query keys found in the address; a separator that slipped out of a part unescaped would
  // add one here.
  std::vector<std::string> keys;
};

// Adds the app configuration to the shared fixture and reads the opened mail addresses back with
// Python, so the escaping is judged by a parser other than the program's own.
class SettingOtherPageTest : public SettingsPageFixture {
 protected:
  void SetUp() override {
    SettingsPageFixture::SetUp();
    config_ = std::make_shared<kiv::ConfigProvider>();
    // The entry's name is the hash of App.Version, not the text. Its value, 1.4.0, supplies the
    // asset version when none is stored.
    config_->ParseFile(R"({"all":[{"name":)" + std::to_string(kiv::Kiv::H("App.Version")) + R"(,"value":"1.4.0"}]})");
    configFacade_ = std::make_unique<kiv::KivConfig>(config_);
  }
  void TearDown() override {
    configFacade_.reset();
    SettingsPageFixture::TearDown();
  }

  std::shared_ptr<UISettingOther> OpenOther() {
    ChangeToPage("SettingOther");
    auto page = std::dynamic_pointer_cast<UISettingOther>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    return page;
  }
  // A missing row gives a marker and not an empty string, since empty is a valid result after a
  // failed version query.
  static std::string RowText(const UISettingOther& page) {
    const auto row = page.versionContent.Get(page);
    const auto text = row ? row->ContentText() : nullptr;
    return text ? text->GetText() : std::string("<no row>");
  }
  /// Presses `button` and waits until the press ran out.
  void PressAndSettle(const char* button) {
    // A failed assertion leaves this helper and not the test, so the callers' checks of the opened
    // addresses still run.
    ASSERT_TRUE(Press(button)) << button;
    Settle();
  }
  /// The mailto addresses as Python's urllib.parse reads them.
  std::vector<ParsedMail> ParseMails(const std::vector<std::string>& urls) {
    const auto file = root() / "mailto.txt";
    {
      // The addresses go through a file, one to a line, so the shell never sees their characters.
      // The end of this block closes the stream, which flushes it before Python reads.
      std::ofstream out(file, std::ios::binary);
      for (const auto& url : urls) out << url << "\n";
    }
    const std::string command = std::string("python3 '") + NEROLU_MAILTO_PARSE + "' '" + file.string() + "'";
    std::vector<ParsedMail> mails;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return mails;
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // Called after the output has been read to its end; a status other than 0 means the script
    // failed, and its output joins the message.
    EXPECT_EQ(pclose(pipe), 0) << "urllib.parse refused an address:\n" << output;
    std::size_t at = 0;
    // Splits the output at line feeds; the last line may lack one. For "a\nb" at goes 0, 2, 3: the
    // second find gives npos, so the rest is taken and at becomes the size.
    while (at < output.size()) {
      const auto end = output.find('\n', at);
      const auto line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? output.size() : end + 1;
      if (line.empty()) continue;
      const auto j = nlohmann::json::parse(line);
      mails.push_back({j["scheme"], j["to"], j["subject"], j["body"], j["keys"].get<std::vector<std::string>>()});
    }
    return mails;
  }
  /// Every character of the address is an unreserved one or a %XX escape, but for the
  /// separators of the mailto form itself.
  static bool OnlyEscapedParts(const std::string& url) {
    const std::string prefix = "mailto:";
    if (!url.starts_with(prefix)) return false;
    std::string rest = url.substr(prefix.size());
    // Takes out the first of each separator and leaves the parts joined:
    // a%40b?subject=Q%26A&body=x becomes a%40bQ%26Ax. A second &body= would stay behind, and its &
    // fails the check below.
    for (const char* separator : {"?subject=", "&body="}) {
      const auto at = rest.find(separator);
      if (at == std::string::npos) return false;
      rest.erase(at, std::string(separator).size());
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(rest[i]);
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') continue;
      // An escape needs two hex digits after the percent sign. With %4 at the end, i + 2 equals
      // the size and the address is refused; with %41 the skip of 2 and the loop's own step pass
      // the whole escape.
      if (c == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
        i += 2;
        continue;
      }
      return false;
    }
    return true;
  }
  [[nodiscard]] std::string SupportId() const { return "S" + std::to_string(peer.player.userId); }

 private:
  std::shared_ptr<kiv::ConfigProvider> config_;
  std::unique_ptr<kiv::KivConfig> configFacade_;
};

TEST_F(SettingOtherPageTest, TheVersionRowJoinsStoreAssetAndInnerVersions) {
  struct Case {
    const char* stored;
    const char* line;
  };
  const Case cases[] = {
      {"1.4.0.12", "1.4.0-1.4.0.12-1.4.0"},
      {"", "1.4.0-1.4.0.0-1.4.0"},  // no stored asset version: the config's app version and ".0"
  };
  OpenStart(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetStoredAssetVersion(c.stored);
    const auto versions = Calls("versions");
    const auto page = OpenOther();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Calls("versions"), versions + 1);
    EXPECT_EQ(page->ViewModelOfPage()->VersionButtonViewModel->ContentText, c.line);
    EXPECT_EQ(RowText(*page), c.line);
    kiv::KivPage::ChangePageName("Start");
    ASSERT_EQ(SettledPage(), "Start");
  }
}

TEST_F(SettingOtherPageTest, EachPressAsksMeAgainAndOpensOneEscapedMail) {
  // Stored before the page opens, since the version line is built while the page loads and the
  // mails repeat it.
  SetStoredAssetVersion("1.4.0.12");
  OpenStart(true);
  const auto page = OpenOther();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_TRUE(footer->IsAutoClearCallback);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
  ASSERT_NE(UIUtil::GetPageHeader(), nullptr);
  EXPECT_FALSE(HeaderShowsPlayerIcon());
  EXPECT_EQ(Calls("me"), 0u) << "the support id is asked for at a press only";

  const auto opened = plat::Application::OpenedUrls().size();
  // Each button is pressed twice: four me calls and four mails show that an earlier reply is not
  // reused and that no press opens two.
  PressAndSettle(kSupportButton);
  PressAndSettle(kSupportButton);
  PressAndSettle(kFeedbackButton);
  PressAndSettle(kFeedbackButton);
  EXPECT_EQ(Calls("me"), 4u);
  const auto urls = OpenedSince(opened);
  ASSERT_EQ(urls.size(), 4u);
  for (const auto& url : urls) EXPECT_TRUE(OnlyEscapedParts(url)) << url;

  const std::string tail = "\nVersion:1.4.0-1.4.0.12-1.4.0";
  const auto mails = ParseMails(urls);
  ASSERT_EQ(mails.size(), 4u);
  struct Expected {
    const char* to;
    const char* subject;
    std::string body;
  };
  const Expected expected[] = {
      {"support@nerolu.example", "Nerolu support", "Support ID: " + SupportId() + tail},
      {"support@nerolu.example", "Nerolu support", "Support ID: " + SupportId() + tail},
      {"feedback@nerolu.example", "Nerolu feedback", "Support ID: " + SupportId() + "\nYour feedback:" + tail},
      {"feedback@nerolu.example", "Nerolu feedback", "Support ID: " + SupportId() + "\nYour feedback:" + tail},
  };
  for (std::size_t i = 0; i < mails.size(); ++i) {
    SCOPED_TRACE(urls[i]);
    EXPECT_EQ(mails[i].scheme, "mailto");
    EXPECT_EQ(mails[i].to, expected[i].to);
    EXPECT_EQ(mails[i].subject, expected[i].subject);
    EXPECT_EQ(mails[i].body, expected[i].body);
    // Body comes first in this list although the address writes subject first. A third key would
    // mean that a part had broken out of its place.
    EXPECT_EQ(mails[i].keys, (std::vector<std::string>{"body", "subject"}));
  }
}

TEST_F(SettingOtherPageTest, PartsThatLookLikeQuerySyntaxStayInsideTheirPart) {
  // A subject and body with the mailto form's own separators and non-ASCII text: each must
  // come back whole, none may add a key.
  const std::string subject = "Q&A ?subject=x #1 100% café";
  // Holds a whole &body= of its own, a line break of two characters, a plus sign and a tab. An
  // unescaped plus could be read back as a space, so it has to travel as %2B.
  const std::string body = "a=b&body=c\r\nline 2 + tab\t{ok}";
  const auto before = plat::Application::OpenedUrls().size();
  // Called without a button press, so the parts can be chosen freely. The at sign and the plus of
  // the recipient must be escaped as well; OnlyEscapedParts accepts neither.
  mailer->OpenMailer("angler+tag@example.com", subject, body);
  engine.StepFrames(2);
  const auto urls = OpenedSince(before);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_TRUE(OnlyEscapedParts(urls[0])) << urls[0];
  const auto mails = ParseMails(urls);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "angler+tag@example.com");
  EXPECT_EQ(mails[0].subject, subject);
  EXPECT_EQ(mails[0].body, body);
  EXPECT_EQ(mails[0].keys, (std::vector<std::string>{"body", "subject"}));
}

TEST_F(SettingOtherPageTest, AMeReplyThatIsNoSuccessKeepsTheEarlierSupportId) {
  OpenStart(true);
  const auto page = OpenOther();
  ASSERT_NE(page, nullptr);
  const auto before = plat::Application::OpenedUrls().size();
  // First press without any id yet, refused: the mail carries none.
  peer.server.FailNextWithError("me", "APP_ERROR", "no me now");
  PressAndSettle(kSupportButton);
  // The refused reply did not end the press: the mail opens with an empty id, and the view model
  // still holds no value.
  EXPECT_FALSE(page->ViewModelOfPage()->SupportId.has_value());
  PressAndSettle(kSupportButton);
  EXPECT_EQ(page->ViewModelOfPage()->SupportId, SupportId());
  // Refused again: the id of the press before stays.
  peer.server.FailNextWithError("me", "APP_ERROR", "no me now");
  PressAndSettle(kSupportButton);
  EXPECT_EQ(Calls("me"), 3u);
  EXPECT_EQ(SettledPage(), "SettingOther");
  const auto mails = ParseMails(OpenedSince(before));
  ASSERT_EQ(mails.size(), 3u);
  // No asset version is stored in this test, so the middle part is the config's 1.4.0 with .0
  // added.
  const std::string tail = "\nVersion:1.4.0-1.4.0.0-1.4.0";
  EXPECT_EQ(mails[0].body, "Support ID: " + tail);
  EXPECT_EQ(mails[1].body, "Support ID: " + SupportId() + tail);
  EXPECT_EQ(mails[2].body, "Support ID: " + SupportId() + tail);
}

TEST_F(SettingOtherPageTest, AnAbortedMeQueryOpensNoMail) {
  OpenStart(true);
  const auto page = OpenOther();
  ASSERT_NE(page, nullptr);
  const auto before = plat::Application::OpenedUrls().size();
  // The server-error handling aborts the call: the press ends there.
  peer.sender->OnCheckProjectErrorFunc = [](const auto&, bool, const auto&) {
    return kiv::GraphQLRequestSenderCheckProjectErrorType::Error;
  };
  peer.server.FailNextWithError("me", "APP_ERROR", "no me now");
  PressAndSettle(kFeedbackButton);
  EXPECT_EQ(Calls("me"), 1u);
  EXPECT_TRUE(OpenedSince(before).empty()) << OpenedSince(before).front();
  EXPECT_EQ(SettledPage(), "SettingOther");
}

TEST_F(SettingOtherPageTest, AFailedVersionQueryLeavesTheRowEmptyAndTheMailEndsWithTheLabel) {
  OpenStart(true);
  // Armed right before the page change, so that the query sent by the opening page is the one
  // refused.
  peer.server.FailNextWithError("versions", "APP_ERROR", "no versions now");
  kiv::KivPage::ChangePageName("SettingOther");
  engine.RunUntil([&] { return !changer->IsPageChanging(); }, 3000);
  Settle();
  const auto page = std::dynamic_pointer_cast<UISettingOther>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(page, nullptr) << "still on " << changer->CurrentPageName();
  EXPECT_EQ(page->ViewModelOfPage()->VersionButtonViewModel->ContentText, "");
  const auto before = plat::Application::OpenedUrls().size();
  PressAndSettle(kSupportButton);
  const auto mails = ParseMails(OpenedSince(before));
  ASSERT_EQ(mails.size(), 1u);
  // The me call succeeds here, so the id is present while nothing follows the version label.
  EXPECT_EQ(mails[0].body, "Support ID: " + SupportId() + "\nVersion:");
}

TEST_F(SettingOtherPageTest, OfflineTheSampleSupportIdAndNoServerTraffic) {
  OpenStart(false);
  header->DisplayMode = UIPageHeaderDisplayMode::Show;
  // Taken before the page opens, so the comparison covers the load as well as the press.
  const auto requests = peer.server.Log().size();
  const auto page = OpenOther();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ViewModelOfPage()->VersionButtonViewModel->ContentText, "") << "the offline load builds no line";
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show) << "the offline load sets no mode";
  const auto before = plat::Application::OpenedUrls().size();
  PressAndSettle(kFeedbackButton);
  EXPECT_EQ(peer.server.Log().size(), requests);
  const auto mails = ParseMails(OpenedSince(before));
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "feedback@nerolu.example");
  // The id is the fixed offline sample and not the player's; with no line built, the version label
  // stands alone.
  EXPECT_EQ(mails[0].body, "Support ID: 99999999\nYour feedback:\nVersion:");
}

}  // namespace
}  // namespace nerolu::test
