/*
 * Sets the swap's starting values and keeps the pending flag tied to the newest quote number, so a
 * late answer cannot unlock the swap early. It also bounds and prints the slippage.
 */
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapViewModel.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/help/UIHelpPopup.h"

namespace nerolu {

UIWalletV2WalletSwapViewModel::UIWalletV2WalletSwapViewModel()
    : kiv::ViewModelBase(true),
      FromTokenImgViewModel(std::make_shared<UITokenImgViewModel>()),
      ToTokenImgViewModel(std::make_shared<UITokenImgViewModel>()),
      MaxBalanceValue(plat::Decimal::Zero),
      InputAmount(plat::Decimal::MinusOne),
      TradeAmount(plat::Decimal::Zero),
      EstimatedGasFee(plat::Decimal::Zero),
      UniSwapPopupViewModel(std::make_shared<UIHelpPopupViewModel>()) {
  UniSwapPopupViewModel->PopupStringContent = kiv::KivLocalize::Str("HelpString", "iBtn_UniSwap");
}

std::uint64_t UIWalletV2WalletSwapViewModel::BeginQuote() noexcept {
  _quotePending = true;
  return ++_quoteSequence;
}

void UIWalletV2WalletSwapViewModel::EndQuote(std::uint64_t sequence) noexcept {
  // With quotes 1 and 2 started, EndQuote(1) changes nothing and EndQuote(2) clears the flag.
  if (sequence == _quoteSequence) _quotePending = false;
}

void UIWalletV2WalletSwapViewModel::DropQuotes() noexcept {
  // Moving the number on leaves running quotes without a match, so their later EndQuote has no
  // effect.
  ++_quoteSequence;
  _quotePending = false;
}

float UIWalletV2WalletSwapViewModel::ClampSlippageTolerance(float value) noexcept {
  // NaN compares false with both bounds and would otherwise be returned as it is.
  if (std::isnan(value)) return DefaultSlippageTolerance;
  if (value < MinSlippageTolerance) return MinSlippageTolerance;
  if (value > MaxSlippageTolerance) return MaxSlippageTolerance;
  return value;
}

std::string UIWalletV2WalletSwapViewModel::SlippageText(float value) {
  // The shortest fixed-point text that reads back as the same float ("5", "0.5", "0.01"),
  // whatever the process's locale.
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed).ptr;
  return std::string(buffer.data(), end) + "%";
}

}  // namespace nerolu
