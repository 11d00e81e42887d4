// The wallet service's and the facade's transaction-hash and history operations: each
// forwards to the layer below unchanged (the service adds the stored phrase to the backlog
// clearing; the facade's delete does nothing while no service is bound).

#include <stdexcept>
#include <utility>

#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"

namespace nerolu {

// Returns a copy of the shared_ptr, so a coroutine that stores it in a local keeps the repository
// alive across its suspensions even if repository_ is replaced or cleared meanwhile. A null
// repository_ becomes a std::logic_error here, which spares the callers a null check of their own.
std::shared_ptr<LocalUserWalletRepository> LocalUserWalletController::HeldRepository() const {
  if (!repository_) throw std::logic_error("The wallet repository is not set.");
  return repository_;
}

// --- service ---------------------------------------------------------------------------------

plat::Task<bool> LocalUserWalletController::SendTransactionHashToServerAsync(std::string transactionHash,
                                                                            plat::CancellationToken token) {
  // Fetched inside the coroutine body, so a missing repository is reported through the task's
  // promise and not as a throw from an ordinary call. The local stays in the coroutine frame until
  // the awaited work has finished.
  const auto repository = HeldRepository();
  co_return co_await repository->SendTransactionHashToServerAsync(std::move(transactionHash), token);
}

plat::Task<std::vector<LocalUserWalletTransactionData>> LocalUserWalletController::LoadWalletTransactionData(
    plat::CancellationToken token) {
  const auto repository = HeldRepository();
  co_return co_await repository->LoadWalletTransactionDataListAsync(token);
}

plat::Task<std::vector<LocalUserWalletTransactionData>> LocalUserWalletController::LoadSpendingTransactionData(
    plat::CancellationToken token) {
  const auto repository = HeldRepository();
  co_return co_await repository->LoadSpendingTransactionDataListAsync(token);
}

plat::Task<> LocalUserWalletController::DeleteWalletTransactionData(plat::CancellationToken token) {
  const auto repository = HeldRepository();
  co_await repository->DeleteWalletTransactionDataAsync(token);
}

plat::Task<> LocalUserWalletController::ClearTransactionBacklog(plat::CancellationToken token) {
  const auto repository = HeldRepository();
  // The phrase is read anew on each call and is not kept in the service. When none is stored, the
  // operation stops before the repository's clearing is started. Otherwise its content is moved
  // out, so phrase must not be read after that.
  auto phrase = repository->LoadSecretRecoveryPhrase();
  if (!phrase) throw std::logic_error("No wallet is stored.");
  co_await repository->ClearTransactionBacklog(std::move(*phrase), token);
}

// Asked of the repository class and not of repository_, so it does not go through HeldRepository
// and a null repository_ does not matter here.
std::shared_ptr<WalletTransactionHistoryData> LocalUserWalletController::GetWalletTransactionHistoryData() const {
  return LocalUserWalletRepository::GetWalletTransactionHistoryData();
}

// --- facade ----------------------------------------------------------------------------------

plat::Task<bool> LocalUserWalletUtil::SendTransactionHashToServerAsync(std::string transactionHash,
                                                                      plat::CancellationToken token) {
  const auto service = RequireService();
  co_return co_await service->SendTransactionHashToServerAsync(std::move(transactionHash), token);
}

plat::Task<std::vector<LocalUserWalletTransactionData>> LocalUserWalletUtil::LoadWalletTransactionDataListAsync(
    plat::CancellationToken token) {
  const auto service = RequireService();
  co_return co_await service->LoadWalletTransactionData(token);
}

plat::Task<std::vector<LocalUserWalletTransactionData>> LocalUserWalletUtil::LoadSpendingTransactionDataListAsync(
    plat::CancellationToken token) {
  const auto service = RequireService();
  co_return co_await service->LoadSpendingTransactionData(token);
}

plat::Task<> LocalUserWalletUtil::DeleteWalletTransactionDataAsync(plat::CancellationToken token) {
  // With no service bound the task completes normally, so a caller cannot tell from its completion
  // whether a deletion was attempted.
  const auto service = FindService();
  if (!service) co_return;
  co_await service->DeleteWalletTransactionData(token);
}

plat::Task<> LocalUserWalletUtil::ClearTransactionBacklog(plat::CancellationToken token) {
  const auto service = RequireService();
  co_await service->ClearTransactionBacklog(token);
}

std::shared_ptr<WalletTransactionHistoryData> LocalUserWalletUtil::GetWalletTransactionHistoryData() {
  // This is a plain function, not a coroutine: it runs during the call, and an exception from
  // either step leaves it directly instead of arriving through a task.
  return RequireService()->GetWalletTransactionHistoryData();
}

}  // namespace nerolu
