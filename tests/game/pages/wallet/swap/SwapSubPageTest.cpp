// The wallet tab's swap sub-page: the chain's first pair and its quote against QuoterV2's
// own answer, a swap through the client's approval notice, verification, confirmation and
// submitted dialogs that moves the balances on the chain, a quote for an amount no longer
// entered dropped, Swap closed while a quote runs, the amount readings, the whole balance
// cut toward zero, the approval notice shown until it is accepted once, the same token on
// both sides, the slippage kept between visits, the loading overlay closed every time, and
// nothing of the swap page kept once the page is left while its way back still reloads.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "game/pages/wallet/subpages/swap/SwapSubPageRegistrations.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/shop/UIBuyZavoDialogViewModel.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogViewModel.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "platform/async/Awaitables.h"
#include "tests/game/pages/wallet/swap/SwapTestSupport.h"

namespace nerolu::test {
namespace {

class SwapSubPageTest : public SwapPageFixture {
 protected:
  /// The verification dialog is open for this opening. (The test answers it by closing it
  /// itself, which leaves its touch guard as it was, so IsShown does not tell.)
  [[nodiscard]] bool VerificationOpen() const {
    const auto dialog = Dialog("Authentication");
    return dialog && dialog->gameObject().activeInHierarchy() && !dialog->IsDecided();
  }
  /// The verification dialog closes on a correct passcode and calls back, as it does.
  void PassVerification() {
    ASSERT_TRUE(RunUntil([&] { return VerificationOpen(); }, 20000)) << "no verification";
    auto close = Dialog("Authentication")->CloseAsync(kiv::UIDialogResult::Decision, nullptr, {});
    RunToEnd(close);
    const auto authentication = Model<UIAuthenticationDialogViewModel>();
    ASSERT_TRUE(authentication->OnCorrectPasscode) << "the swap bound no passcode callback";
    authentication->OnCorrectPasscode();
  }
  void LeaveVerification() {
    ASSERT_TRUE(RunUntil([&] { return VerificationOpen(); }, 20000)) << "no verification";
    auto close = Dialog("Authentication")->CloseAsync(kiv::UIDialogResult::Cancel, nullptr, {});
    RunToEnd(close);
    const auto authentication = Model<UIAuthenticationDialogViewModel>();
    ASSERT_TRUE(authentication->OnClickBackButton);
    authentication->OnClickBackButton();
  }
  void PressWhenShown(const std::string& key, const std::string& path) {
    ASSERT_TRUE(RunUntil([&] { return IsShown(key); }, 20000)) << key << " was not shown";
    ASSERT_TRUE(RunUntil([&] { return IsInteractable(key, path); }, 20000)) << key << ": " << path;
    ASSERT_TRUE(Tap(key, path)) << key << ": " << path;
  }
  [[nodiscard]] std::string FeeText(const char* fee) const { return std::string(fee) + " ETH"; }

