// The spending tab's view model against the local game server: the load (token rows with
// the dollar line for UT only, the history in the server's order both ways with unknown
// directions left out, the NFT pull-downs with broken tackles and unreadable records, the
// create-wallet gate both ways), the UT rate's odd texts, placeholders once, withdrawals
// (a refused prepare with its reasons, the send of the latest prepare, each withdrawal's
// effect in the server's state), a cancelled load leaving nothing behind, the key calls,
// and the offline twin's canned answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/pages/wallet/spending/UIWalletV2SpendingTopTestMainViewModel.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "platform/async/CancellationToken.h"
#include "tests/game/pages/wallet/SpendingTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;
using kiv::test::gameserver::TransferRecord;

// Each test sets up the server's state first, then builds a view model, runs its asynchronous
// calls to the end, and compares both sides: what the view model and the shared confirmation
// dialogs show, and what the server now holds. The fixture has already put Kiv online and bound
// the wallet, so a test that wants other settings or the offline twin must change that before it
// calls MakeViewModel.
class SpendingViewModelTest : public SpendingFixture {
 protected:
  // Loads with an empty token, so nothing can cancel it. RunToEnd rethrows what the task threw, so
  // a load that fails ends the test here rather than at a later expectation.
  void Load(const std::shared_ptr<UIWalletV2SpendingTopViewModel>& model) {
    auto load = model->LoadAsync({});
    RunToEnd(load);
  }
  // Flattens the token rows to type and amount text in display order, so one comparison covers
  // which rows exist, their order and their values. Amounts are compared as text: "12.5" and
  // "12.50" would differ.
  static std::vector<std::pair<ETokenType, std::string>> Amounts(const UIWalletV2SpendingTopViewModel& model) {
    std::vector<std::pair<ETokenType, std::string>> out;
    for (const auto& row : model.SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList)
      out.emplace_back(row->TokenTypeViewModel->TokenType(), row->TransferValue.Value.ToString());
    return out;
  }
  // Null when the load built no pull-down for the kind. The callers dereference the result at
  // once, so ask only for kinds that the bound settings support and the spending side lists.
  static std::shared_ptr<UITransferNFTPullDownViewModel> PullDown(const UIWalletV2SpendingTopViewModel& model,
                                                                  ENonFungibleTokenType kind) {
    for (const auto& pullDown : model.SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList)
      if (pullDown->DisplayNftType == kind) return pullDown;
    return nullptr;
  }
  // Stands in for the dialog a player has filled in: the prepare call reads the token type and the
  // amount from it. The amount is parsed as a decimal, so 3.5 or 2.25 stays exact in the balance
  // sums.
  std::shared_ptr<UITransferTokenDialogViewModel> TokenDialog(ETokenType type, const char* amount) {
    auto dialog = std::make_shared<UITransferTokenDialogViewModel>();
    dialog->DisplayTokenViewModel->TokenTypeViewModel->SetTokenType(type);
    dialog->AmountValue = TokenAmount(plat::Decimal::Parse(amount));
    return dialog;
  }
  // The asset id travels as decimal text, as the dialog holds it. The image address is a fixed one
  // that only has to turn up unchanged in the confirmation.
  static std::shared_ptr<UITransferNFTDialogViewModel> NftDialog(ENonFungibleTokenType kind, std::uint64_t id) {
    auto dialog = std::make_shared<UITransferNFTDialogViewModel>();
    dialog->UITransferNftDialogNftType = kind;
    dialog->AssetId = std::to_string(id);
    dialog->UrlImageViewModel->ImageUrl = "https://example.invalid/nft.png";
    return dialog;
  }
  // The prepare calls fill this same shared dialog, so a test can fetch it before or after a
  // prepare and see the latest values. A second prepare overwrites what the first one wrote.
  std::shared_ptr<UIConfirmTransferTokenDialogViewModel> TokenConfirm() { return Model<UIConfirmTransferTokenDialogViewModel>(); }
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> NftConfirm() { return Model<UIConfirmTransferNFTDialogViewModel>(); }
};

