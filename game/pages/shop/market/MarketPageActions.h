#pragma once
// MarketPageActions: what the market page asks of the world outside it: the payment
// confirmation and purchase-complete dialogs, the rewards cut scene and the framework
// alert. Default() gives the game's own (UIUtil, KivUI); a test puts scripted ones in
// their place to follow a flow step by step. Every opener answers the name hash of the
// closing result ("Decision", "Cancel"), or 0 when the wait was cancelled or no dialog
// could be shown.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct MarketPageActions {
  using Opener = std::function<plat::Task<std::int64_t>(plat::CancellationToken)>;

  /// Its decision runs the payment bound on the shared confirmation model.
  Opener OpenMarketConfirmationDialog;
  Opener OpenMarketPurchaseDialog;
  std::function<plat::Task<>(plat::CancellationToken)> PlayRewardsCutScene;
  /// The framework alert with one "Ok" button (title, message).
  std::function<plat::Task<std::int64_t>(std::string, std::string, plat::CancellationToken)> OpenAlert;

  [[nodiscard]] static MarketPageActions Default();
};

}  // namespace nerolu
