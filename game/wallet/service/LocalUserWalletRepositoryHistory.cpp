// The repository's transaction hashes and wallet history: the queue of hashes that the
// game server has still to register, the device-local history file and its status
// updates, the server's spending history as entries, and the chain status of a hash.

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/crypto/SecretBytes.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "framework/core/log/KivLog.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "game/wallet/service/WalletTransferServerCalls.h"
#include "platform/async/AsyncMutex.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

namespace {

// One writer at a time for the history file, and one registration pass at a time for
// the hash queue (process-wide: every repository of the process shares the files).
plat::AsyncMutex& HistoryFileLock() {
  // The lock is a local static, so it is built on the first call and then shared. The four methods
  // that work on the history file (save, status update, load, delete) each take it once, and none
  // calls another while holding it. Keep to that when adding a method: one that waits for a lock
  // its own caller holds may never go on.
  static plat::AsyncMutex lock;
  return lock;
}
// This lock is separate from the file's, so a pass that waits on the server does not hold up reads
// and writes of the history.
plat::AsyncMutex& HashQueueLock() {
  static plat::AsyncMutex lock;
  return lock;
}

// Neither this helper nor the writer below takes the lock; the caller has to hold it across both.
// A failed read throws, so no caller goes on to write a history it did not get.
plat::Task<std::shared_ptr<WalletTransactionHistoryData>> ReadHistoryFileAsync(plat::CancellationToken token) {
  auto read = std::make_shared<WalletTransactionHistoryDataReadApi>();
  co_await kiv::KivDataApi::ExecuteAsync(read, token);
  if (read->ResultType() != kiv::DataApiResultType::Success)
    throw std::runtime_error("The wallet history could not be read.");
  co_return read->GetResult();
}

// The write is handed no history. Callers change the object that the read returned and then call
// this, so an edit made on a copy of the list would not be stored.
plat::Task<> WriteHistoryFileAsync(plat::CancellationToken token) {
  auto write = std::make_shared<WalletTransactionHistoryDataWriteApi>();
  co_await kiv::KivDataApi::ExecuteAsync(write, token);
  if (write->ResultType() != kiv::DataApiResultType::Success)
    throw std::runtime_error("The wallet history could not be written.");
}

// Text that does not parse as a number gives false and is treated as a hash to register. For
// example, "0" and "-1" give true, "12" and "abc" give false. "-1" is also the hash that a send of
// an unsupported token type replies with.
bool IsZeroOrLessNumber(const std::string& text) {
  const auto number = plat::TryParse<double>(text);
  return number && *number <= 0;
}

// NUM marks an entry that is not a token. The kind ITEM gives NUM here and ITEM in SpendingNftOf,
// GT gives the reverse, and Unknown gives NUM in both, so at most one of the two fields holds a
// real type.
saved::ETokenType SpendingTokenOf(EContractKind kind) {
  switch (kind) {
    case EContractKind::GT: return saved::ETokenType::GT;
    case EContractKind::UT: return saved::ETokenType::UT;
    case EContractKind::NT: return saved::ETokenType::NT;
    default: return saved::ETokenType::NUM;
  }
}

saved::ENonFungibleTokenType SpendingNftOf(EContractKind kind) {
  switch (kind) {
    case EContractKind::ITEM: return saved::ENonFungibleTokenType::ITEM;
    case EContractKind::TACKLE: return saved::ENonFungibleTokenType::TACKLE;
    case EContractKind::TACKLE_BOX: return saved::ENonFungibleTokenType::TACKLE_BOX;
    default: return saved::ENonFungibleTokenType::NUM;
  }
}

LocalUserWalletTransactionData SpendingEntryOf(const SpendingTransferHistory& record) {
  LocalUserWalletTransactionData entry;
  const EContractKind kind = record.kindValue();
  // Unknown is mapped by hand, while the other kinds are cast by number. The saved enum therefore
  // has to keep the same values as the protocol's; the direction and status casts below depend on
  // the same match.
  entry.contractKind = kind == EContractKind::Unknown ? saved::EContractKind::NUM : static_cast<saved::EContractKind>(kind);
  entry.paymentTokenType = SpendingTokenOf(kind);
  entry.nftType = SpendingNftOf(kind);
  entry.paymentAmount = record.decimalValue.value_or("");
  entry.nftId = record.idValue.value_or("");
  entry.nftImageUrl = record.imageUrl.value_or("");
  entry.transactionHash = record.transactionHash.value_or("");
  // An unknown direction stays out of range (-1), so that a reader can leave the entry out
  // instead of showing it as a withdrawal.
  entry.direction = static_cast<saved::ESpendingTransferHistoryDirection>(record.directionValue());
  entry.toAddress = record.oppositeAddress.value_or("");
  // A status that is not known leaves the field at the entry's default instead of casting a number
  // the saved enum may not have.
  if (const auto status = record.statusValue(); status != ESpendingTransferHistoryStatus::Unknown)
    entry.status = static_cast<saved::ESpendingTransferHistoryStatus>(status);
  entry.SetDate(record.recordedAtDateTime());
  return entry;
}

}  // namespace

// --- hashes ----------------------------------------------------------------------------------

