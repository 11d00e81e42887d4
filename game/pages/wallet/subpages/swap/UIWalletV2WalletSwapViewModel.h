#pragma once
// UIWalletV2WalletSwapViewModel: what the wallet tab's swap sub-page holds. One object for
// the life of the application (the root scope's single instance), so the slippage chosen
// stays until the application restarts; every showing of the sub-page resets the pair to
// the chain's first swappable pair and empties the amount.
//
// Quotes are asked for without waiting, one per amount edit, and may answer out of order.
// Each is numbered when it starts (BeginQuote); only the answer of the latest number is
// shown (IsCurrentQuote), and an amount change that asks for no quote (an empty or refused
// amount) outdates any quote still running (DropQuotes). While the latest quote runs the
// swap cannot start (IsQuotePending).

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIHelpPopupViewModel;
class UITokenImgViewModel;

class UIWalletV2WalletSwapViewModel : public kiv::ViewModelBase {
 public:
  /// The slippage a new view model starts with, in percent.
  static constexpr float DefaultSlippageTolerance = 5.0f;
  /// The slippage the sub-page takes from the slippage dialog lies in (0, Max]; a value
  /// outside is held to these bounds.
  static constexpr float MinSlippageTolerance = 0.01f;
  static constexpr float MaxSlippageTolerance = 50.0f;

  using SelectTokenDelegate = std::function<plat::Task<>(bool isFromToken, plat::CancellationToken)>;
  using Action = std::function<void()>;
  using BackDelegate = std::function<void()>;

  UIWalletV2WalletSwapViewModel();

  ETokenType FromTokenType = ETokenType::NUM;
  ETokenType ToTokenType = ETokenType::NUM;
  std::shared_ptr<UITokenImgViewModel> FromTokenImgViewModel;
  std::shared_ptr<UITokenImgViewModel> ToTokenImgViewModel;
  /// The from-token's wallet balance as last read.
  TokenAmount MaxBalanceValue;
  /// The amount entered; -1 while the field is empty.
  TokenAmount InputAmount;
  /// The quoted amount received; -1 after a failed quote.
  TokenAmount TradeAmount;
  /// The quoted network fee in NT; 0 after a failed quote or a rejected amount.
  TokenAmount EstimatedGasFee;
  float SlippageTolerance = DefaultSlippageTolerance;
  std::shared_ptr<UIHelpPopupViewModel> UniSwapPopupViewModel;

  SelectTokenDelegate SelectTokenAction;
  Action CancelSwapAction;
  Action CompleteSwapAction;
  BackDelegate OverlayBackButtonAction;

  /// Numbers a new quote; it is the current one until the next.
  std::uint64_t BeginQuote() noexcept;
  /// The quote `sequence` has answered (the current one is then no longer pending).
  void EndQuote(std::uint64_t sequence) noexcept;
  /// Outdates every quote started so far.
  void DropQuotes() noexcept;
  [[nodiscard]] bool IsCurrentQuote(std::uint64_t sequence) const noexcept { return sequence == _quoteSequence; }
  [[nodiscard]] bool IsQuotePending() const noexcept { return _quotePending; }

  /// `value` held to the bounds above (a value that is no number gives the default).
  [[nodiscard]] static float ClampSlippageTolerance(float value) noexcept;
  /// "{0}%" of the slippage, the number written with the invariant culture (5%, 0.5%).
  [[nodiscard]] static std::string SlippageText(float value);

 private:
  std::uint64_t _quoteSequence = 0;
  bool _quotePending = false;
};

}  // namespace nerolu
