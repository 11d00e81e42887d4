/*
 * Loads the injected view model and then binds it, so the forced refresh runs on a loaded model;
 * without a model, initialisation ends early.
 */
#include "game/ui/dialog/overlay/UISampleCutScene.h"

#include <utility>

namespace nerolu {

void UISampleCutScene::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UISampleCutSceneViewModel>(); }

plat::Task<> UISampleCutScene::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

plat::Task<> UISampleCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  // The local copy keeps the model alive across both awaits.
  auto viewModel = _viewModel;
  if (!viewModel) co_return;
  plat::Task<> load = viewModel->LoadAsync(cancelToken);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

}  // namespace nerolu
