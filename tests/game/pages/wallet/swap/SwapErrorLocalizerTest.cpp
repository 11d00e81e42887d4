// The swap-error messages: a failure text that is exactly a cause's name gives that cause's
// "SwapString" message from the client's own table; any other text (another case, blanks,
// a number, the wallet layer's own words), an empty text and a missing one stay as they are.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "game/ui/parts/wallet/WalletSwapErrorMessageLocalizer.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::WalletSwapUserErrorKind;

class SwapErrorLocalizerTest : public DialogFixture {};

TEST_F(SwapErrorLocalizerTest, EachCausesNameGivesItsMessageAndAnyOtherTextStays) {
  struct Named {
    WalletSwapUserErrorKind kind;
    const char* message;
  };
  const std::vector<Named> named = {
      {WalletSwapUserErrorKind::OptimalFeeNotFound, "No suitable fee was found for this swap."},
      {WalletSwapUserErrorKind::QuoteFailed, "The price of this swap could not be quoted."},
      {WalletSwapUserErrorKind::TxRejected, "The swap transaction was rejected."},
      {WalletSwapUserErrorKind::ReceiptTimeout, "The swap was sent but its confirmation did not arrive in time."},
      {WalletSwapUserErrorKind::OnChainRevert, "The swap was reverted on the chain."},
      {WalletSwapUserErrorKind::Network, "The network could not be reached."},
  };
  for (const Named& n : named) {
    // The name as the chain client writes it.
    const std::string name = kiv::EvmChainController::SwapUserErrorKindName(n.kind);
    EXPECT_EQ(WalletSwapErrorMessageLocalizer::Localize(name), n.message) << name;
    EXPECT_EQ(WalletSwapErrorMessageLocalizer::ParseKind(name), n.kind) << name;
  }
  for (const char* kept : {"", "quotefailed", "QUOTEFAILED", "QuoteFailed ", " Network", "1", "0", "Network: timeout",
                           "QuoteFailedMessage", "same kind token swap is not supported.", "SwapExactInputSingle failed"}) {
    EXPECT_EQ(WalletSwapErrorMessageLocalizer::Localize(std::string(kept)), kept) << "\"" << kept << "\"";
    EXPECT_FALSE(WalletSwapErrorMessageLocalizer::ParseKind(kept).has_value()) << "\"" << kept << "\"";
  }
  EXPECT_EQ(WalletSwapErrorMessageLocalizer::Localize(std::optional<std::string>()), std::nullopt);
  EXPECT_EQ(WalletSwapErrorMessageLocalizer::Localize(std::optional<std::string>("TxRejected")),
            std::optional<std::string>("The swap transaction was rejected."));
}

}  // namespace
}  // namespace nerolu::test
