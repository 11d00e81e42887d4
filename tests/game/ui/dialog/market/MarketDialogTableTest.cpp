// The market and shop dialogs as one table: each opened through its UIUtil opener from the
// client's templates, its decision and cancel results, and for the dialogs whose decision
// runs the page's work: one run however often the decision is pressed, a failed run that
// leaves the dialog open for a retry, and what the decision does without the page's work.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialog.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialog.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialog.h"
#include "game/ui/dialog/market/UISaleOfExhibitDialog.h"
#include "game/ui/dialog/market/UITMarketBuyDialog.h"
#include "game/ui/dialog/market/UITackleSellDialog.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"
#include "game/ui/dialog/shop/UIBuyZavoDialog.h"
#include "game/ui/dialog/shop/UITShopBuyDialog.h"
#include "platform/async/Awaitables.h"
#include "platform/ui/control/InputField.h"
#include "tests/game/ui/dialog/market/MarketDialogTestSupport.h"

namespace nerolu::test {
namespace {

// Drives the market and shop dialogs through the same four checks, with one table row for each
// dialog. MarketDialogRows supplies the rows, and OpenRow fills a row's view model, opens the
// dialog and types a price where the row asks for one. Each test then taps the decision or
// cancels, runs the opening task to its end and compares the result with the hashes below. A
// PageWork object stands behind the view model's action, so a test can count the runs, make them
// fail or hold them back. It lives on the test's stack, so an opening that uses it has to end
// within the same loop pass.
const std::int64_t kTableDecision = kiv::Kiv::H("Decision");
const std::int64_t kTableCancel = kiv::Kiv::H("Cancel");

/// The page's work as a test holds it: counted, failing while `failures` lasts, waiting
/// until `released` when `hold` is set.
struct PageWork {
  // Raised on entry, before a failure or a wait, so failed and unfinished runs count too.
  int calls = 0;
  // Runs still to fail. With 1, the first run throws and lowers it to 0, and the second goes
  // through, leaving `calls` at 2.
  int failures = 0;
  bool hold = false;
  bool released = false;

  plat::Task<> RunAsync(plat::CancellationToken token) {
    ++calls;
    if (failures > 0) {
      --failures;
      throw std::runtime_error("the server refused");
    }
    // The condition reads this object on later frames, so the object must outlive the run. Until
    // `released` is set the run stays pending, which keeps the dialog between press and result.
    if (hold) co_await plat::WaitUntil([this] { return released; }, token);
  }
};

// Builds a tackle display from the inside out: the price and the UT token sit on the buy button,
// the button on the tackle, and the tackle in a display set to tackle mode. Neither an id nor a
// sale label is set.
std::shared_ptr<UIDetailInfoDisplayPartsViewModel> TackleCardPriced(const std::string& price) {
  auto button = std::make_shared<UIBuyButtonViewModel>();
  button->PriceValue = price;
  button->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::UT);
  auto tackle = std::make_shared<UITackleDetailInfoViewModel>();
  tackle->BuyBtnViewModel = button;
  auto display = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
  display->DisplayMode = UIDetailInfoDisplayParts::Mode::TackleMode;
  display->TackleDetailInfoData = tackle;
  return display;
}

// Declared ahead because DialogRow's callbacks take the fixture, while the fixture's OpenRow takes
// a DialogRow.
class MarketDialogTableTest;

using Opener = plat::Task<std::int64_t> (*)(plat::CancellationToken);

// One dialog's entry in the table. `key` names the dialog for opening, tapping and cancelling as
// well as in the failure trace, and `decision` is the path of its decision button inside the
// template.
struct DialogRow {
  const char* key;
  Opener open;
  const char* decision;
  /// Fills the view model; `work` is null for "no page work".
  std::function<void(MarketDialogTableTest&, PageWork*)> fill;
  /// After the dialog is shown (typing a price).
  std::function<void(MarketDialogTableTest&)> afterShown;
  /// The dialog's decision runs the page's work.
  bool hasWork = false;
  /// Without the page's work the decision still closes.
  bool closesWithoutWork = true;
};

// Find and Model are made public here because the table's lambdas and TypePrice are not members of
// the fixture.
class MarketDialogTableTest : public MarketDialogFixture {
 public:
  using DialogFixture::Find;
  using DialogFixture::Model;

