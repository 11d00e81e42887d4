// The wallet tab's view model against the local chain and the local game server: the
// token rows carry what the chain holds (checked against the chain's own answers), UT's
// dollar value follows only a positive rate the server gives in any number form and only
// a balance that was read, the bridge row shows the native balance on the other chain;
// the NFT lists follow the supported kinds, show a broken tackle's picture and leave out
// what cannot be shown (a rarity of no name, a level or durability of no number, empty
// metadata) without failing the load; the history keeps its stored order with each
// direction's names and leaves out an entry of unknown direction; the receive dialog gets
// the server's record and the device's own address; an NFT sent away is no longer held
// though the cache still listed it; placeholders come once; the backup wait ends on the
// first frame that finds it downloaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/swap/UISwapTokenSelectDetailInfo.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/transfer/UITokenTransferHistoryDetailInfo.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "platform/async/CancellationToken.h"
#include "tests/game/pages/wallet/wallettab/WalletTabTestSupport.h"

namespace nerolu::test {
namespace {

// Helpers for reading a loaded view model and for preparing what it will load. Server replies,
// metadata and history are set up before Load, since that is when the view model reads them.
class WalletTabViewModelTest : public WalletTabFixture {
 protected:
  // Gives the first row of the type, or null when there is none, so callers assert on the result
  // before they look inside.
  static std::shared_ptr<UIDisplayTokenViewModel> Row(const UIWalletV2WalletTopViewModel& model, ETokenType type) {
    for (const auto& row : model.WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList)
      if (row->TokenTypeViewModel->TokenType() == type) return row;
    return nullptr;
  }
  // Null means that the view model made no list for the kind. One test expects just that for an
  // unsupported kind; the others assert against it.
  static std::shared_ptr<UITransferNFTPullDownViewModel> PullDown(const UIWalletV2WalletTopViewModel& model,
                                                                  ENonFungibleTokenType kind) {
    for (const auto& pullDown : model.WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList)
      if (pullDown->DisplayNftType == kind) return pullDown;
    return nullptr;
  }
  // Keeps the list's order, so one comparison covers which NFTs are shown and in what order.
  static std::vector<std::string> AssetIds(const UITransferNFTPullDownViewModel& pullDown) {
    std::vector<std::string> ids;
    for (const auto& item : pullDown.TransferNftViewModelListData) ids.push_back(item->TransferNftViewModel->AssetId);
    return ids;
  }
  // Level and durability are written as JSON text, not numbers, so the view model has to parse
  // them. Only broken may be null, and then its key is left out. The picture of a broken tackle
  // has its own path, so id 101 gives a picture ending in 101 and one ending in broken/101.
  static std::string Tackle(const char* id, const char* rarity, const char* level, const char* hearts, const char* broken) {
    nlohmann::json app{{"id", id}, {"rarity", rarity}, {"level", level}, {"durability_hearts", hearts},
                       {"broken_image_url", std::string("https://pictures.example/broken/") + id}};
    if (broken) app["broken"] = broken;
    return nlohmann::json{{"image", std::string("https://pictures.example/") + id}, {"$app", app}}.dump();
  }
  // Goes through the repository the wallet controller was given. Waiting for each save makes the
  // order of the calls the order of the writes.
  void SaveHistory(LocalUserWalletTransactionData entry) {
    auto save = repository->SaveWalletTransactionDataAsync(std::move(entry), {});
    RunToEnd(save);
  }
};

TEST_F(WalletTabViewModelTest, TokenRowsShowTheChainsBalancesAndTheBridgeRowTheOtherChainsNativeBalance) {
  // The rate must be set before Load, which fetches it along with the balances.
  peers->server.SetUsdRateUt("0.5");
  const auto model = MakeViewModel();
  Load(model);
  const auto& game = WalletTabChain().Game();
  const auto ut = Row(*model, ETokenType::UT), gt = Row(*model, ETokenType::GT), nt = Row(*model, ETokenType::NT);
  ASSERT_TRUE(ut && gt && nt);
  EXPECT_EQ(model->WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayMode, UIDisplayTokenDisplayMode::Wallet);
  // The expected amounts are asked of the contracts directly, so neither the wallet layer's
  // contract list nor its scaling by decimals can hide its own mistake.
  EXPECT_EQ(ut->TransferValue.Value, TokenOnChain(WalletTabChain().Token()));
  EXPECT_EQ(gt->TransferValue.Value, TokenOnChain(game.at("token")));
  EXPECT_EQ(nt->TransferValue.Value, NativeOnChain());
  // Without this, two zeros would satisfy the balance and dollar checks around it.
  EXPECT_GT(ut->TransferValue.Value, plat::Decimal()) << "the test account holds UT";
  ASSERT_TRUE(ut->UsdValue.has_value());
  // Exact decimal arithmetic, with no rounding in between: a balance of 100 at a rate of 0.5 has
  // to give 50.
  EXPECT_EQ(*ut->UsdValue, ut->TransferValue.Value * plat::Decimal::Parse("0.5"));
  EXPECT_FALSE(gt->UsdValue.has_value());
  EXPECT_FALSE(nt->UsdValue.has_value());
  EXPECT_TRUE(ut->IsTransferButtonActive);
  EXPECT_TRUE(gt->IsTransferButtonActive);
  EXPECT_FALSE(nt->IsTransferButtonActive) << "NT moves through its bridge row";
  // The row's chain id is found by way of the bridge key in the token settings and the
  // configuration entry of that name.
  EXPECT_EQ(nt->BridgeTokenViewModel->ChainId, "31337");
  EXPECT_EQ(nt->BridgeTokenViewModel->TokenTypeViewModel->TokenType(), ETokenType::NT);
  EXPECT_EQ(nt->BridgeTokenViewModel->BridgeValue.Value, NativeOnChain()) << "the other chain is the same node";
  EXPECT_TRUE(ut->BridgeTokenViewModel->ChainId.empty()) << "a token without a bridge key has an empty bridge row";
  EXPECT_EQ(ut->TokenName, LocalUserWalletUtil::GetDisplayTokenName(ETokenType::UT));

  // The swap picker lists every supported token, selectable.
  ASSERT_EQ(picker->TokenListViewModel.size(), 3u);
  for (const auto& item : picker->TokenListViewModel) EXPECT_TRUE(item->DetailInfoViewModel->IsEnableSelect);
}

TEST_F(WalletTabViewModelTest, OnlyAPositiveRateInAnyNumberFormGivesUtADollarValue) {
  struct Case {
    const char* rate;
    std::optional<const char*> usd;
  };
  // Thousands separators, surrounding spaces and exponents are accepted, so 2E-1 means 0.2. Zero,
  // a minus sign, parentheses, words and empty text all give no rate, so the dollar value is
  // absent and not zero.
  const Case cases[] = {{"0.05", "0.05"},   {"1,234.5", "1234.5"}, {"  2  ", "2"},        {"2E-1", "0.2"},
                        {"0", std::nullopt}, {"-0.05", std::nullopt}, {"(1)", std::nullopt}, {"five cents", std::nullopt},
                        {"", std::nullopt}};
  // One view model serves every row on purpose: the rate 0 follows 2E-1, and a load that left the
  // old rate alone would still show 0.2.
  const auto model = MakeViewModel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    peers->server.SetUsdRateUt(c.rate);
    Load(model);
    // Asserted because the next line reads the rate. A failure here ends the whole test, not just
    // this row, and the trace names the rate that did it.
    ASSERT_EQ(model->UsdRateUt().has_value(), c.usd.has_value()) << "the rate of an earlier load is cleared";
    if (c.usd) EXPECT_EQ(*model->UsdRateUt(), plat::Decimal::Parse(*c.usd));
    const auto ut = Row(*model, ETokenType::UT);
    ASSERT_TRUE(ut);
    EXPECT_EQ(ut->UsdValue.has_value(), c.usd.has_value());
  }
}

TEST_F(WalletTabViewModelTest, AUtBalanceThatCannotBeReadShowsUnknownAndNoDollarValue) {
  peers->server.SetUsdRateUt("0.5");
  // UT's contract is an address with no code: its balance call answers nothing readable.
  scope.reset();
  // The layer is already up with the chain's own UT, and the contract list is handed over only at
  // a start, so the layer has to be rebuilt. As in TearDown, the scope has gone first.
  StopWalletLayer();
  // Must be set before StartWalletLayer, which reads it while filling the server's contract list.
  utContract = "0x000000000000000000000000000000000000dEaD";
  StartWalletLayer(kWalletTabSettings);
  const auto model = MakeViewModel();
  Load(model);
  const auto ut = Row(*model, ETokenType::UT), gt = Row(*model, ETokenType::GT);
  ASSERT_TRUE(ut && gt);
  // A failed read shows a marker value and not zero, so that unknown and empty balances can be
  // told apart. Multiplying that marker by the rate would give a meaningless price, hence no
  // dollar value.
  EXPECT_EQ(ut->TransferValue.Value, plat::Decimal(TokenAmount::InvalidValue));
  EXPECT_FALSE(ut->UsdValue.has_value()) << "an unknown balance is worth no dollar amount";
  EXPECT_EQ(gt->TransferValue.Value, TokenOnChain(WalletTabChain().Game().at("token"))) << "the other rows still load";
}

TEST_F(WalletTabViewModelTest, NftListsFollowTheSupportedKindsAndLeaveOutWhatCannotBeShown) {
  // Lower-case rare and capitalised True test that both are read without regard to letter case.
  // The second tackle's yes stands for text that is not a boolean and must count as not broken.
  ServeMetadata("tackles", 1, Tackle("101", "rare", "7", "2.5", "True"));
  ServeMetadata("tackles", 2, Tackle("102", "EPIC", "3", "4", "yes"));
  ServeMetadata("tackles", 3, "");
  ServeMetadata("items", 1, R"({"image": "https://pictures.example/item1", "$app": {"id": "301"}})");
  // An item marked as broken but without a picture for that state; it must go on showing its
  // normal picture.
  ServeMetadata("items", 2, R"({"image": "https://pictures.example/item2", "$app": {"id": "302", "broken": "true"}})");
  // The box's metadata is complete, so its absence from the lists can only come from the supported
  // kinds and not from unreadable data.
  ServeMetadata("tackle_boxes", 1, R"({"image": "https://pictures.example/box1", "$app": {"id": "201", "rarity": "COMMON"}})");
  const auto model = MakeViewModel();
  Load(model);

  const auto tackles = PullDown(*model, ENonFungibleTokenType::TACKLE);
  const auto items = PullDown(*model, ENonFungibleTokenType::ITEM);
  ASSERT_TRUE(tackles && items);
  EXPECT_EQ(PullDown(*model, ENonFungibleTokenType::TACKLE_BOX), nullptr) << "boxes are read but not a supported kind";
  EXPECT_EQ(AssetIds(*tackles), (std::vector<std::string>{"101", "102"})) << "empty metadata leaves the NFT out";
  // The first entry is token 1, whose metadata says broken. It must show the broken picture and
  // still carry its level, durability and rarity.
  const auto& broken = *tackles->TransferNftViewModelListData[0]->TransferNftViewModel;
  EXPECT_EQ(broken.DisplayMode, UITransferNFTDisplayMode::Wallet);
  EXPECT_EQ(broken.TransferNFTType, ENonFungibleTokenType::TACKLE);
  EXPECT_EQ(broken.TokenId, plat::UInt256(1u));
  EXPECT_EQ(broken.UrlImageViewModel->ImageUrl, "https://pictures.example/broken/101");
  ASSERT_TRUE(broken.TackleStatusViewModel);
  EXPECT_EQ(broken.TackleStatusViewModel->Level, 7);
  EXPECT_FLOAT_EQ(broken.TackleStatusViewModel->Hp, 2.5f);
  EXPECT_TRUE(broken.TackleStatusViewModel->IsBroken);
  EXPECT_EQ(broken.RaritySymbolViewModel->RarityType, "RARE") << "the rarity's name in any letter case";
  const auto& whole = *tackles->TransferNftViewModelListData[1]->TransferNftViewModel;
  EXPECT_FALSE(whole.TackleStatusViewModel->IsBroken) << "\"yes\" is no boolean";
  EXPECT_EQ(whole.UrlImageViewModel->ImageUrl, "https://pictures.example/102");
  EXPECT_EQ(whole.RaritySymbolViewModel->RarityType, "EPIC");

  EXPECT_EQ(AssetIds(*items), (std::vector<std::string>{"301", "302"}));
  for (const auto& item : items->TransferNftViewModelListData) {
    // The items' metadata names no rarity; COMMON is what they show in that case. They are not
    // left out the way a tackle with an unknown rarity name is.
    EXPECT_EQ(item->TransferNftViewModel->RaritySymbolViewModel->RarityType, "COMMON");
    EXPECT_EQ(item->TransferNftViewModel->TackleStatusViewModel, nullptr) << "items carry no tackle status";
  }
  EXPECT_EQ(items->TransferNftViewModelListData[1]->TransferNftViewModel->UrlImageViewModel->ImageUrl,
            "https://pictures.example/item2");
}

TEST_F(WalletTabViewModelTest, ABadRarityLevelOrDurabilityLeavesOnlyThatTackleOut) {
  struct Case {
    const char* what;
    std::string metadata;
  };
  // Each case spoils one field and keeps the others good. The level 4294967296 is two to the 32nd,
  // which would wrap to 0 if it were simply cut to 32 bits; the tackle has to be dropped, not
  // shown at level 0.
  const Case cases[] = {{"rarity of no name", Tackle("102", "MYTHIC", "3", "4", nullptr)},
                        {"level of no number", Tackle("102", "RARE", "ten", "4", nullptr)},
                        {"level beyond 32 bits", Tackle("102", "RARE", "4294967296", "4", nullptr)},
                        {"durability of no number", Tackle("102", "RARE", "3", "full", nullptr)}};
  // The good tackles have the token ids on either side of the bad one. Finding 103 as well as 101
  // shows that the loop goes on past the failure and does not stop at it.
  ServeMetadata("tackles", 1, Tackle("101", "COMMON", "1", "1", nullptr));
  ServeMetadata("tackles", 3, Tackle("103", "LEGENDARY", "9", "5", nullptr));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ServeMetadata("tackles", 2, c.metadata);
    // Needed after each change of the file: the cache would otherwise answer with the metadata of
    // the case before. The view model is made new as well, so no list is left over from an earlier
    // load.
    FreshWalletCache();
    const auto model = MakeViewModel();
    Load(model);
    const auto tackles = PullDown(*model, ENonFungibleTokenType::TACKLE);
    ASSERT_TRUE(tackles);
    EXPECT_EQ(AssetIds(*tackles), (std::vector<std::string>{"101", "103"}));
    EXPECT_NE(PullDown(*model, ENonFungibleTokenType::ITEM), nullptr) << "the load went on";
    // The list type is set late in the load, after the NFTs, which makes it a sign that the load
    // was not cut short.
    EXPECT_EQ(model->ListFrameViewModel->DisplayType, CommonListType::TransferHistory) << "the load reached its end";
  }
}

TEST_F(WalletTabViewModelTest, HistoryKeepsItsStoredOrderWithEachDirectionsNamesAndLeavesOutAnUnknownOne) {
  // The entries differ only in hash and direction, so any difference between the loaded rows comes
  // from the direction. UT is paid and NT received, which gives the swap row its two names.
  const auto entry = [](const char* hash, saved::EWalletTransferHistoryDirection direction) {
    LocalUserWalletTransactionData data;
    data.transactionHash = hash;
    data.sendWalletDirection = direction;
    data.toAddress = "0x00000000000000000000000000000000000000aa";
    data.paymentTokenType = saved::ETokenType::UT;
    data.paymentAmount = "1.5";
    data.getTokenType = saved::ETokenType::NT;
    data.getAmount = "0.25";
    data.chainId = "1337";
    data.walletTransactionStatus = saved::WalletTransactionStatus::Success;
    data.SetDate(plat::DateTime::UtcNow());
    return data;
  };
  // Each save puts its entry first: the stored order is the reverse of these lines.
  SaveHistory(entry("0xbridge", saved::EWalletTransferHistoryDirection::WalletToBridge));
  SaveHistory(entry("0xswap", saved::EWalletTransferHistoryDirection::WalletToSameWallet));
  // The cast makes a direction that has no name in the view model, as a damaged or newer save
  // could hold. It is placed between good entries so that its removal must not disturb their
  // order.
  SaveHistory(entry("0xodd", static_cast<saved::EWalletTransferHistoryDirection>(9)));
  SaveHistory(entry("0xdeposit", saved::EWalletTransferHistoryDirection::WalletToSpending));
  SaveHistory(entry("0xsend", saved::EWalletTransferHistoryDirection::WalletToWallet));
  SaveHistory(entry("0xnone", saved::EWalletTransferHistoryDirection::None));

  const auto model = MakeViewModel();
  Load(model);
  struct Expected {
    const char* hash;
    std::string from, to;
    TransferHistoryType type;
  };
  // Taken from the localisation and not written out, so the test holds whatever language is
  // active.
  const std::string spending = kiv::KivLocalize::CommonStr("Spending"), walletName = kiv::KivLocalize::CommonStr("Wallet");
  // Newest first. A direction of None is shown as a transfer from spending to the wallet, a
  // deposit has the type Receipt, and only the transfer between wallets shows an address. The swap
  // row names tokens and the bridge row names networks.
  const Expected expected[] = {
      {"0xnone", spending, walletName, TransferHistoryType::Transfer},
      {"0xsend", walletName, "0x00000000000000000000000000000000000000aa", TransferHistoryType::Transfer},
      {"0xdeposit", walletName, spending, TransferHistoryType::Receipt},
      {"0xswap", "$NUT", "ETH", TransferHistoryType::Swap},
      {"0xbridge", "Ethereum", "Base", TransferHistoryType::Bridge},
  };
  // Six entries were saved and five are expected. The assertion must hold before the loop, which
  // indexes the loaded list by the expected one's length.
  ASSERT_EQ(model->WalletTransferHistoryDataList.size(), std::size(expected)) << "the unknown direction is left out";
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].hash);
    const auto& detail = *model->WalletTransferHistoryDataList[i]->DetailInfoViewModel;
    EXPECT_EQ(detail.TransactionHash, expected[i].hash);
    EXPECT_EQ(detail.TransferFromName, expected[i].from);
    EXPECT_EQ(detail.TransferToName, expected[i].to);
    EXPECT_EQ(detail.TransferHistoryType, expected[i].type);
    EXPECT_TRUE(detail.IsWalletHistory);
    EXPECT_EQ(detail.PaymentValue, "1.5");
    EXPECT_EQ(detail.GetValue, "0.25");
    EXPECT_EQ(detail.GetTokenType, ETokenType::NT);
    EXPECT_EQ(detail.ChainId, "1337");
    EXPECT_EQ(detail.WalletTransactionStatus, saved::WalletTransactionStatus::Success);
  }
  // The list frame must receive the same filtered rows as the history list, with a single kind of
  // row to create.
  EXPECT_EQ(model->ListFrameViewModel->DisplayDataList.size(), std::size(expected));
  EXPECT_EQ(model->ListFrameViewModel->CreateTypeList, std::vector<CommonListType>{CommonListType::TransferHistory});
}

