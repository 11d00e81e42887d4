/*
 * Guards the timeline fade with the current fade state, so that repeating a fade already done does
 * not run the timeline again. The covering hook loads and binds the view model; the uncovering
 * hook does nothing.
 */
#include "game/ui/dialog/overlay/UISampleFade.h"

#include <utility>

namespace nerolu {

void UISampleFade::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UISampleFadeViewModel>(); }

plat::Task<> UISampleFade::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UISampleFade::InitializeFadeAsync(plat::CancellationToken cancelToken) {
  return kiv::UITimeLineFadeBase::InitializeFadeAsync(std::move(cancelToken));
}

plat::Task<> UISampleFade::FadeInAsync(float startTime, float speed, std::function<void()> callback,
                                       plat::CancellationToken cancelToken) {
  // Already faded in: the base is not called, and the callback is dropped without being run.
  if (IsFadeIn()) return plat::Task<>::CompletedTask();
  return kiv::UITimeLineFadeBase::FadeInAsync(startTime, speed, std::move(callback), std::move(cancelToken));
}

plat::Task<> UISampleFade::FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                                        plat::CancellationToken cancelToken) {
  // The mirror case: only a faded-in view can fade out, and here too the callback goes unused.
  if (!IsFadeIn()) return plat::Task<>::CompletedTask();
  return kiv::UITimeLineFadeBase::FadeOutAsync(startTime, speed, std::move(callback), std::move(cancelToken));
}

plat::Task<> UISampleFade::OnFadeInAsync(float, float, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UISampleFade::OnFadeOutAsync(float, float, std::function<void()>, plat::CancellationToken cancelToken) {
  auto viewModel = _viewModel;
  if (!viewModel) co_return;
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  // Starts the bind without awaiting it, so this hook can complete before the redraw does.
  SetViewModel(viewModel, true);
}

}  // namespace nerolu
