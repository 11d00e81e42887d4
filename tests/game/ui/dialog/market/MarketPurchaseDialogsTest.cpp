// The market purchase dialogs: the confirmation's count-down against a Python model on the
// stepped UTC clock, the decision it gates, the payment run once per press sequence, its
// error text in place, the amounts against Python's decimal; the completion report's title;
// the card dialog's price row.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialog.h"
#include "game/ui/dialog/market/UITMarketBuyDialog.h"
#include "platform/async/Awaitables.h"
#include "tests/game/ui/dialog/market/MarketDialogTestSupport.h"

namespace nerolu::test {
namespace {

// Opens the market purchase dialogs through UIUtil and compares their labels and buttons with
// expected values while the test moves the clock by hand. A test first fills the view model that
// the fixture hands out, because the dialog reads that same object, then opens the dialog, steps
// frames, and reads or taps objects by path. A dialog has to be closed and its opening task run to
// the end before the next case opens it again. The expected count-downs and rounded prices come
// from Python scripts, so the arithmetic is checked against a second implementation.
constexpr const char* kPurchaseConfirm = "MarketConfirmation";
constexpr const char* kPurchaseDecisionPath = "Buttons/Decision";
constexpr const char* kPurchaseCountDownPath = "Panel/CountDown/Label";
// The value the opening task gives when a dialog closes through its decision button, compared with
// what RunToEnd returns.
const std::int64_t kPurchaseDecision = kiv::Kiv::H("Decision");

class MarketConfirmationTest : public MarketDialogFixture {
 protected:
  /// The model for a payment due `deadlineMs` after now, `offset` seconds before it.
  std::shared_ptr<UIMarketConfirmationDialogViewModel> Fill(std::int64_t deadlineMs, int offset, bool isCountDown = true) {
    // The model is shared between openings, so each field is set again here; a caller may drop the
    // returned pointer and the dialog still sees the values.
    auto model = Model<UIMarketConfirmationDialogViewModel>();
    model->Content = "Golden rod";
    model->Price = plat::Decimal::Parse("1.5");
    model->GasFee = plat::Decimal::Parse("0.00021");
    model->SendAddressResult = "0x00000000000000000000000000000000000000aa";
    // Counted from the clock at the moment of the call, so the clock has to be set before Fill.
    model->ExpirationDate = plat::DateTime::UtcNow().Add(plat::TimeSpan::FromMilliseconds(static_cast<double>(deadlineMs)));
    model->CountDownOffsetTimeSec = offset;
    model->IsCountDown = isCountDown;
    // An error left from an earlier opening would keep the decision off from the first frame.
    model->ErrorMessage.clear();
    model->OnDecisionFuncAsync = nullptr;
    return model;
  }
  static std::string Line(std::int64_t seconds) { return "Pay within " + std::to_string(seconds) + " seconds"; }
};

TEST_F(MarketConfirmationTest, TheCountDownFollowsTheModelFrameByFrameAndGatesTheDecision) {
  // A line holds the deadline in milliseconds, the offset in seconds, the step in milliseconds,
  // and a comma-separated list of the seconds expected after each step.
  const auto cases = PythonLines("countdown_model.py", "71 12");
  // Without this check a script that failed to run would leave the loop with nothing to compare,
  // and the test would pass.
  ASSERT_EQ(cases.size(), 12U) << "python3 runs the model";
  for (const auto& line : cases) {
    SCOPED_TRACE(line.substr(0, 40));
    std::istringstream in(line);
    std::int64_t deadline = 0, offset = 0, step = 0;
    std::string values;
    in >> deadline >> offset >> step >> values;
    // Puts back the time that the previous case's steps used up, so that the cases do not depend
    // on their order.
    clock.Set(plat::ManualUtcClock::DefaultStart());
    auto model = Fill(deadline, static_cast<int>(offset));
    model->ExpirationDate = plat::ManualUtcClock::DefaultStart().Add(plat::TimeSpan::FromMilliseconds(static_cast<double>(deadline)));
    auto opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, kPurchaseConfirm);
    std::istringstream expected(values);
    std::string value;
    int frame = 0;
    while (std::getline(expected, value, ',')) {
      // The clock moves before the first comparison, so the first expected value belongs to one
      // step after the opening, not to the opening itself.
      Step(step);
      const std::int64_t shown = std::stoll(value);
      ASSERT_EQ(LabelText(kPurchaseConfirm, kPurchaseCountDownPath), Line(shown)) << "frame " << frame;
      // The button has to follow the same number as the label: on down to 1, off at 0.
      ASSERT_EQ(IsInteractable(kPurchaseConfirm, kPurchaseDecisionPath), shown > 0) << "frame " << frame;
      ++frame;
    }
    Dialog(kPurchaseConfirm)->OnClickCancel();
    RunToEnd(opening);
  }
}

TEST_F(MarketConfirmationTest, ThePartOfASecondCountsAsAWholeOneAndTheOffsetEndsThePayment) {
  // 95.2 s ahead with 30 s of offset: 96 - 30 = 66, off exactly 30 s before the deadline.
  Fill(95200, 30);
  auto opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, kPurchaseConfirm);
  Frame();
  EXPECT_EQ(LabelText(kPurchaseConfirm, kPurchaseCountDownPath), Line(66));
  EXPECT_TRUE(IsInteractable(kPurchaseConfirm, kPurchaseDecisionPath));
  // 95200 - 65199 leaves 30001 ms, which rounds up to 31 s; less the offset of 30 that is 1, so
  // payment is still offered.
  Step(65199);
  EXPECT_EQ(LabelText(kPurchaseConfirm, kPurchaseCountDownPath), Line(1));
  EXPECT_TRUE(IsInteractable(kPurchaseConfirm, kPurchaseDecisionPath));
  // One millisecond more leaves exactly 30000 ms: 30 - 30 = 0, and the decision goes off.
  Step(1);
  EXPECT_EQ(LabelText(kPurchaseConfirm, kPurchaseCountDownPath), Line(0));
  EXPECT_FALSE(IsInteractable(kPurchaseConfirm, kPurchaseDecisionPath));
  EXPECT_FALSE(Tap(kPurchaseConfirm, kPurchaseDecisionPath));
  Dialog(kPurchaseConfirm)->OnClickCancel();
  RunToEnd(opening);
}

