#pragma once
// LocalUserWalletUtil: the wallet facade, the one question the start asks of it until the
// wallet layer replaces it. Headless there is no wallet controller bound, so no wallet
// exists.

namespace nerolu {

class LocalUserWalletUtil {
 public:
  /// True when the wallet controller is bound and holds a wallet; never headless.
  [[nodiscard]] static bool IsWalletCreated() noexcept { return false; }
};

}  // namespace nerolu