TEST_F(WalletTabViewModelTest, TheReceiveDialogGetsTheServersRecordAndTheDevicesOwnAddress) {
  // Edits the signed-in player's record in the server model. An empty optional stands for a player
  // whose wallet address the server has not got; at() throws if the player is missing, so a wrong
  // id cannot pass unnoticed.
  const auto serverHolds = [this](std::optional<std::string> address) {
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.players.at(peers->player.userId).social.walletAddress = address;
    });
  };
  const auto model = MakeViewModel();
  serverHolds(std::nullopt);
  // An empty address is a valid outcome here and must not be replaced by the device's own address,
  // although the device does hold a wallet.
  auto none = model->SetReceiveWalletDialog({});
  RunToEnd(none);
  EXPECT_TRUE(receive->Address.empty()) << "the server holds no address";
  // A server record that is not this device's wallet: shown as it is, beside the device's
  // own address, for the dialog's mismatch warning.
  serverHolds(WalletTabChain().Account(1));
  auto other = model->SetReceiveWalletDialog({});
  RunToEnd(other);
  EXPECT_EQ(WalletTabLower(receive->Address), WalletTabLower(WalletTabChain().Account(1)));
  // LocalWalletAddress is a function that the dialog calls when it needs the address, so it is
  // checked for being set before it is called.
  ASSERT_TRUE(receive->LocalWalletAddress);
  EXPECT_EQ(WalletTabLower(receive->LocalWalletAddress().value_or("")), WalletTabLower(WalletTabChain().Account(0)));
}

