// A soak of 200 mixed wallet transactions (sends, deposits, swaps) against the local chain
// and game server, with 5xx replies and error replies injected into the registrations and
// the miner stopped now and then for a send: every deposit's hash ends registered exactly once, and
// the history's statuses, once the poller has passed, equal the chain's receipts.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/chain/EvmChainController.h"
#include "tests/game/wallet/WalletTransactionsFixture.h"

namespace nerolu {
namespace {

using wallet_test::TransactionsChain;

class WalletSoakTest : public wallet_test::WalletTransactionsFixture {};

TEST_F(WalletSoakTest, TwoHundredMixedTransactionsEndRegisteredOnceAndAsTheChainSays) {
  Start();
  const std::string other = TransactionsChain().Account(1);
  std::vector<std::string> deposits;
  std::vector<std::string> all;
  int injected = 0;
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    // Now and then the miner stops for one send: its entry has no receipt until it starts.
    const bool minerStopped = i % 30 == 0;
    if (minerStopped) TransactionsChain().Rpc("miner_stop");
    switch (i % 5) {
      case 0:
      case 3: {
        const auto sent = fixture.Run(
            LocalUserWalletUtil::SendTokenToOtherWalletAsync(ETokenType::GT, "0.001", other, kiv::BigInteger(200000), {}));
        ASSERT_EQ(sent.Result, kiv::SendTokenResult::Success) << sent.ErrorMessage.value_or("");
        all.push_back(sent.TransactionHash);
        if (minerStopped) {
          (void)fixture.Run(history->UpdatePendingTransactionsAsync({}));
          EXPECT_EQ(Stored().front().walletTransactionStatus, saved::WalletTransactionStatus::Pending);
          TransactionsChain().Rpc("miner_start");
        }
        break;
      }
      case 1:
      case 4: {
        if (i % 7 == 1) {
          server.FailNextWithStatus(503);
          ++injected;
        } else if (i % 3 == 1) {
          server.FailNextWithError("registerTransactionHash", "INTERNAL_SERVER_ERROR", "the ledger is down");
        }
        const auto sent = fixture.Run(
            LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(ETokenType::GT, "0.001", kiv::BigInteger(200000), {}));
        ASSERT_EQ(sent.Result, SendSpendingTokenResult::Success) << sent.ErrorMessage.value_or("");
        deposits.push_back(sent.TransactionHash);
        all.push_back(sent.TransactionHash);
        break;
      }
      default: {
        const auto swapped =
            fixture.Run(LocalUserWalletUtil::SwapUseUniSwapV2Async("0.0001", ETokenType::NT, ETokenType::UT, 5.0f, {}));
        ASSERT_EQ(swapped.Result, kiv::SwapTokenResult::Success) << swapped.ErrorMessage.value_or("");
        all.push_back(swapped.SwapTransactionHash);
      }
    }
  }
  // What an error reply left queued goes with the next flush (here: the wallet's load).
  fixture.Run(repository->SendTransactionHashToServerAsync({}));
  EXPECT_TRUE(queue.empty());

  std::map<std::string, int> registrations;
  for (const auto& request : server.Log()) {
    if (request.rootFields != std::vector<std::string>{"registerTransactionHash"}) continue;
    if (request.status != 200 || !request.errorCodes.empty()) continue;
    ++registrations[nlohmann::json::parse(request.variablesJson).at("transactionHash").get<std::string>()];
  }
  for (const auto& hash : deposits) EXPECT_EQ(registrations[hash], 1) << hash;
  EXPECT_EQ(registrations.size(), deposits.size());
  EXPECT_GT(injected, 0);

  // One poller pass brings every entry to its receipt's status (all are mined by now).
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), all.size());
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
  (void)fixture.Run(history->UpdatePendingTransactionsAsync({}));
  for (const auto& entry : Stored()) {
    const auto receipt = TransactionsChain().Rpc("eth_getTransactionReceipt", {entry.transactionHash});
    ASSERT_FALSE(receipt.is_null()) << entry.transactionHash;
    const auto expected = receipt.at("status") == "0x1" ? saved::WalletTransactionStatus::Success
                                                        : saved::WalletTransactionStatus::Fail;
    EXPECT_EQ(entry.walletTransactionStatus, expected) << entry.transactionHash;
  }
}

}  // namespace
}  // namespace nerolu