TEST_F(MarketConfirmationTest, WhatShowsAndWhetherTheDecisionIsOn) {
  struct Case {
    const char* what;
    std::int64_t deadlineMs;
    bool isCountDown;
    const char* feeError;
    bool lineShown, errorShown, decisionOn;
  };
  // The second row shows that an error alone turns the decision off with a minute left. The last
  // two show that hiding the line changes only the display, as the deadline still decides about
  // the button.
  const Case cases[] = {
      {"a future deadline", 60000, true, "", true, false, true},
      {"the fee estimate's error", 60000, true, "Not enough POL for the fee.", true, true, false},
      {"no count-down line, a future deadline", 60000, false, "", false, false, true},
      {"no count-down line, a past deadline", -5000, false, "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = Fill(c.deadlineMs, 0, c.isCountDown);
    model->ErrorMessage = c.feeError;
    auto opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, kPurchaseConfirm);
    // 100 ms off the full minute leaves 59900 ms, which still counts as 60; the later 2000 ms
    // leave 57900, counted as 58, so the difference is exactly 2.
    Step(100);
    EXPECT_EQ(IsObjectShown(kPurchaseConfirm, "Panel/CountDown"), c.lineShown);
    EXPECT_EQ(IsObjectShown(kPurchaseConfirm, "Panel/Error"), c.errorShown);
    if (c.errorShown) EXPECT_EQ(LabelText(kPurchaseConfirm, "Panel/Error/Message"), c.feeError);
    EXPECT_EQ(IsInteractable(kPurchaseConfirm, kPurchaseDecisionPath), c.decisionOn);
    // The line keeps counting behind an error.
    const auto before = DialogAs<UIMarketConfirmationDialog>(kPurchaseConfirm)->CountDown();
    Step(2000);
    // This also holds for the row with the line hidden, so the count runs whether or not it is
    // shown. The past deadline is left out, having no seconds left to lose.
    if (c.deadlineMs > 0) EXPECT_EQ(DialogAs<UIMarketConfirmationDialog>(kPurchaseConfirm)->CountDown(), before - 2);
    Dialog(kPurchaseConfirm)->OnClickCancel();
    RunToEnd(opening);
  }
}

