/*
 * Defines the static hook slots through which the wallet calls up into the application layer, each
 * constructed with a "Wallet." text. They are static members, so the scope that installs a hook
 * and the wallet code that calls it share one slot.
 */
#include "game/wallet/WalletAppHooks.h"

namespace nerolu {

kiv::HookSlot<std::string()> WalletAppHooks::GetUserId{"Wallet.GetUserId"};
kiv::HookSlot<std::string()> WalletAppHooks::GetAccessToken{"Wallet.GetAccessToken"};
kiv::HookSlot<std::string()> WalletAppHooks::GetGameServerUrl{"Wallet.GetGameServerUrl"};
kiv::HookSlot<std::string()> WalletAppHooks::GetAppTitle{"Wallet.GetAppTitle"};
kiv::HookSlot<void()> WalletAppHooks::OpenLoading{"Wallet.OpenLoading"};
kiv::HookSlot<void()> WalletAppHooks::CloseLoading{"Wallet.CloseLoading"};
// The hooks that return a Task take their text and token by value, so a coroutine installed here
// owns copies that outlive the caller's arguments while it is suspended.
kiv::HookSlot<plat::Task<std::vector<std::string>>(plat::CancellationToken)>
    WalletAppHooks::LoadSendToServerTransactionHashes{"Wallet.LoadSendToServerTransactionHashes"};
kiv::HookSlot<plat::Task<>(std::string, plat::CancellationToken)> WalletAppHooks::AddSendToServerTransactionHash{
    "Wallet.AddSendToServerTransactionHash"};
kiv::HookSlot<plat::Task<>(std::string, plat::CancellationToken)> WalletAppHooks::RemoveSendToServerTransactionHash{
    "Wallet.RemoveSendToServerTransactionHash"};
kiv::HookSlot<bool(const std::string&)> WalletAppHooks::IsCurrentPage{"Wallet.IsCurrentPage"};
kiv::HookSlot<void(bool)> WalletAppHooks::SetActiveCenterLoading{"Wallet.SetActiveCenterLoading"};

}  // namespace nerolu
