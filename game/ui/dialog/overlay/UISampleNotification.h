#pragma once
// UISampleNotification: the template sample of a notification banner. It holds its injected
// view model; its initialisation runs the base's, loads the model and binds it with a forced
// refresh without waiting for the redraw. It draws nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/notification/UINotificationBase.h"
#include "game/ui/dialog/overlay/UISampleNotificationViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISampleNotification : public plat::Cloneable<UISampleNotification, kiv::UINotificationBase>, public plat::di::IInjectable {
 public:
  UISampleNotification() = default;
  UISampleNotification(const UISampleNotification& other) = default;
  /// Takes the view model from the container.
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The base's initialisation, the view model's LoadAsync, then the bind (not awaited).
  plat::Task<> InitializeNotificationAsync(plat::CancellationToken cancelToken) override;
  /// Draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The injected view model.
  std::shared_ptr<UISampleNotificationViewModel> _viewModel;
};

}  // namespace nerolu
