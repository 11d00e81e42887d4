#pragma once
// UIBuyZavoDialogViewModel: the view model of UIBuyZavoDialog (a container singleton): what
// the guide explains and the swap page's actions after its decision and its cancel. The
// dialog clears both actions when it closes by any button, so that an action runs at most
// once per filling.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/dialog/shop/UIBuyZavoDialogDisplayMode.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIBuyZavoDialogViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };

  UIBuyZavoDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIBuyZavoDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIBuyZavoDialogViewModel>();
  }

  std::function<void()> OnCancelAction;
  std::function<void()> OnDecisionAction;
  UIBuyZavoDialogDisplayMode DisplayMode = UIBuyZavoDialogDisplayMode::OnlyEthereum;

  /// Marks the model changed with flag All; completes at once.
  virtual plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(ViewUpdateFlag::All);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
