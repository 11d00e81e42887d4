// The swap dialogs opened through UIUtil on their real templates: which tokens may be picked
// (the pair rules against a Python oracle over random pair lists, the list rebuilt by the
// dialog, the pick and its close 50 ms later), the slippage field's bounds, and the swap run
// with its error shown in place.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/card/swap/UISwapTokenSelectDetailInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialog.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialog.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialog.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/text/Text.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"
#include "tests/game/ui/dialog/wallet/WalletDialogTestSupport.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

using Pairs = std::vector<kiv::EvmChainSettingsSwappableTokenData>;
// This order is also the order of the entries built in SetUp and of the list Enabled returns, so
// the expected lists in the tests have to be written in it.
const ETokenType kSwapTokens[] = {ETokenType::UT, ETokenType::GT, ETokenType::NT, ETokenType::USDC};

// Gives the spelling that is compared with the oracle's output. Any type outside the four becomes
// NUM, so the comparison can't tell two such types apart.
std::string SwapTokenName(ETokenType t) {
  switch (t) {
    case ETokenType::UT: return "UT";
    case ETokenType::GT: return "GT";
    case ETokenType::NT: return "NT";
    case ETokenType::USDC: return "USDC";
    default: return "NUM";
  }
}

// Used twice: as the path below the source tree's assets folder and as the address the template is
// registered under.
constexpr const char* kSwapTokenListAddress = "Game/UI/List/UISwapTokenSelectList.prefab";

// Fills the first and third fields with the token names and leaves the other two empty. The names
// are passed on as written, which lets a test mix upper and lower case.
Pairs SwapPairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  Pairs out;
  for (const auto& [a, b] : pairs) out.push_back({a, "", b, ""});
  return out;
}

