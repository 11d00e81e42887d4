/*
 * The default delegate asks the wallet facade afresh on each call and returns none while its
 * service is unbound.
 */
#include "game/ui/dialog/wallet/UIReceiveWalletDialogViewModel.h"

#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

UIReceiveWalletDialogViewModel::UIReceiveWalletDialogViewModel()
    : kiv::ViewModelBase(true), LocalWalletAddress([]() -> std::optional<std::string> {
        if (!LocalUserWalletUtil::IsServiceBound()) return std::nullopt;
        return LocalUserWalletUtil::LocalWalletAddress();
      }) {}

}  // namespace nerolu
