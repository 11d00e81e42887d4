#pragma once
// Installs a test's wallet into the page-common domain's wallet hooks, held weakly as the
// game-play scope holds its wallet: a wallet that is gone counts as none.

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "game/domain/pagecommon/WalletBalanceFacade.h"

namespace nerolu::test {

/// `Wallet` answers IsWalletCreated() and GetNativeTokenAsync(kind, token).
template <class Wallet>
void InstallWallet(const std::shared_ptr<Wallet>& wallet) {
  const std::weak_ptr<Wallet> weak = wallet;
  WalletBalanceFacade::IsWalletCreatedHook = [weak] {
    const auto live = weak.lock();
    return live && live->IsWalletCreated();
  };
  WalletBalanceFacade::GetNativeTokenHook = [weak](LocalUserWalletCacheKind kind, plat::CancellationToken token) {
    const auto live = weak.lock();
    if (!live)
      return plat::Task<NativeTokenRead>::FromException(
          std::make_exception_ptr(std::logic_error("no local wallet is installed")));
    return live->GetNativeTokenAsync(kind, std::move(token));
  };
}

}  // namespace nerolu::test
