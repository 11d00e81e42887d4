#include "game/ui/parts/wallet/WalletSwapErrorMessageLocalizer.h"

#include <string_view>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"

namespace nerolu {

std::string WalletSwapErrorMessageLocalizer::Localize(const std::string& errorText) {
  // the member names of WalletSwapUserErrorKind and their messages
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"OptimalFeeNotFound", "OptimalFeeNotFoundMessage"}, {"QuoteFailed", "QuoteFailedMessage"},
      {"TxRejected", "TxRejectedMessage"},                 {"ReceiptTimeout", "ReceiptTimeoutMessage"},
      {"OnChainRevert", "OnChainRevertMessage"},           {"Network", "NetworkMessage"},
  };
  for (const auto& [kind, key] : kKinds)
    if (errorText == kind) return kiv::KivLocalize::Str("SwapString", key);
  return errorText;
}

}  // namespace nerolu
