// The in-app web view against real loopback servers: loads with the owner's header and
// HTTP basic authentication (RFC 7617's example), the view shown after the page finished,
// local files from the streaming-assets folder, the retry ladder on game time and the
// "NetWorkError" confirmation (Decision counts again, Cancel reports F0023), the page's
// messages, the JavaScript call texts (parsed by node), snapshots, navigation
// notifications, and the access token offered only to trusted pages.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/util/EnumStr.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/util/ObjectFuncMapper.h"
#include "framework/data/http/KivHttp.h"
#include "framework/device/webview/WebViewController.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Texture2D.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/SharePlugin.h"
#include "platform/native/WebView.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/device/DeviceTestConfig.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using plat::native::WebView;

enum class Tide { Low, High };
constexpr std::array<EnumEntry<Tide>, 2> EnumEntries(Tide) noexcept {
  return {{{Tide::Low, "Low"}, {Tide::High, "High"}}};
}

/// A page-callable object that records its calls.
class Page final : public IObjectFuncMapperTarget {
 public:
  std::vector<std::string> calls;
  void MarkObjectFuncs(ObjectFuncMapperAttribute& marked) override {
    marked.Mark("OnBuyTackle", this, &Page::OnBuyTackle);
    marked.Mark("SetTide", this, &Page::SetTide);
    marked.Mark("Navigate", this, &Page::Navigate);
  }
  void Navigate(const std::string& to) { calls.push_back("navigate " + to); }
  void OnBuyTackle(const std::string& tackleId) { calls.push_back("buy " + tackleId); }
  void SetTide(Tide tide, std::int32_t level) {
    calls.push_back(std::string("tide ") + (tide == Tide::High ? "High" : "Low") + " " + std::to_string(level));
  }
};

/// node's reading of a JavaScript call text: the function name and its arguments as JSON.
std::string NodeReads(const std::string& callText) {
  test_support::TemporaryFolder folder;
  const auto script = folder.File("read.js");
  {
    std::ofstream out(script);
    out << "const calls=[];const $WEB_VIEW_PROXY={initialize:(...a)=>calls.push(['initialize',a]),"
           "back:(...a)=>calls.push(['back',a]),buyCurrentItem:(...a)=>calls.push(['buyCurrentItem',a])};\n"
        << callText << ";\nprocess.stdout.write(JSON.stringify(calls));\n";
  }
  std::string result;
  FILE* pipe = ::popen(("node '" + script.string() + "'").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("node did not start");
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result += buffer.data();
  if (::pclose(pipe) != 0) throw std::runtime_error("node could not run: " + callText);
  return result;
}

class WebViewControllerTest : public ::testing::Test {
 protected:
  WebViewControllerTest() : engine(test_support::PersistentDataIn(folder)) {}
  void SetUp() override {
    plat::native::NativeBridge::Reset();
    plat::native::SharePlugin::Reset();
    errors = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::ErrorOccurred) codes.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
        },
        KivFrameworkEvent::EventAtt);
    root = plat::GameObject::Create("ProjectRoot");
    host = plat::GameObject::CreateUI("WebViewArea");
    static_cast<plat::RectTransform&>(host->transform()).sizeDelta = {320, 480};
    host->AddComponent<plat::Image>();
    controller = host->AddComponent<WebViewController>();
    page = std::make_shared<Page>();
  }
  void TearDown() override {
    plat::Object::DestroyImmediate(host.get());
    plat::Object::DestroyImmediate(root.get());
    plat::native::NativeBridge::Reset();
  }
  void Initialize(std::string scheme = "webview") {
    controller->Initialize({page}, std::move(scheme),
                           std::static_pointer_cast<plat::Transform>(root->transform().SharedSelf()),
                           [](WebView& view) {
                             view.SetHeaderField("AUTHORIZATION",
                                                 KivHttp::CreateAuthenticateHeader("Aladdin", "open sesame"));
                           });
  }
  [[nodiscard]] std::shared_ptr<WebView> View() const { return controller->webView(); }
  /// Steps until the view raised page-finished or the error for the last load.
  void WaitLoad(std::size_t loads) {
    ASSERT_TRUE(engine.RunUntil([&] { return View() && View()->loads().size() >= loads && !controller->isRetrying(); },
                                2000));
  }

  test_support::TemporaryFolder folder;
  plat::Engine engine;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::vector<std::string> codes;
  Handle errors;
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<WebViewController> controller;
  std::shared_ptr<Page> page;
};

