// The wallet's server-signed payments, swaps and bridge against the local chain and game
// server: the server signs the shop's payment with its own key and the test contract checks
// it with ecrecover; the payment's calldata as ethers decodes it; refused requests that are
// never signed; swaps and the bridge with their history entries.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>

#include "framework/chain/EvmChainController.h"
#include "framework/data/api/KivDataApi.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/ShopOperations.h"
#include "game/wallet/chain/PayRequest.h"
#include "platform/text/DateTimeFormatter.h"
#include "tests/game/wallet/WalletTransactionsFixture.h"

namespace nerolu {
namespace {

using saved::EWalletTransferHistoryDirection;
using wallet_test::TransactionsChain;

// Makes hex texts comparable where one side is checksummed and the other is lower case. The cast
// to unsigned char is needed because std::tolower is undefined for negative char values.
std::string LowerCase(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Adds the shop's payment to the shared transaction fixture: the server gets the current time and
// the address of the payment contract, so that a test can buy an item and pay for it on the local
// chain.
class WalletExchangeTest : public wallet_test::WalletTransactionsFixture {
 protected:
  void SetUp() override {
    WalletTransactionsFixture::SetUp();
    // The real time in Unix milliseconds. The payment the server signs carries a deadline, and one
    // that has already passed is refused before signing.
    serverClock->Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count());
    server.EditState([](kiv::test::gameserver::ModelState& s) {
      const auto& game = TransactionsChain().Game();
      // Registered under the same contract kind that the tests give their PayRequest.
      s.contracts.push_back({"SHOP_SERVICE", game.at("pay"), game.at("payAbi")});
    });
  }

  /// The shop's payment arguments for item 1, signed by the server.
  std::shared_ptr<OnChainPayArguments> BuyOnChain() {
    // Both pointers share one object: the interface pointer is what gets executed, and the typed
    // one stays behind to read the result from.
    auto api = std::make_shared<BuyShopItemOnChainGraphQLApi>();
    api->SetShopItemId(1);
    std::shared_ptr<kiv::IDataApi> run = api;
    fixture.Run(kiv::KivDataApi::ExecuteAsync(run, {}));
    return api->GetResult()->buyShopItemOnChain;
  }
  // The account's transaction count in the latest block, as hex text. If it is the same before and
  // after a call, no transaction of account 0 was mined in between.
  std::string Nonce() { return TransactionsChain().Rpc("eth_getTransactionCount", {TransactionsChain().Account(0), "latest"}); }
};

TEST(WalletPayRequestTest, ReadsTheServersTextsAndTheMarketsEscapedJson) {
  OnChainPayArguments args;
  args.paymentId = "0x2a";
  // No 0x prefix and 15 digits, an odd number; it still reads as 10^18, and as positive despite
  // its high leading digit.
  args.amount = "de0b6b3a7640000";
  args.deadline = "0x6553f100";
  args.v = "0x1b";
  args.r = "0x" + std::string(64, 'A');
  args.s = std::string(63, '1');  // odd: read as if a 0 preceded it
  args.seller = "0x000000000000000000000000000000000000dEaD";
  const PayRequest shop(args, EContractKind::SHOP_SERVICE);
  EXPECT_EQ(shop.PaymentId, kiv::BigInteger(42));
  EXPECT_EQ(shop.Amount.ToString(), "1000000000000000000");
  // The share was left unset in the arguments and reads as 0 instead of failing.
  EXPECT_EQ(shop.Share, kiv::BigInteger(0));
  EXPECT_EQ(shop.V, 27);
  EXPECT_EQ(shop.R, std::vector<std::uint8_t>(32, 0xAA));
  ASSERT_EQ(shop.S.size(), 32U);
  // With the 0 put in front, the 63 ones become the byte 0x01 followed by 31 bytes of 0x11, which
  // makes the full 32.
  EXPECT_EQ(shop.S[0], 0x01);
  EXPECT_EQ(plat::FormatDateTime(shop.GetDeadlineDateTime(), "yyyy-MM-ddTHH:mm:ssZ"), "2023-11-14T22:13:20Z");
  // rfind at position 0 tests for a prefix. Numbers that came in as hex are printed in decimal,
  // 0x2a as 42.
  EXPECT_EQ(shop.ToString().rfind("PaymentKey: 42\n Amount: 1000000000000000000\n Seller: 0x000000", 0), 0U);
  EXPECT_NE(shop.ToString().find("\n Fee: 0\n"), std::string::npos);
  EXPECT_NE(shop.ToString().find("\n R: 0x" + std::string(64, 'a') + "\n"), std::string::npos);

  // Percent-encoded JSON, here {"paymentId":"0x1","v":"0x1c","r":"ab"}. Keys that are absent do
  // not stop the reading.
  const PayRequest market("%7B%22paymentId%22%3A%220x1%22%2C%22v%22%3A%220x1c%22%2C%22r%22%3A%22ab%22%7D",
                          EContractKind::MARKET_SERVICE);
  EXPECT_EQ(market.PaymentId, kiv::BigInteger(1));
  EXPECT_EQ(market.V, 28);
  // One byte is accepted here: reading does not check the length of r. A wrong length is refused
  // later, when the fee is asked for or the payment is made.
  EXPECT_EQ(market.R, std::vector<std::uint8_t>{0xab});
  EXPECT_EQ(market.ContractKind, EContractKind::MARKET_SERVICE);

  struct Bad {
    const char* what;
    std::function<void()> make;
  };
  // Faults that already stop the construction: 0x100 is 256 and does not fit into one byte, g is
  // no hex digit, and the last text decodes to the array [1].
  const Bad bad[] = {
      {"v above 0xff", [] { OnChainPayArguments a; a.v = "0x100"; (void)PayRequest(a, EContractKind::SHOP_SERVICE); }},
      {"not hexadecimal", [] { OnChainPayArguments a; a.amount = "0x12g"; (void)PayRequest(a, EContractKind::SHOP_SERVICE); }},
      {"not an object", [] { (void)PayRequest("%5B1%5D", EContractKind::MARKET_SERVICE); }},
  };
  for (const auto& b : bad) EXPECT_ANY_THROW(b.make()) << b.what;
}

// The server's seller and share recipient are addresses from outside: a mixed-case one must
// match its checksum; all lower or all upper case carries none and is taken as it is.
TEST(WalletPayRequestTest, AMistypedChecksummedAddressOfTheServerIsRefusedNamingIt) {
  // Earlier than the deadline 0x6553f100, which is 1700000000, so the deadline cannot be what
  // refuses a row.
  const plat::DateTime now = plat::DateTime::FromUnixTimeSeconds(1600000000);
  const auto request = [](std::string seller, std::string shareTo) {
    OnChainPayArguments a;
    a.paymentId = "0x1";
    a.amount = "0x1";
    a.deadline = "0x6553f100";
    a.v = "0x1b";
    a.r = "0x" + std::string(64, '1');
    a.s = "0x" + std::string(64, '2');
    a.seller = std::move(seller);
    a.shareTo = std::move(shareTo);
    return PayRequest(a, EContractKind::SHOP_SERVICE);
  };
  const std::string valid = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
  // Differs from the valid address only in its last letter, D for d: the same 20 bytes, but the
  // case no longer matches the checksum.
  const std::string mistyped = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD";
  const struct {
    std::string seller;
    std::string shareTo;
    const char* refused;  // the text named, or none
  } cases[] = {
      {valid, valid, nullptr},
      {LowerCase(valid), "0x5AAEB6053F3E94C9B9A09F33669435E7EF1BEAED", nullptr},
      {mistyped, valid, "seller"},
      {valid, mistyped, "share recipient"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seller + " / " + c.shareTo);
    // Built outside the try block because the constructor takes a mistyped address as it is. The
    // refusal is expected from Validate alone.
    const PayRequest pay = request(c.seller, c.shareTo);
    if (!c.refused) {
      EXPECT_NO_THROW(pay.Validate(now));
      continue;
    }
    try {
      pay.Validate(now);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // The message has to name the field as well as the address, since either of the two could be
      // the wrong one.
      EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(mistyped), std::string::npos) << e.what();
    }
  }
}

// Follows one payment from the server's signature through fee, transaction and registration to the
// contract's own state, then shows that the same request, or a spoiled copy of it, sends nothing
// more.
TEST_F(WalletExchangeTest, TheShopsPaymentIsSignedByTheServerCheckedOnChainAndRegistered) {
  Start();
  const auto args = BuyOnChain();
  ASSERT_TRUE(args);
  const PayRequest request(*args, EContractKind::SHOP_SERVICE);
  const auto fee = fixture.Run(LocalUserWalletUtil::GetPayAsyncTransactionFeeAsync(request, {}));
  ASSERT_EQ(fee.Result, kiv::GetGasResult::Success) << fee.ErrorMessage.value_or("");
  const auto paid = fixture.Run(LocalUserWalletUtil::PayAsync(request, std::nullopt, {}));
  ASSERT_EQ(paid.Result, SendSpendingTokenResult::Success) << paid.ErrorMessage.value_or("");
  EXPECT_TRUE(queue.empty());
  server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    // Exactly one hash, that of the transaction just sent: the payment was registered with the
    // server, and once.
    EXPECT_EQ(s.players.at(player.userId).social.registeredHashes, (std::vector<std::string>{paid.TransactionHash}));
  });
  // On the chain: paid once, with the amount as the value and the server's ten values.
  const auto& game = TransactionsChain().Game();
  const auto receipt = TransactionsChain().Rpc("eth_getTransactionReceipt", {paid.TransactionHash});
  EXPECT_EQ(receipt.at("status"), "0x1");
  const auto tx = TransactionsChain().Rpc("eth_getTransactionByHash", {paid.TransactionHash});
  // The amount travels as the transaction's value, so the shop is paid in the chain's native coin
  // and not by a token transfer.
  EXPECT_EQ(kiv::BigInteger::FromHex(tx.at("value").get<std::string>()), request.Amount);
  // The gas limit that was sent equals the earlier estimate with nothing added. If PayAsync adds a
  // margin one day, this line has to change with it.
  EXPECT_EQ(tx.at("gas"), fee.EstimatedGas->ToHex());
  // The chain peer decodes the input from a signature written out here, so a wrong order or type
  // of arguments in the wallet's own encoding would show up.
  const auto decoded = TransactionsChain().Request(
      {{"op", "decodeCall"},
       {"signature", "pay(uint256,uint256,address,uint256,address,uint256,uint256,uint8,bytes32,bytes32)"},
       {"data", tx.at("input")}});
  EXPECT_EQ(decoded.at("args").at(0), request.PaymentId.ToString());
  EXPECT_EQ(decoded.at("args").at(6), request.Deadline.ToString());
  EXPECT_EQ(decoded.at("args").at(7), std::to_string(request.V));
  // Numbers come back as decimal texts but bytes32 as hex, and the server may write r in another
  // case, so both sides are lowered.
  EXPECT_EQ(LowerCase(decoded.at("args").at(8)), LowerCase(*args->r));
  const auto once = TransactionsChain().Request(
      {{"op", "call"}, {"to", game.at("pay")}, {"signature", "paid(uint256) returns (bool)"},
       {"args", {request.PaymentId.ToString()}}});
  // Read from the contract's storage by payment id. This mark is tied to the id, which the second
  // attempt below uses again.
  EXPECT_EQ(once.at("result").at(0), true);
  // The contract took the signature of the server's key (its address as ethers derives it).
  const auto signer = TransactionsChain().Request(
      {{"op", "call"}, {"to", game.at("pay")}, {"signature", "signer() returns (address)"}, {"args", nlohmann::json::array()}});
  EXPECT_EQ(signer.at("result").at(0), game.at("paySigner"));

  // The same request again: the contract refuses it in the estimate, and nothing is sent.
  const auto nonce = Nonce();
  const auto again = fixture.Run(LocalUserWalletUtil::PayAsync(request, std::nullopt, {}));
  EXPECT_EQ(again.Result, SendSpendingTokenResult::Failed);
  // The reply of a payment that sent nothing holds -1 in place of a hash, so callers must look at
  // Result before using it.
  EXPECT_EQ(again.TransactionHash, "-1");
  EXPECT_EQ(Nonce(), nonce);

  // Requests that may not be paid fail before anything is signed.
  struct Case {
    const char* what;
    std::function<void(PayRequest&)> spoil;
  };
  // Each row breaks one field of a request that is otherwise good. The values 27 and 28 are the
  // recovery values ecrecover takes, so 29 is out of range, and a deadline of 1000 lies in the
  // first hour of 1970.
  const Case cases[] = {
      {"r of 31 bytes", [](PayRequest& r) { r.R.pop_back(); }},
      {"v of 29", [](PayRequest& r) { r.V = 29; }},
      {"a seller that is no address", [](PayRequest& r) { r.Seller = "0x12"; }},
      {"a deadline that has passed", [](PayRequest& r) { r.Deadline = kiv::BigInteger(1000); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each row, so that one fault does not carry over into the next.
    PayRequest spoiled = request;
    c.spoil(spoiled);
    // The estimate refuses the same requests as the payment does, so a player is not shown a fee
    // for something that cannot be paid.
    EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetPayAsyncTransactionFeeAsync(spoiled, {})).Result, kiv::GetGasResult::Failed);
    const auto refused = fixture.Run(LocalUserWalletUtil::PayAsync(spoiled, std::nullopt, {}));
    EXPECT_EQ(refused.Result, SendSpendingTokenResult::Failed);
    EXPECT_FALSE(refused.ErrorMessage.value_or("").empty());
  }
  // Checked once after the loop: none of the four rows used up a nonce.
  EXPECT_EQ(Nonce(), nonce);
  EXPECT_TRUE(HistoryFile().is_null()) << "a payment keeps no wallet history";
}