  std::shared_ptr<SwapTabDouble> MakeDoubleScope() {
    auto tab = std::make_shared<SwapTabDouble>();
    tab->balances = {{ETokenType::NT, plat::Decimal::Parse("2")}, {ETokenType::UT, plat::Decimal::Parse("1.239")}};
    MakeScope(tab);
    return tab;
  }
};

// The real wallet layer on the chain: the first pair (NT to UT) is shown with the wallet's
// balance; 0.01 NT is quoted as QuoterV2 answers for the best of the pools; the swap goes
// through the notice, the verification and the confirmation, and the chain then holds the
// quoted UT more and at least 0.01 NT less; the page returns to the wallet tab.
TEST_F(SwapSubPageTest, TheQuoteIsTheQuotersAndTheSwapMovesTheChainsBalances) {
  MakeScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  kiv::test::ChainPeer& chain = SwapPageChain();
  EXPECT_EQ(swapModel->FromTokenType, ETokenType::NT);
  EXPECT_EQ(swapModel->ToTokenType, ETokenType::UT);
  EXPECT_EQ(FormText("FromToken/Button/Label"), LocalUserWalletUtil::GetDisplayTokenName(ETokenType::NT));
  EXPECT_EQ(FormText("ToToken/Button/Label"), LocalUserWalletUtil::GetDisplayTokenName(ETokenType::UT));
  EXPECT_TRUE(FormShown("FromToken/GetEth")) << "the get-coin button shows while NT is given";
  EXPECT_GT(swapModel->MaxBalanceValue.Value, plat::Decimal(1));
  EXPECT_EQ(FormText("Slippage/Value"), "5%");
  EXPECT_FALSE(view->IsSwapReady());

  EnterAmount("0.01");
  ASSERT_TRUE(RunUntil([&] { return view->IsSwapReady(); }, 20000)) << FormText("Amount/ErrorBubble/Message");
  std::string best;
  for (const int fee : {500, 3000, 10000}) {
    const std::string quoted = QuoterAnswer(chain.Swap("weth"), chain.Swap("tka"), "10000000000000000", fee);
    if (!quoted.empty() && (best.empty() || plat::Decimal::Parse(quoted) > plat::Decimal::Parse(best))) best = quoted;
  }
  ASSERT_FALSE(best.empty()) << "QuoterV2 quoted no pool";
  EXPECT_EQ(swapModel->TradeAmount.Value, SwapUnits(best, 18));
  EXPECT_EQ(FormText("Quote/TradeAmount"), swapModel->TradeAmount.Value.ToString());
  EXPECT_TRUE(FormShown("Quote/TradeAmount"));
  EXPECT_FALSE(FormShown("Quote/Placeholder"));
  EXPECT_GT(swapModel->EstimatedGasFee.Value, plat::Decimal::Zero);
  EXPECT_EQ(FormText("GasFee"), LocalUserWalletUtil::ConvertTokenToDisplayValue(ETokenType::NT, swapModel->EstimatedGasFee.Value)
                                        .ToString() + " ETH");

  const std::string utBefore = TokenBaseUnits(chain.Swap("tka"));
  view->OnClickSwapBtn();
  PressWhenShown("Confirm", "Buttons/Decision");
  ASSERT_TRUE(RunUntil([&] { return VerificationOpen(); }, 20000));
  EXPECT_TRUE(flagStore->set.contains(ProjectFlagConst::WalletSwapApprove)) << "the notice's acceptance is stored";
  EXPECT_FALSE(view->gameObject().activeSelf()) << "the form is hidden behind the verification";
  PassVerification();
  PressWhenShown("ConfirmSwap", "Buttons/Confirm");
  ASSERT_TRUE(RunUntil([&] { return IsShown("TransactionSubmit"); }, 30000))
      << Model<UIConfirmSwapDialogViewModel>()->AlertDialogMessage;
  EXPECT_EQ(Model<UITransactionSubmitDialogViewModel>()->DisplayMode, UITransactionSubmitDialogDisplayMode::Wallet);
  ASSERT_FALSE(view->LastSwapTransactionHash().empty());
  EXPECT_EQ(chain.Rpc("eth_getTransactionReceipt", {view->LastSwapTransactionHash()}).at("status"), "0x1");
  PressWhenShown("TransactionSubmit", "Buttons/Center");
  ASSERT_TRUE(RunUntil([&] { return !base->returns.empty(); }, 20000));
  EXPECT_EQ(base->returns, std::vector<int>{2}) << "back to the wallet tab from the swap page";
  EXPECT_TRUE(RunUntil([&] { return LoadingCount() == 0; }));

  // The pools had no other trade between the quote and the swap: the quote is what came.
  EXPECT_EQ(SwapUnits(BaseUnitsDifference(TokenBaseUnits(chain.Swap("tka")), utBefore), 18), swapModel->TradeAmount.Value);
}

// Quotes answer out of order: only the one for the amount entered now is drawn, Swap stays
// closed while it runs, and one for an amount emptied meanwhile changes nothing.
TEST_F(SwapSubPageTest, ALateQuoteIsDroppedAndSwapWaitsForTheCurrentOne) {
  const auto tab = MakeDoubleScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());

