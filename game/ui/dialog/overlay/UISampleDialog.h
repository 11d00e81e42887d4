#pragma once
// UISampleDialog: the template sample of a dialog. It holds its injected view model;
// InitializeAsync loads the model and binds it with a forced refresh. It draws nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/dialog/UIDialogBase.h"
#include "game/ui/dialog/overlay/UISampleDialogViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISampleDialog : public plat::Cloneable<UISampleDialog, kiv::UIDialogBase>, public plat::di::IInjectable {
 public:
  UISampleDialog() = default;
  UISampleDialog(const UISampleDialog& other) = default;
  /// Takes the view model from the container.
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Awaits the view model's LoadAsync, then binds it with a forced refresh.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken);
  /// Draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The injected view model.
  std::shared_ptr<UISampleDialogViewModel> _viewModel;
};

}  // namespace nerolu
