/*
 * Runs price dialog, preview and confirmation strictly in turn, leaving at the first step that
 * does not go through.
 */
#include "game/pages/tackle/detailflow/DetailListingFlow.h"

#include <utility>

#include "framework/core/util/Kiv.h"

namespace nerolu {

// `flow` is taken by value, so its callbacks live in the coroutine frame across the waits.
plat::Task<DetailListingOutcome> RunDetailListingFlowAsync(DetailListingFlow flow, plat::CancellationToken token) {
  static constexpr std::int64_t kDecision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t kCancel = kiv::Kiv::H("Cancel");
  plat::Task<std::int64_t> price = flow.OpenPriceDialog(token);
  if (co_await price != kDecision) {
    flow.Pop();
    co_return DetailListingOutcome::PriceNotDecided;
  }
  // The price is read only after the dialog closed with a decision, and the gate below only after
  // the preview has finished setting it.
  plat::Task<> prepare = flow.Prepare(flow.TypedPrice(), token);
  co_await prepare;
  if (!flow.IsEnableListing()) {
    flow.PushAlert();
    co_return DetailListingOutcome::Refused;
  }
  plat::Task<std::int64_t> confirm = flow.OpenConfirmDialog(token);
  const std::int64_t result = co_await confirm;
  if (result == kCancel) {
    flow.Pop();
    co_return DetailListingOutcome::ConfirmCancelled;
  }
  co_return result == kDecision ? DetailListingOutcome::Listed : DetailListingOutcome::ConfirmUndecided;
}

}  // namespace nerolu