TEST_F(WalletTabViewModelTest, AnNftSentAwayIsNoLongerHeldThoughTheCacheListedIt) {
  const auto model = MakeViewModel();
  auto before = model->IsExistNftTokenAsync(ENonFungibleTokenType::TACKLE, 3, {});
  EXPECT_TRUE(RunToEnd(before));
  // Reading the list through the cache puts token 3 into it. Without this step the last checks
  // would not show that a cached list is kept from answering after the send.
  auto listed = LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType::TACKLE, LocalUserWalletCacheKind::UseCache, {});
  ASSERT_TRUE(RunToEnd(listed));
  // A transfer on the node that the tests share, and nothing here sends the token back. The test
  // that expects asset 103 comes earlier in the file; keep that order in mind when adding tests
  // that need token 3.
  auto send = model->SendNftToOtherWalletAsync(ENonFungibleTokenType::TACKLE, 3, WalletTabChain().Account(1), {});
  const kiv::SendTokenReply sent = RunToEnd(send);
  ASSERT_EQ(sent.Result, kiv::SendTokenResult::Success) << sent.ErrorMessage.value_or("");
  auto after = model->IsExistNftTokenAsync(ENonFungibleTokenType::TACKLE, 3, {});
  EXPECT_FALSE(RunToEnd(after));
  // Token 1 must still be held, which shows that the false above is about token 3 and not about a
  // list that came back empty.
  auto still = model->IsExistNftTokenAsync(ENonFungibleTokenType::TACKLE, 1, {});
  EXPECT_TRUE(RunToEnd(still));
}

