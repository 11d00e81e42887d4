#pragma once
// What the page-common domain needs of the local wallet: whether one exists on this device,
// and a fresh chain read of its native-token balance. The wallet layer installs its source
// here; until one is installed there is no local wallet.

#include <memory>
#include <string>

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

class ILocalUserWallet {
 public:
  virtual ~ILocalUserWallet() = default;
  [[nodiscard]] virtual bool IsWalletCreated() const = 0;
  [[nodiscard]] virtual plat::Task<NativeTokenRead> GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                        plat::CancellationToken token) = 0;
};

class WalletBalanceFacade {
 public:
  /// Installs the wallet (held weakly: a wallet that is gone counts as none); null uninstalls.
  static void Install(const std::shared_ptr<ILocalUserWallet>& wallet) noexcept;
  [[nodiscard]] static bool IsWalletCreated();
  /// The installed wallet's read; fails with std::logic_error when none is installed.
  [[nodiscard]] static plat::Task<NativeTokenRead> GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                       plat::CancellationToken token);
};

}  // namespace nerolu
