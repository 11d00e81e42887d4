// The wallet's sends to other wallets and its moves between wallet and spending, against
// the local chain and game server: the history entries they leave (read back from the
// file), the hash queue of deposits with a failing registration, unsupported types, and
// the withdrawals' result mapping.

#include <gtest/gtest.h>

#include <cctype>

#include "framework/chain/numeric/BigIntegerMath.h"
#include "game/protocol/AllRecords.h"
#include "tests/game/wallet/WalletTransactionsFixture.h"

namespace nerolu {
namespace {

using saved::EWalletTransferHistoryDirection;
using kiv::test::ChainPeer;
using wallet_test::TransactionsChain;

// The second account of the test phrase (m/44'/60'/0'/0/1), the well-known local-chain key.
const char* const kSecondAccountKey = "0x59c6995e998f97a5a0044966f0945389dc9e86dae88c7a8412f4603b6b78690d";

// Adds a look at the server's side of a deposit, to be set against the fixture's queue, which is
// the client's side.
class WalletTransfersTest : public wallet_test::WalletTransactionsFixture {
 protected:
  std::vector<std::string> RegisteredHashes() {
    std::vector<std::string> hashes;
    // The list is copied out inside the callback, so the checks work on a snapshot and hold no
    // reference into the server's state. A player id the server does not know makes at() throw.
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      hashes = s.players.at(player.userId).social.registeredHashes;
    });
    return hashes;
  }
};

// Four sends succeed but three entries are expected: the two token sends, and the one signed by
// another key. The refused send, the failed one and the NFT send add none.
TEST_F(WalletTransfersTest, SendsRecordWhatWentOutWithTheSignersAddress) {
  Start();
  const std::string me = TransactionsChain().Account(0);
  const std::string other = TransactionsChain().Account(1);
  const std::string third = TransactionsChain().Account(2);

  // Asking for the fee must leave no trace; an entry written here would break the count of three
  // below.
  const auto fee = fixture.Run(LocalUserWalletUtil::GetSendTokenTransactionFeeAsync(ETokenType::GT, "2", other, {}));
  ASSERT_EQ(fee.Result, kiv::GetGasResult::Success) << fee.ErrorMessage.value_or("");
  const auto gt = fixture.Run(LocalUserWalletUtil::SendTokenToOtherWalletAsync(ETokenType::GT, "2", other, std::nullopt, {}));
  ASSERT_EQ(gt.Result, kiv::SendTokenResult::Success) << gt.ErrorMessage.value_or("");
  const auto nt = fixture.Run(LocalUserWalletUtil::SendTokenToOtherWalletAsync(ETokenType::NT, "0.25", other, std::nullopt, {}));
  ASSERT_EQ(nt.Result, kiv::SendTokenResult::Success) << nt.ErrorMessage.value_or("");
  // Signed by another key: the entry names that key's address.
  const auto byKey = fixture.Run(
      LocalUserWalletUtil::SendNativeTokenToOtherWalletUsePkAsync("0.125", kSecondAccountKey, third, std::nullopt, {}));
  ASSERT_EQ(byKey.Result, kiv::SendTokenResult::Success) << byKey.ErrorMessage.value_or("");
  // Unsupported or failing: nothing recorded.
  const auto none = fixture.Run(LocalUserWalletUtil::SendTokenToOtherWalletAsync(ETokenType::NUM, "1", other, std::nullopt, {}));
  // An unsupported type is answered with a Failed result and a text, not with an exception, and
  // the fee query for it behaves the same way.
  EXPECT_EQ(none.Result, kiv::SendTokenResult::Failed);
  EXPECT_FALSE(none.ErrorMessage.value_or("").empty());
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetSendTokenTransactionFeeAsync(ETokenType::NUM, "1", other, {})).Result,
            kiv::GetGasResult::Failed);
  const auto tooMuch =
      fixture.Run(LocalUserWalletUtil::SendNativeTokenToOtherWalletAsync("1000000", other, std::nullopt, {}));
  EXPECT_EQ(tooMuch.Result, kiv::SendTokenResult::Failed);
  // A failed send has the text "-1" in place of a hash, so callers have to look at Result before
  // they use the hash.
  EXPECT_EQ(tooMuch.TransactionHash, "-1");
  // An NFT send whose metadata cannot be read still returns its hash.
  const auto nft = fixture.Run(LocalUserWalletUtil::SendNftToOtherWalletAsync(ENonFungibleTokenType::TACKLE, 3, other,
                                                                              std::nullopt, {}));
  ASSERT_EQ(nft.Result, kiv::SendTokenResult::Success) << nft.ErrorMessage.value_or("");

  // Read from disk and not from the service, so this also shows that the entries were really
  // saved.
  const auto file = HistoryFile().at("TransactionDataList");
  ASSERT_EQ(file.size(), 3U);
  struct Expected {
    std::string hash, token, amount, from, to;
  };
  // Newest first: the sends went GT, NT, then by key, so the last one is at index 0. Its sender is
  // Account(1), the owner of the second key, and not the wallet's own address.
  const Expected expected[] = {{byKey.TransactionHash, "NT", "0.125", other, third},
                               {nt.TransactionHash, "NT", "0.25", me, other},
                               {gt.TransactionHash, "GT", "2", me, other}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(file[i].at("transactionHash"), expected[i].hash);
    // The file stores the token type as a number, 2 for NT and 1 for GT. A row with a third token
    // would need more than this two-way choice.
    EXPECT_EQ(file[i].at("paymentTokenType"), expected[i].token == "NT" ? 2 : 1);
    // The amount is kept as the text that was passed in, "0.25", and not in the coin's smallest
    // unit, which would be 250000000000000000.
    EXPECT_EQ(file[i].at("paymentAmount"), expected[i].amount);
    EXPECT_EQ(file[i].at("fromAddress"), expected[i].from);
    EXPECT_EQ(file[i].at("toAddress"), expected[i].to);
    EXPECT_EQ(file[i].at("sendWalletDirection"), static_cast<int>(EWalletTransferHistoryDirection::WalletToWallet));
    EXPECT_EQ(file[i].at("walletTransactionStatus"), 0);
  }
  // The chain agrees with what was recorded.
  const auto lower = [](std::string text) {
    // Hex addresses may differ in letter case and still be the same address, so both sides are
    // lowered before comparing. The cast matters because tolower is undefined for a negative char.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  // The chain derives the sender from the signature, so this shows that the given key signed,
  // whatever the history entry says.
  const auto tx = TransactionsChain().Rpc("eth_getTransactionByHash", {byKey.TransactionHash});
  EXPECT_EQ(lower(tx.at("from")), lower(other));
  EXPECT_EQ(lower(tx.at("to")), lower(third));
}

