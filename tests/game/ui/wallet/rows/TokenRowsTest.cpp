// The token row and the bridge row, from their templates: the amount at the token's display
// places (halves to even, "---" for the unloaded -1, against Python's decimal module), the
// dollar line (UT only, by magnitude, hidden with its amount, the odd rates), the transfer
// buttons by side, the model's flag and the server's switches, the chain colours (NoChain on
// the spending side, the current chain's on the wallet side, NoChain with one warning when
// the list lacks it), the click sound armed once per button, the tap that re-reads the amount
// before its action; the bridge row's fixed label; the token select button's toggle.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/app/sound/PlayCommonSoundComponent.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/parts/wallet/UIBridgeToken.h"
#include "game/ui/parts/wallet/UIDisplayToken.h"
#include "game/ui/parts/wallet/UITokenSelectButton.h"
#include "platform/engine/Application.h"
#include "tests/game/ui/wallet/rows/WalletRowsTestSupport.h"

namespace nerolu::test {
namespace {

/// Tab-separated lines of the row oracle for `kind`.
std::vector<std::vector<std::string>> RowOracle(const std::string& kind, int seed, int count) {
  // The path sits in single quotes so that blanks in it survive the shell; kind, seed and count
  // follow as plain arguments.
  const std::string command = std::string("python3 '") + NEROLU_ROW_ORACLE + "' " + kind + " " + std::to_string(seed) + " " +
                              std::to_string(count);
  // Stays empty when the pipe can't be opened, and also when the shell starts but the script
  // prints nothing. Callers therefore check the number of rows before they loop, since a loop over
  // no rows would pass without testing anything.
  std::vector<std::vector<std::string>> rows;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return rows;
  std::array<char, 512> buffer{};
  // One read takes at most 511 characters, so an oracle line has to fit in that, newline included,
  // to come out as one row.
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
    std::string line(buffer.data());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields are kept: "3", tab, "0", tab splits into "3", "0" and "". The dollar test
    // depends on that last empty field, which stands for a hidden line.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    rows.push_back(std::move(fields));
  }
  // The exit status is dropped; a script that stops early shows up as a wrong row count at the
  // caller.
  pclose(pipe);
  return rows;
}

// A name that matches none of the three tests counts as UT, and "UT" itself takes that same last
// return.
ETokenType TokenNamed(const std::string& name) {
  if (name == "GT") return ETokenType::GT;
  if (name == "NT") return ETokenType::NT;
  if (name == "USDC") return ETokenType::USDC;
  return ETokenType::UT;
}

// The amount comes as text because its written scale matters to the row: "0" is shown as "0", but
// "0.000" as "0.00". Without `usd` the model has no dollar value, which hides the dollar line even
// for UT.
std::shared_ptr<UIDisplayTokenViewModel> TokenModel(ETokenType type, const std::string& amount,
                                                    std::optional<plat::Decimal> usd = std::nullopt) {
  auto model = std::make_shared<UIDisplayTokenViewModel>();
  model->TokenTypeViewModel->SetTokenType(type);
  model->TokenName = "Token " + std::to_string(static_cast<int>(type));
  model->TransferValue = TokenAmount(plat::Decimal::Parse(amount));
  model->UsdValue = std::move(usd);
  return model;
}

// Gives the tests short ways to draw a row and read back what it shows. The readers look at the
// row's own controls and not at the model, so they catch a model change that was never drawn.
class TokenRowsTest : public WalletRowsFixture {
 protected:
  std::shared_ptr<UIDisplayToken> NewRow(UIDisplayTokenDisplayMode mode = UIDisplayTokenDisplayMode::Spending) {
    auto row = Instantiate<UIDisplayToken>(UIDisplayToken::TemplateAddress);
    // Set before the row is initialised, so that the first draw already takes the wanted side.
    row->CurrentDisplayMode = mode;
    return row;
  }
  /// Frames enough for a wrapped button's press to pass on.
  void Settle() {
    for (int i = 0; i < 10; ++i) FrameAndUpdate();
  }
  // Runs the initialisation to its end before it returns, so the row can be read straight away.
  // The same row may be drawn again with another model.
  void Draw(const std::shared_ptr<UIDisplayToken>& row, std::shared_ptr<UIDisplayTokenViewModel> model) {
    auto init = row->InitializeAsync(std::move(model), {});
    Run(init);
  }
  static std::string Amount(const UIDisplayToken& row) { return row.transferValue.Get(row)->GetText(); }
  /// The dollar line's text, or "(hidden)".
  static std::string Usd(const UIDisplayToken& row) {
    // Goes by the text object's own active flag, so a text left over from an earlier draw is not
    // reported once the line is hidden.
    const auto usd = row.txtUsd.Get(row);
    return usd->gameObject().activeSelf() ? usd->GetText() : "(hidden)";
  }
  static std::string Buttons(const UIDisplayToken& row) {
    // Each shown button adds its word and a trailing blank, which the expected texts must carry
    // too: "spending " for one button, "" for none, "spending wallet " if both were on.
    std::string shown;
    if (row.spendingTransferBtn.Get(row)->gameObject().activeSelf()) shown += "spending ";
    if (row.walletTransferBtn.Get(row)->gameObject().activeSelf()) shown += "wallet ";
    return shown;
  }
};

TEST_F(TokenRowsTest, AmountsTakeTheTokensDisplayPlacesWithHalvesToEvenAndTheUnloadedAmountShowsDashes) {
  struct Case {
    ETokenType token;
    const char* amount;
    const char* shown;
  };
  // UT has two places, so 2.345 is a tie and goes to the even 2.34, 2.355 goes to 2.36, and
  // 2.3450001 is past the tie and gives 2.35. Rounding only shortens: 10 and 1.5 get no added
  // zeros. The unloaded mark is compared by value, as -1.0000 gives dashes as well.
  const Case fixed[] = {
      {ETokenType::UT, "-1", "---"},          {ETokenType::GT, "-1.0000", "---"},   {ETokenType::UT, "0", "0"},
      {ETokenType::UT, "0.000", "0.00"},      {ETokenType::UT, "2.345", "2.34"},    {ETokenType::UT, "2.355", "2.36"},
      {ETokenType::UT, "2.3450001", "2.35"},  {ETokenType::UT, "-2.345", "-2.34"},  {ETokenType::GT, "1.23456789", "1.2346"},
      {ETokenType::GT, "0.00005", "0.0000"},  {ETokenType::NT, "2.5", "2"},         {ETokenType::NT, "3.5", "4"},
      {ETokenType::USDC, "10", "10"},         {ETokenType::UT, "1.5", "1.5"},       {ETokenType::UT, "123456789.125", "123456789.12"},
  };
  // One row serves all the cases, so anything a draw leaves behind would spoil the next case.
  auto row = NewRow();
  for (const Case& c : fixed) {
    Draw(row, TokenModel(c.token, c.amount));
    EXPECT_EQ(Amount(*row), c.shown) << c.amount;
  }
  const auto cases = RowOracle("amount", 75, 300);
  ASSERT_EQ(cases.size(), 300u) << "the oracle did not run";
  for (const auto& c : cases) {
    Draw(row, TokenModel(TokenNamed(c[0]), c[1]));
    // Stops at the first mismatch, unlike the fixed table above, which reports every wrong case.
    ASSERT_EQ(Amount(*row), c[2]) << c[0] << " " << c[1];
  }
}

TEST_F(TokenRowsTest, TheDollarLineShowsForUtOnlyByMagnitudeAndHidesWithItsAmount) {
  auto row = NewRow();
  struct Case {
    ETokenType token;
    std::optional<const char*> usd;
    const char* shown;
  };
  // Two places from 0.01 upwards and more below it. The size is judged before rounding: 0.0099995
  // is under 0.01 and gets three places, though it then reads 0.010. Zero takes six. The tie
  // 1234567.125 goes up to .13 here, where the amount line's halves-to-even would give .12.
  const Case cases[] = {
      {ETokenType::UT, "0.01", "≈ 0.01 USD"},        {ETokenType::UT, "0.000001", "≈ 0.000001 USD"},
      {ETokenType::UT, "0.0099995", "≈ 0.010 USD"},  {ETokenType::UT, "1234567.125", "≈ 1234567.13 USD"},
      {ETokenType::UT, "0", "≈ 0.000000 USD"},       {ETokenType::GT, "0.01", "(hidden)"},
      {ETokenType::USDC, "5", "(hidden)"},           {ETokenType::UT, std::nullopt, "(hidden)"},
  };
  for (const Case& c : cases) {
    Draw(row, TokenModel(c.token, "3", c.usd ? std::optional(plat::Decimal::Parse(*c.usd)) : std::nullopt));
    EXPECT_EQ(Usd(*row), c.shown) << (c.usd ? *c.usd : "none");
  }
  // Balance times rate, as the tab's model computes it: a rate of 0 or below, or one that is
  // not a number (no rate), shows no line.
  const auto usdCases = RowOracle("usd", 76, 200);
  ASSERT_EQ(usdCases.size(), 200u) << "the oracle did not run";
  // Fields are the balance, the rate and the expected line, the last one empty when no line is to
  // show.
  for (const auto& c : usdCases) {
    const auto rate = plat::Decimal::TryParse(c[1]);
    Draw(row, TokenModel(ETokenType::UT, c[0], UsdEquivalentText::CalcUtUsdValue(plat::Decimal::Parse(c[0]), rate)));
    ASSERT_EQ(Usd(*row), c[2].empty() ? "(hidden)" : c[2]) << c[0] << " x " << c[1];
  }
  Draw(row, TokenModel(ETokenType::UT, "3", UsdEquivalentText::CalcUtUsdValue(plat::Decimal(3), plat::Decimal::TryParse("n/a"))));
  EXPECT_EQ(Usd(*row), "(hidden)") << "a rate that is no number";

  // The line hides while the amount's object is inactive, and comes back with it.
  auto model = TokenModel(ETokenType::UT, "3", plat::Decimal::Parse("0.15"));
  Draw(row, model);
  // Only the amount's object is switched off; the model keeps its dollar value, so the hiding
  // can't come from a missing value.
  row->transferValue.Get(*row)->gameObject().SetActive(false);
  model->SetChanged();
  FrameAndUpdate();
  EXPECT_EQ(Usd(*row), "(hidden)");
  row->transferValue.Get(*row)->gameObject().SetActive(true);
  // Called directly, with no change mark and no frame: the method itself looks at the amount's
  // object again and brings the line back.
  row->UpdateUsdText();
  EXPECT_EQ(Usd(*row), "≈ 0.15 USD");
}

TEST_F(TokenRowsTest, EachSideShowsItsButtonByTheModelsFlagAndTheServersSwitchesForEveryTokenKind) {
  using Mode = UIDisplayTokenDisplayMode;
  struct Case {
    Mode mode;
    bool active;
    std::vector<std::string> features;
    const char* buttons;
  };
  // The switches work crosswise: the withdraw switch takes away the spending side's button, the
  // deposit switch the wallet side's, and each leaves the other side alone. The model's flag has
  // to be on as well, as either one is enough to hide the button.
  const Case cases[] = {
      {Mode::Spending, true, {}, "spending "},
      {Mode::Spending, false, {}, ""},
      {Mode::Spending, true, {"disable_withdraw_ft"}, ""},
      {Mode::Spending, true, {"disable_deposit_ft"}, "spending "},
      {Mode::Wallet, true, {}, "wallet "},
      {Mode::Wallet, false, {}, ""},
      {Mode::Wallet, true, {"disable_withdraw_ft"}, "wallet "},
      {Mode::Wallet, true, {"disable_deposit_ft"}, ""},
      {Mode::Wallet, true, {"disable_withdraw_ft", "disable_deposit_ft"}, ""},
  };
  for (const ETokenType token : {ETokenType::UT, ETokenType::GT, ETokenType::NT, ETokenType::USDC}) {
    for (const Case& c : cases) {
      // Has to come before the draw, because a row takes up the switches when it is drawn.
      SetFeatures(c.features);
      auto row = NewRow(c.mode);
      // Every token gets a dollar value, so that a hidden dollar line below can only be due to the
      // token type.
      auto model = TokenModel(token, "7", plat::Decimal(1));
      model->IsTransferButtonActive = c.active;
      Draw(row, model);
      const std::string what = std::to_string(static_cast<int>(token)) + (c.mode == Mode::Wallet ? " wallet" : " spending") +
                               (c.active ? "" : " inactive") + " " + std::to_string(c.features.size());
      EXPECT_EQ(Buttons(*row), c.buttons) << what;
      EXPECT_EQ(row->CurrentDisplayMode, c.mode) << what;
      const auto side = c.mode == Mode::Wallet ? row->walletTransferBtn.Get(*row) : row->spendingTransferBtn.Get(*row);
      // Compares the engine button by identity, and does so for the hidden cases too: the wrapper
      // is bound to its side even when nothing can be tapped.
      EXPECT_EQ(row->transferButton.Get(*row)->Button().get(), side.get()) << what << ": the wrapper takes the side's button";
      EXPECT_EQ(Usd(*row) != "(hidden)", token == ETokenType::UT) << what;
    }
  }
  // A switch turned on later shows at the next redraw.
  SetFeatures({});
  auto row = NewRow();
  auto model = TokenModel(ETokenType::GT, "1");
  Draw(row, model);
  SetFeatures({"disable_withdraw_ft"});
  model->SetChanged();
  FrameAndUpdate();
  EXPECT_EQ(Buttons(*row), "");
}

TEST_F(TokenRowsTest, TheSpendingSideTakesNoChainColoursTheWalletSideTheChainsAndAListWithoutItNoChainOnce) {
  chainKind = ChangeColorChainEnum::Polygon;
  // Drawn while the chain is Polygon, so the plain sprite names show that this side ignores the
  // chain.
  auto spending = NewRow(UIDisplayTokenDisplayMode::Spending);
  Draw(spending, TokenModel(ETokenType::UT, "1"));
  EXPECT_EQ(spending->bgImage.Get(*spending)->spriteName(), "wallet_token_row_bg");
  EXPECT_EQ(spending->spendingTransferBtn.Get(*spending)->gameObject().GetComponent<plat::Image>()->spriteName(),
            "wallet_token_transfer_btn");
  auto wallet = NewRow(UIDisplayTokenDisplayMode::Wallet);
  auto model = TokenModel(ETokenType::UT, "1");
  Draw(wallet, model);
  EXPECT_EQ(wallet->bgImage.Get(*wallet)->spriteName(), "wallet_token_row_bg_polygon");
  EXPECT_EQ(wallet->walletTransferBtn.Get(*wallet)->gameObject().GetComponent<plat::Image>()->spriteName(),
            "wallet_token_transfer_btn_polygon");
  // No new registration is needed: the fixture's source reads this field at each call, so the next
  // draw sees the new value.
  chainKind = ChangeColorChainEnum::Base;
  model->SetChanged();
  FrameAndUpdate();
  EXPECT_EQ(wallet->bgImage.Get(*wallet)->spriteName(), "wallet_token_row_bg_base") << "the chain is read at every draw";

  // Without an entry for the chain in force: the NoChain entry, and one warning for the row.
  plat::MemoryLogSink log;
  // Base is the chain in force at this point, so its removal forces the fallback at the next draw.
  // Three redraws then have to give one warning, not three.
  std::erase_if(wallet->colorDataList, [](const auto& entry) { return entry.chainEnum == ChangeColorChainEnum::Base; });
  for (int i = 0; i < 3; ++i) {
    model->SetChanged();
    FrameAndUpdate();
  }
  EXPECT_EQ(wallet->bgImage.Get(*wallet)->spriteName(), "wallet_token_row_bg");
  ASSERT_NE(wallet->ColorData(), nullptr);
  EXPECT_EQ(wallet->ColorData()->chainEnum, ChangeColorChainEnum::NoChain);
  EXPECT_EQ(log.OfType(plat::LogType::Warning).size(), 1u);
}

TEST_F(TokenRowsTest, ATapReReadsTheAmountShowsItBeforeTheActionRunsAndEachTapRuns) {
  auto row = NewRow();
  row->gameObject().AddComponent<PlayCommonSoundComponent>();
  auto model = TokenModel(ETokenType::UT, "1");
  std::vector<std::string> seen;
  int reads = 0;
  // Returns an amount unlike the model's 1, so that a shown 12.34 can only come from this read.
  // The captures live in the function object that the model holds, which must stay in place until
  // a started read has ended.
  model->GetTransferValueAsyncFunc = [&reads](ETokenType type, plat::CancellationToken) -> plat::Task<plat::Decimal> {
    ++reads;
    // An expectation and not an assertion, because the assertion macros contain a plain return,
    // which a coroutine doesn't allow.
    EXPECT_EQ(type, ETokenType::UT);
    co_return plat::Decimal::Parse("12.345");
  };
  // Notes the model's value and the visible text at the moment the action runs, which proves that
  // both were updated first. It shares ownership of the row until the action is cleared further
  // down.
  model->OnTransferButtonClicked = [&seen, row](std::shared_ptr<UIDisplayTokenViewModel> clicked, plat::CancellationToken) -> plat::Task<> {
    seen.push_back(clicked->TransferValue.Value.ToString() + " shown " + row->transferValue.Get(*row)->GetText());
    co_return;
  };
  Draw(row, model);
  EXPECT_EQ(Amount(*row), "1");
  const auto button = row->spendingTransferBtn.Get(*row);
  // Two taps with no frame between them: neither may be swallowed while the other is under way.
  button->onClick().Invoke();
  button->onClick().Invoke();
  FrameAndUpdate();
  EXPECT_EQ(reads, 2);
  ASSERT_EQ(seen.size(), 2u) << "two taps run twice";
  // The model keeps the full 12.345, while the text is rounded to two places, a tie that goes to
  // the even 4.
  EXPECT_EQ(seen[0], "12.345 shown 12.34");
  EXPECT_EQ(Amount(*row), "12.34");

  // Without an action a tap reads nothing.
  model->OnTransferButtonClicked = nullptr;
  button->onClick().Invoke();
  FrameAndUpdate();
  EXPECT_EQ(reads, 2);

  // The click sound: armed once per engine button, however often the row redraws.
  for (int i = 0; i < 3; ++i) {
    model->SetChanged();
    FrameAndUpdate();
  }
  // Taken after several draws of the spending side. The trip to the wallet side and back, with
  // further redraws, must not raise it.
  const int spendingListeners = button->onClick().GetRuntimeListenerCount();
  row->CurrentDisplayMode = UIDisplayTokenDisplayMode::Wallet;
  model->SetChanged();
  FrameAndUpdate();
  row->CurrentDisplayMode = UIDisplayTokenDisplayMode::Spending;
  for (int i = 0; i < 2; ++i) {
    model->SetChanged();
    FrameAndUpdate();
  }
  EXPECT_EQ(button->onClick().GetRuntimeListenerCount(), spendingListeners);
  // The wallet button was drawn just once and the spending one many times, so equal counts mean
  // that redraws add no listeners.
  EXPECT_EQ(row->walletTransferBtn.Get(*row)->onClick().GetRuntimeListenerCount(), spendingListeners)
      << "the wallet button: its tap and one sound, like the spending one";
}

TEST_F(TokenRowsTest, TheBridgeRowReadsEthWhateverItsModelAndRoundsByItsTokenType) {
  auto row = Instantiate<UIBridgeToken>(UIBridgeToken::TemplateAddress);
  struct Case {
    ETokenType token;
    const char* chainId;
    const char* amount;
    const char* shown;
  };
  // The chain ids differ, and one is empty, while the label stays the same. Rounding follows the
  // token type: 0.5 at NT's zero places is a tie and gives the even 0, and 0.123456 at GT's four
  // places gives 0.1235.
  const Case cases[] = {{ETokenType::NT, "11155111", "-1", "---"},
                        {ETokenType::NT, "1", "0.5", "0"},
                        {ETokenType::GT, "", "0.123456", "0.1235"},
                        {ETokenType::UT, "84532", "0", "0"}};
  for (const Case& c : cases) {
    auto model = std::make_shared<UIBridgeTokenViewModel>();
    model->TokenTypeViewModel->SetTokenType(c.token);
    model->ChainId = c.chainId;
    model->BridgeValue = TokenAmount(plat::Decimal::Parse(c.amount));
    auto init = row->InitializeAsync(model, {});
    Run(init);
    EXPECT_EQ(row->currencyTypeName.Get(*row)->GetText(), "ETH (Eth)") << c.chainId;
    EXPECT_EQ(row->transferValue.Get(*row)->GetText(), c.shown) << c.amount;
  }
  int taps = 0;
  // Set on the model drawn last and without a redraw, so the row has to look the action up when it
  // is tapped.
  row->CurrentViewModel()->OnBridgeButtonClicked = [&taps](std::shared_ptr<UIBridgeTokenViewModel>, plat::CancellationToken) -> plat::Task<> {
    ++taps;
    co_return;
  };
  row->bridgeButton.Get(*row)->onClick().Invoke();
  FrameAndUpdate();
  EXPECT_EQ(taps, 1);
}

TEST_F(TokenRowsTest, TheTokenSelectButtonTogglesItsMarkAndInitialisingKeepsTheSelection) {
  auto button = Instantiate<UITokenSelectButton>("Game/UI/Parts/Wallet/UITokenSelectButton.prefab");
  const auto mark = button->selectImage.Get(*button);
  auto model = std::make_shared<UITokenSelectButtonViewModel>();
  model->tokenImgData = std::make_shared<UITokenImgViewModel>(ETokenType::USDC);
  auto init = button->InitializeAsync(model, {});
  Run(init);
  EXPECT_EQ(button->tokenSelectBtn.Get(*button)->GetText(), "USDC");
  EXPECT_FALSE(button->OwnSelect());
  EXPECT_FALSE(mark->gameObject().activeSelf());
  // The press goes in at the engine button and reaches the select button through its wrapper,
  // hence several frames of settling instead of one.
  const auto engineButton = button->tokenSelectBtn.Get(*button)->Button();
  engineButton->onClick().Invoke();
  Settle();
  EXPECT_TRUE(button->OwnSelect());
  EXPECT_TRUE(mark->gameObject().activeSelf());
  // The same model changes its token and is initialised again while the button is selected: the
  // text must follow, the mark must stay.
  model->tokenImgData->SetTokenType(ETokenType::GT);
  auto again = button->InitializeAsync(model, {});
  Run(again);
  EXPECT_EQ(button->tokenSelectBtn.Get(*button)->GetText(), "GT");
  EXPECT_TRUE(button->OwnSelect()) << "initialising leaves the selection";
  EXPECT_TRUE(mark->gameObject().activeSelf());
  // This also shows that the second initialisation added no second listener: two toggles for one
  // press would cancel out and leave the button selected.
  engineButton->onClick().Invoke();
  Settle();
  EXPECT_FALSE(button->OwnSelect());
  EXPECT_FALSE(mark->gameObject().activeSelf());
}

}  // namespace
}  // namespace nerolu::test