// One load over a mixed state: good records beside a broken tackle, a box with an unreadable
// rarity and a history entry with an unknown direction. The bad records must drop out singly,
// without failing the load or taking their neighbours along.
TEST_F(SpendingViewModelTest, TheLoadBuildsTokenRowsHistoryAndNftPullDownsFromTheServer) {
  // The order is GT, NT, UT, which is not the order of the rows: the 12.5 given last is the UT
  // amount expected first.
  Server().SetBalance(UserId(), {"3", "0.25", "12.5"});
  // The player starts with exactly one tackle, so the one added next makes the two rows expected
  // in the tackle pull-down.
  const std::uint64_t starterTackle = Server().TackleIds(UserId()).front();
  const std::uint64_t brokenTackle = Server().AddTackle(UserId(), "EPIC");
  const std::uint64_t box = Server().AddTackleBox(UserId(), "RARE");
  const std::uint64_t oddBox = Server().AddTackleBox(UserId(), "RARE");
  const std::uint64_t item = Server().AddItem(UserId(), "2001");
  Server().EditState([&](ModelState& s) {
    auto& p = s.players.at(UserId());
    // Zero hearts is what makes a tackle broken: it must show as the broken flag, an Hp of 0 and
    // the image with the broken ending.
    p.tackles.at(brokenTackle).durabilityHearts = 0;
    p.tackleBoxes.at(oddBox).rarity = "MYTHIC";  // unreadable: left out, the load goes on
  });
  // Records are appended oldest first while the server lists newest first. This UT withdrawal,
  // added first, therefore ends up last in the view model's history, at index 1 once the sideways
  // entry is dropped.
  AddTransfer(TransferRecord{"UT", "SPENDING_TO_CHAIN", "DONE", "4", std::nullopt, std::nullopt, 1000, std::nullopt});
  AddTransfer(TransferRecord{"UT", "SIDEWAYS", "DONE", "9", std::nullopt, std::nullopt, 2000, std::nullopt});
  // An NFT move has no amount but a token id, a transaction hash and an image, the reverse of the
  // token records above. It is added last, so it heads the history.
  AddTransfer(TransferRecord{"TACKLE", "CHAIN_TO_SPENDING", "TRANSACTING", std::nullopt, "77", "0x" + std::string(64, 'c'),
                             3000, std::string("https://assets.nerolu.invalid/tackles/77.png")});

  const auto model = MakeViewModel();
  ASSERT_FALSE(std::dynamic_pointer_cast<UIWalletV2SpendingTopTestMainViewModel>(model)) << "online: the real one";
  Load(model);

  // Rows in the supported tokens' order; UT alone has a dollar value (12.5 × 0.05).
  EXPECT_EQ(Amounts(*model), (std::vector<std::pair<ETokenType, std::string>>{
                                 {ETokenType::UT, "12.5"}, {ETokenType::GT, "3"}, {ETokenType::NT, "0.25"},
                                 {ETokenType::USDC, "0"}}));
  const auto& rows = model->SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList;
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(rows[0]->UsdValue.has_value());
  EXPECT_EQ(*rows[0]->UsdValue, plat::Decimal::Parse("0.625"));
  // Starts at 1 because row 0 is the UT row, the one with a dollar value.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i]->UsdValue.has_value()) << i;
  for (const auto& row : rows) {
    EXPECT_EQ(row->TokenName, LocalUserWalletUtil::GetDisplayTokenName(row->TokenTypeViewModel->TokenType()));
    EXPECT_TRUE(row->IsTransferButtonActive);
    EXPECT_TRUE(row->BridgeTokenViewModel->ChainId.empty()) << "no bridge row follows a spending row";
  }
  EXPECT_EQ(model->SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayMode, UIDisplayTokenDisplayMode::Spending);

  // History: newest first as the server lists it; the sideways entry is left out.
  ASSERT_EQ(model->SpendingTransferHistoryListData.size(), 2u);
  const auto& deposit = *model->SpendingTransferHistoryListData[0]->DetailInfoViewModel;
  const auto& withdrawal = *model->SpendingTransferHistoryListData[1]->DetailInfoViewModel;
  EXPECT_EQ(deposit.TransferFromName, "Wallet");
  EXPECT_EQ(deposit.TransferToName, "Spending");
  // The type is seen from the spending side: a move from the wallet into spending is a receipt,
  // and the withdrawal below is a transfer.
  EXPECT_EQ(deposit.TransferHistoryType, TransferHistoryType::Receipt);
  EXPECT_EQ(deposit.TransferHistoryStatus, ESpendingTransferHistoryStatus::TRANSACTING);
  EXPECT_EQ(deposit.NftId, "77");
  EXPECT_EQ(deposit.NftType, ENonFungibleTokenType::TACKLE);
  EXPECT_EQ(deposit.TransactionHash, "0x" + std::string(64, 'c'));
  // Only the end of the path is compared, so the view model may serve the image from another host
  // than the one in the record.
  EXPECT_NE(deposit.UrlImageViewModel->ImageUrl.find("/tackles/77.png"), std::string::npos);
  EXPECT_EQ(withdrawal.TransferFromName, "Spending");
  EXPECT_EQ(withdrawal.TransferToName, "Wallet");
  EXPECT_EQ(withdrawal.TransferHistoryType, TransferHistoryType::Transfer);
  EXPECT_EQ(withdrawal.PaymentValue, "4");
  EXPECT_EQ(withdrawal.PaymentTokenType, ETokenType::UT);
  EXPECT_EQ(withdrawal.TransferHistoryStatus, ESpendingTransferHistoryStatus::DONE);
  EXPECT_FALSE(withdrawal.IsWalletHistory);
  EXPECT_TRUE(withdrawal.ChainId.empty());

  // The list frame shows those rows as a transfer history.
  const auto frame = model->ListFrameViewModel;
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->DisplayType, CommonListType::TransferHistory);
  EXPECT_EQ(frame->CreateTypeList, std::vector<CommonListType>{CommonListType::TransferHistory});
  ASSERT_EQ(frame->DisplayDataList.size(), 2u);
  // The any_cast needs the exact stored type and throws for anything else, even a pointer to a
  // base class. Comparing the pointers shows that the frame shares the history's row objects
  // instead of holding copies.
  EXPECT_EQ(std::any_cast<std::shared_ptr<UICommonTransferHistoryListItemViewModel>>(frame->DisplayDataList[0]),
            model->SpendingTransferHistoryListData[0]);

  // One pull-down per supported kind the spending side holds, in the supported order (XT1 has none).
  std::vector<ENonFungibleTokenType> kinds;
  for (const auto& p : model->SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList)
    kinds.push_back(p->DisplayNftType);
  EXPECT_EQ(kinds, (std::vector<ENonFungibleTokenType>{ENonFungibleTokenType::TACKLE, ENonFungibleTokenType::TACKLE_BOX,
                                                       ENonFungibleTokenType::ITEM}));
  const auto tackles = PullDown(*model, ENonFungibleTokenType::TACKLE);
  ASSERT_EQ(tackles->TransferNftViewModelListData.size(), 2u);
  ASSERT_TRUE(tackles->ListFrameViewModel);
  // The pull-down's own list frame exists but is still empty after the load, although two rows
  // stand ready in the data list beside it.
  EXPECT_TRUE(tackles->ListFrameViewModel->DisplayDataList.empty());
  for (const auto& row : tackles->TransferNftViewModelListData) {
    const auto& nft = *row->TransferNftViewModel;
    EXPECT_EQ(nft.TransferNFTType, ENonFungibleTokenType::TACKLE);
    EXPECT_EQ(nft.DisplayMode, UITransferNFTDisplayMode::Spending);
    EXPECT_EQ(nft.TokenId, plat::UInt256()) << "a record without an NFT token id gets 0";
    ASSERT_TRUE(nft.TackleStatusViewModel);
    // The order of the two tackles is not assumed. Each row is recognised by its asset id, and the
    // checks below then compare against this flag, so they test the whole tackle and the broken
    // one alike.
    const bool broken = nft.AssetId == std::to_string(brokenTackle);
    EXPECT_TRUE(broken || nft.AssetId == std::to_string(starterTackle)) << nft.AssetId;
    EXPECT_EQ(nft.TackleStatusViewModel->IsBroken, broken);
    EXPECT_EQ(nft.UrlImageViewModel->ImageUrl.ends_with("-broken.png"), broken) << nft.UrlImageViewModel->ImageUrl;
    // Only the added tackle's rarity was chosen by this test, so the starter's is not checked.
    if (broken) {
      EXPECT_EQ(nft.RaritySymbolViewModel->RarityType, "EPIC");
      EXPECT_EQ(nft.TackleStatusViewModel->Hp, 0.0f);
    }
  }
  const auto boxes = PullDown(*model, ENonFungibleTokenType::TACKLE_BOX);
  ASSERT_EQ(boxes->TransferNftViewModelListData.size(), 1u) << "the box of unknown rarity is left out";
  EXPECT_EQ(boxes->TransferNftViewModelListData[0]->TransferNftViewModel->AssetId, std::to_string(box));
  // Only tackles carry a status part. For a box it is null, so code that draws these rows must
  // check before reading it.
  EXPECT_EQ(boxes->TransferNftViewModelListData[0]->TransferNftViewModel->TackleStatusViewModel, nullptr);
  const auto items = PullDown(*model, ENonFungibleTokenType::ITEM);
  ASSERT_EQ(items->TransferNftViewModelListData.size(), 1u);
  EXPECT_EQ(items->TransferNftViewModelListData[0]->TransferNftViewModel->AssetId, std::to_string(item));
  EXPECT_FALSE(items->TransferNftViewModelListData[0]->TransferNftViewModel->UrlImageViewModel->ImageUrl.empty());

  // No address on the server: the offer may create a wallet.
  EXPECT_TRUE(Model<UIConfirmCreateWalletDialogViewModel>()->IsEnableCreateWallet);
}