// Follows the queue through three deposits. After GT it is empty and the server has [GT]; after
// the NFT, whose registration fails, it holds [NFT]; the NT deposit then gets both registered,
// which leaves the queue empty and the server with [GT, NFT, NT].
TEST_F(WalletTransfersTest, DepositsQueueRegisterAndRecordEvenWhenTheServerFails) {
  Start();
  const std::string me = TransactionsChain().Account(0);
  const auto gt = fixture.Run(LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(ETokenType::GT, "1.5", std::nullopt, {}));
  ASSERT_EQ(gt.Result, SendSpendingTokenResult::Success) << gt.ErrorMessage.value_or("");
  // An empty queue alone could also mean that the hash was never queued or sent on, so the
  // server's list is checked with it.
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(RegisteredHashes(), (std::vector<std::string>{gt.TransactionHash}));

  // The server fails the next registration: the hash stays queued, the entry is kept,
  // and the next deposit registers the older hash first.
  server.FailNextWithError("registerTransactionHash", "INTERNAL_SERVER_ERROR", "the ledger is down");
  const auto nft = fixture.Run(
      LocalUserWalletUtil::SendNftFromWalletToSpendingAsync(ENonFungibleTokenType::TACKLE, 1, std::nullopt, {}));
  // The deposit still reports Success, since the transaction went out on the chain. The result
  // does not tell a caller that the registration failed; the queued hash does.
  ASSERT_EQ(nft.Result, SendSpendingTokenResult::Success) << nft.ErrorMessage.value_or("");
  EXPECT_EQ(queue, (std::vector<std::string>{nft.TransactionHash}));
  const auto nt = fixture.Run(LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(ETokenType::NT, "0.01", std::nullopt, {}));
  ASSERT_EQ(nt.Result, SendSpendingTokenResult::Success) << nt.ErrorMessage.value_or("");
  EXPECT_TRUE(queue.empty());
  // The order is part of the check: the NFT hash left over from the failure comes before the newer
  // NT hash, and none appears twice.
  EXPECT_EQ(RegisteredHashes(), (std::vector<std::string>{gt.TransactionHash, nft.TransactionHash, nt.TransactionHash}));

  // Not movable: a text, nothing sent or kept.
  const auto usdc = fixture.Run(LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(ETokenType::USDC, "1", std::nullopt, {}));
  EXPECT_EQ(usdc.Result, SendSpendingTokenResult::Failed);
  EXPECT_FALSE(usdc.ErrorMessage.value_or("").empty());
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(ETokenType::USDC, "1", {})).Result,
            kiv::GetGasResult::Failed);
  // The same call and amount with GT succeeds, so the failure above comes from the token type and
  // not from the server or the chain.
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(ETokenType::GT, "1", {})).Result,
            kiv::GetGasResult::Success);

  // Three deposits, three entries, newest first. Unlike the NFT sent to another wallet in the test
  // above, an NFT deposit is recorded even without its metadata, and the refused USDC adds
  // nothing.
  const auto file = HistoryFile().at("TransactionDataList");
  ASSERT_EQ(file.size(), 3U);
  EXPECT_EQ(file[0].at("transactionHash"), nt.TransactionHash);
  EXPECT_EQ(file[0].at("paymentTokenType"), 2);
  EXPECT_EQ(file[0].at("paymentAmount"), "0.01");
  // The NFT without metadata: recorded with no id and no image.
  EXPECT_EQ(file[1].at("transactionHash"), nft.TransactionHash);
  EXPECT_EQ(file[1].at("nftType"), 0);
  EXPECT_EQ(file[1].at("nftId"), "");
  EXPECT_EQ(file[2].at("paymentTokenType"), 1);
  EXPECT_EQ(file[2].at("paymentAmount"), "1.5");
  for (const auto& entry : file) {
    EXPECT_EQ(entry.at("sendWalletDirection"), static_cast<int>(EWalletTransferHistoryDirection::WalletToSpending));
    EXPECT_EQ(entry.at("fromAddress"), me);
    EXPECT_EQ(entry.at("walletTransactionStatus"), 0);
  }
}

