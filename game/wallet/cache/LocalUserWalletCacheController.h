#pragma once
// LocalUserWalletCacheController: the last on-chain balance of each token type, the last
// list of owned token ids of each NFT type, and the metadata fetched per token id, for the
// run of the game-play scope. A row is fresh while UTC now minus its LastUpdateTime is
// below cacheValidTime seconds; a miss reads through the wallet's chain reads. A balance
// read that fails (an error text) stores nothing and leaves the row as it was, stale.
// Rows exist for UT, GT, NT and USDC and for TACKLE, TACKLE_BOX and ITEM; a read for
// another type goes to the chain and stores nothing, a clear of it does nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/service/ServiceBase.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/protocol/Enums.h"
#include "game/wallet/cache/NftUrlData.h"
#include "platform/assets/AssetReference.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/DateTime.h"

namespace nerolu {

// LocalUserWalletCacheKind: UseCache, UnUseCache (the page-common domain's).

using NftTokenIdList = std::vector<std::uint32_t>;

/// A balance read: (amount in whole units, error text; null or empty on success).
struct WalletBalance {
  plat::Decimal amount;
  std::optional<std::string> error;
};

/// What the cache reads on a miss (the wallet service).
class ILocalUserWalletChainReads {
 public:
  virtual ~ILocalUserWalletChainReads() = default;
  [[nodiscard]] virtual plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, plat::CancellationToken token) = 0;
  [[nodiscard]] virtual plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                                 plat::CancellationToken token) = 0;
  [[nodiscard]] virtual plat::Task<std::shared_ptr<NftUrlData>> GetChainTackleJsonAsync(
      ENonFungibleTokenType tokenType, std::uint32_t tokenId, plat::CancellationToken token) = 0;
};

struct LocalUserWalletCacheSettings {
  float cacheValidTime = 0;
};
/// The cache settings asset's reader ("cacheValidTime", seconds; absent: 0).
void from_json(const nlohmann::json& j, LocalUserWalletCacheSettings& settings);

struct LocalUserWalletTokenBalanceCacheData {
  plat::Decimal Balance;
  plat::DateTime LastUpdateTime = plat::DateTime::MinValue();
};

struct LocalUserWalletNftTokenIdListCacheData {
  std::shared_ptr<NftTokenIdList> TokenIdList = std::make_shared<NftTokenIdList>();
  plat::DateTime LastUpdateTime = plat::DateTime::MinValue();
  std::map<std::uint32_t, std::shared_ptr<NftUrlData>> TokenIdNftUrlDataMap;
};

class LocalUserWalletCacheController : public kiv::ServiceMonoBehaviourBase {
 public:
  LocalUserWalletCacheController();

  /// The cache settings asset, loaded by this key in the second start phase (unless a
  /// loader or fixed settings are given).
  plat::AssetReference cacheSettingsRef;

  /// The source of misses, held weakly (set by the game-play scope).
  void SetChainReads(std::weak_ptr<ILocalUserWalletChainReads> reads) { reads_ = std::move(reads); }
  /// Loads the cache settings in the second start phase (null: the defaults).
  void SetSettingsLoader(std::function<plat::Task<LocalUserWalletCacheSettings>(plat::CancellationToken)> loader) {
    settingsLoader_ = std::move(loader);
  }
  void SetCacheSettings(LocalUserWalletCacheSettings settings) { cacheSettings_ = settings; }
  [[nodiscard]] const LocalUserWalletCacheSettings& CacheSettings() const noexcept { return cacheSettings_; }

  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;

  [[nodiscard]] plat::Task<WalletBalance> GetTokenAsync(ETokenType tokenType, LocalUserWalletCacheKind cacheKind,
                                                        plat::CancellationToken token);
  [[nodiscard]] plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                         LocalUserWalletCacheKind cacheKind,
                                                                         plat::CancellationToken token);
  [[nodiscard]] plat::Task<std::shared_ptr<NftUrlData>> GetChainTackleJsonAsync(ENonFungibleTokenType tokenType,
                                                                                std::uint32_t tokenId,
                                                                                plat::CancellationToken token);
  void ClearCache(ETokenType tokenType);
  void ClearCache(ENonFungibleTokenType tokenType);
  void ClearAllCache();
  void SetAllZeroCache();

 private:
  [[nodiscard]] bool IsFresh(const plat::DateTime& lastUpdate) const;
  [[nodiscard]] std::shared_ptr<ILocalUserWalletChainReads> Reads() const;

  std::map<ETokenType, LocalUserWalletTokenBalanceCacheData> tokenBalanceCacheData_;
  std::map<ENonFungibleTokenType, LocalUserWalletNftTokenIdListCacheData> nftTokenIdListCacheData_;
  std::weak_ptr<ILocalUserWalletChainReads> reads_;
  std::function<plat::Task<LocalUserWalletCacheSettings>(plat::CancellationToken)> settingsLoader_;
  LocalUserWalletCacheSettings cacheSettings_;
  kiv::OwnerGuard ownerGuard_{this};
};

}  // namespace nerolu