TEST_F(WalletTabViewModelTest, BalancesByTypeAndPlaceholdersOnce) {
  const auto model = MakeViewModel();
  auto ut = model->GetWalletTokenAsync(ETokenType::UT, {});
  EXPECT_EQ(RunToEnd(ut), TokenOnChain(WalletTabChain().Token()));
  auto nt = model->GetWalletTokenAsync(ETokenType::NT, {});
  EXPECT_EQ(RunToEnd(nt), NativeOnChain());
  // A type that the settings do not list gives zero, not the marker for an unknown balance and not
  // an exception.
  auto other = model->GetWalletTokenAsync(ETokenType::NUM, {});
  EXPECT_EQ(RunToEnd(other), plat::Decimal());

  // Called without a load, so the rows must come from the settings alone: one for each of the
  // three tokens, with unknown balances and no dollar value.
  model->PreLoad();
  const auto placeholders = model->WalletSwitchingDisplayOfTokenAndNftViewModel;
  ASSERT_EQ(placeholders->DisplayTokenDataList.size(), 3u);
  for (const auto& row : placeholders->DisplayTokenDataList) {
    EXPECT_EQ(row->TransferValue.Value, plat::Decimal(TokenAmount::InvalidValue));
    EXPECT_FALSE(row->UsdValue.has_value());
  }
  const auto nt0 = Row(*model, ETokenType::NT);
  // The bridge chain is known from the configuration before anything is read, so the placeholder
  // row already names it while its balance is still unknown.
  EXPECT_EQ(nt0->BridgeTokenViewModel->ChainId, "31337");
  EXPECT_EQ(nt0->BridgeTokenViewModel->BridgeValue.Value, plat::Decimal(TokenAmount::InvalidValue));
  // Comparing the pointer shows that the second call did nothing. If it made new rows, returning
  // to the tab would replace loaded balances with unknown ones.
  model->PreLoad();
  EXPECT_EQ(model->WalletSwitchingDisplayOfTokenAndNftViewModel, placeholders) << "a second showing keeps its rows";
}

