// The wallet tab's offline twin: built by the same factory while the application is
// offline, it answers every operation at once with canned values whose decimal places
// are kept, fills both deposit confirmations with its placeholder account and address and
// binds their sends to itself, refuses an NFT kind it cannot deposit only after the
// confirmation's send and form were set, and makes a new wallet on an import.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/pages/wallet/wallettab/UIWalletV2WalletTopTestMainViewModel.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "tests/game/pages/wallet/wallettab/WalletTabTestSupport.h"

namespace nerolu::test {
namespace {

// Runs with the full wallet layer up, so an answer that came from the chain or the server would
// differ from the canned one and be noticed.
class WalletTabTwinTest : public WalletTabFixture {
 protected:
  // The online flag decides the type only while the factory runs. It is set back at once, so the
  // twin is used while the application counts as online and must still give its own answers.
  std::shared_ptr<UIWalletV2WalletTopViewModel> MakeTwin() {
    kiv::Kiv::SetOnline(false);
    auto model = MakeViewModel();
    kiv::Kiv::SetOnline(true);
    return model;
  }
};

TEST_F(WalletTabTwinTest, BalancesKeepTheirDecimalPlacesAndTheLoadsLeaveThePlaceholders) {
  const auto twin = MakeTwin();
  // Makes sure the factory chose the twin; with the online view model the checks below would be
  // testing something else.
  ASSERT_NE(std::dynamic_pointer_cast<UIWalletV2WalletTopTestMainViewModel>(twin), nullptr);
  struct Case {
    ETokenType type;
    const char* text;
  };
  // Compared as text because equal decimals can differ in their written places. NT's ten places
  // are more than the four its settings allow for, so the read is not cut to the display setting.
  // Types without a canned balance give a plain 0.
  for (const Case c : {Case{ETokenType::UT, "123456789.0987"}, Case{ETokenType::GT, "456"},
                       Case{ETokenType::NT, "0.0123456789"}, Case{ETokenType::USDC, "0"}, Case{ETokenType::NUM, "0"}}) {
    auto read = twin->GetWalletTokenAsync(c.type, {});
    EXPECT_EQ(RunToEnd(read).ToString(), c.text);
  }
  // PreLoad creates the placeholder rows. Holding on to the pointer lets the check after Load tell
  // untouched rows from new ones with equal contents.
  twin->PreLoad();
  const auto placeholders = twin->WalletSwitchingDisplayOfTokenAndNftViewModel;
  Load(twin);
  EXPECT_EQ(twin->WalletSwitchingDisplayOfTokenAndNftViewModel, placeholders) << "an offline load changes nothing";
  EXPECT_EQ(placeholders->DisplayTokenDataList.size(), 3u);
  EXPECT_FALSE(twin->UsdRateUt().has_value());

  auto receiveSet = twin->SetReceiveWalletDialog({});
  RunToEnd(receiveSet);
  EXPECT_EQ(receive->Address, UIWalletV2WalletTopTestMainViewModel::TestAddress);
  EXPECT_EQ(twin->GetMailAddress(), UIWalletV2WalletTopTestMainViewModel::TestMailAddress);
  // Token 999 is not among the account's tokens 1 to 3, and the text below is no recovery phrase,
  // so both true answers come from the twin itself and not from a lookup.
  auto held = twin->IsExistNftTokenAsync(ENonFungibleTokenType::TACKLE, 999, {});
  EXPECT_TRUE(RunToEnd(held));
  auto import = twin->IsEnableImportWalletAsync("not a phrase");
  EXPECT_TRUE(RunToEnd(import));
}

TEST_F(WalletTabTwinTest, FeesSendsAndSwapsSucceedWithTheirCannedValues) {
  const auto twin = MakeTwin();
  // The address 0x00 is far too short for a real transfer. Success here and in the sends below
  // means the twin does not check its arguments.
  auto tokenFee = twin->GetSendTokenGsFeeAsync(ETokenType::UT, "1", "0x00", {});
  const auto tokenFeeReply = RunToEnd(tokenFee);
  EXPECT_EQ(tokenFeeReply.TransactionFee.ToString(), "1.0");
  EXPECT_EQ(tokenFeeReply.Result, kiv::GetGasResult::Success);
  EXPECT_FALSE(tokenFeeReply.GasPrice.has_value());
  auto nftFee = twin->GetSendNftGasFeeAsync(ENonFungibleTokenType::TACKLE, 1, "0x00", {});
  EXPECT_EQ(RunToEnd(nftFee).TransactionFee.ToString(), "1.0");
  auto send = twin->SendTokenToOtherWalletAsync(ETokenType::UT, "1", "0x00", {});
  EXPECT_EQ(RunToEnd(send).Result, kiv::SendTokenResult::Success);
  auto sendNft = twin->SendNftToOtherWalletAsync(ENonFungibleTokenType::TACKLE, 1, "0x00", {});
  EXPECT_EQ(RunToEnd(sendNft).Result, kiv::SendTokenResult::Success);
  auto quote = twin->GetSwapTokenInfoAsync(ETokenType::UT, "1", ETokenType::GT, 0.5f, {});
  EXPECT_EQ(RunToEnd(quote).Result, kiv::SwapTokenResult::Success);
  auto swap = twin->SwapTokenAsync(ETokenType::UT, "1", ETokenType::GT, 0.5f, {});
  const auto swapped = RunToEnd(swap);
  // A caller sees an ordinary success with a hash and a received amount, both fixed texts that do
  // not depend on the tokens or the amount asked for.
  EXPECT_EQ(swapped.Result, kiv::SwapTokenResult::Success);
  EXPECT_EQ(swapped.SwapTransactionHash, "0");
  EXPECT_EQ(swapped.ResultValue.value_or(""), "404");
}

TEST_F(WalletTabTwinTest, DepositsFillTheConfirmationsAndBindTheirSendsToTheTwin) {
  const auto twin = MakeTwin();
  auto tokenDialog = std::make_shared<UITransferTokenDialogViewModel>();
  tokenDialog->DisplayTokenViewModel->TokenTypeViewModel->SetTokenType(ETokenType::GT);
  // The trailing zero is deliberate: the confirmation must show 12.50 and not 12.5, so the amount
  // has to be passed on as a decimal with its places kept.
  tokenDialog->AmountValue = TokenAmount(plat::Decimal::Parse("12.50"));
  auto prepare = twin->OnPrepareSendTokenFromWalletToSpendingAsync(tokenDialog, {});
  const auto [gas, covered, error] = RunToEnd(prepare);
  EXPECT_EQ(gas, kiv::GetGasResult::Success);
  EXPECT_TRUE(covered);
  EXPECT_EQ(twin->WalletTransferTokenDialogViewModel, tokenDialog);
  EXPECT_EQ(tokenConfirm->DisplayMode, UIConfirmTransferTokenDialogDisplayMode::DepositMode);
  EXPECT_EQ(tokenConfirm->TokenType->TokenType(), ETokenType::GT);
  EXPECT_EQ(tokenConfirm->AmountResult.Value.ToString(), "12.50");
  EXPECT_EQ(tokenConfirm->GasFee.ToString(), "0.3");
  EXPECT_EQ(tokenConfirm->AccountId, UIWalletV2WalletTopTestMainViewModel::TestMailAddress);
  EXPECT_EQ(tokenConfirm->SendAddress, UIWalletV2WalletTopTestMainViewModel::TestAddress);
  EXPECT_TRUE(tokenConfirm->IsEnableTransfer);
  // Checked before the call because invoking an empty function would throw. The send is then
  // started from the confirmation, as its button would do, which proves that the binding leads
  // back to the twin.
  ASSERT_TRUE(tokenConfirm->SendTokenFromWalletToSpendingAsync);
  auto tokenSend = tokenConfirm->SendTokenFromWalletToSpendingAsync({});
  EXPECT_EQ(RunToEnd(tokenSend).Result, SendSpendingTokenResult::Success);

  // The item takes the same route through the other confirmation. Kind, token id, asset id and
  // picture must all be copied over from the transfer dialog, and its fee of 0.4 differs from the
  // token's 0.3, so the two cannot be mixed up.
  auto itemDialog = std::make_shared<UITransferNFTDialogViewModel>();
  itemDialog->UITransferNftDialogNftType = ENonFungibleTokenType::ITEM;
  itemDialog->AssetId = "301";
  itemDialog->TokenId = 7;
  itemDialog->UrlImageViewModel->ImageUrl = "https://pictures.example/item";
  auto itemPrepare = twin->OnPrepareSendNftFromWalletToSpendingAsync(itemDialog, {});
  EXPECT_TRUE(RunToEnd(itemPrepare));
  EXPECT_EQ(nftConfirm->UIConfirmTransferNftDialogNftType, UIConfirmTransferNFTDialogNftType::Other);
  EXPECT_EQ(nftConfirm->TransferNftType, ENonFungibleTokenType::ITEM);
  EXPECT_EQ(nftConfirm->TokenId, 7u);
  EXPECT_EQ(nftConfirm->AssetId, "301");
  EXPECT_EQ(nftConfirm->UrlImageViewModel->ImageUrl, "https://pictures.example/item");
  EXPECT_EQ(nftConfirm->GasFee.ToString(), "0.4");
  EXPECT_EQ(nftConfirm->SendAddress, UIWalletV2WalletTopTestMainViewModel::TestAddress);
  auto nftSend = nftConfirm->SendNftFromWalletToSpendingAsync({});
  EXPECT_EQ(RunToEnd(nftSend).Result, SendSpendingTokenResult::Success);

  // A kind that cannot be deposited fails after the send and the form were set.
  nftConfirm->SendNftFromWalletToSpendingAsync = nullptr;
  // The successful item deposit above has already set the send and the mode. Both are put to other
  // values first, so finding them set after the failure proves that the failing call wrote them.
  nftConfirm->DisplayMode = UIConfirmTransferNFTDialogDisplayMode::TransferMode;
  auto squid = std::make_shared<UITransferNFTDialogViewModel>();
  squid->UITransferNftDialogNftType = ENonFungibleTokenType::XT1;
  auto squidPrepare = twin->OnPrepareSendNftFromWalletToSpendingAsync(squid, {});
  // The exception travels in the task and comes out in RunToEnd, not in the call that made the
  // task. The confirmation is not rolled back, which the two checks below pin down.
  EXPECT_THROW(RunToEnd(squidPrepare), std::out_of_range);
  EXPECT_TRUE(nftConfirm->SendNftFromWalletToSpendingAsync);
  EXPECT_EQ(nftConfirm->DisplayMode, UIConfirmTransferNFTDialogDisplayMode::DepositMode);
}

TEST_F(WalletTabTwinTest, AnOfflineImportStoresANewWalletAndCreationTheShownPhrase) {
  const auto twin = MakeTwin();
  // No phrase is entered beforehand, and yet the import succeeds and replaces the stored wallet,
  // which was the test phrase from StartWalletLayer.
  auto imported = twin->FinishImportWalletAsync({});
  ASSERT_TRUE(RunToEnd(imported));
  const auto stored = LocalUserWalletUtil::LoadSecretRecoveryPhrase();
  ASSERT_TRUE(stored.has_value());
  EXPECT_NE(*stored, kiv::test::ChainPeer::kPhrase);
  // Eleven spaces separate twelve words. The words themselves cannot be compared because they are
  // new, so only their count and their difference from the test phrase are checked.
  EXPECT_EQ(std::count(stored->begin(), stored->end(), ' '), 11) << "twelve words";
  EXPECT_NE(WalletTabLower(LocalUserWalletUtil::LocalWalletAddress().value_or("")),
            WalletTabLower(WalletTabChain().Account(0)));

  // Creation, unlike the import above, stores what the phrase view model shows. Setting the test
  // phrase here must bring it back in place of the one the import made.
  phrase->SecretPhrase = kiv::test::ChainPeer::kPhrase;
  auto created = twin->FinishCreateWalletAsync({});
  ASSERT_TRUE(RunToEnd(created));
  EXPECT_EQ(LocalUserWalletUtil::LoadSecretRecoveryPhrase().value_or(""), kiv::test::ChainPeer::kPhrase);
}

}  // namespace
}  // namespace nerolu::test
