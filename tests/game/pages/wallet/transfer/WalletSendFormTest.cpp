// The send-token and send-NFT sub-pages as the wallet page's template lays them out, over
// the wallet tab's view model on the local chain: sends of each kind to a second account
// through the client's confirmation and submitted dialogs (ethers reads the balances and
// owners after), the fee against the NT balance at equality and one unit above, both
// fields' checks and the strict amount, the whole balance cut toward zero, one transfer
// per tap, the token kept and the fields cleared across openings, QR frames made by
// libqrencode, and the loading overlay back at zero after every flow.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/ui/device/Clipboard.h"
#include "tests/game/pages/wallet/transfer/WalletSendTestSupport.h"

namespace nerolu::test {
namespace {

// The smallest step of an 18-place amount, 10^-18. It serves as the one unit that takes a balance
// from just enough to just short.
const plat::Decimal kOneWei = plat::Decimal::Parse("0.000000000000000001");

// Adds the steps that several tests share: finishing a send through the real dialogs, asking for
// the expected fee, and building the NFT that the NFT page works on.
class WalletSendTest : public WalletSendFixture {
 protected:
  /// Runs the send of the open form through the confirmation and the submitted dialog,
  /// to the sub-page's close.
  void ConfirmAndClose(const std::string& confirmKey) {
    // The count is taken before any tap, because returns of earlier sends stay in the list. In the
    // second round of a loop it is 1, so the wait below needs a second entry and cannot be
    // satisfied by the first round's.
    const std::size_t returned = base->returns.size();
    PressWhenShown(confirmKey, "Buttons/Decision");
    PressWhenShown("TransactionSubmit", "Buttons/Center");
    // Both conditions matter: the return is recorded when the sub-page hands control back, while
    // the loading overlay may still be closing. A new opening should start from a count of zero.
    ASSERT_TRUE(RunUntil([&] { return base->returns.size() > returned && LoadingCount() == 0; }, 20000));
  }
  /// The fee the wallet layer estimates for this send.
  plat::Decimal TokenFee(ETokenType type, const std::string& amount) {
    // The estimate comes from the same view model type the scope gives the pages, with the second
    // account as recipient, so the number can be set against what the form works out for the same
    // send. A failed estimate is recorded and the test goes on.
    auto estimate = walletTop->GetSendTokenGsFeeAsync(type, amount, second, {});
    const auto reply = RunToEnd(estimate);
    EXPECT_EQ(reply.Result, kiv::GetGasResult::Success) << reply.ErrorMessage.value_or("");
    return reply.TransactionFee;
  }
  // The token id and the asset id are set apart from each other: the first names the token on the
  // chain, the second is the text the page shows. The nested picture and status models are filled
  // in as well, so that the page has an object for each part.
  std::shared_ptr<UITransferNFTViewModel> Nft(ENonFungibleTokenType type, std::uint32_t tokenId, const std::string& assetId) {
    auto nft = std::make_shared<UITransferNFTViewModel>();
    nft->TransferNFTType = type;
    EXPECT_TRUE(nft->TrySetTokenId(std::to_string(tokenId)));
    nft->AssetId = assetId;
    nft->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("");
    nft->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
    return nft;
  }
};

// Runs three full sends on one fixture, so the page is opened, used and closed repeatedly. What
// one round leaves behind, such as the recorded returns and the count of verifications, carries
// over into the next, and the checks allow for it.
TEST_F(WalletSendTest, EachTokenReachesTheSecondAccountAndTheSubPageClosesThroughTheSubmittedDialog) {
  struct Case {
    ETokenType type;
    const char* amount;
  };
  const std::vector<Case> cases = {{ETokenType::UT, "0.25"}, {ETokenType::GT, "2.5"}, {ETokenType::NT, "0.01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The token is chosen before the page opens, because opening is what loads the payable balance
    // that the next check reads.
    tokenModel->SelectedTokenType = c.type;
    OpenSubPage(1);
    EXPECT_EQ(tokenModel->SelectedTokenPayableValue.Value, BalanceOf(c.type, WalletTabChain().Account(0)));
    // Only the difference to this reading is compared later, so whatever the second account
    // already holds has no influence on the result.
    const plat::Decimal before = BalanceOf(c.type, second);
    Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
    Type(tokenForm->amountInputField.Get(*tokenForm), c.amount);
    tokenForm->OnClickTransferBtn();
    ASSERT_TRUE(RunUntil([&] { return IsShown("ConfirmTransferToken"); }, 20000));
    const auto confirm = Model<UIConfirmTransferTokenDialogViewModel>();
    EXPECT_TRUE(confirm->IsEnableTransfer);
    EXPECT_GT(confirm->GasFee, plat::Decimal(0));
    EXPECT_EQ(confirm->SendAddress, second);
    EXPECT_EQ(confirm->AmountResult.Value, plat::Decimal::Parse(c.amount));
    // The loop variable is a reference into the vector, so the pointer difference is the index of
    // the case. In the first round 0 + 1 expects one verification, in the third 2 + 1 expects
    // three: one per send, already counted when the confirmation shows.
    EXPECT_EQ(authOpens, static_cast<int>(&c - cases.data()) + 1) << "the passcode came before the confirmation";
    ConfirmAndClose("ConfirmTransferToken");
    EXPECT_EQ(base->returns.back(), 1) << "the return names the send-token page";
    EXPECT_EQ(BalanceOf(c.type, second) - before, plat::Decimal::Parse(c.amount));
    // This has to be fatal, since calling back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(queried.empty());
    // The hash that the confirmation dialog left in its model must be the one whose status is
    // asked for, which ties the submitted transaction to the query after it.
    EXPECT_EQ(queried.back(), confirm->ResultTransactionHash);
    EXPECT_FALSE(queried.back().empty());
    EXPECT_FALSE(tokenTop->gameObject().activeSelf());
    EXPECT_EQ(LoadingCount(), 0);
  }
  EXPECT_TRUE(failures.empty());
}

// An amount is sent as typed, with as many places as the token has on the chain (UT has 6
// here and shows 2; NT has 18 and shows 4): the second account gains exactly the amount,
// above 2^24 base units and down to one wei. More places than the token has are refused
// on the amount field before any dialog, and nothing is sent.
TEST_F(WalletSendTest, AnAmountIsSentExactlyUpToTheTokensOwnDecimals) {
  struct Case {
    ETokenType type;
    const char* amount;
  };
  // 1.123456 fills all six places. 16.777217 is 16777217 base units, or 2^24 + 1, the first whole
  // number a 32-bit float cannot hold, so a detour through float would lose the last unit. The
  // third amount would vanish if it were cut to the places on display.
  const std::vector<Case> cases = {
      {ETokenType::UT, "1.123456"}, {ETokenType::UT, "16.777217"}, {ETokenType::NT, "0.000000000000000001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    tokenModel->SelectedTokenType = c.type;
    OpenSubPage(1);
    const plat::Decimal before = BalanceOf(c.type, second);
    Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
    Type(tokenForm->amountInputField.Get(*tokenForm), c.amount);
    tokenForm->OnClickTransferBtn();
    ASSERT_TRUE(RunUntil([&] { return IsShown("ConfirmTransferToken"); }, 20000));
    // The dialog's amount is checked before the send as well, so a lost digit can be placed either
    // in the form or in the transaction.
    EXPECT_EQ(Model<UIConfirmTransferTokenDialogViewModel>()->AmountResult.Value, plat::Decimal::Parse(c.amount));
    ConfirmAndClose("ConfirmTransferToken");
    EXPECT_EQ(BalanceOf(c.type, second) - before, plat::Decimal::Parse(c.amount));
  }

  // Seven places of a six-place token: the field says so, no dialog opens, nothing moves.
  tokenModel->SelectedTokenType = ETokenType::UT;
  OpenSubPage(1);
  const plat::Decimal before = BalanceOf(ETokenType::UT, second);
  const auto amount = tokenForm->amountInputField.Get(*tokenForm);
  Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
  Type(amount, "1.1234567");
  // The three sends above have already opened the verification, so the check below compares with
  // this count and not with zero.
  const int opened = authOpens;
  tokenForm->OnClickTransferBtn();
  // A refused amount opens no dialog to wait for. The end of the form's own run is the signal that
  // the tap has been dealt with.
  ASSERT_TRUE(RunUntil([&] { return !tokenForm->IsTransferRunning(); }, 20000));
  EXPECT_TRUE(ShowsError(amount));
  // The way to the message passes through three references, and any of them may be null. Each step
  // carries the null on, so the single assertion below covers them all.
  const auto validator = amount->Validator();
  const auto bubble = validator ? validator->errorSpeechBubble.Get(*validator) : nullptr;
  const auto message = bubble ? bubble->messageText.Get(*bubble) : nullptr;
  ASSERT_TRUE(message);
  // A fragment is searched for instead of the whole text, so the wording around it may change. The
  // 6 in it shows that the limit is the token's own number of places and not the two on display.
  EXPECT_NE(message->GetText().find("more decimal places than the token's 6"), std::string::npos) << message->GetText();
  EXPECT_EQ(authOpens, opened) << "no verification for a refused amount";
  EXPECT_FALSE(IsShown("ConfirmTransferToken"));
  EXPECT_EQ(BalanceOf(ETokenType::UT, second), before);
  EXPECT_TRUE(failures.empty());
}

// Replaces the confirmation dialog with a recorder, so the same open form can be tapped twice with
// different balances and nothing is sent.
TEST_F(WalletSendTest, TheFeeIsComparedWithTheNtBalanceAtEqualityAndOneUnitAbove) {
  std::vector<bool> allowed;
  // The flag is read at the moment the dialog would open, when the form has filled in the model.
  // Cancel then ends the transfer, which leaves the balances on the chain untouched for the second
  // tap.
  tokenForm->actions.OpenConfirmTransferTokenDialogAsync = [&allowed, this](plat::CancellationToken) {
    allowed.push_back(Model<UIConfirmTransferTokenDialogViewModel>()->IsEnableTransfer);
    return plat::Task<std::int64_t>::FromResult(kiv::UIDialogResult::Cancel);
  };
  struct Case {
    ETokenType type;
    const char* amount;
  };
  // NT pays the amount and the fee from one balance; the others only the fee.
  for (const Case& c : {Case{ETokenType::NT, "0.5"}, Case{ETokenType::UT, "0.3"}, Case{ETokenType::GT, "1.5"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    tokenModel->SelectedTokenType = c.type;
    OpenSubPage(1);
    Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
    Type(tokenForm->amountInputField.Get(*tokenForm), c.amount);
    const plat::Decimal fee = TokenFee(c.type, c.amount);
    // With NT and 0.5 the balance must cover 0.5 plus the fee. With UT and 0.3 the 0.3 comes from
    // another balance, so the fee alone is needed.
    const plat::Decimal needed = c.type == ETokenType::NT ? fee + plat::Decimal::Parse(c.amount) : fee;
    // Drops the two answers of the token before, so the comparison below sees one pair.
    allowed.clear();
    // The order fixes the expected list: a balance equal to the need gives true, the same less
    // 10^-18 gives false. The rule under test is therefore balance >= need, and a strict
    // comparison would fail on the first entry.
    for (const plat::Decimal& balance : {needed, needed - kOneWei}) {
      // Set after the page has opened and right before the tap, so that the transfer is judged by
      // this number and not by the one read from the chain.
      tokenModel->NtPayableValue = TokenAmount(balance);
      tokenForm->OnClickTransferBtn();
      ASSERT_TRUE(RunUntil([&] { return !tokenForm->IsTransferRunning(); }, 20000));
    }
    EXPECT_EQ(allowed, (std::vector<bool>{true, false})) << "balance equal to what is needed, then one unit short";
    // Leaves the page without a send. It must be hidden and the overlay gone before the next token
    // opens it again.
    tokenForm->OnBackWalletTop();
    ASSERT_TRUE(RunUntil([&] { return LoadingCount() == 0 && !tokenTop->gameObject().activeSelf(); }));
  }
}

// Types pairs of texts into one open page, so an error from one row must also be taken back when a
// later row is valid.
TEST_F(WalletSendTest, BothFieldsShowTheirStateAfterOneTapAndTheAmountIsReadStrictly) {
  tokenModel->SelectedTokenType = ETokenType::UT;  // two display places
  OpenSubPage(1);
  const auto address = tokenForm->toAddressInputField.Get(*tokenForm);
  const auto amount = tokenForm->amountInputField.Get(*tokenForm);
  // The chain helper may give the address in mixed case. The lower-case form is a second spelling
  // of the same account, and it can be cut or lengthened to make bad ones.
  const std::string lower = WalletTabLower(second);
  struct Case {
    std::string address;
    std::string amount;
    bool addressValid;
    bool amountValid;
  };
  // An address is 0x and 40 hex digits, 42 characters in all. The bad rows have 41 characters, 43
  // characters, and 42 that are no hex digits, so length and content are tested apart. The last
  // row, with both texts empty, must mark both fields: a check that stopped at the first error
  // would miss the amount.
  const std::vector<Case> cases = {
      {second, "1", true, true},
      {lower, "0.01", true, true},  // the smallest amount of two places
      {lower.substr(0, 41), "1", false, true},
      {lower + "0", "1", false, true},
      {std::string(42, 'z'), "1", false, true},
      {second, "", true, false},
      {second, "0", true, false},
      {second, "0.00", true, false},
      {second, ".", true, false},
      {second, "-1", true, false},
      {second, "0.001", true, true},  // more places than the token shows, fewer than it has
      {"", "", false, false},
  };
  for (const Case& c : cases) {
    Type(address, c.address);
    Type(amount, c.amount);
    // This call also does the marking, so it has to come before the two colour checks below.
    EXPECT_EQ(tokenForm->IsInputFieldsValid(), c.addressValid && c.amountValid) << c.address << " / " << c.amount;
    EXPECT_EQ(ShowsError(address), !c.addressValid) << c.address;
    EXPECT_EQ(ShowsError(amount), !c.amountValid) << c.amount;
    // An empty amount is held as -1 in the model, which keeps it apart from a typed 0.
    if (c.amount.empty()) EXPECT_EQ(tokenModel->AmountValue.Value, plat::Decimal::MinusOne);
  }
  // Nothing was estimated or asked for a form that fails its checks.
  Type(address, "0x1234");
  // Both fields are bad now, so the tap must end at the checks. No earlier step of this test opens
  // the verification, which is why the count below can be compared with zero.
  Type(amount, "");
  tokenForm->OnClickTransferBtn();
  ASSERT_TRUE(RunUntil([&] { return !tokenForm->IsTransferRunning(); }));
  EXPECT_EQ(authOpens, 0);
  EXPECT_FALSE(IsShown("ConfirmTransferToken"));

  // The whole balance, cut toward zero to the token's places: never more than is held.
  for (const auto& [type, balance, text] : std::vector<std::tuple<ETokenType, const char*, const char*>>{
           {ETokenType::GT, "1.23456", "1.2345"}, {ETokenType::UT, "0.999", "0.99"}, {ETokenType::UT, "7", "7"}}) {
    tokenModel->SelectedTokenType = type;
    // The button works from the balance in the model, so setting it here is enough and no send or
    // page load is needed.
    tokenModel->SelectedTokenPayableValue = TokenAmount(plat::Decimal::Parse(balance));
    tokenForm->OnClickAllBtn();
    EXPECT_EQ(TextOf(amount), text) << balance;
  }
}

// Keeps one transfer pending at the verification and taps during two of its stages, then backs out
// and shows that a new transfer can start.
TEST_F(WalletSendTest, ATapWhileAnEarlierTransferRunsIsIgnored) {
  tokenModel->SelectedTokenType = ETokenType::UT;
  OpenSubPage(1);
  Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
  Type(tokenForm->amountInputField.Get(*tokenForm), "1");
  // Must be set before the first tap: the scripted verification looks for it when it opens, and
  // returns its unfinished task in place of passing at once. The transfer then stays in progress
  // for as long as the test needs.
  authHold = std::make_shared<plat::TaskCompletionSource<std::int64_t>>();
  tokenForm->OnClickTransferBtn();
  tokenForm->OnClickTransferBtn();  // during the estimate
  ASSERT_TRUE(RunUntil([&] { return authOpens > 0; }, 20000));
  tokenForm->OnClickTransferBtn();  // during the verification dialog
  // Gives a second transfer a few frames to show itself if the extra taps had started one. Without
  // them the count would be read too early to prove anything.
  engine.StepFrames(5);
  EXPECT_EQ(authOpens, 1);
  EXPECT_FALSE(tokenForm->gameObject().activeSelf()) << "the form is hidden behind the verification";

  // Backing out shows the form again with its texts, and the button takes taps again.
  const auto model = Model<UIAuthenticationDialogViewModel>();
  // The form hangs this callback on the shared model when it opens the verification, so it must be
  // there by now. The test calls it as the dialog's back button would, and then ends the dialog's
  // task with a result other than success.
  ASSERT_TRUE(model->OnClickBackButton);
  model->OnClickBackButton();
  authHold->TrySetResult(kiv::Kiv::H("Failed"));
  ASSERT_TRUE(RunUntil([&] { return !tokenForm->IsTransferRunning(); }));
  EXPECT_TRUE(tokenForm->gameObject().activeSelf());
  EXPECT_EQ(TextOf(tokenForm->amountInputField.Get(*tokenForm)), "1");
  EXPECT_FALSE(IsShown("ConfirmTransferToken"));
  // With the hold gone, the next verification passes at once. A finished hold left in place would
  // return its old failure again.
  authHold.reset();
  // Cancelling the confirmation lets the second attempt end without sending anything.
  tokenForm->actions.OpenConfirmTransferTokenDialogAsync = [](plat::CancellationToken) {
    return plat::Task<std::int64_t>::FromResult(kiv::UIDialogResult::Cancel);
  };
  tokenForm->OnClickTransferBtn();
  // The count of 2 shows that the new tap got as far as the verification. The end of the run alone
  // would also fit a tap that was ignored.
  ASSERT_TRUE(RunUntil([&] { return authOpens == 2 && !tokenForm->IsTransferRunning(); }, 20000));
  EXPECT_EQ(LoadingCount(), 0);
}

// Covers what the view model keeps and what the page forgets: the token and its name on the button
// survive closing, the two texts do not.
TEST_F(WalletSendTest, TheTokenChoiceIsKeptAcrossOpeningsAndTheFieldsAreCleared) {
  const auto picker = walletTop->SwapTokenSelectDialogViewModel;
  ASSERT_TRUE(picker);
  // The replaced dialog reads this variable by reference when it opens, so changing it later turns
  // the same script from a decision into a cancel.
  std::int64_t answer = kiv::UIDialogResult::Decision;
  tokenForm->actions.OpenSwapTokenSelectDialogAsync = [&answer, picker](plat::CancellationToken) {
    picker->SelectedToken = ETokenType::GT;
    return plat::Task<std::int64_t>::FromResult(answer);
  };
  tokenModel->SelectedTokenType = ETokenType::UT;
  OpenSubPage(1);
  tokenForm->OnClickTokenSelectBtn();
  // The choice and the balance arrive at different times, so they are waited for separately: first
  // the token, then the number read for it from the chain.
  ASSERT_TRUE(RunUntil([&] { return tokenModel->SelectedTokenType == ETokenType::GT && LoadingCount() == 0; }, 20000));
  ASSERT_TRUE(RunUntil([&] { return tokenModel->SelectedTokenPayableValue.Value == TokenOnChain(WalletTabChain().Game().at("token").get<std::string>()); }, 20000));
  EXPECT_EQ(picker->PageName, "Transfer");
  EXPECT_TRUE(tokenTop->gameObject().activeSelf()) << "the page shows again after the choice";
  const auto button = tokenForm->tokenBtn.Get(*tokenForm);
  EXPECT_EQ(button->GetText(), LocalUserWalletUtil::GetDisplayTokenName(ETokenType::GT));

  // Closed without a decision: the token stays, its balance is read again.
  answer = kiv::UIDialogResult::Cancel;
  // A balance can never be -5, so a positive number below can only come from a fresh read.
  tokenModel->SelectedTokenPayableValue = TokenAmount(plat::Decimal(-5));
  tokenForm->OnClickTokenSelectBtn();
  ASSERT_TRUE(RunUntil([&] { return tokenModel->SelectedTokenPayableValue.Value > plat::Decimal(0); }, 20000));
  EXPECT_EQ(tokenModel->SelectedTokenType, ETokenType::GT);

  Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
  Type(tokenForm->amountInputField.Get(*tokenForm), "3");
  tokenForm->OnBackWalletTop();
  // This test has closed no page before, so a first entry in the list is enough to show the
  // return.
  ASSERT_TRUE(RunUntil([&] { return !base->returns.empty() && LoadingCount() == 0; }));
  EXPECT_EQ(base->returns.back(), 1);
  OpenSubPage(1);
  EXPECT_EQ(tokenModel->SelectedTokenType, ETokenType::GT);
  EXPECT_EQ(TextOf(tokenForm->toAddressInputField.Get(*tokenForm)), "");
  EXPECT_EQ(TextOf(tokenForm->amountInputField.Get(*tokenForm)), "");
  // The button is the object fetched before the page was closed, so this also shows that reopening
  // keeps the same control.
  EXPECT_EQ(button->GetText(), LocalUserWalletUtil::GetDisplayTokenName(ETokenType::GT));
}

// Puts real QR pictures before a simulated camera and checks the text that ends up in the field,
// then covers a cancelled scan and the paste button.
TEST_F(WalletSendTest, ScannedCodesAndThePasteFillTheAddressField) {
  plat::WebCamTexture::SetDevices(std::vector<plat::WebCamDevice>{{"Back", false}});
  // Granted up front so that the scan can start without having to ask for the permission.
  plat::native::DevicePermissions::Grant(std::string(kiv::QRCodeReader::CameraPermission));
  tokenModel->SelectedTokenType = ETokenType::UT;
  OpenSubPage(1);
  const auto field = tokenForm->toAddressInputField.Get(*tokenForm);
  struct Case {
    std::string code;
    std::string field;
    bool valid;
  };
  // A payment link of the form ethereum:address@chain is reduced to its address when the chain is
  // 1337 or is left out. With another chain, or with a value attached, the whole text stays in the
  // field and fails the address check, so a link meant for something else is not taken for a plain
  // address.
  const std::vector<Case> cases = {
      {second, second, true},
      {"ethereum:" + second + "@1337", second, true},
      {"ethereum:" + second, second, true},
      {"ethereum:" + second + "@1", "ethereum:" + second + "@1", false},
      {"ethereum:" + second + "?value=1", "ethereum:" + second + "?value=1", false},
  };
  int index = 0;
  for (const Case& c : cases) {
    // A marker that none of the codes contains. The first three cases end in the same address, so
    // without it the wait below could pass on the text of the case before.
    Type(field, "before");
    kiv::qrtest::Frame frame;
    kiv::qrtest::DrawQrencode(frame, c.code, 300, 40, 4, kiv::qrtest::Turn::None, false);
    // Each picture gets its own file name, so no case can be served by the picture of an earlier
    // one.
    const auto png = folder.File("code" + std::to_string(index++) + ".png");
    kiv::qrtest::WriteFramePng(frame, png);
    plat::WebCamTexture::ShowPicture("Back", kiv::qrtest::ReadPng(png));
    field->OnClickRightBtn();  // the field's right-hand button starts the scan
    // The reader is ticked from inside the condition, so each pass of the wait gives it a chance
    // to look at the current camera picture.
    ASSERT_TRUE(RunUntil([&] {
      reader->UpdateIfActive();
      return TextOf(field) != "before";
    })) << c.code;
    EXPECT_EQ(TextOf(field), c.field) << c.code;
    (void)tokenForm->IsInputFieldsValid();
    // The error colour is set by the validity call just above, whose result is not needed here.
    // Without that call the field would still show its earlier state.
    EXPECT_EQ(ShowsError(field), !c.valid) << c.code;
    const auto preview = tokenForm->qrCodeCameraImage.Get(*tokenForm);
    EXPECT_FALSE(preview->gameObject().activeSelf()) << "the preview is hidden after the scan";
  }
  // A stopped scan leaves the address as it was.
  Type(field, "kept");
  field->OnClickRightBtn();
  // The cancel must meet a scan that is really under way, so the reader has to be active first.
  ASSERT_TRUE(RunUntil([&] { return reader->IsActive(); }));
  tokenForm->OnClickQRCodeCancel();
  // A result that arrived late would be written during these frames and replace the text.
  engine.StepFrames(3);
  EXPECT_EQ(TextOf(field), "kept");

  // The paste takes the clipboard without its trailing blanks.
  plat::Clipboard::set_text(second + " \n");
  tokenForm->OnClickPasteBtn();
  EXPECT_EQ(TextOf(field), second);
  EXPECT_EQ(LoadingCount(), 0);
}

// Follows one NFT from the first account to the second, and checks the cached readers afterwards
// as well as the chain itself.
TEST_F(WalletSendTest, AnNftSentAwayLeavesItsListAndTheNtBalanceOutOfDate) {
  // Has to be in place before the page opens, since the page shows this model's NFT.
  nftModel->UITransferNftViewModel = Nft(ENonFungibleTokenType::TACKLE, 2, "T-0002");
  // The caches hold the NFT and the NT balance from before the send.
  auto list = LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType::TACKLE, LocalUserWalletCacheKind::UseCache, {});
  const auto held = RunToEnd(list);
  ASSERT_TRUE(held);
  // Makes sure the list really held the NFT at the start. Otherwise its absence at the end would
  // prove nothing.
  ASSERT_NE(std::find(held->begin(), held->end(), 2u), held->end());
  OpenSubPage(0);
  EXPECT_EQ(nftForm->assetIdTxt.Get(*nftForm)->GetText(), "#T-0002");
  // Opening the NFT page also loads the NT balance, because the fee is paid from it even though no
  // amount is sent.
  EXPECT_EQ(nftModel->NtPayableValue.Value, NativeOf(WalletTabChain().Account(0)));
  Type(nftForm->toAddressInputField.Get(*nftForm), second);
  nftForm->OnClickTransferBtn();
  ASSERT_TRUE(RunUntil([&] { return IsShown("ConfirmTransferNFT"); }, 20000));
  const auto confirm = Model<UIConfirmTransferNFTDialogViewModel>();
  EXPECT_TRUE(confirm->IsEnableTransfer);
  EXPECT_EQ(confirm->UIConfirmTransferNftDialogNftType, UIConfirmTransferNFTDialogNftType::Tackle);
  // The asset id T-0002 and the token id 2 must both reach the dialog, each in its own field,
  // since one is shown and the other names the token that moves.
  EXPECT_EQ(confirm->AssetId, "T-0002");
  EXPECT_EQ(confirm->TokenId, 2u);
  ConfirmAndClose("ConfirmTransferNFT");
  EXPECT_EQ(base->returns.back(), 0) << "the return names the send-NFT page";
  EXPECT_EQ(OwnerOf(2), WalletTabLower(second));
  EXPECT_EQ(queried.back(), confirm->ResultTransactionHash);

  // Read through the cache, both come from the chain again.
  auto after = LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType::TACKLE, LocalUserWalletCacheKind::UseCache, {});
  const auto ids = RunToEnd(after);
  ASSERT_TRUE(ids);
  EXPECT_EQ(std::find(ids->begin(), ids->end(), 2u), ids->end());
  auto nt = LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, {});
  // The fee has changed the sender's balance, so a value cached before the send would differ from
  // the chain's.
  EXPECT_EQ(RunToEnd(nt).amount, NativeOf(WalletTabChain().Account(0)));
  EXPECT_EQ(LoadingCount(), 0);
}

// Opens the same page with five kinds in turn. No send gets past the confirmation, so token 3 can
// stand for all of them.
TEST_F(WalletSendTest, EachNftKindShowsItsPartsAndOnlySendableKindsReachADialog) {
  struct Case {
    ENonFungibleTokenType type;
    bool statusShown;
    bool sendable;
  };
  const std::vector<Case> cases = {
      {ENonFungibleTokenType::TACKLE, true, true},     {ENonFungibleTokenType::TACKLE_BOX, false, true},
      {ENonFungibleTokenType::ITEM, false, true},      {ENonFungibleTokenType::XT1, false, false},
      {ENonFungibleTokenType::NUM, false, false},
  };
  int confirmOpens = 0;
  // Counts the openings and cancels, so a sendable kind gets as far as it can without moving the
  // token.
  nftForm->actions.OpenConfirmTransferNFTDialogAsync = [&confirmOpens](plat::CancellationToken) {
    ++confirmOpens;
    return plat::Task<std::int64_t>::FromResult(kiv::UIDialogResult::Cancel);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    nftModel->UITransferNftViewModel = Nft(c.type, 3, "A-3");
    OpenSubPage(0);
    EXPECT_EQ(nftForm->statusArea.Get(*nftForm)->gameObject().activeSelf(), c.statusShown);
    EXPECT_FALSE(nftForm->tokenBtn.Get(*nftForm)->gameObject().activeSelf());
    // Both counters run on through the loop, so each round compares with its own start.
    const int opensBefore = authOpens;
    const int confirmsBefore = confirmOpens;
    Type(nftForm->toAddressInputField.Get(*nftForm), second);
    nftForm->OnClickTransferBtn();
    ASSERT_TRUE(RunUntil([&] { return !nftForm->IsTransferRunning(); }, 20000));
    EXPECT_EQ(authOpens - opensBefore, c.sendable ? 1 : 0);
    EXPECT_EQ(confirmOpens - confirmsBefore, c.sendable ? 1 : 0);
    // The address typed is a good one, so an error here comes from the kind alone: a kind that
    // cannot be sent is reported on the address field.
    EXPECT_EQ(ShowsError(nftForm->toAddressInputField.Get(*nftForm)), !c.sendable);
    nftForm->OnBackWalletTop();
    // The page must be hidden before the next round puts another NFT into the model and opens it
    // again.
    ASSERT_TRUE(RunUntil([&] { return LoadingCount() == 0 && !nftTop->gameObject().activeSelf(); }));
  }
  EXPECT_EQ(OwnerOf(3), WalletTabLower(WalletTabChain().Account(0))) << "nothing was sent";
}

}  // namespace
}  // namespace nerolu::test