TEST_F(WebViewControllerTest, APageLoadsWithTheOwnersBasicAuthorizationAndIsShownAfterItFinished) {
  plat::test::LocalHttpServer server;
  Initialize();
  ASSERT_TRUE(View());
  EXPECT_EQ(View()->gameObject().name(), "MarketWebView");
  EXPECT_EQ(View()->gameObject().parent(), root.get());
  EXPECT_FALSE(View()->gameObject().activeSelf());
  int shown = 0;
  controller->OnShowAction = [&shown] { ++shown; };

  controller->Open(server.Url("/hello"));
  EXPECT_FALSE(View()->extras().toolbarShown);
  const WebView::Extras allOff{false, false, false, false, false, false, false, false, false, false};
  EXPECT_EQ(View()->extras(), allOff);
  EXPECT_EQ(View()->frame().width, 320);
  EXPECT_EQ(View()->frame().height, 480);
  ASSERT_TRUE(engine.RunUntil([&] { return shown == 1; }));
  EXPECT_TRUE(View()->gameObject().activeSelf());
  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].path, "/hello");
  // RFC 7617, section 2: user "Aladdin", password "open sesame".
  EXPECT_EQ(seen[0].headers.find("AUTHORIZATION")->second, "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  EXPECT_EQ(controller->retryUrl(), server.Url("/hello"));
}

TEST_F(WebViewControllerTest, ABareFileNameLoadsFromTheStreamingAssetsFolder) {
  plat::Application::set_streamingAssetsPath(folder.path().string());
  {
    std::ofstream out(folder.File("terms.html"));
    out << "<html></html>";
  }
  Initialize();
  const std::string fileUrl = "file://" + folder.path().string() + "/terms.html";
  controller->Open("terms.html");
  EXPECT_EQ(View()->loads().back().url, fileUrl);
  ASSERT_TRUE(engine.RunUntil([&] { return View()->shown(); }));
  EXPECT_FALSE(controller->isRetrying());
  // A retry (the load-error ladder's and the player's) opens the same file again.
  controller->ReTry();
  ASSERT_EQ(View()->loads().size(), 1U) << "a new view";
  EXPECT_EQ(View()->loads().back().url, fileUrl);
  ASSERT_TRUE(engine.RunUntil([&] { return View()->shown(); }));
  EXPECT_FALSE(controller->isRetrying());
}