  EnterAmount("1");
  EnterAmount("2");
  ASSERT_TRUE(RunUntil([&] { return tab->quotes.size() == 2; }));
  EXPECT_EQ(tab->quotes[0].amount, "1");
  EXPECT_EQ(tab->quotes[1].amount, "2");
  EXPECT_FALSE(view->IsSwapReady());
  tab->Answer(1, "4");
  Frames(2);
  EXPECT_EQ(FormText("Quote/TradeAmount"), "4");
  EXPECT_TRUE(view->IsSwapReady());
  tab->Answer(0, "2");
  Frames(2);
  EXPECT_EQ(FormText("Quote/TradeAmount"), "4") << "the quote of an amount no longer entered was drawn";
  EXPECT_EQ(swapModel->TradeAmount.Value, plat::Decimal(4));
  EXPECT_TRUE(view->IsSwapReady());

  // A tap while a newer quote runs is ignored.
  EnterAmount("3");
  Frames(1);
  EXPECT_FALSE(view->IsSwapReady());
  view->OnClickSwapBtn();
  Frames(5);
  EXPECT_FALSE(IsShown("Confirm"));
  EXPECT_FALSE(VerificationOpen());

  // Emptied while quoting: the late answer draws nothing and opens nothing.
  EnterAmount("");
  tab->Answer(2, "6");
  Frames(2);
  EXPECT_EQ(FormText("Quote/TradeAmount"), "");
  EXPECT_EQ(FormText("GasFee"), "");
  EXPECT_FALSE(view->IsSwapReady());

