#pragma once
// DetailListingFlow: the steps the detail pages' listing and price-change flows share:
// the price dialog, the server's listing preview with the typed price, the refusal alert
// or the confirmation (whose decision lists through the view model's delegate), and the
// pops these steps call for. What the page shows after a listing is the page's own.
//
//   DetailListingFlow flow{...};
//   if (co_await RunDetailListingFlowAsync(flow, token) == DetailListingOutcome::Listed) ShowLabel();

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

enum class DetailListingOutcome : std::int32_t {
  /// The price dialog closed without "Decision"; the flow popped its state.
  PriceNotDecided = 0,
  /// The preview refused the price; the flow pushed the alert state.
  Refused = 1,
  /// The confirmation was cancelled; the flow popped its state.
  ConfirmCancelled = 2,
  /// The confirmation closed with neither "Decision" nor "Cancel"; the state stays.
  ConfirmUndecided = 3,
  /// The confirmation listed the item and closed with "Decision".
  Listed = 4,
};

struct DetailListingFlow {
  /// The sell dialog or the price-change dialog.
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenPriceDialog;
  /// The price the player typed into that dialog.
  std::function<std::string()> TypedPrice;
  /// The view model's listing preview with that price.
  std::function<plat::Task<>(std::string, plat::CancellationToken)> Prepare;
  std::function<bool()> IsEnableListing;
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenConfirmDialog;
  std::function<void()> PushAlert;
  std::function<void()> Pop;
};

/// Runs the shared steps; a failing dialog or preview ends the task with its failure.
[[nodiscard]] plat::Task<DetailListingOutcome> RunDetailListingFlowAsync(DetailListingFlow flow,
                                                                          plat::CancellationToken token);

}  // namespace nerolu
