// The news dialog opened through UIUtil on its real template against real web peers, each
// logging the headers of the pages it served: the build's basic-auth header and the
// dialog's callable close reach only https pages of the game's trusted host (a self-signed
// loopback server the test trusts), never plain http nor another host, and a link, back,
// forward or reload carries the header only to trusted pages; the navigation buttons follow
// the page's history; close counts once and ends the web view, which the next opening sets
// up again; an empty address shows no page; the local game server's top news opens exactly
// as the server names it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/device/webview/WebViewController.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/style/StyleSettingsAsset.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/ui/dialog/news/UINewsDialog.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/native/WebView.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/peers/web/NetTestPeers.h"

namespace nerolu::test {
namespace {

// RFC 7617 basic authentication of "news-user:news pass" (base64 by the coreutils).
constexpr const char* kNewsAuthorization = "Basic bmV3cy11c2VyOm5ld3MgcGFzcw==";
constexpr const char* kNoHeader = "<none>";

std::string NewsHeaderOf(const plat::test::SeenRequest& seen, const std::string& name) {
  const auto it = seen.headers.find(name);
  return it == seen.headers.end() ? std::string(kNoHeader) : it->second;
}

/// `url` (http://127.0.0.1:port/... or https://...) with the host "localhost" in place.
std::string OnLocalhost(const std::string& url) {
  const std::size_t host = url.find("127.0.0.1");
  return url.substr(0, host) + "localhost" + url.substr(host + std::string("127.0.0.1").size());
}

class NewsDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    plat::WebRequest::SetTestTrustedCertificates(tls.CertificatePem());
    config = std::make_unique<ScopedConfig>(std::vector<std::pair<std::string, std::string>>{{"MarketServerUrl", tls.Url("/")}});
    UseBasicAuth();
    StartStyles();
    // The dialog object made before the first opening, bound to the test's model (the
    // root scope's own registration of it is the game's, beside the dialog builder).
    auto made = provider->GetAsync<kiv::UIDialogBase>(kiv::Kiv::H("News"), {});
    RunToEnd(made);
    View()->SetDialogViewModel(model);
  }
  void TearDown() override {
    EnvUtil::SetBasicAuthSettings("", "", "");
    config.reset();
    plat::WebRequest::SetTestTrustedCertificates("");
    if (style) style->Dispose();
    DialogFixture::TearDown();
  }
  /// The build's web user and password, encrypted under the key in force.
  static void UseBasicAuth() {
    const std::string iv = "NewsBasicAuthIv!";
    EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64("news-user", iv),
                                  kiv::EncryptionUtil::EncryptAesBase64("news pass", iv), iv);
  }
  /// The shipped style tables (the navigation buttons' colours).
  void StartStyles() {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string address = "Assets/Project/Runtime/Asset/Local/Common/Style/StyleSettings.asset";
    std::ifstream in(std::filesystem::path(source) / "assets" / address);
    Put(address, nlohmann::json::parse(in));
    const auto shipped = StyleSettingsAsset::Load();
    ASSERT_NE(shipped, nullptr);
    styles = plat::GameObject::Create("Styles")->AddComponent<StyleSettingsRepository>();
    shipped->ApplyTo(*styles);
    StartServices(styles);
    style = std::make_unique<Style>(styles);
  }

  /// Opens the dialog on `url` and runs frames until it is shown.
  plat::Task<std::int64_t> OpenOn(const std::string& url) {
    model->WebViewUrl = url;
    return OpenShown(&UIUtil::OpenNewsDialogAsync, "News");
  }
  std::shared_ptr<UINewsDialog> View() const { return DialogAs<UINewsDialog>("News"); }
  std::shared_ptr<kiv::WebViewController> Controller() const { return View()->webViewController.Get(*View()); }
  std::shared_ptr<plat::native::WebView> Page() const { return Controller()->webView(); }
  /// Runs frames until the page is shown and the loading indicator gone.
  void UntilPageShown() {
    ASSERT_TRUE(RunUntil([&] { return Page() && Page()->shown() && !IsObjectShown("News", "CenterLoading"); }));
  }
  /// The page asks for the dialog's close, as its script would.
  void PageAsksClose() {
    Page()->Navigate(std::string(plat::native::WebView::DefaultScheme) + "://OnClickDialogClose");
    Frames(3);
  }
  [[nodiscard]] bool IsCallable() const {
    return Controller()->objectFuncMapper().GetEventCount("OnClickDialogClose") > 0;
  }
  [[nodiscard]] plat::Color ButtonColour(const std::string& path) const {
    return Find("News", path)->GetComponent<plat::Image>()->color();
  }
  void CloseWithButton(plat::Task<std::int64_t>& opening) {
    EXPECT_TRUE(Tap("News", "Buttons/Close"));
    EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
  }

  plat::test::LocalHttpServer http;
  plat::test::SelfSignedTlsServer tls;
  test_support::ScopedEncryptKey key{"NewsTestKey32LettersAndDigits012"};
  std::unique_ptr<ScopedConfig> config;
  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  std::shared_ptr<UINewsDialogViewModel> model = std::make_shared<UINewsDialogViewModel>();
};

