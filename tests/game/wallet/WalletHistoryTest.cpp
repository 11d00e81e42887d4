// The wallet's transaction hashes and history against the local game server and chain:
// the queue flushed by the load (a failed registration stays queued), the history file
// newest first with status updates by hash (read back from its cipher), overlapping
// writers, the spending history as entries, and the history poller on the stepped clock.

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "tests/game/wallet/WalletTransactionsFixture.h"

namespace nerolu {
namespace {

using saved::EWalletTransferHistoryDirection;
using saved::WalletTransactionStatus;
using wallet_test::TransactionsChain;
using wallet_test::WalletEntry;

class WalletHistoryTest : public wallet_test::WalletTransactionsFixture {
 protected:
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
};

const std::string kHashA = "0x" + std::string(64, 'a');
const std::string kHashB = "0x" + std::string(64, 'b');

TEST_F(WalletHistoryTest, TheLoadRegistersQueuedHashesAndAFailedRegistrationStaysFirst) {
  queue = {"0", kHashA, kHashB};
  server.FailNextWithError("registerTransactionHash", "INTERNAL_SERVER_ERROR", "the ledger is down");
  Start();
  // "0" left unreported; A's error reply keeps A (and B behind it) for the next flush.
  EXPECT_EQ(queue, (std::vector<std::string>{kHashA, kHashB}));
  EXPECT_EQ(Requests("registerTransactionHash"), 1U);

  fixture.Run(repository->SendTransactionHashToServerAsync({}));
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(Requests("registerTransactionHash"), 3U);
  server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    EXPECT_EQ(s.players.at(player.userId).social.registeredHashes, (std::vector<std::string>{kHashA, kHashB}));
  });
  // A hash the server knows already counts as registered (its reply is false, not an error).
  queue = {kHashA};
  EXPECT_TRUE(fixture.Run(LocalUserWalletUtil::SendTransactionHashToServerAsync(kHashA, {})));
  fixture.Run(repository->SendTransactionHashToServerAsync({}));
  EXPECT_TRUE(queue.empty());
}

TEST_F(WalletHistoryTest, EntriesAreKeptNewestFirstAndAStatusGoesToTheEntryOfItsHash) {
  Start();
  EXPECT_TRUE(Stored().empty());
  fixture.Run(repository->SaveWalletTransactionDataAsync(WalletEntry(kHashA, EWalletTransferHistoryDirection::WalletToSpending), {}));
  fixture.Run(repository->SaveWalletTransactionDataAsync(
      WalletEntry(kHashB, EWalletTransferHistoryDirection::WalletToWallet, saved::ETokenType::UT, "2.5"), {}));
  auto again = WalletEntry(kHashA, EWalletTransferHistoryDirection::WalletToBridge, saved::ETokenType::NT, "9");
  again.walletTransactionStatus = WalletTransactionStatus::Fail;
  fixture.Run(repository->SaveWalletTransactionDataAsync(again, {}));

  const auto file = HistoryFile();
  ASSERT_EQ(file.at("TransactionDataList").size(), 2U);
  const auto& newest = file.at("TransactionDataList").at(0);
  const auto& oldest = file.at("TransactionDataList").at(1);
  EXPECT_EQ(newest.at("transactionHash"), kHashB);
  EXPECT_EQ(newest.at("paymentAmount"), "2.5");
  // The second save of A changed only its status.
  EXPECT_EQ(oldest.at("transactionHash"), kHashA);
  EXPECT_EQ(oldest.at("sendWalletDirection"), 2);
  EXPECT_EQ(oldest.at("paymentAmount"), "1");
  EXPECT_EQ(oldest.at("walletTransactionStatus"), 2);

  fixture.Run(repository->SaveWalletTransactionDataStatusAsync(kHashB, kiv::WalletTransactionStatus::Success, {}));
  EXPECT_EQ(HistoryFile().at("TransactionDataList").at(0).at("walletTransactionStatus"), 1);
  const auto before = HistoryFile();
  fixture.Run(repository->SaveWalletTransactionDataStatusAsync("0x01", kiv::WalletTransactionStatus::Fail, {}));
  EXPECT_EQ(HistoryFile(), before);

  fixture.Run(LocalUserWalletUtil::DeleteWalletTransactionDataAsync({}));
  EXPECT_TRUE(HistoryFile().is_null());
  EXPECT_TRUE(Stored().empty());
}