  // A failed quote: the cause's message, no fee, no swap.
  EnterAmount("5");
  ASSERT_TRUE(RunUntil([&] { return tab->quotes.size() == 4; }));
  tab->Answer(3, nullptr, nullptr, "QuoteFailed");
  Frames(2);
  EXPECT_TRUE(FormShown("Amount/ErrorBubble"));
  EXPECT_EQ(FormText("Amount/ErrorBubble/Message"), kiv::KivLocalize::Str("SwapString", "QuoteFailedMessage"));
  EXPECT_EQ(FormText("GasFee"), FeeText("0"));
  EXPECT_EQ(swapModel->TradeAmount.Value, plat::Decimal::MinusOne);
  EXPECT_FALSE(view->IsSwapReady());
  EXPECT_EQ(LoadingCount(), 0);
}

// What the amount field's text counts as, on NT (4 places): text that is no amount above
// zero shows the amount error and asks nothing; an empty field clears the quote; then the
// whole UT balance (2 places) goes in cut toward zero and is quoted.
TEST_F(SwapSubPageTest, TheAmountIsReadStrictlyAndAllIsTheBalanceCutTowardZero) {
  const auto tab = MakeDoubleScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  const std::string error = kiv::KivLocalize::CommonStr("AmountInputGreaterZero");
  for (const char* text : {"abc", "-1", "+1", ".", "-", "0", "0.0000", "1e2", "1,5", "1.2.3"}) {
    SCOPED_TRACE(text);
    EnterAmount("");
    EnterAmount(text);
    Frames(1);
    EXPECT_TRUE(FormShown("Amount/ErrorBubble"));
    EXPECT_EQ(FormText("Amount/ErrorBubble/Message"), error);
    EXPECT_EQ(FormText("GasFee"), FeeText("0"));
    EXPECT_FALSE(FormShown("Quote/TradeAmount"));
    EXPECT_FALSE(view->IsSwapReady());
  }
  EXPECT_TRUE(tab->quotes.empty()) << "a refused amount was quoted";
  EnterAmount("");
  EXPECT_FALSE(FormShown("Amount/ErrorBubble"));
  EXPECT_EQ(FormText("Quote/TradeAmount"), "");
  EXPECT_EQ(FormText("GasFee"), "");
  EXPECT_EQ(swapModel->InputAmount.Value, plat::Decimal::MinusOne);
  EnterAmount("0.0001");
  ASSERT_EQ(tab->quotes.size(), 1u);
  EXPECT_EQ(tab->quotes[0].amount, "0.0001");

  // Switched: UT is given; its balance 1.239 shows and fills in as 1.23, never 1.24.
  EnterAmount("");
  Press("SwitchButton");
  ASSERT_TRUE(RunUntil([&] { return swapModel->FromTokenType == ETokenType::UT && FormText("FromToken/Balance") == "1.23"; }));
  EXPECT_FALSE(FormShown("FromToken/GetEth"));
  Press("Amount/AllButton");
  ASSERT_TRUE(RunUntil([&] { return tab->quotes.size() == 2; }));
  EXPECT_EQ(FieldText(), "1.23");
  EXPECT_EQ(tab->quotes[1].amount, "1.23");
  EXPECT_EQ(tab->quotes[1].from, ETokenType::UT);
  EXPECT_EQ(tab->quotes[1].to, ETokenType::NT);
  // Switched back: the first pair and its balance text again.
  Press("SwitchButton");
  ASSERT_TRUE(RunUntil([&] { return swapModel->FromTokenType == ETokenType::NT && FormText("FromToken/Balance") == "2"; }));
  EXPECT_EQ(swapModel->ToTokenType, ETokenType::UT);
  // More places than NT's balance shows, up to its own 18: quoted exactly as typed (the
  // chain refuses places beyond the token's).
  for (const char* text : {"0.00001", "0.000000000000000001", "16777217.000000000000000001"}) {
    EnterAmount("");
    EnterAmount(text);
    ASSERT_FALSE(tab->quotes.empty());
    EXPECT_EQ(tab->quotes.back().amount, text);
    EXPECT_FALSE(FormShown("Amount/ErrorBubble")) << text;
  }
  EXPECT_EQ(LoadingCount(), 0);
}

// The approval notice: its cancel ends the tap; its acceptance is stored and leads to the
// verification, whose back returns to the form; later taps go straight to the verification,
// and the swap made through the confirmation returns to the wallet tab.
TEST_F(SwapSubPageTest, TheApprovalNoticeShowsUntilItIsAcceptedOnce) {
  const auto tab = MakeDoubleScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  EnterAmount("1");
  ASSERT_TRUE(RunUntil([&] { return tab->quotes.size() == 1; }));
  tab->Answer(0, "2");
  ASSERT_TRUE(RunUntil([&] { return view->IsSwapReady(); }));

  view->OnClickSwapBtn();
  PressWhenShown("Confirm", "Buttons/Cancel");
  Frames(5);
  EXPECT_FALSE(VerificationOpen()) << "a cancelled notice went on";
  EXPECT_FALSE(flagStore->set.contains(ProjectFlagConst::WalletSwapApprove));
  EXPECT_TRUE(view->gameObject().activeSelf());

  view->OnClickSwapBtn();
  PressWhenShown("Confirm", "Buttons/Decision");
  ASSERT_TRUE(RunUntil([&] { return VerificationOpen(); }));
  EXPECT_TRUE(flagStore->set.contains(ProjectFlagConst::WalletSwapApprove));
  view->OnClickSwapBtn();  // a second tap during the road opens nothing more
  LeaveVerification();
  ASSERT_TRUE(RunUntil([&] { return view->gameObject().activeSelf(); }));
  Frames(3);  // the verification's opening ends after its close

  view->OnClickSwapBtn();
  Frames(2);
  EXPECT_FALSE(IsShown("Confirm")) << "the notice came again after it was accepted";
  PassVerification();
  PressWhenShown("ConfirmSwap", "Buttons/Confirm");
  PressWhenShown("TransactionSubmit", "Buttons/Center");
  ASSERT_TRUE(RunUntil([&] { return !base->returns.empty(); }));
  EXPECT_EQ(tab->swaps, std::vector<std::string>{"1"}) << "one swap of the amount quoted";
  EXPECT_EQ(base->returns, std::vector<int>{2});
  EXPECT_TRUE(RunUntil([&] { return LoadingCount() == 0; }));
}

// The same token on both sides: the wallet layer refuses it before the chain, and its own
// text (no cause's name) is shown as it stands.
TEST_F(SwapSubPageTest, TheSameTokenOnBothSidesIsRefusedWithTheWalletsText) {
  MakeScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  swapModel->ToTokenType = swapModel->FromTokenType = ETokenType::UT;
  EnterAmount("1");
  ASSERT_TRUE(RunUntil([&] { return FormShown("Amount/ErrorBubble"); }, 20000));
  EXPECT_EQ(FormText("Amount/ErrorBubble/Message"), "same kind token swap is not supported.");
  EXPECT_EQ(swapModel->TradeAmount.Value, plat::Decimal::MinusOne);
  EXPECT_FALSE(view->IsSwapReady());
  EXPECT_EQ(LoadingCount(), 0);
}

// The slippage chosen is held to (0, 50] and outlives the page: a second visit shows it,
// with the amount emptied and the pair back to the chain's first.
TEST_F(SwapSubPageTest, TheSlippageOutlivesTheVisitWhileTheAmountAndPairAreReset) {
  MakeDoubleScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  Press("Slippage/Button");
  ASSERT_TRUE(RunUntil([&] { return IsShown("SlippageTolerance"); }));
  Model<UISlippageToleranceDialogViewModel>()->SlippageTolerance = 80.0f;
  auto close = Dialog("SlippageTolerance")->CloseAsync(kiv::UIDialogResult::Decision, nullptr, {});
  RunToEnd(close);
  ASSERT_TRUE(RunUntil([&] { return FormText("Slippage/Value") == "50%"; }));
  Press("SwitchButton");
  ASSERT_TRUE(RunUntil([&] { return swapModel->FromTokenType == ETokenType::UT; }));
  EnterAmount("1");

  top->OnBackAsync();
  ASSERT_TRUE(RunUntil([&] { return !base->returns.empty() && LoadingCount() == 0; }));
  OpenSwapPage();
  EXPECT_EQ(FormText("Slippage/Value"), "50%");
  EXPECT_EQ(FieldText(), "");
  EXPECT_EQ(swapModel->FromTokenType, ETokenType::NT);
  EXPECT_EQ(swapModel->ToTokenType, ETokenType::UT);
}

// The tab and the sub-page share one swap view model for the application's life: the
// root scope's place is filled once, and every page scope under it finds the same object.
// The buy-zavo guide, asked for by the wallet page: nothing while the wallet holds this
// chain's coin; for a wallet without any (a fresh account) the dialog that explains how to
// get some, whose cancel leaves the page and which offers no bridge.
class SwapBuyZavoGuideTest : public SwapPageFixture {
 protected:
  SwapBuyZavoGuideTest() { walletPhrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"; }
};

TEST_F(SwapSubPageTest, TheBuyZavoGuideStaysHiddenWhileTheWalletHoldsTheCoin) {
  MakeDoubleScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  mainModel->OpenBuyZavoDialogWhenSwapShown = true;
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  Frames(200);
  EXPECT_FALSE(mainModel->OpenBuyZavoDialogWhenSwapShown) << "the page's ask is taken once";
  EXPECT_FALSE(IsShown("BuyZavo"));
}

TEST_F(SwapBuyZavoGuideTest, AWalletWithoutTheCoinIsShownHowToGetSome) {
  MakeScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  mainModel->OpenBuyZavoDialogWhenSwapShown = true;
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  ASSERT_TRUE(RunUntil([&] { return IsShown("BuyZavo"); }, 20000)) << "no guide";
  const auto guide = Model<UIBuyZavoDialogViewModel>();
  EXPECT_EQ(guide->DisplayMode, UIBuyZavoDialogDisplayMode::NoEth);
  EXPECT_TRUE(guide->OnCancelAction);
  EXPECT_FALSE(guide->OnDecisionAction) << "a bridge offered with nothing on the other chain";
  EXPECT_FALSE(mainModel->OpenBuyZavoDialogWhenSwapShown);
}

class SwapSubPageRegistrationsTest : public DialogFixture {};

TEST_F(SwapSubPageRegistrationsTest, TheRootScopeHoldsOneSwapViewModelForEveryPage) {
  SwapSubPageRegistrations::InstallRootRegistrations();
  const auto* place = ProjectRegistrations::RootScope().Get("UIWalletV2WalletSwapViewModel");
  ASSERT_NE(place, nullptr) << "the root place is not filled";
  plat::di::ContainerBuilder builder;
  (*place)(builder);
  const auto root = builder.Build();
  const auto first = plat::di::ContainerBuilder().Build(root)->Resolve<UIWalletV2WalletSwapViewModel>();
  const auto second = plat::di::ContainerBuilder().Build(root)->Resolve<UIWalletV2WalletSwapViewModel>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->SlippageTolerance, 5.0f);
}

TEST(WalletSwapSlippageTest, TheSlippageIsHeldToItsBoundsAndWrittenInvariantly) {
  struct Case {
    float given;
    float held;
    const char* text;
  };
  const std::vector<Case> cases = {
      {5.0f, 5.0f, "5%"},        {0.5f, 0.5f, "0.5%"},     {0.01f, 0.01f, "0.01%"},
      {50.0f, 50.0f, "50%"},     {80.0f, 50.0f, "50%"},    {0.0f, 0.01f, "0.01%"},
      {-3.0f, 0.01f, "0.01%"},   {std::numeric_limits<float>::quiet_NaN(), 5.0f, "5%"},
      {std::numeric_limits<float>::infinity(), 50.0f, "50%"},
  };
  for (const Case& c : cases) {
    const float held = UIWalletV2WalletSwapViewModel::ClampSlippageTolerance(c.given);
    EXPECT_EQ(held, c.held) << c.given;
    EXPECT_EQ(UIWalletV2WalletSwapViewModel::SlippageText(held), c.text) << c.given;
  }
}

/// The wallet tab under the swap page, whose reload on the way back waits for a chain read
/// that does not answer: it ends only with its token's cancellation.
class SwapStallingBase final : public plat::Cloneable<SwapStallingBase>, public IUIWalletV2TopSubPageOverlayBasePage {
 public:
  plat::Task<> ReturnOverlayPageToBasePageAsync(int overlayPageId, std::any, plat::CancellationToken token) override {
    returns.push_back(overlayPageId);
    co_await plat::Delay(3600.0, token);
  }
  std::vector<int> returns;
};

// A failed quote, the swap page's way back, and the page left for home while the wallet
// tab's reload behind that way back still waits on the chain: the return ends with the
// page, so neither the swap page, its form, the overlay nor the tab's view model outlives
// it, and no loading overlay stays counted.
TEST_F(SwapSubPageTest, ThePageLeftWhileTheWayBackStillReloadsTakesTheSwapPageWithIt) {
  auto tab = MakeDoubleScope();
  ASSERT_NO_FATAL_FAILURE(BuildPage());
  auto& baseObject = pageRoot->transform().Find("Base")->gameObject();
  plat::Object::DestroyImmediate(base.get());
  base.reset();
  auto stalling = baseObject.AddComponent<SwapStallingBase>();
  ASSERT_NO_FATAL_FAILURE(OpenSwapPage());
  EnterAmount("5");
  ASSERT_TRUE(RunUntil([&] { return tab->quotes.size() == 1; }));
  tab->Answer(0, nullptr, nullptr, "QuoteFailed");
  Frames(2);
  ASSERT_FALSE(view->IsSwapReady());

  top->OnBackAsync();
  ASSERT_TRUE(RunUntil([&] { return stalling->returns == std::vector<int>{2}; }));
  Frames(2);
  const std::weak_ptr<UIWalletV2WalletSwap> weakForm = view;
  const std::weak_ptr<UIWalletV2WalletSwapTop> weakTop = top;
  const std::weak_ptr<UIWalletV2TopSubPageOverlayController> weakOverlay = overlay;
  const std::weak_ptr<SwapStallingBase> weakBase = stalling;
  const std::weak_ptr<UIWalletV2WalletTopViewModel> weakTabModel = tab;
  // The page's objects go with its scene, its scope's among them.
  plat::Object::Destroy(pageRoot.get());
  plat::Object::Destroy(&scope->gameObject());
  pageRoot.reset();
  top.reset();
  view.reset();
  overlay.reset();
  stalling.reset();
  tabModel.reset();
  tab.reset();
  scope.reset();
  Frames(5);
  EXPECT_TRUE(weakBase.expired()) << "the wallet tab outlived its page";
  EXPECT_TRUE(weakOverlay.expired()) << "the overlay controller outlived its page";
  EXPECT_TRUE(weakTop.expired()) << "the swap page outlived its page";
  EXPECT_TRUE(weakForm.expired()) << "the swap form outlived its page";
  EXPECT_TRUE(weakTabModel.expired()) << "the wallet tab's view model outlived its page";
  EXPECT_EQ(LoadingCount(), 0);
}

}  // namespace
}  // namespace nerolu::test