// Loads the same view model twice with a wallet address set on the server in between. The second
// load must flip the gate and rebuild the rows, history and list frame without leftovers from the
// first.
TEST_F(SpendingViewModelTest, TheCreateGateFollowsWhetherTheServerHoldsAnAddressAndReloadsReplaceEverything) {
  AddTransfer(TransferRecord{"GT", "SPENDING_TO_CHAIN", "DONE", "1", std::nullopt, std::nullopt, 1000, std::nullopt});
  const auto model = MakeViewModel();
  Load(model);
  EXPECT_TRUE(Model<UIConfirmCreateWalletDialogViewModel>()->IsEnableCreateWallet);
  // Holding the first object keeps it alive through the second load, so a new object cannot land
  // on the same address and make the pointer comparison below meaningless.
  const auto firstSwitch = model->SpendingSwitchingDisplayOfTokenAndNftViewModel;

  Server().EditState([&](ModelState& s) {
    s.players.at(UserId()).social.walletAddress = "0x" + std::string(40, 'a');
  });
  Load(model);
  EXPECT_FALSE(Model<UIConfirmCreateWalletDialogViewModel>()->IsEnableCreateWallet);
  EXPECT_NE(model->SpendingSwitchingDisplayOfTokenAndNftViewModel, firstSwitch) << "each load builds new rows";
  // Still one row for each of the four supported tokens; rows added to the old ones would make
  // eight.
  EXPECT_EQ(model->SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList.size(), 4u);
  EXPECT_EQ(model->SpendingTransferHistoryListData.size(), 1u) << "the history is refilled, not appended to";
  EXPECT_EQ(model->ListFrameViewModel->DisplayDataList.size(), 1u);
}