// The native coin has the chain's decimals: its deposit contract is no token and is not
// asked for any. A deposit of 0.02 is one transaction carrying 0.02 of the coin.
TEST_F(WalletTransfersTest, ANativeDepositIsOneTransactionOfItsValue) {
  Start();
  ChainPeer& chain = TransactionsChain();
  const std::string me = chain.Account(0);
  // The number of transactions the account has sent, as of the latest block. It grows by one with
  // each, so the difference of two readings counts what was sent in between; the absolute number
  // depends on the tests that ran before.
  const auto nonce = [&] {
    return kiv::BigInteger::FromHex(chain.Rpc("eth_getTransactionCount", {me, "latest"}).get<std::string>());
  };
  const auto fee = fixture.Run(LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(ETokenType::NT, "0.02", {}));
  ASSERT_EQ(fee.Result, kiv::GetGasResult::Success) << fee.ErrorMessage.value_or("");
  // Read after the fee query, so that the difference covers the deposit alone.
  const kiv::BigInteger before = nonce();
  const auto sent = fixture.Run(LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(ETokenType::NT, "0.02", std::nullopt, {}));
  ASSERT_EQ(sent.Result, SendSpendingTokenResult::Success) << sent.ErrorMessage.value_or("");
  // A token deposit that first needs an approval would add 2 here.
  EXPECT_EQ(kiv::chain::ToBig(nonce()) - kiv::chain::ToBig(before), 1) << "one transaction";
  const auto tx = chain.Rpc("eth_getTransactionByHash", {sent.TransactionHash});
  // 0.02 times 10^18 is 20000000000000000. Scaling by the 4 given as decimalPlacesNum in the
  // settings would have made it 200.
  EXPECT_EQ(kiv::BigInteger::FromHex(tx.at("value").get<std::string>()).ToString(), "20000000000000000");
  std::string native = chain.Game().at("native");
  // The node reports the address in lower case and the comparison below is exact.
  for (auto& c : native) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(tx.at("to"), native);
  // The expected bytes come from the peer's reference encoder, not from the code under test: a
  // 4-byte selector and one 32-byte word with the user id, 4242 or 0x1092.
  EXPECT_EQ(tx.at("input"),
            chain.Request({{"op", "encode"}, {"signature", "transferToServer(uint256)"}, {"args", {userId}}}).at("data"));
  // A transaction can be mined and still be reverted, with status 0x0, so having a hash is not
  // enough.
  EXPECT_EQ(chain.Rpc("eth_getTransactionReceipt", {sent.TransactionHash}).at("status"), "0x1");
  EXPECT_EQ(RegisteredHashes().back(), sent.TransactionHash);
}

