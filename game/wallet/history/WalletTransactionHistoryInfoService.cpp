/*
 * Polls the chain for the wallet's pending transactions while the wallet page is showing and
 * stores each status that has settled. A loop started once all services are initialized wakes
 * every frame, asks Tick whether a pass is due, and then runs the update, which publishes one
 * event if anything was saved. The facade at the end reaches the service through a file-wide slot,
 * so a single transaction can also be refreshed on request. The repository must be injected before
 * either path can do any work.
 */
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/Time.h"

namespace nerolu {

namespace {

// Hides the overlay's centre spinner for one status read and shows it again however the
// read ends.
class CenterSpinnerHidden {
 public:
  CenterSpinnerHidden() { Set(false); }
  // The spinner is switched on whatever its state was before, as the earlier state is not
  // remembered.
  ~CenterSpinnerHidden() { Set(true); }
  CenterSpinnerHidden(const CenterSpinnerHidden&) = delete;
  CenterSpinnerHidden& operator=(const CenterSpinnerHidden&) = delete;

 private:
  static void Set(bool active) {
    if (WalletAppHooks::SetActiveCenterLoading) WalletAppHooks::SetActiveCenterLoading(active);
  }
};

// The service of the facade object that stored it last (held weakly).
kiv::FacadeSlot<WalletTransactionHistoryInfoService> g_historyService{"WalletTransactionHistoryInfoUtil"};

}  // namespace

std::shared_ptr<WalletTransactionHistoryInfoService> WalletTransactionHistoryInfoService::Create(
    plat::di::IObjectResolver& resolver) {
  auto service = std::make_shared<WalletTransactionHistoryInfoService>();
  service->Inject(resolver.Resolve<LocalUserWalletRepository>(), resolver.Resolve<LocalUserWalletController>());
  return service;
}

WalletTransactionHistoryInfoService::WalletTransactionHistoryInfoService()
    : _walletTransactionHistoryInfoDomain(std::make_shared<WalletTransactionHistoryInfoDomain>()) {}

// The repository is held strongly, while the controller is kept as a weak reference that Tick has
// to lock before each use.
void WalletTransactionHistoryInfoService::Inject(std::shared_ptr<LocalUserWalletRepository> repository,
                                                 std::shared_ptr<LocalUserWalletController> controller) {
  _localUserWalletRepository = std::move(repository);
  _localUserWalletController = controller;
}

plat::Task<> WalletTransactionHistoryInfoService::InitializeServiceAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> WalletTransactionHistoryInfoService::OnAllServiceInitializedAsync(plat::CancellationToken token) {
  // The weak pointer comes from the IDisposeObject base, hence the cast down to this class. The
  // loop gets only this weak form, so that the running task does not by itself own the service.
  const std::weak_ptr<WalletTransactionHistoryInfoService> weakSelf =
      std::dynamic_pointer_cast<WalletTransactionHistoryInfoService>(kiv::IDisposeObject::weak_from_this().lock());
  Tasks().Start(plat::BindWeak(weakSelf,
                               [](plat::WeakRef<WalletTransactionHistoryInfoService> self, plat::CancellationToken scope,
                                  plat::CancellationToken start) -> plat::Task<> {
                                 // Joins the lifetime of the task scope with the caller's token,
                                 // so that cancelling either one stops the loop.
                                 auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, start});
                                 const plat::CancellationToken token = linked.Token();
                                 while (true) {
                                   // Waiting comes first, so the continue below still gives up a
                                   // frame each time round; without it the loop would spin and
                                   // block the player loop.
                                   co_await plat::Yield(plat::PlayerLoopTiming::Update, token);
                                   if (!self->Tick(plat::Time::deltaTime())) continue;
                                   try {
                                     const bool changed = co_await self->UpdatePendingTransactionsAsync(token);
                                     (void)changed;
                                   } catch (const plat::OperationCanceledException&) {
                                     // Must come before the general handler, which would otherwise
                                     // log a cancellation as a failed poll and keep the loop
                                     // going.
                                     throw;
                                   } catch (const std::exception& e) {
                                     // Other errors end only this pass. Tick has already reset its
                                     // timer, so the next attempt waits for a full interval.
                                     kiv::KivLog::WarningLog(std::string("The wallet history poll failed: ") + e.what());
                                   }
                                 }
                               }),
                token);
  // Returns at once: the poll runs on in the task scope, and startup does not wait for it.
  return plat::Task<>::CompletedTask();
}

void WalletTransactionHistoryInfoService::Dispose() { kiv::ServiceBase::Dispose(); }