// With 20 UT the expected dollar value is 20 times the rate: 0.05 gives 1, 0.123456789 gives
// 2.46913578 with no rounding, 2E-1 gives 4, and 1,000 with its spaces and comma gives 20000.
TEST_F(SpendingViewModelTest, OnlyAPositiveRateThatParsesGivesUtADollarValue) {
  Server().SetBalance(UserId(), {"0", "0", "20"});
  struct Case {
    const char* rate;
    std::optional<const char*> usd;
  };
  // The wallet tab's rule: any number form, kept only above 0.
  const Case cases[] = {{"0.05", "1"},         {"0.123456789", "2.46913578"}, {"0", std::nullopt},
                        {"-0.05", std::nullopt}, {"five cents", std::nullopt}, {"", std::nullopt},
                        {"2E-1", "4"},           {" 1,000 ", "20000"},          {"(1)", std::nullopt}};
  // One view model serves the whole table on purpose. A refused rate that follows an accepted one,
  // such as 0 after 0.123456789, shows that the earlier rate does not linger.
  const auto model = MakeViewModel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    Server().SetUsdRateUt(c.rate);
    Load(model);
    const auto& ut = model->SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList.front();
    ASSERT_EQ(ut->TokenTypeViewModel->TokenType(), ETokenType::UT);
    EXPECT_EQ(ut->UsdValue.has_value(), c.usd.has_value());
    // The second half of the condition keeps a missing value from being dereferenced; the
    // expectation above has already reported it.
    if (c.usd && ut->UsdValue) EXPECT_EQ(*ut->UsdValue, plat::Decimal::Parse(*c.usd));
    EXPECT_EQ(model->UsdRateUt().has_value(), c.usd.has_value()) << "the rate of an earlier load is cleared";
  }
}

// Binds a second settings table over the fixture's, with GT and USDC marked as wallet only. This
// has to come before MakeViewModel, which resolves from the scope that the binding replaces.
TEST_F(SpendingViewModelTest, PlaceholdersComeOnceAndSkipWalletOnlyTokens) {
  BindSpendingWallet(R"({
    "supportTokenList": [
      {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
      {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4, "isWalletOnly": true},
      {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true},
      {"tokenName": "USD Coin", "tokenType": "USDC", "contractKind": "USDC", "decimalPlacesNum": 2, "isWalletOnly": true}
    ],
    "supportNftList": []
  })");
  const auto model = MakeViewModel();
  model->PreLoad();
  const auto placeholders = model->SpendingSwitchingDisplayOfTokenAndNftViewModel;
  // The amount -1 marks a row whose balance is not loaded yet, which keeps it apart from a real
  // balance of 0.
  EXPECT_EQ(Amounts(*model), (std::vector<std::pair<ETokenType, std::string>>{{ETokenType::UT, "-1"}, {ETokenType::NT, "-1"}}));
  for (const auto& row : placeholders->DisplayTokenDataList) EXPECT_FALSE(row->UsdValue.has_value());
  model->PreLoad();
  EXPECT_EQ(model->SpendingSwitchingDisplayOfTokenAndNftViewModel, placeholders) << "a second showing keeps its rows";

  Server().SetBalance(UserId(), {"0", "1.5", "2"});
  Load(model);
  // The load skips the wallet-only tokens just as the placeholders did, so the set of rows stays
  // the same when the real amounts arrive.
  EXPECT_EQ(Amounts(*model), (std::vector<std::pair<ETokenType, std::string>>{{ETokenType::UT, "2"}, {ETokenType::NT, "1.5"}}));
  EXPECT_TRUE(model->SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList.empty());
}

