#pragma once
// UIConfirmCreateWalletDialogViewModel: the view model of UIConfirmCreateWalletDialog, a wallet
// dialog (a container singleton that the view binds). Creating a wallet is offered from the
// start. The authentication dialog's view model, which this dialog configures for the restore
// from the cloud backup, is the container's singleton too, resolved on first use (not when
// this model is made).

#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIAuthenticationDialogViewModel;

class UIConfirmCreateWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmCreateWalletDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed, that resolves the authentication
  /// view model from `resolver`'s container when first asked.
  [[nodiscard]] static std::shared_ptr<UIConfirmCreateWalletDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  bool IsEnableCreateWallet = true;

  /// The authentication dialog's view model: resolved on the first call and kept; null when
  /// the model was not made by a container, or its container is gone and it was never asked.
  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> AuthenticationDialogViewModel();

 private:
  std::weak_ptr<plat::di::Container> container_;
  std::shared_ptr<UIAuthenticationDialogViewModel> authenticationDialogViewModel_;
};

}  // namespace nerolu
