#pragma once
// UISamplePageCommon: the template sample of a page-common area. It holds its injected view
// model; its initialisation runs the base's, loads the model and binds it with a forced
// refresh, waiting for the redraw. It draws nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/pagecommon/UIPageCommonBase.h"
#include "game/ui/dialog/overlay/UISamplePageCommonViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISamplePageCommon : public plat::Cloneable<UISamplePageCommon, kiv::UIPageCommonBase>, public plat::di::IInjectable {
 public:
  UISamplePageCommon() = default;
  UISamplePageCommon(const UISamplePageCommon& other) = default;
  /// Takes the view model from the container.
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The base's initialisation, the view model's LoadAsync, then the bind, awaited.
  plat::Task<> InitializePageCommonAsync(plat::CancellationToken cancelToken) override;
  /// Draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The injected view model.
  std::shared_ptr<UISamplePageCommonViewModel> _viewModel;
};

}  // namespace nerolu