 protected:
  // Returns the opening task while the dialog is still waiting for an answer. The view model is
  // filled first, so the dialog opens on this row's data and action. Typing has to come after the
  // opening, since it needs the shown dialog's input field.
  plat::Task<std::int64_t> OpenRow(const DialogRow& row, PageWork* work) {
    if (row.fill) row.fill(*this, work);
    auto opening = OpenShown(row.open, row.key);
    if (row.afterShown) row.afterShown(*this);
    Frame();
    return opening;
  }
};

// A missing field fails the test but returns from this helper alone, so OpenRow still carries on
// with its frame.
void TypePrice(MarketDialogTableTest& f, const char* key) {
  auto* input = f.Find(key, "Panel/Price/Input");
  ASSERT_NE(input, nullptr);
  // The price dialogs keep their decision off while the field is empty, so without this text the
  // later tap would find nothing to press.
  input->GetComponent<plat::InputField>()->set_text("12.5");
}

// The last two values of a row are `hasWork` and `closesWithoutWork`; rows that leave them out get
// false and true. BuyZavo also has an action, but a plain callback that can neither fail nor wait,
// so its `hasWork` stays false and the tests pick it out by key.
std::vector<DialogRow> MarketDialogRows() {
  return {
      {"TackleSell", &UIUtil::OpenTackleSellDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork*) {
         f.Model<UITackleSellDialogViewModel>()->DetailInfoDisplayData = TackleCardPriced("1");
       },
       [](MarketDialogTableTest& f) { TypePrice(f, "TackleSell"); }},
      {"EditTacklePrice", &UIUtil::OpenEditTacklePriceDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork*) {
         f.Model<UIEditTacklePriceDialogViewModel>()->DetailInfoDisplayData = TackleCardPriced("1");
       },
       [](MarketDialogTableTest& f) { TypePrice(f, "EditTacklePrice"); }},
      {"ConfirmTackleSell", &UIUtil::OpenConfirmTackleSellDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork* work) {
         auto model = f.Model<UIConfirmTackleSellDialogViewModel>();
         model->AssetId = "42";
         model->ListPriceValue = "12.5";
         // Emptied first, so a null `work` really leaves the dialog without an action, whatever
         // the view model held before.
         model->ListingApiAction = nullptr;
         if (work)
           model->ListingApiAction = [work](ObjectId, std::string, plat::CancellationToken token) {
             return work->RunAsync(std::move(token));
           };
       },
       nullptr, true, false},
      {"RevokeTackleSell", &UIUtil::OpenRevokeTackleSellDialogAsync, "Buttons/Decision", nullptr, nullptr},
      {"SaleOfExhibit", &UIUtil::OpenSaleOfExhibitDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork*) {
         f.Model<UISaleOfExhibitDialogViewModel>()->DetailInfoDisplayData = TackleCardPriced("3");
       },
       nullptr},
      {"MarketConfirmation", &UIUtil::OpenMarketConfirmationDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork* work) {
         auto model = f.Model<UIMarketConfirmationDialogViewModel>();
         // The expiry lies 120 seconds past the fixture's clock. That clock moves by Step, which
         // no test in this table calls, so the countdown cannot run out during a check.
         model->ExpirationDate = plat::DateTime::UtcNow().Add(plat::TimeSpan::FromMilliseconds(120000));
         model->CountDownOffsetTimeSec = 30;
         model->IsCountDown = true;
         model->ErrorMessage.clear();
         model->OnDecisionFuncAsync = nullptr;
         if (work)
           model->OnDecisionFuncAsync = [work](plat::CancellationToken token) -> plat::Task<std::string> {
             // This action must yield a string, so the run is awaited here instead of being handed
             // back as the other rows do. A failure leaves through the await, and the return below
             // is then skipped.
             plat::Task<> run = work->RunAsync(std::move(token));
             co_await run;
             co_return std::string();
           };
       },
       nullptr, true, false},
      {"MarketPurchase", &UIUtil::OpenMarketPurchaseDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork*) { f.Model<UIMarketPurchaseDialogViewModel>()->ItemName = "Rod"; }, nullptr},
      {"TMarketBuy", &UIUtil::OpenTMarketBuyDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork*) {
         f.Model<UITMarketBuyDialogViewModel>()->DetailInfoDisplayData = TackleCardPriced("3");
       },
       nullptr},
      {"TShopBuy", &UIUtil::OpenTShopBuyDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork* work) {
         auto model = f.Model<UITShopBuyDialogViewModel>();
         auto card = std::make_shared<UIShopDetailInfoViewModel>();
         card->Id = ShopItemId(7);
         card->Title = "Starter pack";
         card->BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
         card->BuyButtonViewModel->PriceValue = "10";
         model->ShopDetailInfoViewModel = card;
         model->BuyShopItemApiAction = nullptr;
         if (work)
           model->BuyShopItemApiAction = [work](ShopItemId, plat::CancellationToken token) {
             return work->RunAsync(std::move(token));
           };
       },
       nullptr, true, true},
      {"AlertZavoButton", &UIUtil::OpenAlertZavoButtonDialogAsync, "Buttons/Decision",
       [](MarketDialogTableTest& f, PageWork*) {
         auto model = f.Model<UIAlertZavoButtonDialogViewModel>();
         model->Title = "Caution";
         model->Content = "Not enough UT.";
       },
       nullptr},
      {"BuyZavo", &UIUtil::OpenBuyZavoDialogAsync, "Buttons/TwoButton/Decision",
       [](MarketDialogTableTest& f, PageWork* work) {
         auto model = f.Model<UIBuyZavoDialogViewModel>();
         model->DisplayMode = UIBuyZavoDialogDisplayMode::OnlyEthereum;
         model->OnDecisionAction = nullptr;
         // Counts directly instead of going through RunAsync, so `hold` and `failures` have no
         // effect on this row.
         if (work) model->OnDecisionAction = [work] { ++work->calls; };
       },
       nullptr},
  };
}


