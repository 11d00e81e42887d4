/*
 * Supplies the default source of swappable pairs.
 */
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"

#include "framework/chain/KivWallet.h"

namespace nerolu {

UISwapTokenSelectDialogViewModel::UISwapTokenSelectDialogViewModel()
    : kiv::ViewModelBase(true), GetSwappableTokenList([] {
        // The settings are read at each call, not once at construction; when there are none, the
        // list is empty.
        const auto settings = kiv::KivWallet::GetChainSettings();
        return settings ? settings->swappableTokenList : std::vector<kiv::EvmChainSettingsSwappableTokenData>();
      }) {}

}  // namespace nerolu
