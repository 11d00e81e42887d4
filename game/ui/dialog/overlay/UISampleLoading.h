#pragma once
// UISampleLoading: the template sample of a loading overlay. It holds its injected view
// model; each open shows the overlay, then, without waiting and on the overlay's destruction
// token, loads the model and binds it with a forced refresh. It draws nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/loading/UILoadingBase.h"
#include "game/ui/dialog/overlay/UISampleLoadingViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISampleLoading : public plat::Cloneable<UISampleLoading, kiv::UILoadingBase>, public plat::di::IInjectable {
 public:
  UISampleLoading() = default;
  UISampleLoading(const UISampleLoading& other) = default;
  /// Takes the view model from the container.
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The base open, then the load and bind started on the destruction token.
  void Open() override;
  /// Draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The injected view model.
  std::shared_ptr<UISampleLoadingViewModel> _viewModel;
};

}  // namespace nerolu
