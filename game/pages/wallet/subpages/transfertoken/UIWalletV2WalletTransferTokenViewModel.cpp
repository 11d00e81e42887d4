/*
 * Constructs the send-token state with its icon model already allocated, so that pointer is
 * non-null from the start.
 */
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenViewModel.h"

#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"

namespace nerolu {

UIWalletV2WalletTransferTokenViewModel::UIWalletV2WalletTransferTokenViewModel()
    : kiv::ViewModelBase(true), UIDisplayTokenViewModel(std::make_shared<::nerolu::UIDisplayTokenViewModel>()) {}

}  // namespace nerolu