TEST_F(MarketConfirmationTest, ThePriceIsRoundedForDisplayAndTheFeeShownAsItIs) {
  // Several amounts end in a 5 at the fifth decimal, where rounding rules differ and a binary
  // double could not hold the tie exactly.
  const std::vector<std::string> amounts = {"1.23455", "0.00005", "2.5", "1.20015", "7", "0.00015"};
  std::string arguments = "4";
  for (const auto& a : amounts) arguments += " " + a;
  const auto lines = PythonLines("price_texts.py", arguments);
  ASSERT_EQ(lines.size(), amounts.size());
  for (const auto& line : lines) {
    // The script answers with the amount, a tab, and the rounded text.
    const auto tab = line.find('\t');
    const std::string amount = line.substr(0, tab);
    SCOPED_TRACE(amount);
    auto model = Fill(60000, 0);
    // The same amount goes in as price and as fee, so a difference between the two labels comes
    // from their formatting alone.
    model->Price = plat::Decimal::Parse(amount);
    model->GasFee = plat::Decimal::Parse(amount);
    auto opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, kPurchaseConfirm);
    EXPECT_EQ(LabelText(kPurchaseConfirm, "Panel/Price"), line.substr(tab + 1) + " POL");
    EXPECT_EQ(LabelText(kPurchaseConfirm, "Panel/Fee"), amount + " POL");
    EXPECT_EQ(LabelText(kPurchaseConfirm, "Panel/Content"), "Golden rod");
    EXPECT_EQ(LabelText(kPurchaseConfirm, "Panel/SendAddress"), "0x00000000000000000000000000000000000000aa");
    Dialog(kPurchaseConfirm)->OnClickCancel();
    RunToEnd(opening);
  }
}

TEST_F(MarketConfirmationTest, ThePaymentRunsOncePerPressSequenceAndTheCountDownNeverReopensItMeanwhile) {
  auto model = Fill(60000, 0);
  int payments = 0;
  bool answered = false;
  std::string answer = "The listing has already been sold.";
  // The payment stays open until the test sets `answered`, so the test chooses how long it runs.
  // The locals are captured by reference and have to outlive the opening.
  model->OnDecisionFuncAsync = [&](plat::CancellationToken token) -> plat::Task<std::string> {
    ++payments;
    co_await plat::WaitUntil([&] { return answered; }, token);
    co_return answer;
  };
  auto opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, kPurchaseConfirm);
  Frame();
  ASSERT_TRUE(Tap(kPurchaseConfirm, kPurchaseDecisionPath));
  // Seconds go by while the payment runs: the count-down moves, the decision stays off.
  for (int i = 0; i < 5; ++i) {
    // Each refresh of the count-down finds seconds left, which would normally turn the button on;
    // the running payment has to win. Five steps take 60 down to 55.
    Step(1000);
    EXPECT_FALSE(IsInteractable(kPurchaseConfirm, kPurchaseDecisionPath)) << i;
    EXPECT_FALSE(Tap(kPurchaseConfirm, kPurchaseDecisionPath)) << i;
  }
  EXPECT_EQ(LabelText(kPurchaseConfirm, kPurchaseCountDownPath), Line(55));
  // The payment's error shows in place and keeps the decision off.
  answered = true;
  Frames(3);
  EXPECT_EQ(payments, 1);
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_TRUE(IsObjectShown(kPurchaseConfirm, "Panel/Error"));
  EXPECT_EQ(LabelText(kPurchaseConfirm, "Panel/Error/Message"), answer);
  // The dialog writes the answer into the model as well, which is why the next opening needs the
  // error cleared.
  EXPECT_EQ(model->ErrorMessage, answer);
  EXPECT_FALSE(IsInteractable(kPurchaseConfirm, kPurchaseDecisionPath));
  Step(1000);
  EXPECT_FALSE(Tap(kPurchaseConfirm, kPurchaseDecisionPath));
  EXPECT_EQ(payments, 1);
  Dialog(kPurchaseConfirm)->OnClickCancel();
  RunToEnd(opening);

  // Opened again with the error cleared: an empty answer closes with "Decision".
  model = Fill(60000, 0);
  // If this stayed true, the second payment would end at once and the press below would not meet a
  // running one.
  answered = false;
  answer.clear();
  model->OnDecisionFuncAsync = [&](plat::CancellationToken token) -> plat::Task<std::string> {
    ++payments;
    co_await plat::WaitUntil([&] { return answered; }, token);
    co_return answer;
  };
  opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, kPurchaseConfirm);
  Frame();
  EXPECT_FALSE(IsObjectShown(kPurchaseConfirm, "Panel/Error"));
  ASSERT_TRUE(Tap(kPurchaseConfirm, kPurchaseDecisionPath));
  Step(1000);
  EXPECT_FALSE(Tap(kPurchaseConfirm, kPurchaseDecisionPath));
  answered = true;
  EXPECT_EQ(RunToEnd(opening), kPurchaseDecision);
  // The counter goes on from the first opening: one payment there and one here, so the press
  // during the wait added none.
  EXPECT_EQ(payments, 2);
  EXPECT_TRUE(model->ErrorMessage.empty());
}

