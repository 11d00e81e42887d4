/*
 * Initialisation awaits the load before the bind, so the refresh starts from a loaded model; with
 * no model resolved it completes unbound.
 */
#include "game/ui/dialog/overlay/UISampleDialog.h"

#include <utility>

namespace nerolu {

void UISampleDialog::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UISampleDialogViewModel>(); }

plat::Task<> UISampleDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UISampleDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  // This copy holds the model even if the member changes during an await.
  auto viewModel = _viewModel;
  if (!viewModel) co_return;
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

}  // namespace nerolu