// Asks for 5 UT with 1 UT and no GT in hand, so both the amount and the 1 GT fee are short, and
// the server gives two reasons at once.
TEST_F(SpendingViewModelTest, ARefusedTokenWithdrawalCarriesEachReasonOnItsOwnLineAndTheFee) {
  Server().SetBalance(UserId(), {"0", "0", "1"});
  const auto model = MakeViewModel();
  Load(model);
  auto prepare = model->OnPrepareSendTokenFromSpendingToWalletAsync(TokenDialog(ETokenType::UT, "5"), {});
  // A refusal is an ordinary false result, not an exception; the reasons are found in the
  // confirmation dialog.
  EXPECT_FALSE(RunToEnd(prepare));
  const auto confirm = TokenConfirm();
  EXPECT_FALSE(confirm->IsEnableTransfer);
  EXPECT_EQ(confirm->AlertDialogMessage, "The UT balance is not enough.\nThe GT balance does not cover the fee.");
  EXPECT_EQ(confirm->GasFee, plat::Decimal(1));
  EXPECT_EQ(confirm->GasFeeTokenType, ETokenType::GT);
  EXPECT_EQ(confirm->TokenType->TokenType(), ETokenType::UT);
  EXPECT_EQ(confirm->AmountResult, TokenAmount(plat::Decimal(5)));
  EXPECT_EQ(confirm->AccountId, "angler@example.com") << "the account the load read from the server";
  EXPECT_EQ(confirm->DisplayMode, UIConfirmTransferTokenDialogDisplayMode::TransferMode);
  // The prepare is only a question: the balance is untouched and no transfer is recorded, whether
  // or not the confirmation could go on.
  EXPECT_EQ(Server().Balance(UserId()).ut, "1");
  EXPECT_TRUE(Transfers().empty());
}

// Follows withdrawals through their whole life: prepared, sent, settled as done or reverted. The
// view model remembers the dialog of the latest prepare, and the send takes no details of its own,
// so the order of prepares decides what leaves.
TEST_F(SpendingViewModelTest, TheSendWithdrawsWhatTheLatestPrepareNamed) {
  Server().SetBalance(UserId(), {"10", "0", "8"});
  const auto model = MakeViewModel();
  Load(model);
  auto first = model->OnPrepareSendTokenFromSpendingToWalletAsync(TokenDialog(ETokenType::UT, "2"), {});
  EXPECT_TRUE(RunToEnd(first));
  auto second = model->OnPrepareSendTokenFromSpendingToWalletAsync(TokenDialog(ETokenType::GT, "3.5"), {});
  EXPECT_TRUE(RunToEnd(second));
  EXPECT_TRUE(TokenConfirm()->IsEnableTransfer);

  // The confirmation's bound send is this view model's.
  auto send = TokenConfirm()->SendTokenFromSpendingToWalletAsync({});
  const auto reply = RunToEnd(send);
  EXPECT_EQ(reply.Result, SendSpendingToWalletResult::Success);
  ASSERT_TRUE(reply.Record);
  EXPECT_TRUE(reply.Record->success);
  const auto balance = Server().Balance(UserId());
  // 10 GT less the 3.5 withdrawn and the fee of 1 leaves 5.5.
  EXPECT_EQ(balance.gt, "5.5") << "3.5 GT and the 1 GT fee";
  EXPECT_EQ(balance.ut, "8") << "the first prepare's UT stays";
  const auto moves = Transfers();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].kind, "GT");
  EXPECT_EQ(moves[0].direction, "SPENDING_TO_CHAIN");
  // The server takes the amount from the balance at the send, while the transfer itself stays open
  // until it is settled.
  EXPECT_EQ(moves[0].status, "TRANSACTING");

  // A send the server refuses is Fail with the server's reasons, no error.
  Server().SetBalance(UserId(), {"0", "0", "8"});
  // There is no new prepare here. The view model still remembers the 3.5 GT after the successful
  // send, so this asks for it again, and the emptied GT balance makes the server refuse.
  auto refused = model->OnSendTokenFromSpendingToWalletAsync({});
  const auto refusal = RunToEnd(refused);
  EXPECT_EQ(refusal.Result, SendSpendingToWalletResult::Fail);
  ASSERT_TRUE(refusal.Record && refusal.Record->reasons);
  EXPECT_FALSE(refusal.Record->reasons->empty());

  // Settled on the server, the next load shows it done.
  Server().SettleTransfer(UserId(), 0, "DONE");
  Load(model);
  // Still one entry: the refused send left no transfer behind.
  ASSERT_EQ(model->SpendingTransferHistoryListData.size(), 1u);
  EXPECT_EQ(model->SpendingTransferHistoryListData[0]->DetailInfoViewModel->TransferHistoryStatus,
            ESpendingTransferHistoryStatus::DONE);

  // A reverted withdrawal gives its amount back to spending (the fee stays spent).
  Server().SetBalance(UserId(), {"3", "0", "8"});
  auto third = model->OnPrepareSendTokenFromSpendingToWalletAsync(TokenDialog(ETokenType::UT, "2.25"), {});
  EXPECT_TRUE(RunToEnd(third));
  auto sendThird = model->OnSendTokenFromSpendingToWalletAsync({});
  EXPECT_EQ(RunToEnd(sendThird).Result, SendSpendingToWalletResult::Success);
  // 8 UT less 2.25 leaves 5.75 while the transfer is open.
  EXPECT_EQ(Server().Balance(UserId()).ut, "5.75");
  // The index counts only transfers that are still open. The GT withdrawal is already done, so 0
  // now means the 2.25 UT one.
  Server().SettleTransfer(UserId(), 0, "REVERTED");
  EXPECT_EQ(Server().Balance(UserId()).ut, "8");
  // Of the 3 GT, the fee of 1 is not returned with the amount.
  EXPECT_EQ(Server().Balance(UserId()).gt, "2");
  // With both transfers settled no open one is left, so index 0 is out of range.
  EXPECT_THROW(Server().SettleTransfer(UserId(), 0, "DONE"), std::out_of_range) << "settled once";
  Load(model);
  ASSERT_EQ(model->SpendingTransferHistoryListData.size(), 2u);
  EXPECT_EQ(model->SpendingTransferHistoryListData[0]->DetailInfoViewModel->TransferHistoryStatus,
            ESpendingTransferHistoryStatus::REVERTED);
  EXPECT_EQ(model->SpendingTransferHistoryListData[0]->DetailInfoViewModel->PaymentValue, "2.25");
}

