// The bridge amount dialog and the bridge confirmation as the client shows them: both
// balances cut toward zero for display and the decision checked against the balance held,
// the fee estimated when editing ends (a failure shows an error and leaves the fee as it
// was) and again on the decision (a failure shows the alert), the confirmation's view
// model written by the amount dialog, the bridge call with its alert; the loading overlay
// back to zero after every path, a throwing estimate or bridge call included.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/dialog/bridge/UIBridgeTokenDialog.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialog.h"
#include "tests/game/ui/dialog/transfer/TransferDialogTestSupport.h"

namespace nerolu::test {
namespace {

// Drives the amount dialog and the confirmation with callbacks that answer from values held in the
// test, so no wallet or chain takes part. BridgeModel binds those callbacks and puts marker values
// into the confirmation's view model, the object through which the amount dialog hands its result
// on. The tests then type, end an edit or press a button, and compare labels, recorded calls and
// the markers. The fixture's failure list collects what a throwing callback raised, and a test
// that expects an entry clears it before going on.
constexpr const char* kBridgeKey = "BridgeToken";
constexpr const char* kBridgeConfirmKey = "ConfirmBridgeToken";
const std::int64_t kBridgeCancel = kiv::Kiv::H("Cancel");
const std::int64_t kBridgeDecision = kiv::Kiv::H("Decision");

// One request for a fee as the dialog made it. The amount is kept as text so that its digits are
// compared exactly.
struct EstimateCall {
  std::string chainId;
  std::string amount;
};

// The callbacks hold `this` and read the estimate fields when they are called, so a test can
// change the next answer while the dialog is already open.
class BridgeDialogTest : public TransferDialogFixture {
 protected:
  // Binds the shared model anew and returns it. Calling it again also puts the confirmation back
  // to its markers, which the decision test needs before each of its cases.
  std::shared_ptr<UIBridgeTokenDialogViewModel> BridgeModel() {
    auto model = Model<UIBridgeTokenDialogViewModel>();
    model->BridgeTokenViewModel->ChainId = "11155111";
    model->BridgeTokenViewModel->TokenTypeViewModel->SetTokenType(ETokenType::NT);
    // The balance has eight places where the label shows four, so the amount displayed and the
    // amount held differ.
    model->GetNativeTokenWithChainIdAsync = [this](std::string chainId, plat::CancellationToken) {
      balanceChains.push_back(chainId);
      return plat::Task<WalletBalance>::FromResult({plat::Decimal::Parse("1.23456789"), std::nullopt});
    };
    model->GetNativeTokenAsync = [](plat::CancellationToken) {
      return plat::Task<WalletBalance>::FromResult({plat::Decimal::Parse("0.5"), std::nullopt});
    };
    model->GetEstimateGas = [this](std::string chainId, plat::Decimal amount, plat::CancellationToken) {
      // Recorded before the throw, so a failing estimate counts as a request too.
      estimates.push_back({chainId, amount.ToString()});
      if (estimateThrows) throw std::runtime_error("estimate lost");
      return plat::Task<std::pair<plat::Decimal, std::string>>::FromResult(estimateAnswer);
    };
    model->BridgeTokenAction = [this](std::shared_ptr<UIBridgeTokenDialogViewModel>, plat::CancellationToken) {
      ++actions;
      return plat::Task<bool>::FromResult(true);
    };
    auto confirm = Model<UIConfirmBridgeTokenDialogViewModel>();
    // Markers: a fee still reading 9 was not written by the amount dialog, and an address that is
    // no longer 0xold was.
    confirm->GasPrice = plat::Decimal::Parse("9");
    confirm->SendAddress = "0xold";
    return model;
  }
  std::vector<std::string> balanceChains;
  std::vector<EstimateCall> estimates;
  std::pair<plat::Decimal, std::string> estimateAnswer{plat::Decimal::Parse("0.00123456"), ""};
  bool estimateThrows = false;
  int actions = 0;
};

TEST_F(BridgeDialogTest, BothBalancesShowCutTowardZeroAndTheFeeStartsAtZero) {
  BridgeModel();
  auto opening = OpenShown(&UIUtil::OpenBridgeTokenDialogAsync, kBridgeKey);
  // Rounded half to even the source balance would read 1.2346, more than is held.
  EXPECT_EQ(LabelText(kBridgeKey, "EthereumBalance/Label"), "Ethereum: 1.2345 ETH");
  EXPECT_EQ(LabelText(kBridgeKey, "BaseBalance/Label"), "Base: 0.5 ETH");
  EXPECT_EQ(LabelText(kBridgeKey, "Fee/Label"), "0 ETH");
  // The source balance is asked for once, with the model's chain. The other balance comes from a
  // callback that takes no chain at all.
  EXPECT_EQ(balanceChains, std::vector<std::string>{"11155111"});
  EXPECT_EQ(Find(kBridgeKey, "Background")->GetComponent<plat::Image>()->spriteName(), "DialogBgSpending");
  EXPECT_TRUE(Press(kBridgeKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kBridgeCancel);
}

TEST_F(BridgeDialogTest, EditingEstimatesAValidAmountAndAFailureLeavesTheFeeAsItWas) {
  BridgeModel();
  auto confirm = Model<UIConfirmBridgeTokenDialogViewModel>();
  auto opening = OpenShown(&UIUtil::OpenBridgeTokenDialogAsync, kBridgeKey);
  struct Case {
    const char* text;
    std::pair<plat::Decimal, std::string> answer;
    bool throws;
    // A running total, because the recorded calls are not cleared between the rows.
    std::size_t estimates;  // in all so far
    const char* fee;        // the fee label afterwards
    const char* gasPrice;   // the confirmation's fee afterwards
    const char* error;      // under the field
  };
  // The rows run in one opening and build on each other. The first sets the fee, shown as 0.0012
  // but kept as 0.00123456, and it must survive each refused or failed entry until the last row
  // replaces it with 0.002. The total stays at 1 through "0", "abc" and "1e3", which are not
  // estimated, and ends at 6.
  const std::vector<Case> cases = {
      {"0.5", {plat::Decimal::Parse("0.00123456"), ""}, false, 1, "0.0012 ETH", "0.00123456", ""},
      {"0", {}, false, 1, "0.0012 ETH", "0.00123456", ""},
      {"abc", {}, false, 1, "0.0012 ETH", "0.00123456", ""},
      {"1e3", {}, false, 1, "0.0012 ETH", "0.00123456", ""},
      // More places than NT shows, up to ether's 18: estimated as typed; more are refused
      // under the field and nothing is estimated.
      {"0.12345", {plat::Decimal::Parse("0.00123456"), ""}, false, 2, "0.0012 ETH", "0.00123456", ""},
      {"0.000000000000000001", {plat::Decimal::Parse("0.00123456"), ""}, false, 3, "0.0012 ETH", "0.00123456", ""},
      {"0.0000000000000000001", {}, false, 3, "0.0012 ETH", "0.00123456",
       "Check the amount: The amount 0.0000000000000000001 has more decimal places than the token's 18."},
      {"0.7", {plat::Decimal::Parse("-1"), "gas estimation failed"}, false, 4, "0.0012 ETH", "0.00123456",
       "The fee could not be estimated"},
      {"0.8", {}, true, 5, "0.0012 ETH", "0.00123456", ""},
      {"0.25", {plat::Decimal::Parse("0.002"), ""}, false, 6, "0.002 ETH", "0.002", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    estimateAnswer = c.answer;
    estimateThrows = c.throws;
    TypeAndEndEdit(kBridgeKey, c.text);
    Frames(3);
    EXPECT_EQ(estimates.size(), c.estimates);
    EXPECT_EQ(LabelText(kBridgeKey, "Fee/Label"), c.fee);
    EXPECT_EQ(confirm->GasPrice.ToString(), c.gasPrice);
    // What stands under the field after a throw is left open; that row is judged by the fee, the
    // overlay and the failure list.
    if (!c.throws) EXPECT_EQ(FieldError(kBridgeKey), c.error);
    EXPECT_EQ(OverlayCount(), 0);
    EXPECT_EQ(failures.size(), c.throws ? 1u : 0u);  // a throwing estimate reaches the failure hook
    // Emptied so that the next row counts its own failures only.
    failures.clear();
  }
  EXPECT_EQ(estimates.front().chainId, "11155111");
  EXPECT_EQ(estimates.front().amount, "0.5");
  // The second request is already 0.12345, which shows that the three entries typed in between
  // reached no estimate.
  EXPECT_EQ(estimates.at(1).amount, "0.12345");
  EXPECT_EQ(estimates.at(2).amount, "0.000000000000000001");
  EXPECT_TRUE(Press(kBridgeKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kBridgeCancel);
}

TEST_F(BridgeDialogTest, TheDecisionChecksTheHeldBalanceEstimatesAndFillsTheConfirmation) {
  struct Case {
    const char* text;
    std::pair<plat::Decimal, std::string> answer;
    bool throws;
    bool closes;
    const char* error;  // under the field
    bool alert;
  };
  // The first two amounts exceed the 1.23456789 held, the second by only 0.000000001, although the
  // label shows 1.2345. The third is less than the balance and is refused for its 19 places alone.
  // A comma is not read as a decimal point, so "1,2" counts as no amount.
  const std::vector<Case> cases = {
      {"1.2346", {}, false, false, "The amount is more than you hold", false},
      {"1.234567891", {}, false, false, "The amount is more than you hold", false},
      {"1.0000000000000000001", {}, false, false,
       "Check the amount: The amount 1.0000000000000000001 has more decimal places than the token's 18.", false},
      {"0", {}, false, false, "Check the amount: enter an amount greater than zero", false},
      {"1,2", {}, false, false, "Check the amount: enter an amount greater than zero", false},
      {"1.2", {plat::Decimal::Parse("-1"), "no quote"}, false, false, "", true},
      {"1.2", {}, true, false, "", false},
      {"1.2345", {plat::Decimal::Parse("0.0031"), ""}, false, true, "", false},
      // Every place held, beyond the four the balance is shown with.
      {"1.23456789", {plat::Decimal::Parse("0.0031"), ""}, false, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    estimates.clear();
    actions = 0;
    estimateAnswer = c.answer;
    estimateThrows = c.throws;
    // Bound again for each case, which sets the fee back to 9. The check for an untouched fee
    // further down relies on it.
    auto model = BridgeModel();
    auto confirm = Model<UIConfirmBridgeTokenDialogViewModel>();
    auto opening = OpenShown(&UIUtil::OpenBridgeTokenDialogAsync, kBridgeKey);
    // Types without ending the edit, so the estimate checked here is the one the decision makes.
    Type(kBridgeKey, c.text);
    EXPECT_TRUE(Press(kBridgeKey, "Buttons/Decision"));
    if (c.closes) {
      EXPECT_EQ(RunToEnd(opening), kBridgeDecision);
      EXPECT_EQ(actions, 1);
      EXPECT_EQ(confirm->ChainId, "11155111");
      // The marker 0xold is gone: the amount dialog clears the address when it fills the
      // confirmation.
      EXPECT_EQ(confirm->SendAddress, "");
      EXPECT_EQ(confirm->AmountResult.Value.ToString(), c.text);
      EXPECT_EQ(estimates.back().amount, c.text);
      EXPECT_EQ(confirm->GasPrice.ToString(), "0.0031");
      EXPECT_EQ(OverlayCount(), 0);
      // The dialog has closed itself here, so the checks and the Cancel press for an open dialog
      // do not apply.
      continue;
    }
    // The same answer that shows under the field after an edit shows as an alert after a decision,
    // and the field's own error stays empty.
    if (c.alert) EXPECT_EQ(TakeAlert(), (std::pair<std::string, std::string>{"Error", "The fee could not be estimated"}));
    // Waits for the decision to finish. Checked earlier, an action count of 0 might only mean that
    // nothing had run yet.
    EXPECT_TRUE(RunUntil([&] { return !DialogAs<UIBridgeTokenDialog>(kBridgeKey)->IsDecisionRunning(); }));
    Frames(2);
    EXPECT_TRUE(IsShown(kBridgeKey));
    // A throwing estimate reaches the failure hook; the dialog stays usable.
    EXPECT_EQ(failures.size(), c.throws ? 1u : 0u);
    failures.clear();
    if (!c.throws) EXPECT_EQ(FieldError(kBridgeKey), c.error);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(confirm->GasPrice.ToString(), "9");
    EXPECT_EQ(OverlayCount(), 0);
    EXPECT_TRUE(Press(kBridgeKey, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kBridgeCancel);
  }
}

TEST_F(BridgeDialogTest, TheConfirmationBridgesOnceAPressAndAFailureKeepsItOpenForAnotherTry) {
  auto confirm = Model<UIConfirmBridgeTokenDialogViewModel>();
  confirm->ChainId = "11155111";
  confirm->AccountId = "angler@example.com";
  confirm->SendAddress = "";
  confirm->AmountResult = TokenAmount(plat::Decimal::Parse("0.12345"));
  confirm->GasPrice = plat::Decimal::Parse("0.00031");
  confirm->IsEnableBridge = true;
  // Answers by order of call: a reported failure, a marker that the callback turns into an
  // exception, and a success.
  std::vector<BridgeTokenReply> answers = {{"", BridgeTokenResult::Failed, "bridge paused"},
                                           {"", BridgeTokenResult::Failed, "throw"},
                                           {"0xbridge", BridgeTokenResult::Success, ""}};
  std::size_t calls = 0;
  std::vector<std::string> seen;
  // Keeps the successful reply back until the test releases it, which leaves time to look at the
  // dialog in the middle of a call.
  HeldTransferReply<BridgeTokenReply> held;
  confirm->BridgeTokenAsync = [&](std::string chainId, plat::Decimal amount, plat::CancellationToken token) {
    // Adds a word if the token can be cancelled. The expected texts lack it, so the dialog must
    // pass a token that cannot be, and closing it does not call off a bridge under way.
    seen.push_back(chainId + " " + amount.ToString() + (token.CanBeCanceled() ? " cancellable" : ""));
    // at() throws past the third answer, so a surplus call fails instead of reading beyond the
    // vector.
    const auto answer = answers.at(calls++);
    if (answer.ErrorMessage == "throw") throw std::runtime_error("bridge lost");
    if (answer.Result == BridgeTokenResult::Success) return held.Next();
    return plat::Task<BridgeTokenReply>::FromResult(answer);
  };
  auto opening = OpenShown(&UIUtil::OpenConfirmBridgeTokenDialogAsync, kBridgeConfirmKey);
  // The amount is shown with each of its places, while the fee of 0.00031 is cut to 0.0003.
  EXPECT_EQ(LabelText(kBridgeConfirmKey, "Amount/Label"), "0.12345 ETH");
  EXPECT_EQ(LabelText(kBridgeConfirmKey, "Account/Label"), "angler@example.com");
  EXPECT_EQ(LabelText(kBridgeConfirmKey, "Fee/Label"), "0.0003 ETH");
  EXPECT_EQ(LabelText(kBridgeConfirmKey, "Destination/Label"), "");
  EXPECT_FALSE(IsObjectShown(kBridgeConfirmKey, "FeeError"));

  EXPECT_TRUE(Press(kBridgeConfirmKey, "Buttons/Decision"));
  EXPECT_EQ(TakeAlert(), (std::pair<std::string, std::string>{"Error", "bridge paused"}));
  // The button takes presses again only once the failed call is over, and the next press needs
  // that.
  RunUntil([&] { return IsInteractable(kBridgeConfirmKey, "Buttons/Decision"); });
  EXPECT_EQ(OverlayCount(), 0);

  EXPECT_TRUE(Press(kBridgeConfirmKey, "Buttons/Decision"));  // this call throws
  RunUntil([&] { return IsInteractable(kBridgeConfirmKey, "Buttons/Decision"); });
  EXPECT_EQ(OverlayCount(), 0);
  EXPECT_EQ(failures.size(), 1u);
  failures.clear();
  EXPECT_TRUE(IsShown(kBridgeConfirmKey));

  EXPECT_TRUE(Press(kBridgeConfirmKey, "Buttons/Decision"));
  Frames(3);
  // The third call is still waiting for its reply: one overlay is up and the button refuses a
  // second press.
  EXPECT_EQ(OverlayCount(), 1);
  EXPECT_FALSE(Tap(kBridgeConfirmKey, "Buttons/Decision"));
  held.source.TrySetResult(BridgeTokenReply{"0xbridge", BridgeTokenResult::Success, ""});
  EXPECT_EQ(RunToEnd(opening), kBridgeDecision);
  EXPECT_EQ(OverlayCount(), 0);
  EXPECT_EQ(calls, 3u);
  // The three tries carried the same chain and amount, so a failure does not alter what the next
  // press sends.
  EXPECT_EQ(seen, (std::vector<std::string>(3, "11155111 0.12345")));
}

TEST_F(BridgeDialogTest, ADisabledConfirmationShowsItsMessageAndTakesNoPress) {
  auto confirm = Model<UIConfirmBridgeTokenDialogViewModel>();
  confirm->AmountResult = TokenAmount(plat::Decimal::Parse("1"));
  confirm->IsEnableBridge = false;
  confirm->AlertDialogMessage = "Not enough for the gas fee";
  int calls = 0;
  confirm->BridgeTokenAsync = [&](std::string, plat::Decimal, plat::CancellationToken) {
    ++calls;
    // Would report success if it were reached, so the counter alone shows that the disabled button
    // let nothing through.
    return plat::Task<BridgeTokenReply>::FromResult({"0x1", BridgeTokenResult::Success, ""});
  };
  auto opening = OpenShown(&UIUtil::OpenConfirmBridgeTokenDialogAsync, kBridgeConfirmKey);
  EXPECT_TRUE(IsObjectShown(kBridgeConfirmKey, "FeeError"));
  EXPECT_EQ(LabelText(kBridgeConfirmKey, "FeeError/Message/Label"), "Not enough for the gas fee");
  EXPECT_FALSE(Tap(kBridgeConfirmKey, "Buttons/Decision"));
  Frames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Press(kBridgeConfirmKey, "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kBridgeCancel);
}

}  // namespace
}  // namespace nerolu::test
