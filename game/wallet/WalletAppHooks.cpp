#include "game/wallet/WalletAppHooks.h"

namespace nerolu {

kiv::HookSlot<std::string()> WalletAppHooks::GetUserId{"Wallet.GetUserId"};
kiv::HookSlot<std::string()> WalletAppHooks::GetAccessToken{"Wallet.GetAccessToken"};
kiv::HookSlot<std::string()> WalletAppHooks::GetGameServerUrl{"Wallet.GetGameServerUrl"};
kiv::HookSlot<std::string()> WalletAppHooks::GetAppTitle{"Wallet.GetAppTitle"};
kiv::HookSlot<void()> WalletAppHooks::OpenLoading{"Wallet.OpenLoading"};
kiv::HookSlot<void()> WalletAppHooks::CloseLoading{"Wallet.CloseLoading"};

}  // namespace nerolu