TEST_F(WebViewControllerTest, FailedLoadsRetryThreeTimesTenSecondsApartThenAskAndCancelReportsF0023) {
  plat::test::SelfSignedTlsServer untrusted;  // its certificate fails the TLS check: a load error
  std::vector<plat::TaskCompletionSource<std::int64_t>*> asked;
  plat::TaskCompletionSource<std::int64_t> answer1, answer2;
  std::vector<plat::TaskCompletionSource<std::int64_t>*> answers{&answer1, &answer2};
  controller->ConfirmNetworkError = [&](plat::CancellationToken) {
    auto* next = answers[asked.size()];
    asked.push_back(next);
    return next->GetTask();
  };
  Initialize();
  controller->Open(untrusted.Url("/secret"));
  std::vector<std::shared_ptr<WebView>> views{View()};
  for (int retry = 1; retry <= 3; ++retry) {
    SCOPED_TRACE(retry);
    ASSERT_TRUE(engine.RunUntil([&] { return controller->isRetrying(); }));
    EXPECT_EQ(controller->retryCount(), retry);
    engine.FastForward(9.8);
    EXPECT_EQ(View(), views.back()) << "no retry before ten seconds of game time";
    ASSERT_TRUE(engine.RunUntil([&] { return View() != views.back(); }, 30));
    views.push_back(View());
    EXPECT_EQ(View()->loads().back().url, untrusted.Url("/secret"));
    EXPECT_EQ(View()->headerFields().at("AUTHORIZATION"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==")
        << "a new view gets the header again";
  }
  ASSERT_TRUE(engine.RunUntil([&] { return asked.size() == 1; }));
  EXPECT_EQ(untrusted.Served(), 0);

  // A second load error while the player is asked is ignored.
  controller->OnPageErrorReceived(-1, "again");
  engine.StepFrames(2);
  EXPECT_EQ(asked.size(), 1U);

  answer1.TrySetResult(Kiv::H("Decision"));  // counting starts again
  ASSERT_TRUE(engine.RunUntil([&] { return View() != views.back(); }));
  views.push_back(View());
  ASSERT_TRUE(engine.RunUntil([&] { return controller->retryCount() == 1; }));

  for (int retry = 2; retry <= 3; ++retry) {
    ASSERT_TRUE(engine.RunUntil([&] { return controller->retryCount() == retry && controller->isRetrying(); }, 2000));
  }
  ASSERT_TRUE(engine.RunUntil([&] { return asked.size() == 2; }, 2000));
  answer2.TrySetResult(Kiv::H("Cancel"));
  ASSERT_TRUE(engine.RunUntil([&] { return !codes.empty(); }));
  EXPECT_EQ(codes, std::vector<std::string>{"F0023"});
}

TEST_F(WebViewControllerTest, TheRetrySettingsComeFromTheConfigAndSuppressedErrorsAreIgnored) {
  test::DeviceTestConfig config(test::ConfigEntries{{"HttpRetryMaxCount", "1"}, {"HttpRetryIntervalSec", "2"}});
  plat::test::ClosedPort closed;
  int asked = 0;
  controller->ConfirmNetworkError = [&asked](plat::CancellationToken) {
    ++asked;
    return plat::Task<std::int64_t>::FromResult(std::int64_t{0});  // neither button: nothing
  };
  Initialize();
  EXPECT_EQ(controller->retryMaxCount(), 1);
  EXPECT_EQ(controller->retryIntervalSec(), 2);
  controller->SuppressOnLoadingErrorRetry = true;
  controller->Open(closed.Url("/"));
  engine.StepFrames(60);
  EXPECT_EQ(controller->retryCount(), 0);
  controller->SuppressOnLoadingErrorRetry = false;
  controller->ReTry();
  ASSERT_TRUE(engine.RunUntil([&] { return asked == 1; }, 2000));
  EXPECT_EQ(controller->retryCount(), 1);
  EXPECT_TRUE(codes.empty());
}

TEST_F(WebViewControllerTest, PageMessagesOpenHttpsLinksShareTextsAndCallMarkedMethods) {
  Initialize();
  const auto before = plat::Application::OpenedUrls().size();
  const std::string own(WebView::DefaultScheme);
  for (const std::string& url :
       {own + "://OpenURL?url=https%3A%2F%2Fnerolu.example%2Fnews", own + "://openurl?url=http%3A%2F%2Fplain.example",
        own + "://OpenURL?url=%20", own + "://share?text=Come%20fishing", own + "://share?text=",
        std::string("webview://OnBuyTackle?tackleId=T-9"), std::string("WEBVIEW://SetTide?tide=High&level=3"),
        std::string("webview://Navigate?to=ranking%3Fseason%3D2"),
        std::string("webview://Unknown?x=1"), std::string("other://OnBuyTackle?tackleId=never")}) {
    View()->Navigate(url);
  }
  engine.StepFrames(2);
  const auto opened = plat::Application::OpenedUrls();
  ASSERT_EQ(opened.size(), before + 1) << "only the https link opens";
  EXPECT_EQ(opened.back(), "https://nerolu.example/news");
  ASSERT_EQ(plat::native::SharePlugin::Requests().size(), 1U);
  EXPECT_EQ(plat::native::SharePlugin::Requests()[0].text, "Come fishing");
  EXPECT_EQ(page->calls, (std::vector<std::string>{"buy T-9", "tide High 3", "navigate ranking?season=2"}));

  // An argument that does not convert ends the message with an error.
  EXPECT_ANY_THROW(controller->OnMessageReceived(WebView::ParseMessage("webview://SetTide?tide=Storm&level=1")));
}

TEST_F(WebViewControllerTest, JavaScriptCallTextsAreWhatTheirPageReads) {
  Initialize();
  struct Case {
    std::string function;
    std::vector<WebViewController::JsArgument> arguments;
    std::string text;
    std::string nodeSees;
  };
  const std::vector<Case> cases = {
      {"$WEB_VIEW_PROXY.initialize",
       {WebViewController::TextMap{{"accessToken", "t\"ok\\en\n"}}},
       R"($WEB_VIEW_PROXY.initialize({accessToken:"t\"ok\\en\n"}))",
       R"([["initialize",[{"accessToken":"t\"ok\\en\n"}]]])"},
      {"$WEB_VIEW_PROXY.initialize",
       {WebViewController::TextMap{{"a", "1"}, {"b", "釣り"}}, WebViewController::IntMap{{"n", -5}},
        WebViewController::FloatMap{{"f", 1.5f}}, std::string("x")},
       R"($WEB_VIEW_PROXY.initialize({a:"1",b:"釣り"},{n:-5},{f:1.5},"x"))",
       R"([["initialize",[{"a":"1","b":"釣り"},{"n":-5},{"f":1.5},"x"]]])"},
      // Keys that are not plain identifiers are quoted: none can end the object or the call.
      {"$WEB_VIEW_PROXY.initialize",
       {WebViewController::TextMap{{"$ok_1", "1"}, {"a-b", "2"}, {"x\"});back(", "3"}, {"9", "4"}}},
       R"($WEB_VIEW_PROXY.initialize({$ok_1:"1","a-b":"2","x\"});back(":"3","9":"4"}))",
       R"([["initialize",[{"9":"4","$ok_1":"1","a-b":"2","x\"});back(":"3"}]]])"},
      {"$WEB_VIEW_PROXY.back", {}, "$WEB_VIEW_PROXY.back()", R"([["back",[]]])"},
      {"$WEB_VIEW_PROXY.buyCurrentItem", {}, "$WEB_VIEW_PROXY.buyCurrentItem()", R"([["buyCurrentItem",[]]])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WebViewController::BuildJavaScriptCall(c.function, c.arguments), c.text);
    EXPECT_EQ(NodeReads(c.text), c.nodeSees);
    controller->CallJavaScript(c.function, c.arguments);
    EXPECT_EQ(View()->evaluatedScripts().back(), c.text);
  }
  std::pair<std::string, std::string> result;
  View()->set_javaScriptResult("0", "done");
  controller->CallJavaScript("$WEB_VIEW_PROXY.back", [&result](const std::string& code, const std::string& data) {
    result = {code, data};
  }, {});
  engine.StepFrame();
  EXPECT_EQ(result, (std::pair<std::string, std::string>{"0", "done"}));

  controller->Close();
  controller->CallJavaScript("$WEB_VIEW_PROXY.back");  // without a web view nothing is evaluated
  EXPECT_FALSE(View());
}