// Opens each dialog twice, with a separate PageWork each time, so the cancel's count of 0 is not
// mixed with the decision's count of 1.
TEST_F(MarketDialogTableTest, EachDialogClosesWithDecisionOrCancel) {
  for (const auto& row : MarketDialogRows()) {
    SCOPED_TRACE(row.key);
    PageWork work;
    auto decided = OpenRow(row, &work);
    EXPECT_TRUE(Tap(row.key, row.decision));
    EXPECT_EQ(RunToEnd(decided), kTableDecision);
    if (row.hasWork || std::string(row.key) == "BuyZavo") EXPECT_EQ(work.calls, 1);

    PageWork untouched;
    auto cancelled = OpenRow(row, &untouched);
    // Cancels through the dialog's handler, so the table needs no path to a cancel button.
    Dialog(row.key)->OnClickCancel();
    EXPECT_EQ(RunToEnd(cancelled), kTableCancel);
    EXPECT_EQ(untouched.calls, 0) << "a cancel runs none of the page's work";
  }
  // This is the fixture's list of unobserved failures, not PageWork's counter of the same name.
  EXPECT_TRUE(failures.empty());
}

// Holding the work keeps the dialogs with `hasWork` undecided across all three taps. The other
// rows ignore the hold and are decided by the first tap, so their later taps must find nothing to
// press either.
TEST_F(MarketDialogTableTest, ADecisionPressedTwiceRunsThePagesWorkOnce) {
  for (const auto& row : MarketDialogRows()) {
    SCOPED_TRACE(row.key);
    PageWork work;
    work.hold = true;
    auto opening = OpenRow(row, &work);
    EXPECT_TRUE(Tap(row.key, row.decision));
    Frames(3);
    // The second press finds the decision off (or the dialog decided) and counts for nothing.
    EXPECT_FALSE(Tap(row.key, row.decision));
    Frames(3);
    EXPECT_FALSE(Tap(row.key, row.decision));
    // Has to come before RunToEnd, because a held run cannot finish until this is set.
    work.released = true;
    EXPECT_EQ(RunToEnd(opening), kTableDecision);
    if (row.hasWork || std::string(row.key) == "BuyZavo") EXPECT_EQ(work.calls, 1);
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(MarketDialogTableTest, AFailedRunLeavesTheDialogOpenAndTheRetryCloses) {
  for (const auto& row : MarketDialogRows()) {
    if (!row.hasWork) continue;
    SCOPED_TRACE(row.key);
    // Cleared for each row, so the count of 1 below covers this row's failure alone.
    failures.clear();
    PageWork work;
    work.failures = 1;
    auto opening = OpenRow(row, &work);
    EXPECT_TRUE(Tap(row.key, row.decision));
    Frames(5);
    EXPECT_FALSE(opening.IsCompleted());
    EXPECT_TRUE(IsShown(row.key));
    EXPECT_EQ(failures.size(), 1U) << "the failure reaches the unobserved-failure hook";
    EXPECT_TRUE(IsInteractable(row.key, row.decision)) << "the decision is back for a retry";
    EXPECT_TRUE(Tap(row.key, row.decision));
    EXPECT_EQ(RunToEnd(opening), kTableDecision);
    // The failed run and the retry, one each.
    EXPECT_EQ(work.calls, 2);
  }
  failures.clear();
}

// Covers the three rows with `hasWork` and BuyZavo. TShopBuy and BuyZavo must still return the
// decision, while ConfirmTackleSell and MarketConfirmation must stay open.
TEST_F(MarketDialogTableTest, WithoutThePagesWorkOnlyTheShopAndTheGuideClose) {
  for (const auto& row : MarketDialogRows()) {
    if (!row.hasWork && std::string(row.key) != "BuyZavo") continue;
    SCOPED_TRACE(row.key);
    auto opening = OpenRow(row, nullptr);
    EXPECT_TRUE(Tap(row.key, row.decision));
    if (row.closesWithoutWork) {
      EXPECT_EQ(RunToEnd(opening), kTableDecision);
      continue;
    }
    Frames(10);
    EXPECT_FALSE(opening.IsCompleted()) << "nothing to confirm: the dialog stays open";
    EXPECT_TRUE(IsShown(row.key));
    // Ends the dialog that stayed open, which also shows that a decision without effect does not
    // block a later cancel.
    Dialog(row.key)->OnClickCancel();
    EXPECT_EQ(RunToEnd(opening), kTableCancel);
  }
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace nerolu::test