plat::Task<bool> LocalUserWalletRepository::SendTransactionHashToServerAsync(std::string transactionHash,
                                                                            plat::CancellationToken token) {
  // There are three ways out: true means the hash may leave the queue, false means it stays, and
  // cancellation leaves as an exception. Other failures are logged and become false, so the flush
  // below needs no handler of its own.
  try {
    const auto reply = co_await WalletTransferServerCalls::RegisterTransactionHashAsync(std::move(transactionHash), token);
    // Taken now (true) or known to the server already (false); an error reply leaves no value.
    if (reply->registerTransactionHash.has_value()) co_return true;
    kiv::KivLog::WarningLog("A transaction hash stays queued for the next registration: the server answered an error.");
    co_return false;
  } catch (const plat::OperationCanceledException&) {
    // This handler comes before the general one so that cancellation reaches the caller as such
    // and is not logged as a hash left waiting.
    throw;
  } catch (const std::exception& e) {
    kiv::KivLog::WarningLog(std::string("A transaction hash stays queued for the next registration: ") + e.what());
  }
  co_return false;
}

plat::Task<> LocalUserWalletRepository::SendTransactionHashToServerAsync(plat::CancellationToken token) {
  // Both hooks are needed: without the one for removal, a registered hash would stay first and the
  // loop would send it again and again.
  if (!WalletAppHooks::LoadSendToServerTransactionHashes || !WalletAppHooks::RemoveSendToServerTransactionHash) co_return;
  auto lock = co_await HashQueueLock().LockAsync(token);
  while (true) {
    // The queue is loaded anew on each round, so hashes added while the server was answering are
    // handled in the same pass. The loop ends when the queue is empty or a registration fails.
    const std::vector<std::string> queue = co_await WalletAppHooks::LoadSendToServerTransactionHashes(token);
    if (queue.empty()) co_return;
    const std::string hash = queue.front();
    // A number of zero or less is dropped without a server call. With the queue "-1", "abc", the
    // first round only removes "-1" and the second registers "abc" and then removes it.
    if (!IsZeroOrLessNumber(hash)) {
      const bool registered = co_await SendTransactionHashToServerAsync(hash, token);
      if (!registered) co_return;  // first in the queue until the next flush
    }
    // Removal comes after registration. If the pass stops between the two, the hash is sent again
    // next time, and the server's answer that it already knows it counts as success.
    co_await WalletAppHooks::RemoveSendToServerTransactionHash(hash, token);
  }
}

// --- the history file ------------------------------------------------------------------------

plat::Task<> LocalUserWalletRepository::SaveWalletTransactionDataAsync(LocalUserWalletTransactionData entry,
                                                                       plat::CancellationToken token) {
  // The lock is held from the read to the end of the write; otherwise two saves could start from
  // the same list and one entry would be lost.
  auto lock = co_await HistoryFileLock().LockAsync(token);
  const auto history = co_await ReadHistoryFileAsync(token);
  auto& list = history->TransactionDataList;
  const auto same = std::find_if(list.begin(), list.end(), [&](const LocalUserWalletTransactionData& stored) {
    return stored.transactionHash == entry.transactionHash;
  });
  // A hash already stored only gets the new status and keeps its place and its other fields; a new
  // one goes to the front. From the list B, A, saving C gives C, B, A, and saving A again changes
  // nothing but A's status.
  if (same != list.end())
    same->walletTransactionStatus = entry.walletTransactionStatus;
  else
    list.insert(list.begin(), std::move(entry));
  co_await WriteHistoryFileAsync(token);
}

plat::Task<> LocalUserWalletRepository::SaveWalletTransactionDataStatusAsync(std::string transactionHash,
                                                                             kiv::WalletTransactionStatus status,
                                                                             plat::CancellationToken token) {
  auto lock = co_await HistoryFileLock().LockAsync(token);
  const auto history = co_await ReadHistoryFileAsync(token);
  auto& list = history->TransactionDataList;
  const auto found = std::find_if(list.begin(), list.end(), [&](const LocalUserWalletTransactionData& stored) {
    return stored.transactionHash == transactionHash;
  });
  // An unknown hash is not an error: nothing is added and the file is not written.
  if (found == list.end()) co_return;
  found->walletTransactionStatus = static_cast<saved::WalletTransactionStatus>(status);
  co_await WriteHistoryFileAsync(token);
}

plat::Task<std::vector<LocalUserWalletTransactionData>> LocalUserWalletRepository::LoadWalletTransactionDataListAsync(
    plat::CancellationToken token) {
  auto lock = co_await HistoryFileLock().LockAsync(token);
  const auto history = co_await ReadHistoryFileAsync(token);
  // The list is returned as a copy, so the caller can use it after the lock is released, and
  // changes to it do not reach the history.
  co_return history->TransactionDataList;
}

plat::Task<> LocalUserWalletRepository::DeleteWalletTransactionDataAsync(plat::CancellationToken token) {
  auto lock = co_await HistoryFileLock().LockAsync(token);
  auto remove = std::make_shared<WalletTransactionHistoryDataDeleteApi>();
  co_await kiv::KivDataApi::ExecuteAsync(remove, token);
  if (remove->ResultType() != kiv::DataApiResultType::Success)
    throw std::runtime_error("The wallet history could not be deleted.");
}

