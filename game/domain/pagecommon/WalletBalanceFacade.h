#pragma once
// WalletBalanceFacade: what the page-common domain asks of the local wallet, which lives
// in a layer above it: whether one exists on this device, and a fresh chain read of its
// native-token balance. The game-play scope's start installs the two hooks and its
// disposal removes them; until they are installed there is no local wallet.
//
//   WalletBalanceFacade::IsWalletCreatedHook = [wallet] { ... };

#include <string>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

enum class LocalUserWalletCacheKind { UseCache, UnUseCache };

/// A balance read: the amount, and the wallet's error text (empty when the read succeeded).
struct NativeTokenRead {
  plat::Decimal amount;
  std::string error;
};

struct WalletBalanceFacade {
  /// Whether a local wallet exists on this device.
  static inline kiv::HookSlot<bool()> IsWalletCreatedHook{"WalletBalanceFacade.IsWalletCreated"};
  /// The wallet's native-token read.
  static inline kiv::HookSlot<plat::Task<NativeTokenRead>(LocalUserWalletCacheKind, plat::CancellationToken)>
      GetNativeTokenHook{"WalletBalanceFacade.GetNativeToken"};

  /// The installed hook's answer; false without one.
  [[nodiscard]] static bool IsWalletCreated();
  /// The installed hook's read; fails with std::logic_error when none is installed.
  [[nodiscard]] static plat::Task<NativeTokenRead> GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                       plat::CancellationToken token);
  /// Removes both hooks.
  static void Reset() noexcept;
};

}  // namespace nerolu