TEST_F(WalletHistoryTest, OverlappingWritersLoseNothing) {
  Start();
  fixture.Run(repository->SaveWalletTransactionDataAsync(WalletEntry(kHashA, EWalletTransferHistoryDirection::WalletToSpending), {}));
  // Started together: each reads, changes and writes the one file, one after the other.
  auto status = repository->SaveWalletTransactionDataStatusAsync(kHashA, kiv::WalletTransactionStatus::Success, {});
  auto save = repository->SaveWalletTransactionDataAsync(WalletEntry(kHashB, EWalletTransferHistoryDirection::WalletToWallet), {});
  auto third = repository->SaveWalletTransactionDataAsync(
      WalletEntry("0x" + std::string(64, 'c'), EWalletTransferHistoryDirection::WalletToSameWallet), {});
  fixture.Run(status);
  fixture.Run(save);
  fixture.Run(third);
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 3U);
  EXPECT_EQ(stored.back().transactionHash, kHashA);
  EXPECT_EQ(stored.back().walletTransactionStatus, WalletTransactionStatus::Success);
}

TEST_F(WalletHistoryTest, TheSpendingHistoryBecomesEntriesInTheServersOrder) {
  Start();
  server.SetBalance(player.userId, {"0", "3", "12.5"});
  fixture.Run(LocalUserWalletUtil::SendTransactionHashToServerAsync(kHashA, {}));
  const auto entries = fixture.Run(LocalUserWalletUtil::LoadSpendingTransactionDataListAsync({}));
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].transactionHash, kHashA);
  EXPECT_EQ(entries[0].contractKind, saved::EContractKind::UT);
  EXPECT_EQ(entries[0].paymentTokenType, saved::ETokenType::UT);
  EXPECT_EQ(entries[0].nftType, saved::ENonFungibleTokenType::NUM);
  EXPECT_EQ(entries[0].direction, saved::ESpendingTransferHistoryDirection::CHAIN_TO_SPENDING);
  EXPECT_EQ(entries[0].status, saved::ESpendingTransferHistoryStatus::TRANSACTING);
  EXPECT_EQ(entries[0].sendWalletDirection, EWalletTransferHistoryDirection::None);
  EXPECT_EQ(entries[0].walletTransactionStatus, WalletTransactionStatus::Pending);
  EXPECT_EQ(entries[0].toAddress, TransactionsChain().Account(0));  // registered by the load
  EXPECT_FALSE(entries[0].dateString.empty());
  EXPECT_TRUE(Stored().empty()) << "nothing of it is saved";
}

