#pragma once
// WalletTransactionHistoryInfoService: brings the device-local wallet history up to date
// with the chain. Its loop (started by the second start phase, run in the service's own
// task scope, so it ends with the game-play scope) adds each frame's time step and, every
// updateIntervalSec of the wallet settings while the wallet page "WalletV2Top" is current,
// reads the chain status of every entry still to be polled, stores each status that
// changed and then publishes the page's event UpdateWalletTransactionHistory once.
//
// Entries that are Pending, and Error ones (their status read failed, which says nothing
// about the transaction), are polled; Success and Fail are final. A pass walks a copy of
// the hashes, so a save while it waits cannot move what it walks. A pass that fails is
// logged and the loop goes on with the next interval.
//
// WalletTransactionHistoryInfoUtil: the pages' static facade (a single check right after a
// transfer has been submitted).

#include <memory>
#include <string>

#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class LocalUserWalletRepository;
class LocalUserWalletController;

class WalletTransactionHistoryInfoRepository {};

class WalletTransactionHistoryInfoDomain {
 public:
  WalletTransactionHistoryInfoDomain() : _walletTransactionHistoryInfoRepository(std::make_shared<WalletTransactionHistoryInfoRepository>()) {}

 private:
  std::shared_ptr<WalletTransactionHistoryInfoRepository> _walletTransactionHistoryInfoRepository;
};

class WalletTransactionHistoryInfoService : public kiv::ServiceBase {
 public:
  /// The wallet page whose history the loop keeps current, and its event.
  static constexpr const char* WalletPageName = "WalletV2Top";
  static constexpr const char* UpdateEventName = "UpdateWalletTransactionHistory";
  static constexpr const char* WalletPageAttributeName = "WalletV2";

  /// The game-play scope's factory: the service with the scope's wallet repository and service.
  [[nodiscard]] static std::shared_ptr<WalletTransactionHistoryInfoService> Create(plat::di::IObjectResolver& resolver);

  WalletTransactionHistoryInfoService();
  void Inject(std::shared_ptr<LocalUserWalletRepository> repository, std::shared_ptr<LocalUserWalletController> controller);

  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;
  /// Starts the loop with `token` (and the service's own scope) and completes at once.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;
  void Dispose() override;

  /// Reads one hash's status now and stores it unless it is still Pending; failures reach the caller.
  [[nodiscard]] plat::Task<> TryUpdateTransactionStatusAsync(std::string transactionHash, plat::CancellationToken token);
  /// One pass over the entries still to be polled; true when a status changed (the event
  /// is published then).
  [[nodiscard]] plat::Task<bool> UpdatePendingTransactionsAsync(plat::CancellationToken token);

 private:
  /// Adds a frame's step; true when a pass is due now.
  [[nodiscard]] bool Tick(float deltaTime);

  std::shared_ptr<LocalUserWalletRepository> _localUserWalletRepository;
  std::weak_ptr<LocalUserWalletController> _localUserWalletController;
  std::shared_ptr<WalletTransactionHistoryInfoDomain> _walletTransactionHistoryInfoDomain;
  float _updateInterval = 0;
  kiv::OwnerGuard ownerGuard_{this};
};

class WalletTransactionHistoryInfoUtil {
 public:
  explicit WalletTransactionHistoryInfoUtil(std::shared_ptr<WalletTransactionHistoryInfoService> service);
  ~WalletTransactionHistoryInfoUtil();
  WalletTransactionHistoryInfoUtil(const WalletTransactionHistoryInfoUtil&) = delete;
  WalletTransactionHistoryInfoUtil& operator=(const WalletTransactionHistoryInfoUtil&) = delete;
  /// Clears the service this object stored.
  void Dispose();

  /// The service's single check; std::logic_error while no service is stored.
  [[nodiscard]] static plat::Task<> TryUpdateTransactionStatusAsync(std::string transactionHash,
                                                                    plat::CancellationToken token);

 private:
  std::weak_ptr<WalletTransactionHistoryInfoService> stored_;
};

}  // namespace nerolu
