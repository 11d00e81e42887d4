/*
 * Builds the placeholder model and fills its three dialog view models from the resolver.
 */
#include "game/pages/wallet/standin/UIWalletV2StandInTopViewModels.h"

#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"

namespace nerolu {

std::shared_ptr<IUIWalletV2WalletTopViewModel> UIWalletV2StandInWalletTopViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  auto model = std::make_shared<UIWalletV2StandInWalletTopViewModel>();
  // The three results are stored unchecked, so the getters later hand out exactly what the
  // resolver gave, an absent model included.
  model->authenticationDialogViewModel_ = resolver.TryResolve<UIAuthenticationDialogViewModel>();
  model->confirmCreateWalletDialogViewModel_ = resolver.TryResolve<UIConfirmCreateWalletDialogViewModel>();
  model->secretPhraseViewModel_ = resolver.TryResolve<UIWalletV2SecretPhraseViewModel>();
  return model;
}

}  // namespace nerolu