TEST_F(MarketDialogFixture, TheCompletionReportNamesTheItemInItsTitle) {
  for (const char* name : {"Golden rod", ""}) {
    Model<UIMarketPurchaseDialogViewModel>()->ItemName = name;
    auto opening = OpenShown(&UIUtil::OpenMarketPurchaseDialogAsync, "MarketPurchase");
    // An empty name gets no special text: the title is then the fixed words with their trailing
    // space.
    EXPECT_EQ(LabelText("MarketPurchase", "Panel/Title"), std::string("You bought ") + name);
    EXPECT_TRUE(Tap("MarketPurchase", kPurchaseDecisionPath));
    EXPECT_EQ(RunToEnd(opening), kPurchaseDecision);
  }
}

TEST_F(MarketDialogFixture, TheCardDialogsPriceRowIsTheCardsBuyButtonPriceAndToken) {
  auto button = std::make_shared<UIBuyButtonViewModel>();
  button->PriceValue = "250.5";
  button->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::GT);
  auto box = std::make_shared<UITackleBoxDetailInfoViewModel>();
  box->BuyButtonViewModel = button;
  auto display = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
  // The mode picks which card the dialog takes the price from; here it leads to the tackle box and
  // on to its buy button.
  display->DisplayMode = UIDetailInfoDisplayParts::Mode::TackleBoxMode;
  display->TackleBoxDetailInfoData = box;
  Model<UITMarketBuyDialogViewModel>()->DetailInfoDisplayData = display;
  auto opening = OpenShown(&UIUtil::OpenTMarketBuyDialogAsync, "TMarketBuy");
  Frames(2);
  EXPECT_EQ(LabelText("TMarketBuy", "Panel/Price/Value"), "250.5");
  EXPECT_EQ(LabelText("TMarketBuy", "Panel/Price/Unit"), "$GT");
  Dialog("TMarketBuy")->OnClickCancel();
  RunToEnd(opening);

  // A mode without a card keeps the row shown before.
  display->DisplayMode = static_cast<UIDetailInfoDisplayParts::Mode>(7);
  // The model still holds the same display object, so the changed mode reaches this opening, and
  // the price has to survive the closing in between.
  opening = OpenShown(&UIUtil::OpenTMarketBuyDialogAsync, "TMarketBuy");
  Frames(2);
  EXPECT_EQ(LabelText("TMarketBuy", "Panel/Price/Value"), "250.5");
  EXPECT_EQ(DialogAs<UITMarketBuyDialog>("TMarketBuy")->ConsumePointValueData()->Value, "250.5");
  Dialog("TMarketBuy")->OnClickCancel();
  RunToEnd(opening);
}

}  // namespace
}  // namespace nerolu::test
