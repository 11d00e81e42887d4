#pragma once
// UISampleCutScene: the template sample of a cut scene. It holds its injected view model;
// InitializeAsync loads the model and binds it with a forced refresh. It draws nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/cutscene/UICutSceneBase.h"
#include "game/ui/dialog/overlay/UISampleCutSceneViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISampleCutScene : public plat::Cloneable<UISampleCutScene, kiv::UICutSceneBase>, public plat::di::IInjectable {
 public:
  UISampleCutScene() = default;
  UISampleCutScene(const UISampleCutScene& other) = default;
  /// Takes the view model from the container.
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Awaits the view model's LoadAsync, then binds it with a forced refresh.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken);
  /// Draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The injected view model.
  std::shared_ptr<UISampleCutSceneViewModel> _viewModel;
};

}  // namespace nerolu