// Makes one swap and one bridge deposit, with refused calls around them, then compares the history
// file with the replies and runs the engine until both entries are settled.
TEST_F(WalletExchangeTest, SwapsAndTheBridgeRecordWhatWentOut) {
  Start();
  const std::string me = TransactionsChain().Account(0);
  // The same type on both sides: refused before the chain.
  const auto sameQuote = fixture.Run(
      LocalUserWalletUtil::GetSwapResultUseUniSwapV3Async("1", ETokenType::GT, ETokenType::GT, -1.0f, 1.0f, {}));
  EXPECT_EQ(sameQuote.Result, kiv::SwapTokenResult::Failed);
  // A failed quote carries -1 as its amount, which cannot be mistaken for a real quote of 0.
  EXPECT_EQ(sameQuote.DestAmount, plat::Decimal(-1));
  EXPECT_EQ(sameQuote.ErrorMessage, "same kind token swap is not supported.");
  const auto sameSwap =
      fixture.Run(LocalUserWalletUtil::SwapUseUniSwapV2Async("1", ETokenType::UT, ETokenType::UT, 1.0f, {}));
  EXPECT_EQ(sameSwap.Result, kiv::SwapTokenResult::Failed);

  const auto quote = fixture.Run(LocalUserWalletUtil::GetSwapResultUseUniSwapV3Async(
      "0.01", ETokenType::NT, ETokenType::UT, kiv::EvmChainController::AutoFeeValue, 1.0f, {}));
  ASSERT_EQ(quote.Result, kiv::SwapTokenResult::Success) << quote.ErrorMessage.value_or("");
  const auto swap = fixture.Run(LocalUserWalletUtil::SwapUseUniSwapV3Async(
      "0.01", ETokenType::NT, ETokenType::UT, kiv::EvmChainController::AutoFeeValue, 1.0f, {}));
  ASSERT_EQ(swap.Result, kiv::SwapTokenResult::Success) << swap.ErrorMessage.value_or("");

  // The bridge deposit: Pending until its chain has the receipt.
  auto key = LocalUserWalletUtil::ConvertSecretRecoveryPhraseToPrivateKey(kiv::test::ChainPeer::kPhrase).PrivateKey;
  const auto bridgeFee = fixture.Run(LocalUserWalletUtil::GeBridgeEstimateGasAsync("1337", key, plat::Decimal::Parse("0.05"), {}));
  // A missing message and an empty one both mean that no error occurred.
  EXPECT_FALSE(bridgeFee.ErrorMessage && !bridgeFee.ErrorMessage->empty()) << bridgeFee.ErrorMessage.value_or("");
  const auto bridged = fixture.Run(
      LocalUserWalletUtil::BridgeTokenToOtherWalletAsync("1337", key, plat::Decimal::Parse("0.05"), {}));
  ASSERT_EQ(bridged.Result, BridgeTokenResult::Success) << bridged.ErrorMessage;
  const auto none = fixture.Run(LocalUserWalletUtil::BridgeTokenToOtherWalletAsync("1337", key, plat::Decimal(0), {}));
  // An amount of 0 is refused, and the size check below shows that it leaves no entry behind.
  EXPECT_EQ(none.Result, BridgeTokenResult::Failed);

  const auto file = HistoryFile().at("TransactionDataList");
  ASSERT_EQ(file.size(), 2U);
  // The newest entry comes first: the bridge deposit went out after the swap and so stands at
  // index 0.
  const auto& bridge = file[0];
  EXPECT_EQ(bridge.at("transactionHash"), bridged.TransactionHash);
  EXPECT_EQ(bridge.at("sendWalletDirection"), static_cast<int>(EWalletTransferHistoryDirection::WalletToBridge));
  // Token types are stored as numbers. The swap from NT to UT below gives both in use here: 2 for
  // NT and 0 for UT. Renumbering the enum would change what files already written mean.
  EXPECT_EQ(bridge.at("paymentTokenType"), 2);
  EXPECT_EQ(bridge.at("paymentAmount"), "0.05");
  EXPECT_EQ(bridge.at("chainId"), "1337");
  // Written at the time of sending; the poller turns this 0 into 1 at the end of the test.
  EXPECT_EQ(bridge.at("walletTransactionStatus"), 0);
  EXPECT_EQ(bridge.at("fromAddress"), me);
  const auto& swapped = file[1];
  EXPECT_EQ(swapped.at("transactionHash"), swap.SwapTransactionHash);
  EXPECT_EQ(swapped.at("sendWalletDirection"), static_cast<int>(EWalletTransferHistoryDirection::WalletToSameWallet));
  EXPECT_EQ(swapped.at("paymentTokenType"), 2);
  // The swap's amount is stored with four decimals, 0.0100 for the 0.01 passed in, while the
  // bridge's 0.05 is kept without padding.
  EXPECT_EQ(swapped.at("paymentAmount"), "0.0100");
  EXPECT_EQ(swapped.at("getTokenType"), 0);
  // If the reply had no result value, the question mark would not match a stored amount, so the
  // line fails instead of comparing two blanks.
  EXPECT_EQ(swapped.at("getAmount"), swap.ResultValue.value_or("?"));
  // A swap stays within the wallet, so it has no recipient to record.
  EXPECT_EQ(swapped.at("toAddress"), "");

  // The poller follows both to their final status.
  currentPage = "WalletV2Top";
  (void)fixture.engine.RunUntil(
      [&] {
        // The condition reads the history file itself, so it is met only once the new statuses
        // have been written and not merely noted in memory.
        const auto stored = HistoryFile().at("TransactionDataList");
        return stored[0].at("walletTransactionStatus") == 1 && stored[1].at("walletTransactionStatus") == 1;
      },
      900);
  const auto polled = HistoryFile().at("TransactionDataList");
  // RunUntil's result is dropped, so a run that hits its limit fails here, and the two lines show
  // which entry was not settled.
  EXPECT_EQ(polled[0].at("walletTransactionStatus"), 1);
  EXPECT_EQ(polled[1].at("walletTransactionStatus"), 1);
}

