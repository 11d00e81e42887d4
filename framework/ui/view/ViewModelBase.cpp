/*
 * Draws a model's live view on request, without waiting for the updater's pass.
 */
#include "framework/ui/view/ViewModelBase.h"

#include "framework/ui/view/ViewBase.h"

namespace kiv {

plat::Task<> ViewModelBase::UpdateViewForceAsync(plat::CancellationToken cancelToken) {
  const std::shared_ptr<ViewBase> view = view_.lock();
  if (!view || !view->IsAlive()) co_return;
  // Cleared before the update starts, so a mark the update itself sets stays for the next pass.
  wasChangedFlag_ = false;
  plat::Task<> update = view->UpdateViewAsync(changeFlag_, std::move(cancelToken));
  co_await update;
}

}  // namespace kiv
