#include "game/ui/dialog/overlay/UISampleLoading.h"

#include <utility>

namespace nerolu {

void UISampleLoading::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UISampleLoadingViewModel>(); }

plat::Task<> UISampleLoading::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

namespace {

/// Holds the view weakly: a view destroyed meanwhile (its token cancelled) is not bound.
plat::Task<> SampleLoadingLoadAndBindAsync(std::weak_ptr<plat::Object> self, std::shared_ptr<UISampleLoadingViewModel> viewModel,
                                          plat::CancellationToken cancelToken) {
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  const auto view = std::dynamic_pointer_cast<UISampleLoading>(self.lock());
  if (!view || !view->IsAlive() || cancelToken.IsCancellationRequested()) co_return;
  plat::Task<> bind = view->SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

}  // namespace

void UISampleLoading::Open() {
  kiv::UILoadingBase::Open();
  if (!_viewModel) return;
  // forget: it holds the view weakly and stops with the view's destruction token
  SampleLoadingLoadAndBindAsync(WeakSelf(), _viewModel, GetCancellationTokenOnDestroy()).Forget();
}

}  // namespace nerolu