// A token swap that approves the router first sent two transactions the player paid for:
// both are in its reply and in the history; a send to a mistyped checksummed address
// sends and records nothing.
TEST_F(WalletExchangeTest, ASwapsApprovalIsRecordedAndAMistypedRecipientSendsNothing) {
  Start();
  const std::string me = TransactionsChain().Account(0);
  // Takes back any allowance the router may still hold. With one left in place the swap could go
  // out without an approval, and there would be no second transaction to look for.
  const auto reset = fixture.Run(LocalUserWalletUtil::DisapproveTokenUniSwapV3Async(ETokenType::UT, {}));
  ASSERT_EQ(reset.Result, kiv::ApproveResult::Success) << reset.ErrorMessage;
  // Pays with UT, a token the router must be allowed to draw. The swap from NT in the test above
  // left a single entry, with no approval.
  const auto swap = fixture.Run(LocalUserWalletUtil::SwapUseUniSwapV3Async("5", ETokenType::UT, ETokenType::NT, 0.3f, 1.0f, {}));
  ASSERT_EQ(swap.Result, kiv::SwapTokenResult::Success) << swap.ErrorMessage.value_or("");
  ASSERT_TRUE(swap.ApproveTransactionHash && !swap.ApproveTransactionHash->empty());
  const auto approval = TransactionsChain().Rpc("eth_getTransactionByHash", {*swap.ApproveTransactionHash});
  ASSERT_TRUE(approval.is_object());
  // An approval is a call to the token's own contract, not to the router. The node reports
  // addresses in lower case, so the expected one is lowered too.
  EXPECT_EQ(approval.at("to"), LowerCase(TransactionsChain().Swap("tka")));

  const auto file = HistoryFile().at("TransactionDataList");
  // The swap and its approval make two; the reset before them added no entry.
  ASSERT_EQ(file.size(), 2U);
  EXPECT_EQ(file[0].at("transactionHash"), swap.SwapTransactionHash);
  EXPECT_EQ(file[0].at("getAmount"), swap.ResultValue.value_or("?"));
  // The approval was sent before the swap, so with the newest entry first it comes second.
  EXPECT_EQ(file[1].at("transactionHash"), *swap.ApproveTransactionHash);
  EXPECT_EQ(file[1].at("paymentTokenType"), 0);
  EXPECT_EQ(file[1].at("fromAddress"), me);
  for (const auto& entry : file)
    EXPECT_EQ(entry.at("sendWalletDirection"), static_cast<int>(EWalletTransferHistoryDirection::WalletToSameWallet));

  // Typed or scanned with one letter's case off: refused, named, nothing sent or kept.
  const std::string nonce = Nonce();
  std::string mistyped = TransactionsChain().Account(1);
  // Starts after the 0x, because x is itself a letter and changing it would break the prefix
  // instead of the checksum. The loop stops at the first letter, so an address starting 0x70aB
  // would become 0x70AB.
  for (std::size_t i = 2; i < mistyped.size(); ++i) {
    if (std::isalpha(static_cast<unsigned char>(mistyped[i]))) {
      mistyped[i] = static_cast<char>(std::islower(static_cast<unsigned char>(mistyped[i])) ? std::toupper(mistyped[i])
                                                                                          : std::tolower(mistyped[i]));
      break;
    }
  }
  // NT is sent as the native coin and GT as a token; both ways have to refuse the address before
  // anything is signed.
  for (const ETokenType type : {ETokenType::NT, ETokenType::GT}) {
    const auto sent = fixture.Run(LocalUserWalletUtil::SendTokenToOtherWalletAsync(type, "0.01", mistyped, std::nullopt, {}));
    EXPECT_EQ(sent.Result, kiv::SendTokenResult::Failed);
    EXPECT_EQ(sent.TransactionHash, "-1");
    // The refusal quotes the address as it was given, so the player can find the wrong letter.
    EXPECT_NE(sent.ErrorMessage.value_or("").find(mistyped), std::string::npos) << sent.ErrorMessage.value_or("");
  }
  EXPECT_EQ(Nonce(), nonce);
  // Still the two entries of the swap: a refused send leaves no failed entry in the history.
  EXPECT_EQ(HistoryFile().at("TransactionDataList").size(), 2U);
}

}  // namespace
}  // namespace nerolu