// Puts the token dialog on top of a bound wallet and four prepared entries. A test sets the pairs
// and the current choices, calls SetChanged and opens the dialog; the entries then show what the
// dialog decided, through their IsEnableSelect and IsSelected.
class SwapDialogsTest : public WalletDialogFixture, public DialogTestWallet {
 protected:
  void SetUp() override {
    WalletDialogFixture::SetUp();
    // The cards name their tokens from the wallet's token table; NT's name carries the chain's.
    BindWallet("base", "Base Test", R"({
      "supportTokenList": [
        {"tokenName": "UT", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
        {"tokenName": "GT", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
        {"tokenName": "ETH", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4,
         "isDisplayWidthChainName": true},
        {"tokenName": "USD Coin", "tokenType": "USDC", "contractKind": "USDC", "decimalPlacesNum": 2}
      ]})", {{"UT", "UT"}, {"GT", "GT"}, {"NT", "ETH"}, {"USDC", "USDC"}});
    select = Model<UISwapTokenSelectDialogViewModel>();
    // Removes whatever entries the view model came with, so the four added below are the whole
    // list and each token has one entry.
    select->TokenListViewModel.clear();
    for (const ETokenType t : kSwapTokens) {
      auto entry = std::make_shared<UICommonSwapTokenSelectListItemViewModel>();
      entry->DetailInfoViewModel = std::make_shared<UISwapTokenSelectDetailInfoViewModel>();
      entry->DetailInfoViewModel->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(t);
      select->TokenListViewModel.push_back(entry);
    }
    // Reads the member at call time, so a test may assign new pairs before each opening without
    // binding the function again.
    select->GetSwappableTokenList = [this] { return pairs; };
    // The token list's template, as the client ships it, beside the dialog templates.
    const char* source = std::getenv("KIV_SOURCE_DIR");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its list
    // template.
    ASSERT_NE(source, nullptr);
    std::ifstream list(std::filesystem::path(source) / "assets" / kSwapTokenListAddress);
    ASSERT_TRUE(list) << kSwapTokenListAddress;
    // Stream-buffer iterators copy the file character by character, white space included, which
    // formatted reading would skip.
    Put(kSwapTokenListAddress, std::string(std::istreambuf_iterator<char>(list), {}));
  }
  void TearDown() override {
    // The wallet is unbound while the base fixture still stands, the reverse of the order in
    // SetUp.
    UnbindWallet();
    WalletDialogFixture::TearDown();
  }
  /// The drawn card of `t`'s entry (the list row writes it into the entry), or null.
  [[nodiscard]] std::shared_ptr<UISwapTokenSelectDetailInfo> DrawnCard(ETokenType t) const {
    // The entry holds its card weakly, so lock() gives null both before the row is drawn and after
    // the card is destroyed. Tests let a few frames pass before they ask for one.
    for (const auto& entry : select->TokenListViewModel)
      if (entry->DetailInfoViewModel->TokenTypeViewModel->TokenType() == t) return entry->DetailInfo.lock();
    return nullptr;
  }
  /// Presses the select button of `card` as a player's tap would; true when it took the press.
  static bool TapCard(const std::shared_ptr<UISwapTokenSelectDetailInfo>& card) {
    // A missing card, child or button is reported as a test failure, while a button that refuses
    // the press just gives false. That keeps a false result usable as the expected answer for a
    // card that may not be chosen.
    plat::Transform* at = card ? card->gameObject().transform().Find("SelectBtn") : nullptr;
    const auto button = at ? at->gameObject().GetComponent<plat::Button>() : nullptr;
    if (!button) {
      ADD_FAILURE() << "no select button on the card";
      return false;
    }
    return button->Press();
  }
  // Looks up the open dialog on each call, so it has to be used between the opening and the close;
  // Shown reads through the result without a check.
  [[nodiscard]] std::shared_ptr<UISwapTokenSelectDialog> Select() const {
    return DialogAs<UISwapTokenSelectDialog>("SwapTokenSelect");
  }
  // Returns null for a token without an entry. The callers don't test for it, relying on the
  // entries SetUp makes for all of kSwapTokens.
  [[nodiscard]] std::shared_ptr<UISwapTokenSelectDetailInfoViewModel> Detail(ETokenType t) const {
    for (const auto& entry : select->TokenListViewModel)
      if (entry->DetailInfoViewModel->TokenTypeViewModel->TokenType() == t) return entry->DetailInfoViewModel;
    return nullptr;
  }
  // Reads the dialog's own display list, in its order, and so leaves out entries the dialog hides.
  [[nodiscard]] std::vector<ETokenType> Shown() const {
    std::vector<ETokenType> shown;
    for (const auto& entry : Select()->DisplayList()) shown.push_back(entry->DetailInfoViewModel->TokenTypeViewModel->TokenType());
    return shown;
  }
  // Goes through all four entries, hidden ones too. A from-token that is missing from the to-list
  // must therefore also be switched off to stay out of this result.
  [[nodiscard]] std::vector<ETokenType> Enabled() const {
    std::vector<ETokenType> enabled;
    for (const ETokenType t : kSwapTokens)
      if (Detail(t)->IsEnableSelect) enabled.push_back(t);
    return enabled;
  }

  std::shared_ptr<UISwapTokenSelectDialogViewModel> select;
  Pairs pairs;
};

TEST_F(SwapDialogsTest, ThePairRulesAgreeWithTheOracleOverRandomPairLists) {
  // The fixed seed gives the same lists on each run. The numbers are reduced with % because the
  // standard fixes the output of mt19937 but not that of its distributions, so another library
  // would otherwise produce other lists.
  std::mt19937 random(20261229);
  // Mixes exact names, other casings, an unknown token, an empty name and UTT, which begins with
  // UT and would expose a match by prefix.
  const std::vector<std::string> names = {"UT", "gt", "NT", "usdc", "Usdc", "XT1", "", "UTT"};
  std::vector<Pairs> lists;
  nlohmann::json input = nlohmann::json::array();
  for (int n = 0; n < 200; ++n) {
    Pairs list;
    nlohmann::json json = nlohmann::json::array();
    // Gives 0 to 5 pairs, so empty lists and repeated pairs both come up.
    const int size = static_cast<int>(random() % 6);
    for (int i = 0; i < size; ++i) {
      const std::string a = names[random() % names.size()];
      const std::string b = names[random() % names.size()];
      // The same pair goes to the C++ list and to the JSON. The two arrays must stay in step, as
      // index n is later used for the list, its trace text and the oracle's answer.
      list.push_back({a, "", b, ""});
      json.push_back({a, b});
    }
    lists.push_back(list);
    input.push_back(json);
  }
  test_support::TemporaryFolder folder;
  const auto in = folder.File("pairs.json");
  const std::string text = input.dump();
  plat::test::WriteFile(in, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  const auto script = std::filesystem::path(std::getenv("KIV_SOURCE_DIR")) / "tests/game/ui/dialog/wallet/swap_pairs_oracle.py";
  const auto run = plat::test::RunCommand("python3 " + plat::test::Quote(script) + " < " + plat::test::Quote(in));
  // Fatal, because the output of a failed script is an error message that could not be parsed as
  // JSON.
  ASSERT_EQ(run.status, 0) << run.output;
  const auto oracle = nlohmann::json::parse(run.output);
  ASSERT_EQ(oracle.size(), lists.size());
  for (std::size_t n = 0; n < lists.size(); ++n) {
    SCOPED_TRACE(input[n].dump());
    // Checks 4 partners and all 16 from-to combinations for each list, a token paired with itself
    // included; over 200 lists that makes 800 partners and 3200 combinations.
    for (const ETokenType from : kSwapTokens) {
      EXPECT_EQ(SwapTokenName(UISwapTokenSelectDialog::GetValidToTokenType(lists[n], from)),
                oracle[n]["partner"][SwapTokenName(from)].get<std::string>());
      for (const ETokenType to : kSwapTokens) {
        bool expected = false;
        // The oracle names the allowed directions one by one, so a combination is expected to be
        // valid just when its ordered pair is in that list.
        for (const auto& pair : oracle[n]["valid"]) expected |= pair[0] == SwapTokenName(from) && pair[1] == SwapTokenName(to);
        EXPECT_EQ(UISwapTokenSelectDialog::IsValidTokenPair(lists[n], from, to), expected)
            << SwapTokenName(from) << " -> " << SwapTokenName(to);
      }
    }
  }
}

TEST_F(SwapDialogsTest, TheListFollowsThePageThePairsAndTheChoiceBeingMade) {
  struct Case {
    const char* what;
    Pairs pairs;
    std::string page;
    bool choosingFrom;
    std::vector<ETokenType> shown;
    std::vector<ETokenType> enabled;
    ETokenType selected;  // the one marked
  };
  // the first pair holding NT names no token: NT has no partner as from-token, yet stays a
  // to-token of USDC through the later pair
  const Pairs mixed = SwapPairs({{"UT", "gt"}, {"NT", "XT1"}, {"usdc", "NT"}});
  const std::vector<ETokenType> all(std::begin(kSwapTokens), std::end(kSwapTokens));
  // In the mixed list UT and GT are each other's partner and USDC leads to NT, so those three can
  // be from-tokens. With USDC as from-token it drops out of the list and NT is the one token it
  // can reach. Without pairs nothing can be chosen, yet the current choice keeps its mark; on the
  // transfer page pairs don't matter.
  const Case cases[] = {
      {"swap, from-token", mixed, "Swap", true, all, {ETokenType::UT, ETokenType::GT, ETokenType::USDC}, ETokenType::UT},
      {"swap, to-token of USDC", mixed, "Swap", false, {ETokenType::UT, ETokenType::GT, ETokenType::NT}, {ETokenType::NT},
       ETokenType::NT},
      {"swap, no pairs, from-token", {}, "Swap", true, all, {}, ETokenType::UT},
      {"swap, no pairs, to-token", {}, "Swap", false, {ETokenType::UT, ETokenType::GT, ETokenType::NT}, {}, ETokenType::NT},
      {"transfer", {}, "Transfer", true, all, all, ETokenType::GT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pairs = c.pairs;
    select->PageName = c.page;
    select->IsSelectFromToken = c.choosingFrom;
    // The from-token, to-token and plain choice are set to different tokens, so the marked entry
    // tells which of the three the dialog went by: UT, NT or GT.
    select->SelectedFromToken = c.choosingFrom ? ETokenType::UT : ETokenType::USDC;
    select->SelectedToToken = ETokenType::NT;
    select->SelectedToken = ETokenType::GT;
    select->SetChanged();
    auto opening = OpenShown(&UIUtil::OpenSwapTokenSelectDialogAsync, "SwapTokenSelect");
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Enabled(), c.enabled);
    // Covers the unmarked entries too, so a mark left over from the previous case is caught.
    for (const ETokenType t : kSwapTokens) EXPECT_EQ(Detail(t)->IsSelected, t == c.selected) << SwapTokenName(t);
    Select()->OnClickCancel();
    EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
  }
}

TEST_F(SwapDialogsTest, APickSetsThePartnerOfTheFirstPairAndClosesFiftyMillisecondsLater) {
  // NT stands in all three pairs, with the partners USDC, UT and GT in turn. Just the first may
  // decide, so picking NT has to give USDC.
  pairs = SwapPairs({{"NT", "USDC"}, {"UT", "NT"}, {"NT", "GT"}});
  select->PageName = "Swap";
  select->IsSelectFromToken = true;
  select->SelectedFromToken = ETokenType::UT;
  select->SelectedToToken = ETokenType::NT;
  select->SetChanged();
  auto opening = OpenShown(&UIUtil::OpenSwapTokenSelectDialogAsync, "SwapTokenSelect");
  ASSERT_TRUE(Detail(ETokenType::UT)->IsSelected);
  // NT is the current to-token, so taking it as from-token alone would leave NT on both sides. The
  // partner rule moves the to-side to USDC in the same step.
  Select()->SelectToken(Detail(ETokenType::NT));
  EXPECT_EQ(select->SelectedFromToken, ETokenType::NT);
  EXPECT_EQ(select->SelectedToToken, ETokenType::USDC) << "the partner in the first pair holding NT";
  EXPECT_EQ(select->SelectedToken, ETokenType::NT);
  EXPECT_FALSE(Detail(ETokenType::UT)->IsSelected) << "a new choice clears the old marks";
  // One frame is 33 ms, still inside the delay; the two after it bring the total to 100 ms, past
  // the 50 ms at which the dialog closes.
  Frame();  // 33 ms
  EXPECT_FALSE(opening.IsCompleted());
  Frames(2);  // past 50 ms
  EXPECT_EQ(RunToEnd(opening, 5), UISwapTokenSelectDialogResult::Decision);

  // the to-token, picking the one already chosen: the marks stay
  select->IsSelectFromToken = false;
  select->SetChanged();
  auto again = OpenShown(&UIUtil::OpenSwapTokenSelectDialogAsync, "SwapTokenSelect");
  ASSERT_TRUE(Detail(ETokenType::USDC)->IsSelected);
  // The second opening starts from the result of the first, NT to USDC. Picking USDC again changes
  // neither side but still closes the dialog with a decision.
  Select()->SelectToken(Detail(ETokenType::USDC));
  EXPECT_TRUE(Detail(ETokenType::USDC)->IsSelected);
  EXPECT_EQ(select->SelectedFromToken, ETokenType::NT);
  EXPECT_EQ(select->SelectedToToken, ETokenType::USDC);
  EXPECT_EQ(RunToEnd(again, 10), UISwapTokenSelectDialogResult::Decision);
}

TEST_F(SwapDialogsTest, ATapOnADrawnTokenCardPicksItsTokenAndACardThatMayNotBeChosenTakesNoTap) {
  pairs = SwapPairs({{"NT", "USDC"}, {"UT", "NT"}});
  select->PageName = "Swap";
  select->IsSelectFromToken = true;
  select->SelectedFromToken = ETokenType::UT;
  select->SelectedToToken = ETokenType::NT;
  select->SetChanged();
  auto opening = OpenShown(&UIUtil::OpenSwapTokenSelectDialogAsync, "SwapTokenSelect");
  // A card exists after its row has been drawn, so asking for it right after the opening could
  // give null.
  Frames(3);  // the list template arrives and its rows are drawn
  for (const ETokenType t : kSwapTokens) {
    const auto card = DrawnCard(t);
    ASSERT_TRUE(card) << SwapTokenName(t) << " has no drawn card";
    EXPECT_TRUE(card->gameObject().activeInHierarchy()) << SwapTokenName(t);
    // Compares the pointers: the card must show the very view model the entry holds, not another
    // with equal contents, or its state would not follow the dialog's changes.
    EXPECT_EQ(card->CurrentViewModel(), Detail(t)) << SwapTokenName(t);
  }
  // GT is in no pair: its card takes no tap and nothing is picked.
  EXPECT_FALSE(TapCard(DrawnCard(ETokenType::GT)));
  // About 100 ms, longer than the delay between a pick and the close, so a pick made by mistake
  // would have shown itself by now.
  Frames(3);
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_EQ(select->SelectedFromToken, ETokenType::UT);

  EXPECT_TRUE(TapCard(DrawnCard(ETokenType::NT)));
  Frame();  // the tap reaches the dialog through the list
  EXPECT_EQ(select->SelectedFromToken, ETokenType::NT);
  EXPECT_EQ(select->SelectedToToken, ETokenType::USDC);
  EXPECT_EQ(RunToEnd(opening, 10), UISwapTokenSelectDialogResult::Decision);
}

TEST_F(SwapDialogsTest, EachDrawnCardNamesItsTokenAsTheWalletsTableDoes) {
  pairs = SwapPairs({{"NT", "USDC"}, {"UT", "NT"}});
  // On the transfer page all four tokens are listed whatever the pairs say, so GT gets a card here
  // although it is in no pair.
  select->PageName = "Transfer";
  select->SetChanged();
  auto opening = OpenShown(&UIUtil::OpenSwapTokenSelectDialogAsync, "SwapTokenSelect");
  Frames(3);  // the list template arrives and its rows are drawn
  // The expected texts come from the table bound in SetUp and not from the token types: USDC reads
  // USD Coin, and NT has the name ETH followed by the chain's name because its row sets the
  // chain-name flag.
  const std::pair<ETokenType, const char*> names[] = {
      {ETokenType::UT, "UT"}, {ETokenType::GT, "GT"}, {ETokenType::NT, "ETH (Base Test)"}, {ETokenType::USDC, "USD Coin"}};
  for (const auto& [token, name] : names) {
    const auto card = DrawnCard(token);
    ASSERT_TRUE(card) << SwapTokenName(token) << " has no drawn card";
    plat::Transform* at = card->gameObject().transform().Find("Name");
    const auto label = at ? at->gameObject().GetComponent<plat::Text>() : nullptr;
    ASSERT_TRUE(label) << SwapTokenName(token) << "'s card has no name text";
    EXPECT_EQ(label->text(), name) << SwapTokenName(token);
  }
  Select()->OnClickCancel();
  EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
}

TEST_F(SwapDialogsTest, TheSlippageFieldTakesOnlyFiniteValuesWithinTheBounds) {
  struct Case {
    const char* text;
    bool usable;
    float stored;  // what SlippageTolerance holds after it
  };
  // the template's maximum is 50 (percent)
  const Case cases[] = {
      {"0.5", true, 0.5f},  {"abc", false, 0.5f}, {"", false, 0.5f},    {"-1", false, 0.5f},  {"0", false, 0.5f},
      {"50", true, 50.0f},  {"50.01", false, 50.0f}, {"1e1", false, 50.0f}, {"inf", false, 50.0f}, {"nan", false, 50.0f},
      {"1.2.3", false, 50.0f}, {".5", true, 0.5f},   {"3", true, 3.0f},    {"1,5", false, 3.0f}, {" 2", false, 3.0f},
  };
  auto model = Model<UISlippageToleranceDialogViewModel>();
  // Differs from the values in the table, so the first row can pass just by a real write.
  model->SlippageTolerance = 0.25f;
  auto opening = OpenShown(&UIUtil::OpenSlippageToleranceDialogAsync, "SlippageTolerance");
  // The button starts off although the view model already holds 0.25: a stored value doesn't stand
  // in for a typed one.
  EXPECT_FALSE(IsInteractable("SlippageTolerance", "Buttons/Confirm")) << "unusable until a value is typed";
  const auto field = Find("SlippageTolerance", "Panel/Input")->GetComponent<plat::InputField>();
  ASSERT_TRUE(field);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // This filler is unusable text itself, so it must not touch the stored value that the refused
    // rows expect to find.
    field->set_text(std::string("x"));  // a change each time
    field->set_text(std::string(c.text));
    Frame();
    EXPECT_EQ(IsInteractable("SlippageTolerance", "Buttons/Confirm"), c.usable);
    EXPECT_FLOAT_EQ(model->SlippageTolerance, c.stored);
  }
  field->set_text(std::string("1.5"));
  Frame();
  EXPECT_TRUE(Tap("SlippageTolerance", "Buttons/Confirm"));
  EXPECT_EQ(RunToEnd(opening), UISlippageToleranceDialogResult::Decision);
  EXPECT_FLOAT_EQ(model->SlippageTolerance, 1.5f);
}

TEST_F(SwapDialogsTest, AFailedSwapShowsItsErrorConvertedOnceAndKeepsConfirmOff) {
  struct Case {
    const char* what;
    std::string error;
    std::string shown;
  };
  // In the first row the tail ": 0x1234" goes. What remains has a colon of its own, so a second
  // conversion would cut it down to "Swap failed"; that makes this row the one that shows repeated
  // conversion. An empty error gives an empty text, with the error area still shown.
  const Case cases[] = {
      {"two colon tails: only the last goes", "Swap failed: slippage exceeded: 0x1234", "Swap failed: slippage exceeded"},
      {"a cause's name", "TxRejected", "The swap transaction was rejected."},
      {"the exact-input failure", " SwapExactInputSingle failed ", "The swap could not be completed. Please try again."},
      {"no text", "", ""},
  };
  SetChain(ChangeColorChainEnum::Base);
  auto model = Model<UIConfirmSwapDialogViewModel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    // The error is copied into the closure, and the coroutine reads it after the delay. The
    // function therefore has to stay bound until the swap has ended; the next case replaces it
    // when this opening is over.
    model->SwapTokenAsync = [&calls, error = c.error](plat::CancellationToken token)
        -> plat::Task<UIConfirmSwapDialogViewModel::SwapTokenReply> {
      ++calls;
      // Keeps the swap running for three frames, so the second press below falls while it is under
      // way.
      co_await plat::DelayFrame(3, plat::PlayerLoopTiming::Update, token);
      co_return UIConfirmSwapDialogViewModel::SwapTokenReply{"", "", "", kiv::SwapTokenResult::Failed, error};
    };
    // Set again for each case, because the failed swap before it has switched confirming off.
    model->IsEnableSwap = true;
    model->SetChanged();
    auto opening = OpenShown(&UIUtil::OpenConfirmSwapDialogAsync, "ConfirmSwap");
    EXPECT_FALSE(IsObjectShown("ConfirmSwap", "Panel/Error"));
    EXPECT_TRUE(IsInteractable("ConfirmSwap", "Buttons/Confirm"));
    EXPECT_TRUE(Tap("ConfirmSwap", "Buttons/Confirm"));
    EXPECT_FALSE(Tap("ConfirmSwap", "Buttons/Confirm")) << "a second press while the swap runs";
    // Six frames outlast the three-frame swap and leave time for the error to be drawn.
    Frames(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(model->AlertDialogMessage, c.shown);
    EXPECT_EQ(LabelText("ConfirmSwap", "Panel/Error"), c.shown);
    EXPECT_TRUE(IsObjectShown("ConfirmSwap", "Panel/Error"));
    EXPECT_FALSE(IsInteractable("ConfirmSwap", "Buttons/Confirm")) << "off for the rest of the opening";
    Frames(3);
    // Three further frames pass first, so a conversion made on each redraw would have shortened
    // the text by now.
    EXPECT_EQ(LabelText("ConfirmSwap", "Panel/Error"), c.shown) << "redraws do not convert it again";
    EXPECT_FALSE(Tap("ConfirmSwap", "Buttons/Confirm"));
    EXPECT_EQ(calls, 1);
    // Cancel still works after a failure, which leaves the player a way out while confirm stays
    // off.
    EXPECT_TRUE(Tap("ConfirmSwap", "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
  }

  int calls = 0;
  // This swap ends without waiting and reports success, so the dialog closes by itself with a
  // decision and no cancel is needed. It uses the view model the failed cases have left behind.
  model->SwapTokenAsync = [&calls](plat::CancellationToken) -> plat::Task<UIConfirmSwapDialogViewModel::SwapTokenReply> {
    ++calls;
    co_return UIConfirmSwapDialogViewModel::SwapTokenReply{"0xabc", "1", "2", kiv::SwapTokenResult::Success, ""};
  };
  model->IsEnableSwap = true;
  model->SetChanged();
  auto opening = OpenShown(&UIUtil::OpenConfirmSwapDialogAsync, "ConfirmSwap");
  EXPECT_FALSE(IsObjectShown("ConfirmSwap", "Panel/Error")) << "the last error stays hidden while swapping is on";
  EXPECT_TRUE(Tap("ConfirmSwap", "Buttons/Confirm"));
  EXPECT_EQ(RunToEnd(opening), UIConfirmSwapDialogResult::Decision);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace nerolu::test