// Withdraws a tackle and an item through the same view model and confirmation dialog. The 5 GT
// cover both fees of 1 and leave 3, so the refusal that follows can only come from the missing
// holding.
TEST_F(SpendingViewModelTest, NftWithdrawalsPrepareTheConfirmationByKindAndMoveTheHoldingOffTheServer) {
  Server().SetBalance(UserId(), {"5", "0", "0"});
  const std::uint64_t tackle = Server().TackleIds(UserId()).front();
  const std::uint64_t item = Server().AddItem(UserId(), "2001");
  const auto model = MakeViewModel();
  Load(model);

  struct Case {
    ENonFungibleTokenType kind;
    std::uint64_t id;
    // The dialog has its own, coarser set of kinds: an item is shown as Other, while
    // TransferNftType keeps the exact kind.
    UIConfirmTransferNFTDialogNftType shownAs;
  };
  for (const Case& c : {Case{ENonFungibleTokenType::TACKLE, tackle, UIConfirmTransferNFTDialogNftType::Tackle},
                        Case{ENonFungibleTokenType::ITEM, item, UIConfirmTransferNFTDialogNftType::Other}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto prepare = model->OnPrepareSendNftFromSpendingToWalletAsync(NftDialog(c.kind, c.id), {});
    EXPECT_TRUE(RunToEnd(prepare));
    const auto confirm = NftConfirm();
    EXPECT_EQ(confirm->UIConfirmTransferNftDialogNftType, c.shownAs);
    EXPECT_EQ(confirm->TransferNftType, c.kind);
    EXPECT_EQ(confirm->AssetId, std::to_string(c.id));
    EXPECT_EQ(confirm->UrlImageViewModel->ImageUrl, "https://example.invalid/nft.png");
    EXPECT_EQ(confirm->GasFee, plat::Decimal(1));
    EXPECT_EQ(confirm->GasFeeTokenType, ETokenType::GT);
    EXPECT_EQ(confirm->AccountId, "angler@example.com");
    // The send is started from the confirmation, which the prepare has tied to this view model. It
    // must run before the next round, whose prepare replaces the remembered NFT.
    auto send = confirm->SendNftFromSpendingToWalletAsync({});
    EXPECT_EQ(RunToEnd(send).Result, SendSpendingToWalletResult::Success);
  }
  EXPECT_TRUE(Server().TackleIds(UserId()).empty());
  EXPECT_TRUE(Server().ItemIds(UserId()).empty());
  EXPECT_EQ(Server().Balance(UserId()).gt, "3");
  EXPECT_EQ(Transfers().size(), 2u);

  // Refused: the holding is gone now.
  auto again = model->OnPrepareSendNftFromSpendingToWalletAsync(NftDialog(ENonFungibleTokenType::TACKLE, tackle), {});
  EXPECT_FALSE(RunToEnd(again));
  EXPECT_FALSE(NftConfirm()->IsEnableTransfer);
  EXPECT_EQ(NftConfirm()->AlertDialogMessage, "The tackle is not yours.");

  // A kind the spending side cannot withdraw fails before any request.
  const auto before = peers->Count("prepareRequestingTransferringNonFungibleToken");
  auto other = model->OnPrepareSendNftFromSpendingToWalletAsync(NftDialog(ENonFungibleTokenType::XT1, item), {});
  // The error is held in the task and surfaces when it is run to the end; the call that creates
  // the task does not throw.
  EXPECT_THROW(RunToEnd(other), std::out_of_range);
  EXPECT_EQ(peers->Count("prepareRequestingTransferringNonFungibleToken"), before);
}

// With 4 NT in spending, 1.5 is allowed and 4.5 is refused, while the 2 GT stay the same for both.
// No load is needed before this prepare.
TEST_F(SpendingViewModelTest, TheBridgePrepareAsksForAnNtWithdrawalOnly) {
  Server().SetBalance(UserId(), {"2", "4", "0"});
  const auto model = MakeViewModel();
  auto bridge = std::make_shared<UIBridgeTokenDialogViewModel>();
  bridge->AmountValue = TokenAmount(plat::Decimal::Parse("1.5"));
  auto allowed = model->OnPrepareBridgeFromSpendingToWalletAsync(bridge, {});
  EXPECT_TRUE(RunToEnd(allowed));
  bridge->AmountValue = TokenAmount(plat::Decimal::Parse("4.5"));
  auto refused = model->OnPrepareBridgeFromSpendingToWalletAsync(bridge, {});
  EXPECT_FALSE(RunToEnd(refused));
  EXPECT_EQ(Server().Balance(UserId()).nt, "4") << "a preview moves nothing";
  // Unlike the withdrawal prepare, this one leaves the remembered dialog alone, so a later send
  // cannot pick up a bridge amount.
  EXPECT_EQ(model->SpendingTransferTokenDialogViewModel, nullptr) << "nothing is remembered";
}

// Overlaps two loads on one view model. Both fill the same history list and frame, so anything the
// cancelled one still wrote would show up as extra rows.
TEST_F(SpendingViewModelTest, ALoadCancelledByANewerOneLeavesNothingBehind) {
  AddTransfer(TransferRecord{"UT", "SPENDING_TO_CHAIN", "DONE", "1", std::nullopt, std::nullopt, 1000, std::nullopt});
  AddTransfer(TransferRecord{"UT", "SPENDING_TO_CHAIN", "DONE", "2", std::nullopt, std::nullopt, 2000, std::nullopt});
  const auto model = MakeViewModel();
  plat::CancellationTokenSource older;
  auto first = model->LoadAsync(older.Token());
  // One frame passes between the start and the cancel, so the first load does not begin with a
  // token that is already cancelled.
  Frame();
  older.Cancel();
  auto second = model->LoadAsync({});
  RunToEnd(second);
  // The newer load may finish first, so the older one is given further frames to end before its
  // result is read.
  EXPECT_TRUE(RunUntil([&] { return first.IsCompleted(); }));
  EXPECT_THROW(first.Result(), plat::OperationCanceledException);
  // The server holds two transfers, so a larger count would mean that both loads had added theirs.
  EXPECT_EQ(model->SpendingTransferHistoryListData.size(), 2u);
  EXPECT_EQ(model->ListFrameViewModel->DisplayDataList.size(), 2u);
  EXPECT_EQ(model->SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList.size(), 4u);
}

// Walks the backup key through refusal, saving, fetching and locking. The steps build on each
// other: the lock must come last, because saving is refused after it even with a valid code.
TEST_F(SpendingViewModelTest, TheKeyCallsKeepTheServersRepliesAndTheirReasons) {
  const auto model = MakeViewModel();
  auto me = model->OnGetMeApiAsync({});
  RunToEnd(me);
  EXPECT_FALSE(model->EncryptionKeySaved);

  // No second factor set up: refused with the server's reason; the key is not kept.
  auto refused = model->OnSavedEncryptionKeyApiAsync("", "", "c2VjcmV0", {});
  RunToEnd(refused);
  // The refusal arrives as a flag and a message on the view model; the task itself ends normally.
  EXPECT_FALSE(model->IsSaved);
  EXPECT_EQ(model->AlertDialogMessage, "Set up authenticator codes or a passkey first.");

  EnableOtp();
  // The code is computed afresh for each call because it depends on the server's clock.
  auto saved = model->OnSavedEncryptionKeyApiAsync(OtpNow(), "", "c2VjcmV0", {});
  RunToEnd(saved);
  EXPECT_TRUE(model->IsSaved);
  EXPECT_EQ(model->SavedEncryptionKey, "c2VjcmV0");
  // A success clears the message that the refusal left.
  EXPECT_TRUE(model->AlertDialogMessage.empty());
  auto meAgain = model->OnGetMeApiAsync({});
  RunToEnd(meAgain);
  EXPECT_TRUE(model->EncryptionKeySaved);

  // Picks a code that is sure to differ from the present one: should that happen to be 000000,
  // 111111 is sent instead. One operand is a std::string, so the comparison is by content, not by
  // address.
  auto wrongCode = model->OnEncryptionKeyApiAsync("000000" == OtpNow() ? "111111" : "000000", "", {});
  RunToEnd(wrongCode);
  EXPECT_FALSE(model->IsOk);
  EXPECT_EQ(model->AlertDialogMessage, "The authenticator code is not valid.");
  auto fetched = model->OnEncryptionKeyApiAsync(OtpNow(), "", {});
  RunToEnd(fetched);
  EXPECT_TRUE(model->IsOk);
  EXPECT_EQ(model->EncryptionKey, "c2VjcmV0");

  auto lock = model->OnLockEncryptionKeyApiAsync({});
  RunToEnd(lock);
  EXPECT_TRUE(model->LockEncryptionKey);
  // The code is valid here, so the lock alone is the reason for the refusal.
  auto locked = model->OnSavedEncryptionKeyApiAsync(OtpNow(), "", "b3RoZXI", {});
  RunToEnd(locked);
  EXPECT_FALSE(model->IsSaved);
  EXPECT_EQ(model->SavedEncryptionKey, "c2VjcmV0") << "the server's key, not the one offered";
  EXPECT_EQ(model->AlertDialogMessage, "The backup key is locked.");
}

TEST_F(SpendingViewModelTest, TheOfflineTwinAnswersWithCannedValuesAndNoServerCall) {
  // MakeViewModel chooses between the real view model and the twin when it is called, so the
  // switch has to come before it.
  kiv::Kiv::SetOnline(false);
  const auto model = MakeViewModel();
  ASSERT_TRUE(std::dynamic_pointer_cast<UIWalletV2SpendingTopTestMainViewModel>(model));
  model->PreLoad();
  const auto placeholders = model->SpendingSwitchingDisplayOfTokenAndNftViewModel;
  // Setting up may already have logged requests, so the count is noted here and compared at the
  // end instead of expecting an empty log.
  const std::size_t requests = Server().Log().size();
  Load(model);
  EXPECT_EQ(model->SpendingSwitchingDisplayOfTokenAndNftViewModel, placeholders) << "the placeholders stay";
  EXPECT_EQ(Amounts(*model).front().second, "-1");
  EXPECT_TRUE(model->SpendingTransferHistoryListData.empty());
  EXPECT_TRUE(Model<UIConfirmCreateWalletDialogViewModel>()->IsEnableCreateWallet);

  const auto tokenConfirm = TokenConfirm();
  // Set to UT beforehand because the online prepare writes GT here; finding UT afterwards shows
  // that the twin does not touch the field.
  tokenConfirm->GasFeeTokenType = ETokenType::UT;
  auto token = model->OnPrepareSendTokenFromSpendingToWalletAsync(TokenDialog(ETokenType::GT, "2"), {});
  EXPECT_TRUE(RunToEnd(token));
  EXPECT_TRUE(tokenConfirm->IsEnableTransfer);
  EXPECT_EQ(tokenConfirm->GasFee, plat::Decimal::Parse("0.1"));
  EXPECT_EQ(tokenConfirm->GasFeeTokenType, ETokenType::UT) << "left as it was";
  EXPECT_EQ(tokenConfirm->AccountId, UIWalletV2SpendingTopTestMainViewModel::TestAccountId);
  EXPECT_EQ(tokenConfirm->AmountResult, TokenAmount(plat::Decimal(2)));
  // The twin ties its own send to the confirmation too, so the dialog works the same way offline.
  auto tokenSend = tokenConfirm->SendTokenFromSpendingToWalletAsync({});
  const auto tokenReply = RunToEnd(tokenSend);
  EXPECT_EQ(tokenReply.Result, SendSpendingToWalletResult::Success);
  // Without a server reply there is no record even on success, so a caller has to check it before
  // reading.
  EXPECT_EQ(tokenReply.Record, nullptr);

  // The id need not belong to anything the player holds, since the twin does not look it up. Its
  // fee for an NFT is 0.2, against 0.1 for a token.
  auto nft = model->OnPrepareSendNftFromSpendingToWalletAsync(NftDialog(ENonFungibleTokenType::TACKLE_BOX, 5), {});
  EXPECT_TRUE(RunToEnd(nft));
  EXPECT_EQ(NftConfirm()->GasFee, plat::Decimal::Parse("0.2"));
  EXPECT_EQ(NftConfirm()->UIConfirmTransferNftDialogNftType, UIConfirmTransferNFTDialogNftType::TackleBox);
  EXPECT_EQ(NftConfirm()->AccountId, UIWalletV2SpendingTopTestMainViewModel::TestAccountId);
  auto nftSend = NftConfirm()->SendNftFromSpendingToWalletAsync({});
  EXPECT_EQ(RunToEnd(nftSend).Result, SendSpendingToWalletResult::Success);
  // The twin refuses the unsupported kind with the same exception as the online view model.
  auto other = model->OnPrepareSendNftFromSpendingToWalletAsync(NftDialog(ENonFungibleTokenType::XT1, 5), {});
  EXPECT_THROW(RunToEnd(other), std::out_of_range);
  EXPECT_EQ(Server().Log().size(), requests) << "the twin asks the server nothing";
}

}  // namespace
}  // namespace nerolu::test
