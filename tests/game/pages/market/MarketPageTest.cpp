// The market page and its web bridge against a market site on a loopback TLS server: the
// build's basic-auth header only on the market origin's requests, the token handed over on
// the site's request (node reads the call), and nothing for another origin, whose page goes
// to the browser; unknown messages ignored; the footer buttons; each bought kind played as
// the rewards cut scene; the on-chain purchase (confirmation, payment of the request read
// when the dialog opened, "MarketBuyEth", the complete dialog), its cancel, a failed
// payment, no wallet and bad pay arguments; one flow at a time; the foreground reload.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/device/webview/WebViewController.h"
#include "game/domain/ProjectSettings.h"
#include "game/pages/shop/market/UIMarket.h"
#include "game/pages/shop/market/UIMarketStateConst.h"
#include "game/pages/shop/market/UIMarketTestMainViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/wallet/chain/PayRequest.h"
#include "platform/time/DateTime.h"
#include "platform/engine/Application.h"
#include "platform/native/WebView.h"
#include "tests/game/pages/market/MarketPageFixture.h"
#include "tests/game/pages/market/MarketTestSupport.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebRequest.h"
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace nerolu::test {
namespace {

std::string HeaderOf(const plat::test::SeenRequest& seen, const std::string& name) {
  const auto it = seen.headers.find(name);
  return it == seen.headers.end() ? std::string("<none>") : it->second;
}

using MarketPageTest = MarketPageFixture;

TEST_F(MarketPageTest, TheSiteGetsTheHeaderAndTheTokenOnlyOnTheMarketOrigin) {
  OpenPage();
  const auto seen = tls.Seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().path, "/page/market");
  EXPECT_EQ(HeaderOf(seen.front(), "AUTHORIZATION"), kMarketAuthorization);

  std::size_t from = ScriptCount();
  SiteSends("InitializePage");
  const auto calls = ScriptsSince(from);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(NodeReads(calls), R"([["initialize",[{"accessToken":"player-token-\"7\""}]]])");

  // No stored token: the site is not called.
  accessToken.clear();
  from = ScriptCount();
  SiteSends("InitializePage");
  EXPECT_TRUE(ScriptsSince(from).empty());
}

TEST_F(MarketPageTest, APageOfAnotherOriginGetsNothingAndGoesToTheBrowser) {
  OpenPage();
  plat::test::SelfSignedTlsServer other;  // same host, another port: another origin
  plat::WebRequest::SetTestTrustedCertificates(tls.CertificatePem() + other.CertificatePem());
  const std::size_t opened = plat::Application::OpenedUrls().size();
  const std::size_t from = ScriptCount();
  View()->Navigate(other.Url("/page/elsewhere"));
  ASSERT_TRUE(RunUntil([&] { return View()->url() == other.Url("/page/elsewhere"); }, 600));
  // The site's messages from that page do nothing.
  page->InitializePage();
  page->OnBuyTackle("5");
  // The page is handed to the browser and the view goes back to the market.
  ASSERT_TRUE(RunUntil([&] { return View()->url() == tls.Url("/page/market"); }, 600));
  Frames(3);
  EXPECT_TRUE(ScriptsSince(from).empty());
  EXPECT_EQ(script->Count("Tackle:"), 0u);
  const auto urls = plat::Application::OpenedUrls();
  ASSERT_GT(urls.size(), opened);
  EXPECT_EQ(urls.back(), other.Url("/page/elsewhere"));
  const auto away = other.Seen();
  ASSERT_FALSE(away.empty());
  for (const auto& request : away) EXPECT_EQ(HeaderOf(request, "AUTHORIZATION"), "<none>") << request.path;
}

