#pragma once
// UISaveRecoveryPhraseDialogViewModel: the view model of UISaveRecoveryPhraseDialog, a wallet
// dialog (a container singleton that the view binds). It holds no fields; loading it marks
// it changed with ViewUpdateFlag::All.

#include <cstdint>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UISaveRecoveryPhraseDialogViewModel : public kiv::ViewModelBase {
 public:
  enum class ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };

  UISaveRecoveryPhraseDialogViewModel() : kiv::ViewModelBase(true) {}

  plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(static_cast<std::int32_t>(ViewUpdateFlag::All));
    co_return;
  }
};

}  // namespace nerolu