// This works on the data model in memory, without the lock or a file read. If the model holds no
// history yet, the default one is put there first.
std::shared_ptr<WalletTransactionHistoryData> LocalUserWalletRepository::GetWalletTransactionHistoryData() {
  if (!kiv::KivDataModel::Contains<WalletTransactionHistoryData>())
    return kiv::KivDataModel::Set(SaveDateDefaultValue::DefaultWalletTransactionHistoryData());
  return kiv::KivDataModel::Get<WalletTransactionHistoryData>();
}

std::vector<std::pair<std::string, std::string>> LocalUserWalletRepository::PendingTransactions() {
  std::vector<std::pair<std::string, std::string>> pending;
  // Without a data model container there is nothing to look in, so the result is empty.
  if (!kiv::KivDataModel::Container()) return pending;
  // Error is listed along with Pending because the status lookup below gives Error when it could
  // not find out, which says nothing final about the transaction. Each pair is the hash and then
  // the chain id, the order in which that lookup takes them.
  for (const auto& entry : GetWalletTransactionHistoryData()->TransactionDataList)
    if (entry.walletTransactionStatus == saved::WalletTransactionStatus::Pending ||
        entry.walletTransactionStatus == saved::WalletTransactionStatus::Error)
      pending.emplace_back(entry.transactionHash, entry.chainId);
  return pending;
}

// --- the server's spending history, the chain ------------------------------------------------

plat::Task<std::vector<LocalUserWalletTransactionData>> LocalUserWalletRepository::LoadSpendingTransactionDataListAsync(
    plat::CancellationToken token) {
  const auto reply = co_await WalletTransferServerCalls::SpendingTransferHistoriesAsync(token);
  std::vector<LocalUserWalletTransactionData> entries;
  // A reply without the list gives an empty result, and null records in it are skipped. A call
  // that throws is passed on to the caller.
  if (reply->spendingTransferHistories)
    for (const auto& record : *reply->spendingTransferHistories)
      if (record) entries.push_back(SpendingEntryOf(*record));
  co_return entries;
}

plat::Task<kiv::TransactionStatusReply> LocalUserWalletRepository::GetTransactionStatusAsync(std::string transactionHash,
                                                                                            plat::CancellationToken token) {
  auto phrase = LoadSecretRecoveryPhrase();
  // A missing wallet is reported as an Error reply, not thrown, unlike in the sends, which use
  // RequireStoredPhrase.
  if (!phrase) co_return kiv::TransactionStatusReply{kiv::WalletTransactionStatus::Error, std::string("No wallet is stored.")};
  co_return co_await evmChainController_->GetTransactionStatusUseSpAsync(std::move(transactionHash), std::move(*phrase),
                                                                         token);
}

plat::Task<kiv::TransactionStatusReply> LocalUserWalletRepository::GetTransactionStatusAsync(std::string transactionHash,
                                                                                            std::string chainId,
                                                                                            plat::CancellationToken token) {
  const auto current = evmChainController_->CurrentChainSettings;
  // An empty chain id means the current chain. That case and a matching id go through the stored
  // phrase; other ids ask the named chain directly. With current chain "1", the ids "" and "1"
  // take the first path and "5" the second.
  if (chainId.empty() || (current && current->chainId == chainId))
    co_return co_await GetTransactionStatusAsync(std::move(transactionHash), token);
  kiv::TransactionStatusReply reply;
  try {
    const auto chain = evmChainController_->GetChainSettingsByChainId(chainId);
    // The throw is caught below, so an unknown chain id comes back as an Error reply with this
    // text.
    if (!chain) throw std::invalid_argument("No chain has the id " + chainId + ".");
    auto web3 = evmChainController_->CreateWeb3WithChainSettings(GetAccount(), *chain);
    const auto receipt = co_await web3->GetTransactionReceiptAsync(std::move(transactionHash));
    // The receipt call takes no token, so a cancellation during the wait is noticed only here.
    token.ThrowIfCancellationRequested();
    // A node gives no receipt for a transaction that is not yet in a block. The reply then keeps
    // its default status. With a receipt, status 1 means success and another value means that the
    // transaction failed on the chain.
    if (receipt) {
      if (!receipt->Status) throw std::runtime_error("The transaction's receipt has no status.");
      reply.Status = *receipt->Status == kiv::BigInteger(1) ? kiv::WalletTransactionStatus::Success
                                                           : kiv::WalletTransactionStatus::Fail;
    }
  } catch (const plat::OperationCanceledException&) {
    throw;
  } catch (const std::exception& e) {
    reply.Status = kiv::WalletTransactionStatus::Error;
    reply.ErrorMessage = e.what();
  }
  co_return reply;
}

plat::Task<> LocalUserWalletRepository::ClearTransactionBacklog(std::string secretRecoveryPhrase,
                                                                plat::CancellationToken token) {
  co_await evmChainController_->ClearTransactionBacklog(std::move(secretRecoveryPhrase), token);
}

}  // namespace nerolu