TEST_F(WalletTabViewModelTest, TheBackupWaitEndsOnTheFirstFrameThatFindsItDownloadedOrWhenCancelled) {
  const auto model = MakeViewModel();
  // Not passed to RunToEnd, because the flag it waits for is set only further down in this body.
  // The frames are stepped by hand so that the moment of completion can be checked.
  auto wait = model->IsFinishDownloadDataAsync({});
  engine.StepFrames(1);
  engine.StepFrames(1);
  EXPECT_FALSE(wait.IsCompleted());
  offer->IsFinishDownloadData = true;
  // Setting the flag does not finish the wait by itself; the wait looks at it once a frame, so one
  // more frame is needed.
  engine.StepFrames(1);
  EXPECT_TRUE(wait.IsCompleted());
  // Puts the shared dialog's flag back. Otherwise the second wait below would find it set and
  // finish normally before it could be cancelled.
  model->ResetFinishDownloadData();
  EXPECT_FALSE(offer->IsFinishDownloadData);

  plat::CancellationTokenSource source;
  auto cancelled = model->IsFinishDownloadDataAsync(source.Token());
  engine.StepFrames(1);
  source.Cancel();
  // The cancellation is noticed on a frame, like the flag, so the task is checked only after one
  // more step. It must end as cancelled and not as a finished download.
  engine.StepFrames(1);
  ASSERT_TRUE(cancelled.IsCompleted());
  EXPECT_TRUE(cancelled.IsCanceled());
}

}  // namespace
}  // namespace nerolu::test
