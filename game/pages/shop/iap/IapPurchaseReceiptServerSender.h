#pragma once
// IapPurchaseReceiptServerSender: sends the stored receipts again (each time the shop
// loads its list) and removes each that the server accepted or answered as already
// processed. A receipt whose send failed three times in this run (no answer, a refusal
// other than "already_processed", a failing send) is skipped, and reported as failed,
// until the next run; its count is kept per transaction id, in memory only. Receipts that
// do not read (no transaction id or payload) stay and are reported as failed on every
// pass. It never confirms a purchase to the store: the store delivers the purchase again
// and the purchase manager confirms it then.
//
//   std::vector<std::string> codes;
//   auto result = co_await sender->SendPendingReceiptsAsync(token, &codes, isProcessing);
//
// Error codes are compared and collected in lower case. Main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/shop/iap/IapPendingReceiptResolveResult.h"
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class IapPurchaseReceiptServerSender {
 public:
  static constexpr int MaxSendCountPerSession = 3;
  static constexpr const char* AlreadyProcessedErrorCode = "already_processed";

  IapPurchaseReceiptServerSender() = default;
  IapPurchaseReceiptServerSender(std::shared_ptr<IapPurchaseReceiptRepository> repository,
                                 std::shared_ptr<ShopInfoService> shopInfoService)
      : _iapPurchaseReceiptRepository(std::move(repository)), _shopInfoService(std::move(shopInfoService)) {}

  /// The container's injection.
  void Inject(std::shared_ptr<IapPurchaseReceiptRepository> repository, std::shared_ptr<ShopInfoService> shopInfoService) {
    _iapPurchaseReceiptRepository = std::move(repository);
    _shopInfoService = std::move(shopInfoService);
  }

  /// One resend pass over the stored receipts, newest first. `appErrorCodes` (may be null)
  /// collects every refusal code; `isTransactionProcessing` (may be empty) names the
  /// purchases being validated now, which the pass leaves alone. A cancellation, or a
  /// failure to load the receipts or the shop list, ends the pass with that exception.
  /// The caller keeps `appErrorCodes` alive until the pass ends.
  plat::Task<IapPendingReceiptResolveResult> SendPendingReceiptsAsync(
      plat::CancellationToken cancelToken, std::vector<std::string>* appErrorCodes,
      std::function<bool(const std::string&)> isTransactionProcessing);

  /// Forgets the failures of that transaction (a new receipt was stored for it).
  void ResetSendFailedCount(const std::string& transactionId) { _sendFailedCounts.erase(transactionId); }
  /// True when that transaction's sends failed MaxSendCountPerSession times in this run.
  [[nodiscard]] bool IsSendCountExceeded(const std::string& transactionId) const;
  /// One more failed send of that transaction; marks the pass as having a failure.
  void CountUpSendFailed(const std::string& transactionId, IapPendingReceiptResolveResult& result);
  [[nodiscard]] int SendFailedCount(const std::string& transactionId) const;

  /// Adds a non-empty code (in lower case) to the list when there is one; true, with
  /// `shouldContinue` set, exactly when the code is "already_processed" in any letter case.
  static bool TryHandleAppError(const std::string& code, std::vector<std::string>* appErrorCodes, bool& shouldContinue);

 private:
  plat::Task<> ResolveAsync(LocalIapPurchaseReceiptData stored, std::shared_ptr<IapReceiptInput> input, bool buyAndOpen,
                            plat::CancellationToken token, std::vector<std::string>* appErrorCodes,
                            IapPendingReceiptResolveResult* result);

  std::shared_ptr<IapPurchaseReceiptRepository> _iapPurchaseReceiptRepository;
  std::shared_ptr<ShopInfoService> _shopInfoService;
  std::map<std::string, int> _sendFailedCounts;  // transaction id -> failed sends in this run
};

}  // namespace nerolu
