#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"

#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"

namespace nerolu {

std::shared_ptr<UIConfirmCreateWalletDialogViewModel> UIConfirmCreateWalletDialogViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  auto model = std::make_shared<UIConfirmCreateWalletDialogViewModel>();
  if (auto* container = dynamic_cast<plat::di::Container*>(&resolver)) model->container_ = container->weak_from_this();
  return model;
}

std::shared_ptr<UIAuthenticationDialogViewModel> UIConfirmCreateWalletDialogViewModel::AuthenticationDialogViewModel() {
  if (authenticationDialogViewModel_) return authenticationDialogViewModel_;
  const auto container = container_.lock();
  if (!container || container->IsDisposed()) return nullptr;
  authenticationDialogViewModel_ = container->TryResolve<UIAuthenticationDialogViewModel>();
  return authenticationDialogViewModel_;
}

}  // namespace nerolu