TEST_F(NewsDialogTest, OnlyHttpsPagesOfTheTrustedHostGetTheCredentialsAndTheCallableClose) {
  struct Case {
    const char* name;
    std::string url;
    bool overTls;
    bool trusted;
  };
  // The trusted page first: a later opening must keep neither its header nor its callable.
  const std::vector<Case> cases = {
      {"https on the trusted host", tls.Url("/page/news?id=7"), true, true},
      {"plain http on the trusted host", http.Url("/hello"), false, false},
      {"https on another host", OnLocalhost(tls.Url("/page/news")), true, false},
      {"plain http on another host", OnLocalhost(http.Url("/hello")), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = c.overTls ? tls.Seen().size() : http.Seen().size();
    auto opening = OpenOn(c.url);
    UntilPageShown();
    const auto seen = c.overTls ? tls.Seen() : http.Seen();
    ASSERT_EQ(seen.size(), before + 1) << "one load of the page";
    EXPECT_EQ(NewsHeaderOf(seen.back(), "AUTHORIZATION"), c.trusted ? kNewsAuthorization : kNoHeader);
    EXPECT_EQ(IsCallable(), c.trusted);
    PageAsksClose();
    if (c.trusted) {
      EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel")) << "the trusted page closes the dialog";
    } else {
      EXPECT_FALSE(opening.IsCompleted()) << "an outside page cannot call the dialog";
      CloseWithButton(opening);
    }
  }
}

TEST_F(NewsDialogTest, LinksBackForwardAndReloadCarryTheCredentialsOnlyToTrustedPages) {
  auto opening = OpenOn(tls.Url("/page/home"));
  UntilPageShown();
  const std::string away = OnLocalhost(tls.Url("/page/away"));
  Page()->Navigate(away);
  ASSERT_TRUE(RunUntil([&] { return tls.Seen().size() == 2 && Page()->url() == away; }));
  EXPECT_EQ(NewsHeaderOf(tls.Seen()[1], "AUTHORIZATION"), kNoHeader) << "a link to another host";
  PageAsksClose();
  EXPECT_FALSE(opening.IsCompleted()) << "the outside page a link led to cannot call the dialog";

  ASSERT_TRUE(RunUntil([&] { return IsInteractable("News", "Buttons/Back"); }));
  EXPECT_TRUE(Tap("News", "Buttons/Back"));
  ASSERT_TRUE(RunUntil([&] { return tls.Seen().size() == 3; }));
  EXPECT_EQ(tls.Seen()[2].path, "/page/home");
  EXPECT_EQ(NewsHeaderOf(tls.Seen()[2], "AUTHORIZATION"), kNewsAuthorization) << "back on the trusted page";
  ASSERT_TRUE(RunUntil([&] { return IsInteractable("News", "Buttons/Forward"); }));
  EXPECT_TRUE(Tap("News", "Buttons/Forward"));
  ASSERT_TRUE(RunUntil([&] { return tls.Seen().size() == 4; }));
  EXPECT_EQ(NewsHeaderOf(tls.Seen()[3], "AUTHORIZATION"), kNoHeader) << "forward to the outside page";
  ASSERT_TRUE(RunUntil([&] { return Page()->url() == away; }));
  EXPECT_TRUE(Tap("News", "Buttons/Reload"));
  ASSERT_TRUE(RunUntil([&] { return tls.Seen().size() == 5; }));
  EXPECT_EQ(tls.Seen()[4].path, "/page/away");
  EXPECT_EQ(NewsHeaderOf(tls.Seen()[4], "AUTHORIZATION"), kNoHeader) << "reloading the outside page";
  CloseWithButton(opening);
}

TEST_F(NewsDialogTest, TheNavigationButtonsFollowThePagesHistory) {
  http.ServeFile("first.html", "<html>first</html>", "text/html");
  http.ServeFile("second.html", "<html>second</html>", "text/html");
  const plat::Color enabled = Style::GetImageColor(kiv::Kiv::H("NewsIconColorEnabled"));
  const plat::Color disabled = Style::GetImageColor(kiv::Kiv::H("NewsIconColorDisabled"));
  ASSERT_NE(enabled, disabled);
  ASSERT_NE(enabled, Style::Magenta);

  auto opening = OpenOn(http.Url("/file/first.html"));
  UntilPageShown();
  Frames(5);  // the history's notice after the first page
  EXPECT_EQ(ButtonColour("Buttons/Back"), disabled);
  EXPECT_EQ(ButtonColour("Buttons/Forward"), disabled);
  EXPECT_FALSE(IsInteractable("News", "Buttons/Back"));
  EXPECT_FALSE(IsInteractable("News", "Buttons/Forward"));
  EXPECT_FALSE(Tap("News", "Buttons/Back")) << "a page without history rejects back";
  Frames(5);
  EXPECT_EQ(http.Seen().size(), 1U);

  Page()->Navigate(http.Url("/file/second.html"));
  ASSERT_TRUE(RunUntil([&] { return IsInteractable("News", "Buttons/Back"); })) << "a followed link enables back";
  EXPECT_EQ(ButtonColour("Buttons/Back"), enabled);
  EXPECT_EQ(ButtonColour("Buttons/Forward"), disabled);
  EXPECT_TRUE(Tap("News", "Buttons/Back"));
  ASSERT_TRUE(RunUntil([&] { return IsInteractable("News", "Buttons/Forward"); }));
  EXPECT_EQ(http.Seen().back().path, "/file/first.html");
  EXPECT_EQ(ButtonColour("Buttons/Forward"), enabled);
  EXPECT_EQ(ButtonColour("Buttons/Back"), disabled);
  EXPECT_FALSE(IsInteractable("News", "Buttons/Back"));
  CloseWithButton(opening);
}

TEST_F(NewsDialogTest, CloseCountsOnceEndsTheWebViewAndTheNextOpeningLoadsAgain) {
  auto opening = OpenOn(http.Url("/hello"));
  UntilPageShown();
  const std::weak_ptr<plat::native::WebView> first = Page();
  EXPECT_TRUE(Tap("News", "Buttons/Close"));
  EXPECT_TRUE(IsObjectShown("News", "CenterLoading")) << "the page hides behind the indicator while the dialog closes";
  EXPECT_FALSE(Tap("News", "Buttons/Close")) << "the second press is not taken";
  EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
  EXPECT_TRUE(first.expired()) << "closing ends the web view";
  EXPECT_EQ(Controller()->webView(), nullptr);

  auto again = OpenOn(http.Url("/echo/again"));
  UntilPageShown();
  Frames(5);
  EXPECT_FALSE(again.IsCompleted()) << "nothing of the first close reaches the second opening";
  EXPECT_EQ(http.Seen().back().path, "/echo/again") << "a new view for the new opening";
  CloseWithButton(again);
}

TEST_F(NewsDialogTest, AnEmptyAddressOpensTheDialogWithoutAPage) {
  auto opening = OpenOn("");
  Frames(10);
  EXPECT_EQ(Controller()->webView(), nullptr);
  EXPECT_FALSE(IsObjectShown("News", "CenterLoading"));
  EXPECT_TRUE(http.Seen().empty());
  CloseWithButton(opening);
}

TEST_F(NewsDialogTest, TheServersTopNewsOpensAsTheServerNamesIt) {
  StartPeers();
  UseBasicAuth();  // under the peers' key
  const std::string address = tls.Url("/page/event?id=3&lang=en");
  peers->server.SetTopNews(std::make_pair(std::string("Spring event"), address));
  PageCommonInfoService service(std::make_shared<ProjectSettings>());
  auto load = service.GetPageCommonInfoAsync(true).AsTask();
  const auto common = RunToEnd(load);
  const auto& news = common->TopNewsEntity().TopNews;
  ASSERT_TRUE(news && news->url);

  auto opening = OpenOn(*news->url);
  UntilPageShown();
  ASSERT_EQ(tls.Seen().size(), 1U);
  EXPECT_EQ(tls.Seen()[0].path, "/page/event");
  EXPECT_EQ(tls.Seen()[0].params.find("id")->second, "3");
  EXPECT_EQ(tls.Seen()[0].params.find("lang")->second, "en");
  EXPECT_EQ(NewsHeaderOf(tls.Seen()[0], "AUTHORIZATION"), kNewsAuthorization);
  CloseWithButton(opening);
}

}  // namespace
}  // namespace nerolu::test
