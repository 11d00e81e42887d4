#pragma once
// WalletSwapErrorMessageLocalizer: the player's text of a swap failure. The chain client
// names the cause of a failed swap by a WalletSwapUserErrorKind member's name
// (EvmChainController::SwapUserErrorKindName); such a text, in exactly that case, becomes
// that cause's message of the "SwapString" table. Any other text (the wallet layer's own
// wording), an empty text and a missing one stay as they are.

#include <optional>
#include <string>
#include <string_view>

#include "framework/chain/EvmChainResults.h"

namespace nerolu {

class WalletSwapErrorMessageLocalizer {
 public:
  [[nodiscard]] static std::string Localize(const std::string& errorMessageOrKey);
  /// A missing text gives none.
  [[nodiscard]] static std::optional<std::string> Localize(const std::optional<std::string>& errorMessageOrKey);

  /// The cause `errorMessageOrKey` names, when it is exactly a cause's name.
  [[nodiscard]] static std::optional<kiv::WalletSwapUserErrorKind> ParseKind(std::string_view errorMessageOrKey);
  /// The "SwapString" key of the message of `kind`.
  [[nodiscard]] static std::string_view MessageKey(kiv::WalletSwapUserErrorKind kind);
};

}  // namespace nerolu