TEST_F(MarketPageTest, TheOriginRuleComparesSchemeHostAndPort) {
  struct Case {
    const char* url;
    bool market;
  };
  const std::string origin = "https://market.example:443";
  const Case cases[] = {
      {"https://market.example/app", true},       {"https://MARKET.example:443/x?y=1", true},
      {"http://market.example/app", false},       {"https://market.example:8443/app", false},
      {"https://market.example.evil/app", false}, {"https://user@market.example/app", true},
      {"https://evil.example/?market.example", false}, {"kivwebview://OnBuyTackle", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UIMarket::IsMarketAddress(c.url, origin), c.market) << c.url;
  EXPECT_FALSE(UIMarket::IsMarketAddress("https://market.example/app", "")) << "no origin trusts nothing";
}

TEST_F(MarketPageTest, UnknownMessagesAreIgnored) {
  OpenPage();
  const std::size_t from = ScriptCount();
  SiteSends("NoSuchMethod?x=1");
  SiteSends("OnBuyTackle");  // a known name with the wrong arguments
  EXPECT_TRUE(script->trace.empty());
  EXPECT_TRUE(ScriptsSince(from).empty());
  EXPECT_TRUE(IsSettled());
}

TEST_F(MarketPageTest, TheFooterButtonsFollowTheSiteAndCallIt) {
  OpenPage();
  SiteSends("ShowDefaultFooter");  // buttons not shown: nothing to take back
  EXPECT_FALSE(page->IsBackButtonEntry());
  SiteSends("ShowBuyButtonFooter");
  ASSERT_TRUE(RunUntil([&] { return page->IsBackButtonEntry(); }, 600));
  EXPECT_FALSE(page->IsListState());
  const std::size_t from = ScriptCount();
  EXPECT_TRUE(Tap("Market", "FooterButtons/BackBtn"));
  EXPECT_TRUE(Tap("Market", "FooterButtons/BuyBtn"));
  EXPECT_EQ(NodeReads(ScriptsSince(from)), R"([["back",[]],["buyCurrentItem",[]]])");
  SiteSends("ShowDefaultFooter");
  ASSERT_TRUE(RunUntil([&] { return !page->IsBackButtonEntry(); }, 600));
  EXPECT_TRUE(page->IsListState());
}

TEST_F(MarketPageTest, EachBoughtKindRefreshesTheHeaderAndPlaysTheRewards) {
  OpenPage();
  struct Case {
    const char* message;
    std::vector<std::string> trace;
  };
  const std::vector<Case> cases = {
      {"OnBuyTackle?tackleId=11", {"Header", "Tackle:11", "Rewards:0:https://assets.example/tackles/11.png"}},
      {"OnBuyTackleBox?tackleBoxId=12", {"Header", "TackleBox:12", "Rewards:1:https://assets.example/boxes/12.png"}},
      {"OnBuyItem?itemId=13", {"Header", "Item:13", "Rewards:2:https://assets.example/items/13.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    script->trace.clear();
    SiteSends(c.message);
    UntilSettled();
    EXPECT_EQ(script->trace, c.trace);
    EXPECT_FALSE(IsObjectShown("Market", "CenterLoading"));
  }
}

TEST_F(MarketPageTest, AnOnChainPurchasePaysTheRequestShownAndReportsIt) {
  SetWalletCreated(true);
  OpenPage();
  script->Answer("Confirm", {Decision()});
  script->decideDespiteError = true;
  // The site's next request replaces the pending one while the dialog is open: the decision
  // still pays the request the dialog shows.
  script->beforeDecision = [this] {
    auto other = MarketPayArgs::Valid();
    other.paymentId = "0x63";
    viewModel->PayRequest = PayRequest(MarketPayText(other), EContractKind::MARKET_SERVICE);
  };
  const std::string desc = MarketEscape("Rod <b>of</b> the Sea");
  SiteSends("OnBuyingOnChain?desc=" + desc + "&payArgs=" + MarketPayText(MarketPayArgs::Valid()));
  UntilSettled();
  ASSERT_EQ(script->Count("Confirm:"), 1u);
  const std::string& confirm = script->trace.at(1);
  EXPECT_EQ(confirm.rfind("Confirm:Rod ", 0), 0u) << confirm;
  EXPECT_EQ(confirm.find('<'), std::string::npos) << "the description is plain text";
  EXPECT_NE(confirm.find("|2|"), std::string::npos) << confirm;  // 2 NT
  const auto dialog = viewModel->MarketConfirmationDialogViewModel;
  EXPECT_TRUE(dialog->SendAddressResult.empty()) << "this wallet has no contract table yet";
  EXPECT_TRUE(dialog->IsCountDown);
  EXPECT_EQ(dialog->ExpirationDate, plat::DateTime::FromUnixTimeMilliseconds(4102444800000LL));
  EXPECT_EQ(script->Count("Pay:"), 1u);
  EXPECT_EQ(script->Count("Pay:42"), 1u) << "the request read when the dialog opened";
  EXPECT_EQ(script->Count("Purchase:Rod "), 1u);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"MarketBuyEth"});
  EXPECT_FALSE(viewModel->PayRequest.has_value());
}

TEST_F(MarketPageTest, AFailedFeeEstimateIsShownAndLeavesOnlyCancel) {
  SetWalletCreated(true);
  OpenPage();
  // No contract table and no chain node: the estimate fails; a decision press does
  // nothing, cancel ends the flow.
  script->Answer("Confirm", {Decision(), Cancel()});
  SiteSends("OnBuyingOnChain?desc=Reel&payArgs=" + MarketPayText(MarketPayArgs::Valid()));
  UntilSettled();
  ASSERT_EQ(script->Count("Confirm:"), 1u);
  EXPECT_FALSE(viewModel->MarketConfirmationDialogViewModel->ErrorMessage.empty());
  EXPECT_EQ(script->Count("Pay:"), 0u);
  EXPECT_EQ(script->Count("Purchase:"), 0u);
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(viewModel->PayRequest.has_value());
}

TEST_F(MarketPageTest, CancelFailureAndNoWalletEndWithoutAPayment) {
  struct Case {
    const char* name;
    bool wallet;
    std::vector<std::int64_t> answers;
    std::vector<std::string> payErrors;
    std::size_t pays;
    std::size_t alerts;
  };
  const std::vector<Case> cases = {
      {"cancel", true, {kiv::Kiv::H("Cancel")}, {}, 0, 0},
      {"failed payment, then cancel", true, {kiv::Kiv::H("Decision"), kiv::Kiv::H("Cancel")}, {"nonce too low"}, 1, 0},
      {"no wallet", false, {}, {}, 0, 1},
  };
  OpenPage();
  script->decideDespiteError = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWalletCreated(c.wallet);
    script->trace.clear();
    script->answers.clear();
    for (const auto a : c.answers) script->answers["Confirm"].push_back(a);
    script->payErrors.assign(c.payErrors.begin(), c.payErrors.end());
    SiteSends("OnBuyingOnChain?desc=Reel&payArgs=" + MarketPayText(MarketPayArgs::Valid()));
    UntilSettled();
    EXPECT_EQ(script->Count("Pay:"), c.pays);
    EXPECT_EQ(script->Count("Alert:"), c.alerts);
    EXPECT_EQ(script->Count("Confirm:"), c.wallet ? 1u : 0u);
    EXPECT_EQ(script->Count("Purchase:"), 0u);
    for (const auto& e : c.payErrors) EXPECT_EQ(script->Count("ConfirmError:" + e), 1u);
    EXPECT_FALSE(viewModel->PayRequest.has_value());
  }
  EXPECT_TRUE(EventNames().empty());
}

