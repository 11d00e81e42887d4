/*
 * Extends the banner's initialisation with a load and a bind of the injected view model, in that
 * order after the base's own.
 */
#include "game/ui/dialog/overlay/UISampleNotification.h"

#include <utility>

namespace nerolu {

void UISampleNotification::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UISampleNotificationViewModel>(); }

plat::Task<> UISampleNotification::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UISampleNotification::InitializeNotificationAsync(plat::CancellationToken cancelToken) {
  plat::Task<> base = kiv::UINotificationBase::InitializeNotificationAsync(cancelToken);
  co_await base;
  auto viewModel = _viewModel;
  // Without a model the base part has still run; only the load and bind are skipped.
  if (!viewModel) co_return;
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  SetViewModel(viewModel, true);
}

}  // namespace nerolu
