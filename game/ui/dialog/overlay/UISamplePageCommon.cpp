/*
 * Runs the base initialisation, then loads and binds the injected view model; completion means the
 * bind has finished too.
 */
#include "game/ui/dialog/overlay/UISamplePageCommon.h"

#include <utility>

namespace nerolu {

void UISamplePageCommon::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UISamplePageCommonViewModel>(); }

plat::Task<> UISamplePageCommon::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UISamplePageCommon::InitializePageCommonAsync(plat::CancellationToken cancelToken) {
  plat::Task<> base = kiv::UIPageCommonBase::InitializePageCommonAsync(cancelToken);
  co_await base;
  auto viewModel = _viewModel;
  // A missing model ends the work here, after the base is initialised.
  if (!viewModel) co_return;
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  // Awaited, so callers resume after the forced refresh.
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

}  // namespace nerolu