// The message's arguments are decoded by the web view and the description once more by the
// page: "+" is no space on either pass.
TEST_F(MarketPageTest, TheDescriptionKeepsPlusSigns) {
  OpenPage();
  SetWalletCreated(false);
  struct Case {
    const char* sent;
    const char* desc;
  };
  const Case cases[] = {
      {"Rod+of%2Bthe%20Sea", "Rod+of+the Sea"},
      {"100%2525", "100%"},  // escaped twice by the site
      {"%3Cb%3EReel%3C%2Fb%3E", "<b>Reel</b>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    SiteSends(std::string("OnBuyingOnChain?desc=") + c.sent + "&payArgs=" + MarketPayText(MarketPayArgs::Valid()));
    UntilSettled();
    EXPECT_EQ(viewModel->Desc, c.desc);
  }
}

TEST_F(MarketPageTest, BadPayArgumentsShowAnAlertAndBringTheSiteBack) {
  SetWalletCreated(true);
  OpenPage();
  auto shortR = MarketPayArgs::Valid();
  shortR.r = "0x1234";
  auto badHex = MarketPayArgs::Valid();
  badHex.amount = "0xzz";
  auto past = MarketPayArgs::Valid();
  past.deadline = "0x10";
  auto badV = MarketPayArgs::Valid();
  badV.v = "0x05";
  auto badSeller = MarketPayArgs::Valid();
  badSeller.seller = "0x1234";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", MarketEscape("{paymentId: 1")},
      {"a JSON array", MarketEscape("[1,2]")},
      {"short r", MarketPayText(shortR)},
      {"not hexadecimal", MarketPayText(badHex)},
      {"deadline passed", MarketPayText(past)},
      {"v not 27 or 28", MarketPayText(badV)},
      {"short seller", MarketPayText(badSeller)},
  };
  for (const auto& [name, args] : cases) {
    SCOPED_TRACE(name);
    script->trace.clear();
    SiteSends("OnBuyingOnChain?desc=Reel&payArgs=" + args);
    UntilSettled();
    EXPECT_EQ(script->trace, (std::vector<std::string>{"Header", "Alert:Purchase not possible"}));
    EXPECT_FALSE(viewModel->PayRequest.has_value());
  }
  EXPECT_TRUE(failures.empty()) << "nothing reached the unobserved-failure hook";
  // The page takes the next purchase.
  script->trace.clear();
  SiteSends("OnBuyTackle?tackleId=3");
  UntilSettled();
  EXPECT_EQ(script->Count("Rewards:"), 1u);
}

TEST_F(MarketPageTest, ABuyMessageWhileAFlowRunsIsIgnored) {
  SetWalletCreated(true);
  OpenPage();
  script->heldCutScene.emplace();
  SiteSends("OnBuyTackle?tackleId=1");
  ASSERT_TRUE(RunUntil([&] { return script->Count("Rewards:") == 1; }, 600));
  // While the flow runs, the site's picture stands in for it.
  ASSERT_TRUE(RunUntil([&] { return !SiteLive(); }, 600));
  EXPECT_NE(Controller()->snapshotTexture(), nullptr);
  EXPECT_TRUE(IsObjectShown("Market", "CenterLoading"));
  SiteSends("OnBuyTackle?tackleId=2");
  SiteSends("OnBuyItem?itemId=3");
  SiteSends("OnBuyingOnChain?desc=Reel&payArgs=" + MarketPayText(MarketPayArgs::Valid()));
  EXPECT_FALSE(IsSettled());
  script->heldCutScene->TrySetResult(true);
  script->heldCutScene.reset();
  UntilSettled();
  EXPECT_FALSE(IsObjectShown("Market", "CenterLoading"));
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Header", "Tackle:1", "Rewards:0:https://assets.example/tackles/1.png"}));
  SiteSends("OnBuyItem?itemId=4");
  UntilSettled();
  EXPECT_EQ(script->Count("Item:4"), 1u);
}

TEST_F(MarketPageTest, TheForegroundReloadsOnlyAnIdleListAfterLongerThanTheLimit) {
  OpenPage();
  struct Case {
    const char* name;
    float seconds;
    bool itemShown;
    bool flowRunning;
    bool reloads;
  };
  const Case cases[] = {
      {"idle list, longer", 31.0f, false, false, true},
      {"exactly the limit", 30.0f, false, false, false},
      {"shorter", 5.0f, false, false, false},
      {"item shown", 31.0f, true, false, false},
      {"a flow runs", 31.0f, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SiteSends(c.itemShown ? "ShowBuyButtonFooter" : "ShowDefaultFooter");
    Frames(30);
    if (c.flowRunning) {
      script->heldCutScene.emplace();
      SiteSends("OnBuyTackle?tackleId=9");
      ASSERT_TRUE(RunUntil([&] { return script->Count("Rewards:") > 0; }, 600));
    }
    script->trace.clear();
    const std::size_t loads = View()->loads().size();
    page->OnEnterForeGround(c.seconds);
    Frames(10);
    EXPECT_EQ(View()->loads().size() > loads, c.reloads);
    EXPECT_EQ(script->Count("Header"), c.reloads ? 1u : 0u);
    if (c.flowRunning) {
      script->heldCutScene->TrySetResult(true);
      script->heldCutScene.reset();
    }
    UntilSettled();
  }
}

TEST_F(MarketPageTest, TheScopeGivesThePageTheOnlineOrTheOfflineViewModel) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    kiv::Kiv::SetOnline(online);
    const std::filesystem::path assets = NEROLU_PROJECT_ASSETS;
    std::ifstream in(assets / "Game/UI/UIMarket.prefab");
    const auto templ = plat::ObjectTreeReader::ReadDetached(nlohmann::json::parse(in));
    const auto made = plat::GameObject::Instantiate(*templ);
    const auto view = made->GetComponent<UIMarket>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ViewModelOfPage(), nullptr);
    EXPECT_EQ(dynamic_cast<UIMarketTestMainViewModel*>(view->ViewModelOfPage().get()) != nullptr, !online);
    plat::Object::DestroyImmediate(made.get());
  }
  kiv::Kiv::SetOnline(true);
}

}  // namespace
}  // namespace nerolu::test
