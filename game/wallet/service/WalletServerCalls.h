#pragma once
// The wallet's game-server calls: each operation runs through KivDataApi and its result
// is read only when that run itself succeeded, so the data-model store's last good reply
// of an earlier run is never taken for this one. A failed run throws WalletServerError.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct GetWalletInfoApiResult;
struct GetSpendingInfoApiResult;
struct GetSpendingNftInfoApiResult;

class WalletServerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WalletServerCalls {
  [[nodiscard]] static plat::Task<std::shared_ptr<GetWalletInfoApiResult>> GetWalletInfoAsync(plat::CancellationToken token);
  [[nodiscard]] static plat::Task<> UpdateMyWalletAddressAsync(std::string address, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::shared_ptr<GetSpendingInfoApiResult>> GetSpendingInfoAsync(
      plat::CancellationToken token);
  /// The spending NFTs that may move to the chain (every query input nftTransferable).
  [[nodiscard]] static plat::Task<std::shared_ptr<GetSpendingNftInfoApiResult>> GetSpendingNftInfoAsync(
      plat::CancellationToken token);
};

}  // namespace nerolu
