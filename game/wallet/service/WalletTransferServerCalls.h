#pragma once
// The game-server calls of the wallet's transfers: the registration of a transaction hash,
// the spending transfer history and the four withdrawal mutations. As in WalletServerCalls,
// a result is read only when the run itself succeeded; a failed run (transport, error
// reply) throws WalletServerError.

#include <cstdint>
#include <memory>
#include <string>

#include "game/protocol/Enums.h"
#include "game/wallet/service/WalletServerCalls.h"

namespace nerolu {

struct RegisterTransactionHashApiResult;
struct SpendingTransferHistoriesApiResult;
struct PrepareRequestingTransferringFungibleTokenApiResult;
struct RequestTransferringFungibleTokenApiResult;
struct PrepareRequestingTransferringNonFungibleTokenApiResult;
struct RequestTransferringNonFungibleTokenApiResult;

struct WalletTransferServerCalls {
  [[nodiscard]] static plat::Task<std::shared_ptr<RegisterTransactionHashApiResult>> RegisterTransactionHashAsync(
      std::string transactionHash, plat::CancellationToken token);
  /// The spending moves of the kinds NT, GT, UT, TACKLE, TACKLE_BOX and ITEM.
  [[nodiscard]] static plat::Task<std::shared_ptr<SpendingTransferHistoriesApiResult>> SpendingTransferHistoriesAsync(
      plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::shared_ptr<PrepareRequestingTransferringFungibleTokenApiResult>>
  PrepareFungibleAsync(ETokenType tokenType, std::string amount, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::shared_ptr<RequestTransferringFungibleTokenApiResult>> RequestFungibleAsync(
      ETokenType tokenType, std::string amount, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::shared_ptr<PrepareRequestingTransferringNonFungibleTokenApiResult>>
  PrepareNonFungibleAsync(ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token);
  [[nodiscard]] static plat::Task<std::shared_ptr<RequestTransferringNonFungibleTokenApiResult>> RequestNonFungibleAsync(
      ENonFungibleTokenType nftType, std::uint64_t itemId, plat::CancellationToken token);
};

}  // namespace nerolu
