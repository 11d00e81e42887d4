#pragma once
// WalletSwapErrorMessageLocalizer: the player's text of a swap failure. The chain client
// names the cause of a failed swap by a WalletSwapUserErrorKind member's name; such a text
// becomes that cause's message of the "SwapString" table, any other text stays as it is.

#include <string>

namespace nerolu {

class WalletSwapErrorMessageLocalizer {
 public:
  [[nodiscard]] static std::string Localize(const std::string& errorText);
};

}  // namespace nerolu