// What node makes of one call of `g`: each argument's type and value as a JavaScript
// engine reads them.
std::string NodeEvaluates(const std::string& callText) {
  test_support::TemporaryFolder folder;
  const auto script = folder.File("evaluate.js");
  {
    std::ofstream out(script);
    out << "let seen=null;function g(...a){seen=a.map(v=>[typeof v,typeof v==='object'?JSON.stringify(v):String(v)]);}\n"
        << callText << ";\nprocess.stdout.write(JSON.stringify(seen));\n";
  }
  std::string result;
  FILE* pipe = ::popen(("node '" + script.string() + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "node did not start";
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result += buffer.data();
  if (::pclose(pipe) != 0) return "node could not run it";
  return result;
}

TEST(WebViewJavaScriptCallTest, EveryArgumentIsALiteralThatNodeEvaluates) {
  using Controller = WebViewController;
  struct Case {
    std::vector<Controller::JsArgument> arguments;
    std::string nodeSees;
  };
  const std::vector<Case> cases = {
      {{std::string("x\"y"), std::int64_t{5}, true},
       R"([["string","x\"y"],["number","5"],["boolean","true"]])"},
      {{false, std::string("釣り\n\\")}, R"([["boolean","false"],["string","釣り\n\\"]])"},
      {{0.1, -2.5, 1e21, 1e-7, 123456789.125},
       R"([["number","0.1"],["number","-2.5"],["number","1e+21"],["number","1e-7"],["number","123456789.125"]])"},
      {{std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
        std::int64_t{-9007199254740991}},
       R"([["number","NaN"],["number","-Infinity"],["number","-9007199254740991"]])"},
      {{Controller::FloatMap{{"f", 0.1f}, {"g", -1.5f}}, Controller::IntMap{{"n", -5}}},
       R"([["object","{\"f\":0.1,\"g\":-1.5}"],["object","{\"n\":-5}"]])"},
  };
  for (const auto& c : cases) {
    const std::string call = Controller::BuildJavaScriptCall("g", c.arguments);
    SCOPED_TRACE(call);
    EXPECT_EQ(NodeEvaluates(call), c.nodeSees);
  }
}