// Adds up frame times and returns true when a pass is due. With an interval of 5 seconds, a sum of
// 4.9 returns false, and a further 0.2 makes 5.1, which resets the sum to 0 and goes on to the
// page test.
bool WalletTransactionHistoryInfoService::Tick(float deltaTime) {
  _updateInterval += deltaTime;
  // Without a controller or its settings no interval applies, and the page test alone decides.
  if (const auto controller = _localUserWalletController.lock())
    if (const auto settings = controller->LocalUserWalletSettings(); settings && _updateInterval < settings->updateIntervalSec)
      return false;
  // Reset before the page test, so an interval that ends on another page is used up and opening
  // the wallet may wait for the next one. The excess over the interval is dropped.
  _updateInterval = 0;
  return WalletAppHooks::IsCurrentPage && WalletAppHooks::IsCurrentPage(WalletPageName);
}

// Returns true if at least one status was saved. Transactions are read one after another, and an
// exception from a read or a save ends the pass and goes to the caller.
plat::Task<bool> WalletTransactionHistoryInfoService::UpdatePendingTransactionsAsync(plat::CancellationToken token) {
  // Held for the pass: the scope may end while a read waits.
  const auto repository = _localUserWalletRepository;
  if (!repository) co_return false;
  // Taken once before the first wait, so a transaction added during the pass is left for the next
  // one.
  const auto pending = LocalUserWalletRepository::PendingTransactions();
  bool changed = false;
  for (const auto& [hash, chainId] : pending) {
    kiv::TransactionStatusReply reply;
    {
      // The inner block limits the hiding to the chain read; the spinner setting is restored
      // before the status is compared and saved.
      const CenterSpinnerHidden spinner;
      reply = co_await repository->GetTransactionStatusAsync(hash, chainId, token);
    }
    if (reply.Status == kiv::WalletTransactionStatus::Pending) continue;
    // The stored status may have changed while the read waited: compare with the record now.
    bool same = false;
    for (const auto& entry : LocalUserWalletRepository::GetWalletTransactionHistoryData()->TransactionDataList)
      if (entry.transactionHash == hash) {
        // The two statuses are compared by their numeric values, so the numbering of both enums
        // has to stay in step. If no record has this hash, same stays false and the save is still
        // called.
        same = static_cast<int>(entry.walletTransactionStatus) == static_cast<int>(reply.Status);
        break;
      }
    if (same) continue;
    co_await repository->SaveWalletTransactionDataStatusAsync(hash, reply.Status, token);
    changed = true;
  }
  // Published once after the loop, so several settled transactions cause one refresh of the page
  // and an unchanged pass causes none.
  if (changed)
    kiv::KivEvent::Publish(kiv::Kiv::H(UpdateEventName), kiv::Kiv::H(WalletPageAttributeName));
  co_return changed;
}

// Refreshes one transaction at the caller's request. Unlike the poll it passes no chain id, does
// not compare with the stored record and publishes no event. A transaction still pending is left
// untouched.
plat::Task<> WalletTransactionHistoryInfoService::TryUpdateTransactionStatusAsync(std::string transactionHash,
                                                                                 plat::CancellationToken token) {
  const auto repository = _localUserWalletRepository;
  // A missing repository is an error here, whereas the poll quietly reports no change.
  if (!repository) throw std::logic_error("The wallet repository is not set.");
  const kiv::TransactionStatusReply reply = co_await repository->GetTransactionStatusAsync(transactionHash, token);
  if (reply.Status == kiv::WalletTransactionStatus::Pending) co_return;
  co_await repository->SaveWalletTransactionDataStatusAsync(std::move(transactionHash), reply.Status, token);
}

// --- facade ----------------------------------------------------------------------------------

WalletTransactionHistoryInfoUtil::WalletTransactionHistoryInfoUtil(
    std::shared_ptr<WalletTransactionHistoryInfoService> service)
    : stored_(service) {
  // The slot holds the service weakly, so stored_ is what keeps it alive for this facade. Passing
  // this marks the owner, which Dispose needs to release only its own entry.
  g_historyService.Bind(service, this);
}

WalletTransactionHistoryInfoUtil::~WalletTransactionHistoryInfoUtil() { Dispose(); }

// Also called by the destructor, so it has to stay harmless when run a second time.
void WalletTransactionHistoryInfoUtil::Dispose() {
  // Only the service this object stored (a newer scope's facade may have replaced it).
  g_historyService.Unbind(this);
  stored_.reset();
}

plat::Task<> WalletTransactionHistoryInfoUtil::TryUpdateTransactionStatusAsync(std::string transactionHash,
                                                                              plat::CancellationToken token) {
  // The local pointer stays in the coroutine for the whole wait, so the service survives even if
  // the facade is disposed meanwhile.
  const auto service = g_historyService.Get();
  if (!service) throw std::logic_error("The wallet history service is not available.");
  co_await service->TryUpdateTransactionStatusAsync(std::move(transactionHash), token);
}

}  // namespace nerolu
