#include "game/domain/pagecommon/WalletBalanceFacade.h"

#include <stdexcept>
#include <utility>

namespace nerolu {

namespace {
std::weak_ptr<ILocalUserWallet>& Installed() noexcept {
  static std::weak_ptr<ILocalUserWallet> wallet;
  return wallet;
}
// Keeps the wallet alive until its read ends.
plat::Task<NativeTokenRead> Read(std::shared_ptr<ILocalUserWallet> wallet, LocalUserWalletCacheKind cacheKind,
                                 plat::CancellationToken token) {
  co_return co_await wallet->GetNativeTokenAsync(cacheKind, std::move(token));
}
}  // namespace

void WalletBalanceFacade::Install(const std::shared_ptr<ILocalUserWallet>& wallet) noexcept { Installed() = wallet; }

bool WalletBalanceFacade::IsWalletCreated() {
  auto wallet = Installed().lock();
  return wallet && wallet->IsWalletCreated();
}

plat::Task<NativeTokenRead> WalletBalanceFacade::GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                     plat::CancellationToken token) {
  auto wallet = Installed().lock();
  if (!wallet)
    return plat::Task<NativeTokenRead>::FromException(
        std::make_exception_ptr(std::logic_error("no local wallet is installed")));
  return Read(std::move(wallet), cacheKind, std::move(token));
}

}  // namespace nerolu