TEST_F(WalletHistoryTest, ThePollerStoresChangesOnTheWalletPageAndPublishesOncePerChange) {
  Start();
  const std::string mined = MinedHash();
  const std::string unknown = "0x" + std::string(64, 'e');  // no receipt: stays Pending
  const std::string retried = MinedHash();
  fixture.Run(repository->SaveWalletTransactionDataAsync(WalletEntry(unknown, EWalletTransferHistoryDirection::WalletToWallet), {}));
  fixture.Run(repository->SaveWalletTransactionDataAsync(WalletEntry(mined, EWalletTransferHistoryDirection::WalletToWallet), {}));
  auto failedRead = WalletEntry(retried, EWalletTransferHistoryDirection::WalletToSameWallet);
  failedRead.walletTransactionStatus = WalletTransactionStatus::Error;  // an earlier status read failed
  fixture.Run(repository->SaveWalletTransactionDataAsync(failedRead, {}));
  int published = 0;
  const kiv::Handle handle = kiv::KivEvent::Subscribe(
      events.get(), [&](const kiv::EventParameter& e) { published += e.Id == kiv::Kiv::H("UpdateWalletTransactionHistory"); },
      kiv::Kiv::H("WalletV2"));
  const auto statusOf = [&](const std::string& hash) {
    for (const auto& e : Stored())
      if (e.transactionHash == hash) return e.walletTransactionStatus;
    return WalletTransactionStatus::Pending;
  };
  // Frames of the stepped clock; each waits for the chain's replies in flight.
  const auto stepSeconds = [&](double seconds) {
    (void)fixture.engine.RunUntil([] { return false; }, static_cast<int>(seconds * 30.0 + 0.5));
  };
  // A pass may wait for the chain: frames run until its event (or the limit).
  const auto runUntilPublished = [&](int count) { return fixture.engine.RunUntil([&] { return published >= count; }, 900); };

  stepSeconds(6);  // away from the wallet page: intervals pass, nothing is asked
  EXPECT_EQ(statusOf(mined), WalletTransactionStatus::Pending);
  currentPage = "WalletV2Top";
  stepSeconds(2);  // before the next interval boundary
  EXPECT_EQ(published, 0);
  EXPECT_TRUE(runUntilPublished(1));
  EXPECT_EQ(published, 1);
  EXPECT_EQ(statusOf(mined), WalletTransactionStatus::Success);
  EXPECT_EQ(statusOf(retried), WalletTransactionStatus::Success) << "an Error entry is asked again";
  EXPECT_EQ(statusOf(unknown), WalletTransactionStatus::Pending);

  // Nothing changed in the next pass: no event. A pass that fails is logged and the next runs.
  stepSeconds(6);
  EXPECT_EQ(published, 1);
  const std::string later = MinedHash();
  fixture.Run(repository->SaveWalletTransactionDataAsync(WalletEntry(later, EWalletTransferHistoryDirection::WalletToSpending), {}));
  int spinnerFailures = 0;
  WalletAppHooks::SetActiveCenterLoading = [&](bool) {
    ++spinnerFailures;
    throw std::runtime_error("the overlay is gone");
  };
  stepSeconds(6);
  EXPECT_GE(spinnerFailures, 1);
  EXPECT_EQ(statusOf(later), WalletTransactionStatus::Pending);
  std::vector<bool> spinner;
  WalletAppHooks::SetActiveCenterLoading = [&](bool on) { spinner.push_back(on); };
  EXPECT_TRUE(runUntilPublished(2));
  EXPECT_EQ(published, 2);
  EXPECT_EQ(statusOf(later), WalletTransactionStatus::Success);
  ASSERT_FALSE(spinner.empty());
  EXPECT_FALSE(spinner.front());
  EXPECT_TRUE(spinner.back()) << "the spinner is shown again after each read";

  // The single check stores a final status at once, and nothing for a pending one.
  const std::string single = MinedHash();
  fixture.Run(repository->SaveWalletTransactionDataAsync(WalletEntry(single, EWalletTransferHistoryDirection::WalletToWallet), {}));
  fixture.Run(WalletTransactionHistoryInfoUtil::TryUpdateTransactionStatusAsync(single, {}));
  EXPECT_EQ(statusOf(single), WalletTransactionStatus::Success);
  const auto before = HistoryFile();
  fixture.Run(WalletTransactionHistoryInfoUtil::TryUpdateTransactionStatusAsync(unknown, {}));
  EXPECT_EQ(HistoryFile(), before);

  // The loop ends with its start's cancellation.
  start.Cancel();
  stepSeconds(0.2);
  (void)handle;
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

TEST_F(WalletHistoryTest, ABridgeEntryIsPolledOnItsOwnChain) {
  // A second chain entry: another id, served by the same local node.
  auto settings = std::make_shared<kiv::EvmChainControllerSettings>(*fixture.controller->chainControllerSettings);
  auto target = std::make_shared<kiv::EvmChainSettings>(*settings->chainSettingsList.front());
  target->chainName = "bridge-target";
  target->chainId = "31337";
  settings->chainSettingsList.push_back(target);
  fixture.controller->chainControllerSettings = settings;
  Start();
  const std::string mined = MinedHash();
  auto onTarget = WalletEntry(mined, EWalletTransferHistoryDirection::WalletToBridge, saved::ETokenType::NT, "0.05");
  onTarget.chainId = "31337";
  auto unknownChain = WalletEntry(MinedHash(), EWalletTransferHistoryDirection::WalletToBridge, saved::ETokenType::NT);
  unknownChain.chainId = "999";
  fixture.Run(repository->SaveWalletTransactionDataAsync(onTarget, {}));
  fixture.Run(repository->SaveWalletTransactionDataAsync(unknownChain, {}));

  EXPECT_TRUE(fixture.Run(history->UpdatePendingTransactionsAsync({})));
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 2U);
  EXPECT_EQ(stored[1].walletTransactionStatus, WalletTransactionStatus::Success) << "read on chain 31337";
  EXPECT_EQ(stored[0].walletTransactionStatus, WalletTransactionStatus::Error) << "no chain 999: asked again later";
  EXPECT_FALSE(fixture.Run(history->UpdatePendingTransactionsAsync({})));
}

}  // namespace
}  // namespace nerolu