TEST_F(WebViewControllerTest, TheAccessTokenGoesOnlyToHttpsPagesOfATrustedHostOrTheLoopbackTestServer) {
  plat::test::LocalHttpServer server;
  const std::vector<WebViewController::JsArgument> token{WebViewController::TextMap{{"accessToken", "secret-token"}}};
  struct Case {
    std::vector<std::string> trusted;
    bool sent;
  };
  for (const Case& c : {Case{{"127.0.0.1"}, true}, Case{{"market.nerolu.example"}, false}, Case{{}, false}}) {
    SCOPED_TRACE(c.trusted.empty() ? "none" : c.trusted[0]);
    auto object = plat::GameObject::CreateUI("Area");
    auto view = object->AddComponent<WebViewController>();
    view->SetTrustedHosts(c.trusted);
    view->Initialize({}, "webview", std::static_pointer_cast<plat::Transform>(root->transform().SharedSelf()), {});
    view->Open(server.Url("/hello"));
    ASSERT_TRUE(engine.RunUntil([&] { return !view->webView()->url().empty(); }));
    EXPECT_EQ(view->CallJavaScriptOnTrustedPage("$WEB_VIEW_PROXY.initialize", token), c.sent);
    EXPECT_EQ(view->webView()->evaluatedScripts().size(), c.sent ? 1U : 0U);
    plat::Object::DestroyImmediate(object.get());
  }
  // The configured market host trusts only its https pages.
  test::DeviceTestConfig config(test::ConfigEntries{{"MarketServerUrl", "https://127.0.0.1:1/market"}});
  Initialize();
  controller->Open(server.Url("/hello"));
  ASSERT_TRUE(engine.RunUntil([&] { return !View()->url().empty(); }));
  EXPECT_TRUE(controller->IsTrustedPage()) << "the loopback test server of the configured host";
}

TEST_F(WebViewControllerTest, ASnapshotStandsInForTheViewAndAFailedOneLeavesTheViewShown) {
  plat::test::LocalHttpServer server;
  Initialize();
  controller->Open(server.Url("/hello"));
  ASSERT_TRUE(engine.RunUntil([&] { return View()->gameObject().activeSelf(); }));
  int finished = 0;
  std::vector<std::int64_t> failures;
  controller->OnCaptureSnapshotFinished = [&finished] { ++finished; };
  controller->OnCaptureSnapshotError = [&failures](std::int64_t code) { failures.push_back(code); };

  View()->set_snapshotErrorCode(-7);
  controller->CaptureSnapshot();
  engine.StepFrame();
  EXPECT_EQ(failures, std::vector<std::int64_t>{-7});
  EXPECT_TRUE(View()->gameObject().activeSelf());

  View()->set_snapshotErrorCode(0);
  controller->CaptureSnapshot();
  engine.StepFrame();
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(controller->snapshotTexture());
  EXPECT_EQ(controller->snapshotTexture()->width(), 320);
  EXPECT_EQ(controller->snapshotTexture()->height(), 480);
  auto* image = host->GetComponent<plat::Image>().get();
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->spriteName(), "Snapshot.png");
  EXPECT_FALSE(View()->gameObject().activeSelf()) << "the still image stands in for the view";
  controller->Show();
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(controller->snapshotTexture());
}

TEST_F(WebViewControllerTest, NavigationsWithinTheSameFramesGiveOneNotificationAndCloseDropsIt) {
  Initialize();
  int notified = 0;
  controller->OnNavigationStateChanged = [&notified] { ++notified; };
  controller->OnBack();
  controller->OnForward();
  engine.StepFrames(4);
  EXPECT_EQ(notified, 1);
  controller->OnBack();
  controller->Close();
  engine.StepFrames(4);
  EXPECT_EQ(notified, 1);
  controller->OnBack();  // without a web view: nothing
  EXPECT_FALSE(controller->CanGoBack());
  EXPECT_FALSE(controller->CanGoForward());
}

}  // namespace
}  // namespace kiv