TEST_F(WalletTransfersTest, WithdrawalsMapTheServersAnswers) {
  Start();
  // None of the three balances reaches 20, so the larger UT amounts below must be turned down
  // while 2.25 can be paid.
  server.SetBalance(player.userId, {"10", "0", "5"});
  const auto before = Requests("requestTransferringFungibleToken");
  // A token preview is Success whatever requestable says; the NFT preview follows it.
  const auto tooMuch = fixture.Run(LocalUserWalletUtil::PrepareSendTokenFromSpendingToWalletAsync(ETokenType::UT, "20", {}));
  EXPECT_EQ(tooMuch.Result, PrepareSendSpendingToWalletResult::Success);
  // The record can be absent, so it is asserted before it is read; a plain EXPECT would go on and
  // dereference null.
  ASSERT_TRUE(tooMuch.Record);
  EXPECT_FALSE(tooMuch.Record->requestable);
  const auto unknownNft =
      fixture.Run(LocalUserWalletUtil::PrepareSendNftFromSpendingToWalletAsync(ENonFungibleTokenType::TACKLE, 987654, {}));
  EXPECT_EQ(unknownNft.Result, PrepareSendSpendingToWalletResult::Fail);
  ASSERT_TRUE(unknownNft.Record);
  EXPECT_FALSE(unknownNft.Record->requestable);

  const auto moved = fixture.Run(LocalUserWalletUtil::SendTokenFromSpendingToWalletAsync(ETokenType::UT, "2.25", {}));
  EXPECT_EQ(moved.Result, SendSpendingToWalletResult::Success);
  const auto refused = fixture.Run(LocalUserWalletUtil::SendTokenFromSpendingToWalletAsync(ETokenType::UT, "500", {}));
  EXPECT_EQ(refused.Result, SendSpendingToWalletResult::Fail);
  // A refusal brings the server's reasons along, so a caller can show why. Both the record and its
  // list are optional, and the check stops at the first one missing.
  ASSERT_TRUE(refused.Record && refused.Record->reasons);
  EXPECT_FALSE(refused.Record->reasons->empty());
  const auto nftRefused =
      fixture.Run(LocalUserWalletUtil::SendNftFromSpendingToWalletAsync(ENonFungibleTokenType::TACKLE, 987654, {}));
  EXPECT_EQ(nftRefused.Result, SendSpendingToWalletResult::Fail);
  // Two, for 2.25 and 500: the client passes on even an amount the balance cannot cover and leaves
  // the refusal to the server. The preview and the NFT calls use other fields and do not count.
  EXPECT_EQ(Requests("requestTransferringFungibleToken"), before + 2);

  // The NT shortcut runs the preview only.
  const auto previews = Requests("prepareRequestingTransferringFungibleToken");
  // The result is left unused; the server's log shows what the call did. The preview count rises
  // by one and the request count stays at two, so no coin was asked for.
  fixture.Run(LocalUserWalletUtil::SendNativeTokenFromSpendingToWalletAsync("1", {}));
  EXPECT_EQ(Requests("prepareRequestingTransferringFungibleToken"), previews + 1);
  EXPECT_EQ(Requests("requestTransferringFungibleToken"), before + 2);
  // The save folder is new for this test, so a null value means that none of the calls above wrote
  // an entry, the successful withdrawal included.
  EXPECT_TRUE(HistoryFile().is_null()) << "withdrawals keep no wallet history";
}

}  // namespace
}  // namespace nerolu
