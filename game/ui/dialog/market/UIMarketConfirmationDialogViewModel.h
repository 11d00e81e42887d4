#pragma once
// UIMarketConfirmationDialogViewModel: the view model of UIMarketConfirmationDialog (a
// container singleton). The market and shop pages fill it before each opening: what is
// bought, the amount and the estimated network fee in NT, the receiving contract, the
// payment's deadline with the seconds before it at which the payment is no longer offered,
// an error of the fee estimate, and the payment itself (OnDecisionFuncAsync: an empty
// text means it went through, any other text is the error to show).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class UIMarketConfirmationDialogViewModel : public kiv::ViewModelBase {
 public:
  /// The payment: the error text, empty when it went through.
  using DecisionFunc = std::function<plat::Task<std::string>(plat::CancellationToken)>;

  UIMarketConfirmationDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIMarketConfirmationDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIMarketConfirmationDialogViewModel>();
  }

  std::string Content;
  /// The amount to pay, in NT.
  plat::Decimal Price;
  /// The estimated network fee of the payment, in NT.
  plat::Decimal GasFee;
  /// The contract that receives the payment.
  std::string SendAddressResult;
  /// The payment's deadline (a local time is converted to UTC).
  plat::DateTime ExpirationDate;
  /// Seconds before the deadline at which the payment is no longer offered.
  std::int32_t CountDownOffsetTimeSec = 0;
  bool IsCountDown = false;
  /// An error that forbids the payment (the fee estimate's, or the payment's own).
  std::string ErrorMessage;
  DecisionFunc OnDecisionFuncAsync;

  /// Completes at once.
  virtual plat::Task<> LoadAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
};

}  // namespace nerolu
