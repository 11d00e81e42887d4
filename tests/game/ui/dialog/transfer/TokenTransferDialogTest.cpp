// The token amount dialog and the token transfer confirmation as the client shows them:
// the amount read strictly and written into the view model, the all button passing the
// available amount cut toward zero, the road's delegate called once (a second press while
// it runs sends nothing), a failed fee estimate kept on the dialog; the confirmation's
// refused, failed and successful sends on every road with the hash written back, the
// decision's enable state and the analytics event after the close or at once.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/protocol/WalletRecords.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialog.h"
#include "game/ui/dialog/transfer/UITransferTokenDialog.h"
#include "tests/game/ui/dialog/transfer/TransferDialogTestSupport.h"

namespace nerolu::test {
namespace {

// Both keys name a dialog to every helper below: OpenShown waits for it, and Find, Press, Tap,
// LabelText and IsShown look objects up inside it. A wrong key makes a test look at another
// dialog.
constexpr const char* kAmountKey = "TransferToken";
constexpr const char* kConfirmKey = "ConfirmTransferToken";
// A dialog's opening task ends with the hash of the choice that closed it, so RunToEnd is compared
// with these two values to tell a cancel from a decision.
const std::int64_t kCancel = kiv::Kiv::H("Cancel");
const std::int64_t kDecision = kiv::Kiv::H("Decision");
// One message covers both refusals: text that can't be read as an amount, and an amount that reads
// but is zero. The prefix before the colon also leads a failed estimate's own message.
const std::string kGreaterZero = "Check the amount: enter an amount greater than zero";

// The counters and seenAmount are written by the delegates that AmountModel installs and read by
// the test body. They live for a whole test, so a test that loops over cases resets the call
// counts itself before each opening.
class TokenTransferDialogTest : public TransferDialogFixture {
 protected:
  // Builds the amount dialog's model with both roads' delegates installed, so a call on the wrong
  // road is counted too instead of going unnoticed. The result may be ignored: OpenShown isn't
  // handed the model, so the dialog takes the one that Model registered.
  std::shared_ptr<UITransferTokenDialogViewModel> AmountModel(UITransferTokenDialogDisplayMode mode, ETokenType token,
                                                              const std::string& payable) {
    auto model = Model<UITransferTokenDialogViewModel>();
    model->DisplayMode = mode;
    SetCoin(model->DisplayTokenViewModel->TokenTypeViewModel, token);
    model->PayableMaxValue = TokenAmount(plat::Decimal::Parse(payable));
    // Records the amount from the view model the dialog passes in, at the moment of the call,
    // which shows that the typed text was written there before the delegate ran. The false answer
    // doesn't hold the dialog open: the transfer case still expects a close.
    model->TransferTokenAction = [this](std::shared_ptr<UITransferTokenDialogViewModel> vm, plat::CancellationToken) {
      ++transferCalls;
      seenAmount = vm->AmountValue.Value.ToString();
      return plat::Task<bool>::FromResult(false);
    };
    // Captures the fixture, not the answer, so depositAnswer is read when the call comes and a
    // test can change it up to the press.
    model->DepositTokenAction = [this](std::shared_ptr<UITransferTokenDialogViewModel> vm, plat::CancellationToken) {
      ++depositCalls;
      seenAmount = vm->AmountValue.Value.ToString();
      return plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>>::FromResult(depositAnswer);
    };
    return model;
  }
  int transferCalls = 0;
  int depositCalls = 0;
  std::string seenAmount;
  // Fee estimate result, a flag, and the message for a failure. The flag alone doesn't keep the
  // dialog open: {Success, false, ""} closes it, while {Failed, false, "no route"} leaves it up
  // with the message.
  std::tuple<kiv::GetGasResult, bool, std::string> depositAnswer{kiv::GetGasResult::Success, true, ""};
};

TEST_F(TokenTransferDialogTest, TheAmountDialogRunsTheRoadsActionOnceAndClosesUnlessTheEstimateFailed) {
  // The chain decides the deposit pictures (DialogBgBase, AllButtonBase). The transfer case keeps
  // the spending pictures on the same chain, which shows that they follow the mode.
  SetChain(ChangeColorChainEnum::Base);
  struct Case {
    const char* name;
    UITransferTokenDialogDisplayMode mode;
    // Left empty for the transfer case, where it is never read because that road expects no
    // deposit call.
    std::tuple<kiv::GetGasResult, bool, std::string> deposit;
    int transfers, deposits;
    bool closes;
    const char* header;
    const char* background;
    const char* allSprite;
  };
  const std::vector<Case> cases = {
      {"spending to wallet", UITransferTokenDialogDisplayMode::TransferMode, {}, 1, 0, true, "Transfer", "DialogBgSpending",
       "AllButtonSpending"},
      {"deposit", UITransferTokenDialogDisplayMode::DepositMode, {kiv::GetGasResult::Success, true, ""}, 0, 1, true, "Deposit",
       "DialogBgBase", "AllButtonBase"},
      {"deposit with the fee above the balance", UITransferTokenDialogDisplayMode::DepositMode,
       {kiv::GetGasResult::Success, false, ""}, 0, 1, true, "Deposit", "DialogBgBase", "AllButtonBase"},
      {"deposit whose estimate failed", UITransferTokenDialogDisplayMode::DepositMode,
       {kiv::GetGasResult::Failed, false, "no route"}, 0, 1, false, "Deposit", "DialogBgBase", "AllButtonBase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transferCalls = depositCalls = 0;
    depositAnswer = c.deposit;
    // A new model for each case, set before the opening because the header and pictures are
    // checked as soon as the dialog is shown.
    AmountModel(c.mode, ETokenType::UT, "40");
    auto opening = OpenShown(&UIUtil::OpenTransferTokenDialogAsync, kAmountKey);
    EXPECT_EQ(LabelText(kAmountKey, "Header/Label"), c.header);
    // The decision button carries the same word as the header, so one table column serves both.
    EXPECT_EQ(LabelText(kAmountKey, "Buttons/Decision/Contents/Label"), c.header);
    EXPECT_EQ(Find(kAmountKey, "Background")->GetComponent<plat::Image>()->spriteName(), c.background);
    EXPECT_EQ(Find(kAmountKey, "All")->GetComponent<plat::Image>()->spriteName(), c.allSprite);
    Type(kAmountKey, "12.5");
    EXPECT_TRUE(Press(kAmountKey, "Buttons/Decision"));
    if (c.closes) {
      EXPECT_EQ(RunToEnd(opening), kDecision);
    } else {
      // With no close to wait for, the end of the action is the signal. Both conditions are
      // needed: IsDecisionRunning is also false before the action has started, so the call count
      // must have risen first.
      RunUntil([&] { return depositCalls > 0 && !DialogAs<UITransferTokenDialog>(kAmountKey)->IsDecisionRunning(); });
      // Two further frames give a mistaken close time to show before the dialog is checked as
      // still up.
      Frames(2);
      EXPECT_TRUE(IsShown(kAmountKey));
      EXPECT_EQ(FieldError(kAmountKey), "Check the amount: no route");
      EXPECT_TRUE(Press(kAmountKey, "Buttons/Cancel"));
      EXPECT_EQ(RunToEnd(opening), kCancel);
    }
    // Both counts are checked in each case, so a deposit that also ran the transfer would fail
    // here.
    EXPECT_EQ(transferCalls, c.transfers);
    EXPECT_EQ(depositCalls, c.deposits);
    EXPECT_EQ(seenAmount, "12.5");
  }
}

// A typed amount keeps every place typed, beyond the places UT's balance is shown with (2
// here): the token's own decimals are the chain's to check (see ChainTransferDialogTest).
TEST_F(TokenTransferDialogTest, OnlyDigitsWithOnePointReadAsAnAmountWithEveryPlaceTyped) {
  struct Case {
    const char* text;
    const char* amount;  // what AmountValue holds afterwards (-1: nothing read)
    bool accepted;
  };
  // There are two kinds of refusal. "0" and "0.00" are read and stay in the model with their
  // places, but aren't above zero; "1,5" or " 2" isn't read and leaves -1. Accepted text is
  // normalised in front of the point only: ".5" becomes 0.5, "7." becomes 7, "0040" becomes 40,
  // and "1.234" keeps its three places.
  const std::vector<Case> cases = {
      {"", "-1", false},     {"0", "0", false},      {"-1", "-1", false},   {"0.00", "0.00", false},
      {"1,5", "-1", false},  {"1e3", "-1", false},    {" 2", "-1", false},   {"+2", "-1", false},
      {".", "-1", false},    {"1.2.3", "-1", false},  {"1.234", "1.234", true}, {"1.23", "1.23", true},
      {".5", "0.5", true},   {"7.", "7", true},       {"0040", "40", true},  {"999", "999", true},
      {"1.123456", "1.123456", true},
      {"0.000000000000000001", "0.000000000000000001", true},  // one wei
      {"16777217.000000000000000001", "16777217.000000000000000001", true},
      {"0.00000000000000000000000000001", "-1", false},  // 29 places: no decimal holds it
  };
  // One model serves all cases, so a -1 after an accepted amount shows that the earlier value
  // doesn't survive a failed reading. The available amount is 40 and "999" is still accepted: this
  // dialog doesn't compare the typed amount with the balance.
  auto model = AmountModel(UITransferTokenDialogDisplayMode::TransferMode, ETokenType::UT, "40");
  for (const Case& c : cases) {
    // The quotes keep the empty text and the leading blank visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    transferCalls = 0;
    auto opening = OpenShown(&UIUtil::OpenTransferTokenDialogAsync, kAmountKey);
    Type(kAmountKey, c.text);
    EXPECT_TRUE(Press(kAmountKey, "Buttons/Decision"));
    Frames(2);
    EXPECT_EQ(model->AmountValue.Value.ToString(), c.amount);
    if (c.accepted) {
      EXPECT_EQ(RunToEnd(opening), kDecision);
      EXPECT_EQ(transferCalls, 1);
    } else {
      EXPECT_EQ(transferCalls, 0);
      // The dialog is still open here, and must be cancelled before the next case opens it again
      // under the same key.
      EXPECT_EQ(FieldError(kAmountKey), kGreaterZero);
      EXPECT_TRUE(Press(kAmountKey, "Buttons/Cancel"));
      EXPECT_EQ(RunToEnd(opening), kCancel);
    }
  }
}

TEST_F(TokenTransferDialogTest, TheAllButtonPassesTheAvailableAmountCutTowardZero) {
  struct Case {
    ETokenType token;
    const char* payable;
    const char* shown;  // the available label and the field after the all button
    const char* unit;
  };
  // Half-to-even display rounding would show 12.35, 0.0001 and 3 of these balances.
  const std::vector<Case> cases = {{ETokenType::UT, "12.3456", "12.34", "$NUT"},
                                   {ETokenType::NT, "0.00005", "0.0000", "ETH"},
                                   {ETokenType::GT, "2.99999", "2.9999", "$NRLU"},
                                   {ETokenType::USDC, "5", "5", "$USDC"}};
  // The cut uses each token's display places: 12.3456 at two places gives 12.34, and 2.99999 at
  // four gives 2.9999. It only removes places and adds none, so USDC's 5 stays "5" and not "5.00".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payable);
    auto model = AmountModel(UITransferTokenDialogDisplayMode::TransferMode, c.token, c.payable);
    auto opening = OpenShown(&UIUtil::OpenTransferTokenDialogAsync, kAmountKey);
    EXPECT_EQ(LabelText(kAmountKey, "Available/Label"), std::string("Available: ") + c.shown + " " + c.unit);
    EXPECT_TRUE(Press(kAmountKey, "All"));
    // The field must hold the same digits as the label, since the decision reads the field's text
    // and not the balance.
    EXPECT_EQ(AmountField(kAmountKey)->text(), c.shown);
    EXPECT_TRUE(Press(kAmountKey, "Buttons/Decision"));
    Frames(2);
    // This is the reason for cutting toward zero: a rounded 12.35 would ask for more than the
    // 12.3456 available.
    EXPECT_LE(model->AmountValue.Value, model->PayableMaxValue.Value);
    // Branches on the amount held. The NT balance of 0.00005 is cut to 0.0000, which isn't above
    // zero, so the decision is refused and the dialog has to be cancelled.
    if (model->AmountValue.Value > plat::Decimal::Zero) {
      EXPECT_EQ(model->AmountValue.Value.ToString(), c.shown);
      EXPECT_EQ(RunToEnd(opening), kDecision);
    } else {
      EXPECT_TRUE(Press(kAmountKey, "Buttons/Cancel"));
      EXPECT_EQ(RunToEnd(opening), kCancel);
    }
  }
}

TEST_F(TokenTransferDialogTest, ASecondPressWhileTheActionRunsSendsNothing) {
  auto model = AmountModel(UITransferTokenDialogDisplayMode::TransferMode, ETokenType::UT, "40");
  // The delegate below refers to this object, so it has to outlive the opening; RunToEnd finishes
  // the dialog before the test returns.
  HeldTransferReply<bool> held;
  // Replaces the delegate from AmountModel, whose answer is ready at once and would leave no time
  // for a second press. Calls are now counted in held.calls, not in transferCalls.
  model->TransferTokenAction = [&](std::shared_ptr<UITransferTokenDialogViewModel>, plat::CancellationToken) { return held.Next(); };
  auto opening = OpenShown(&UIUtil::OpenTransferTokenDialogAsync, kAmountKey);
  Type(kAmountKey, "3");
  EXPECT_TRUE(Press(kAmountKey, "Buttons/Decision"));
  Frames(3);
  // The reply is still unanswered, so the action is running and the button must turn the tap down.
  EXPECT_FALSE(Tap(kAmountKey, "Buttons/Decision"));
  EXPECT_FALSE(IsInteractable(kAmountKey, "Buttons/Decision"));
  EXPECT_EQ(held.calls, 1);
  held.source.TrySetResult(true);
  EXPECT_EQ(RunToEnd(opening), kDecision);
  // Counted again after the close, so a second press that was merely queued until the answer came
  // would be caught.
  EXPECT_EQ(held.calls, 1);
}

// --- the confirmation ------------------------------------------------------------------------

enum class SendOutcome { Refused, Failed, Succeeded };

// Adds the confirmation's model to the amount fixture. The three send delegates share one counter,
// so the count proves a single send, while the hash or failure text tells which road sent it.
class TokenConfirmationTest : public TokenTransferDialogTest {
 protected:
  // Sets up all three roads with the same outcome, whatever the mode, so the dialog's own choice
  // of delegate is what gets tested.
  std::shared_ptr<UIConfirmTransferTokenDialogViewModel> ConfirmModel(UIConfirmTransferTokenDialogDisplayMode mode,
                                                                     SendOutcome outcome) {
    auto model = Model<UIConfirmTransferTokenDialogViewModel>();
    model->DisplayMode = mode;
    SetCoin(model->TokenType, ETokenType::UT);
    model->AccountId = "angler@example.com";
    model->SendAddress = "0x00000000000000000000000000000000000000aa";
    model->AmountResult = TokenAmount(plat::Decimal::Parse("2.50"));
    // The labels show this with four places as 0.1235, rounded to the nearest; the cut used for
    // available amounts would give 0.1234.
    model->GasFee = plat::Decimal::Parse("0.123456");
    // Only the spending road shows its fee in this token. The two roads that start from the wallet
    // are expected to show ETH although this stays GT.
    model->GasFeeTokenType = ETokenType::GT;
    // A refusal is known before the dialog opens: the decision is disabled from the start and the
    // message is already shown as the fee error.
    model->IsEnableTransfer = outcome != SendOutcome::Refused;
    model->AlertDialogMessage = outcome == SendOutcome::Refused ? "Not enough for the gas fee" : "";
    // A leftover from an earlier send, which opening the dialog must clear so that a cancel or a
    // failure can't hand back an old hash.
    model->ResultTransactionHash = "0xstale";
    const bool ok = outcome == SendOutcome::Succeeded;
    // The outcome is captured by value because the delegate runs after this function has returned.
    model->SendTokenFromSpendingToWalletAsync = [this, ok](plat::CancellationToken) {
      ++sends;
      SendTokenToWalletReply reply;
      reply.Record = std::make_shared<RequestTransferringFungibleTokenResult>();
      reply.Record->success = ok;
      // The missing middle reason still takes up a line when the reasons are joined, which gives
      // "limit reached\n\ntry tomorrow" in the table below.
      if (!ok) reply.Record->reasons = std::vector<std::optional<std::string>>{"limit reached", std::nullopt, "try tomorrow"};
      reply.Result = ok ? SendSpendingToWalletResult::Success : SendSpendingToWalletResult::Fail;
      return plat::Task<SendTokenToWalletReply>::FromResult(reply);
    };
    model->SendTokenFromWalletToSpendingAsync = [this, ok](plat::CancellationToken) {
      ++sends;
      SendSpendingTokenReply reply;
      // A failed deposit still carries a hash here, so the test can check that the dialog writes
      // one back only on success.
      reply.TransactionHash = ok ? "0xdeposit" : "0xreverted";
      reply.Result = ok ? SendSpendingTokenResult::Success : SendSpendingTokenResult::Failed;
      if (!ok) reply.ErrorMessage = "execution reverted";
      return plat::Task<SendSpendingTokenReply>::FromResult(reply);
    };
    model->SendTokenToOtherWalletAsync = [this, ok](plat::CancellationToken) {
      ++sends;
      kiv::SendTokenReply reply;
      reply.TransactionHash = ok ? "0xexternal" : "";
      reply.Result = ok ? kiv::SendTokenResult::Success : kiv::SendTokenResult::Failed;
      if (!ok) reply.ErrorMessage = "insufficient funds";
      return plat::Task<kiv::SendTokenReply>::FromResult(reply);
    };
    return model;
  }
  // Set to zero before each outcome, since one test runs all roads and outcomes on the same
  // fixture.
  int sends = 0;
};

TEST_F(TokenConfirmationTest, EachRoadSendsOnceWritesTheHashAndReportsTheOutcome) {
  SetChain(ChangeColorChainEnum::Polygon);
  // Must be set before the first send: with an empty key the recorder reports the dialog as not
  // shown for every event, and the check on a failed send would not hold.
  watchedKey = kConfirmKey;
  using Mode = UIConfirmTransferTokenDialogDisplayMode;
  struct Road {
    Mode mode;
    const char* event;
    // Empty for the spending road, whose reply has no hash set; there a success leaves the field
    // cleared.
    const char* hash;          // written on success
    const char* failure;       // the message a failure shows
    const char* content;
    const char* fee;           // the fee label
    const char* background;
    bool destination;
  };
  const std::vector<Road> roads = {
      {Mode::TransferMode, "SendTokenToWallet", "", "limit reached\n\ntry tomorrow", "Move from spending to your wallet",
       "0.1235 $NRLU", "DialogBgSpending", false},
      {Mode::DepositMode, "SendTokenToSpending", "0xdeposit", "execution reverted", "Move from your wallet to spending",
       "0.1235 ETH", "DialogBgPolygon", false},
      {Mode::ExternalTransferMode, "SendTokenToExternalWallet", "0xexternal", "insufficient funds", "Transfer", "0.1235 ETH",
       "DialogBgPolygon", true},
  };
  for (const Road& road : roads) {
    for (const SendOutcome outcome : {SendOutcome::Refused, SendOutcome::Failed, SendOutcome::Succeeded}) {
      SCOPED_TRACE(std::string(road.event) + " outcome " + std::to_string(static_cast<int>(outcome)));
      sends = 0;
      // Emptied for each outcome, so that the size and front() checks below see this send's event
      // alone.
      analytics->events.clear();
      auto model = ConfirmModel(road.mode, outcome);
      auto opening = OpenShown(&UIUtil::OpenConfirmTransferTokenDialogAsync, kConfirmKey);
      // Checked before any press, which shows that the opening itself clears the stale hash.
      EXPECT_EQ(model->ResultTransactionHash, "");
      EXPECT_EQ(LabelText(kConfirmKey, "Content/Label"), road.content);
      EXPECT_EQ(LabelText(kConfirmKey, "Fee/Label"), road.fee);
      EXPECT_EQ(LabelText(kConfirmKey, "Amount/Label"), "2.50");
      EXPECT_EQ(LabelText(kConfirmKey, "Unit/Label"), "$NUT");
      EXPECT_EQ(LabelText(kConfirmKey, "Account/Label"), "angler@example.com");
      EXPECT_EQ(IsObjectShown(kConfirmKey, "Destination"), road.destination);
      EXPECT_EQ(Find(kConfirmKey, "Background")->GetComponent<plat::Image>()->spriteName(), road.background);
      if (outcome == SendOutcome::Refused) {
        EXPECT_TRUE(IsObjectShown(kConfirmKey, "FeeError"));
        EXPECT_EQ(LabelText(kConfirmKey, "FeeError/Message/Label"), "Not enough for the gas fee");
        // Tap is used because the button is expected to turn the press down; the frames after it
        // leave time for a send that should not happen.
        EXPECT_FALSE(Tap(kConfirmKey, "Buttons/Decision"));
        Frames(2);
        EXPECT_EQ(sends, 0);
        EXPECT_TRUE(analytics->events.empty());
        EXPECT_TRUE(Press(kConfirmKey, "Buttons/Cancel"));
        EXPECT_EQ(RunToEnd(opening), kCancel);
        // A refused send produces no call and no event, so the shared checks at the end of the
        // loop don't apply.
        continue;
      }
      EXPECT_FALSE(IsObjectShown(kConfirmKey, "FeeError"));
      EXPECT_TRUE(Press(kConfirmKey, "Buttons/Decision"));
      if (outcome == SendOutcome::Succeeded) {
        EXPECT_EQ(RunToEnd(opening), kDecision);
        EXPECT_EQ(model->ResultTransactionHash, road.hash);
      } else {
        // A failed send leaves the dialog open, so the event marks the end of the send in place of
        // the close.
        RunUntil([&] { return !analytics->events.empty(); });
        Frames(2);
        EXPECT_TRUE(IsShown(kConfirmKey));
        EXPECT_TRUE(IsObjectShown(kConfirmKey, "FeeError"));
        EXPECT_EQ(LabelText(kConfirmKey, "FeeError/Message/Label"), road.failure);
        // After a failure the decision stays disabled for the rest of this opening, and cancel is
        // the way out. This also keeps the send count at one.
        EXPECT_FALSE(IsInteractable(kConfirmKey, "Buttons/Decision"));
        EXPECT_FALSE(Tap(kConfirmKey, "Buttons/Decision"));
        EXPECT_EQ(model->ResultTransactionHash, "");
        EXPECT_TRUE(Press(kConfirmKey, "Buttons/Cancel"));
        EXPECT_EQ(RunToEnd(opening), kCancel);
      }
      EXPECT_EQ(sends, 1);
      // Stops the test here when the count is wrong, because front() on an empty vector is
      // undefined.
      ASSERT_EQ(analytics->events.size(), 1u);
      const auto& event = analytics->events.front();
      EXPECT_EQ(event.name, road.event);
      // Sent after the close on success, at once (the dialog still up) on failure.
      EXPECT_EQ(event.dialogShown, outcome == SendOutcome::Failed);
      ASSERT_EQ(event.parameters.size(), 3u);
      // any_cast needs the exact stored type and throws on another, so these lines fix the
      // parameter types as well as the values: a token amount sent as text or as a double would
      // fail.
      EXPECT_EQ(std::any_cast<ETokenType>(event.parameters.at("cp_token_type")), ETokenType::UT);
      EXPECT_EQ(std::any_cast<plat::Decimal>(event.parameters.at("cp_token_amount")).ToString(), "2.50");
      EXPECT_EQ(std::any_cast<bool>(event.parameters.at("af_success")), outcome == SendOutcome::Succeeded);
    }
  }
}

TEST_F(TokenConfirmationTest, ASecondPressWhileTheSendRunsSendsNothing) {
  auto model = ConfirmModel(UIConfirmTransferTokenDialogDisplayMode::DepositMode, SendOutcome::Succeeded);
  // Holds the deposit's reply open so that both buttons can be tried while the send is under way.
  HeldTransferReply<SendSpendingTokenReply> held;
  model->SendTokenFromWalletToSpendingAsync = [&](plat::CancellationToken) { return held.Next(); };
  auto opening = OpenShown(&UIUtil::OpenConfirmTransferTokenDialogAsync, kConfirmKey);
  EXPECT_TRUE(Press(kConfirmKey, "Buttons/Decision"));
  Frames(3);
  EXPECT_FALSE(Tap(kConfirmKey, "Buttons/Decision"));
  // Cancel is turned down too: closing now would lose the hash of a send that is already running.
  EXPECT_FALSE(Tap(kConfirmKey, "Buttons/Cancel"));
  held.source.TrySetResult(SendSpendingTokenReply{"0xonce", SendSpendingTokenResult::Success, std::nullopt});
  EXPECT_EQ(RunToEnd(opening), kDecision);
  EXPECT_EQ(held.calls, 1);
  // The hash from the held reply must arrive through the same path as an immediate one, before the
  // opening ends.
  EXPECT_EQ(model->ResultTransactionHash, "0xonce");
}

}  // namespace
}  // namespace nerolu::test
