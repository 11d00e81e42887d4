/*
 * Forwards the page-common domain's wallet questions to the installed hooks, and answers false or
 * a failed task while a slot is empty.
 */
#include "game/domain/pagecommon/WalletBalanceFacade.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace nerolu {

bool WalletBalanceFacade::IsWalletCreated() { return IsWalletCreatedHook && IsWalletCreatedHook(); }

plat::Task<NativeTokenRead> WalletBalanceFacade::GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                     plat::CancellationToken token) {
  // The error travels in the returned task, so a caller meets it where it awaits, not at the call.
  if (!GetNativeTokenHook)
    return plat::Task<NativeTokenRead>::FromException(
        std::make_exception_ptr(std::logic_error("no local wallet is installed")));
  return GetNativeTokenHook(cacheKind, std::move(token));
}

void WalletBalanceFacade::Reset() noexcept {
  IsWalletCreatedHook = nullptr;
  GetNativeTokenHook = nullptr;
}

}  // namespace nerolu
