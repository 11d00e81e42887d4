/*
 * Keeps token balances, NFT id lists and the data of single NFTs in memory in front of the
 * wallet's chain reads. Balances and lists are served from their row while it is younger than the
 * configured time; otherwise the chain is read and the row stored again. LastUpdateTime steers
 * this: the minimum date forces a read, the maximum date holds the row. The constructor makes the
 * rows and no later step adds one. The reads object is held weakly, so a call that needs the chain
 * fails once it is gone.
 */
#include "game/wallet/cache/LocalUserWalletCacheController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/SettingsRegistry.h"

namespace nerolu {

LocalUserWalletCacheController::LocalUserWalletCacheController() {
  // Indexing alone creates the row. A type not listed here has no row, so its reads go to the
  // chain each time and are not stored.
  for (auto type : {ETokenType::UT, ETokenType::GT, ETokenType::NT, ETokenType::USDC}) tokenBalanceCacheData_[type];
  for (auto type : {ENonFungibleTokenType::TACKLE, ENonFungibleTokenType::TACKLE_BOX, ENonFungibleTokenType::ITEM})
    nftTokenIdListCacheData_[type];
}

// Found by the JSON library through the argument's namespace. A missing or null time becomes 0,
// with which a row stamped now or earlier is never fresh.
void from_json(const nlohmann::json& j, LocalUserWalletCacheSettings& settings) {
  if (!j.is_object()) throw std::invalid_argument("cache settings are not an object");
  const auto it = j.find("cacheValidTime");
  settings.cacheValidTime = it == j.end() || it->is_null() ? 0.0f : it->get<float>();
}

plat::Task<> LocalUserWalletCacheController::OnAllServiceInitializedAsync(plat::CancellationToken token) {
  // An installed loader wins over the asset reference; with neither, the settings keep the values
  // they had.
  if (settingsLoader_) {
    cacheSettings_ = co_await settingsLoader_(token);
  } else if (!cacheSettingsRef.AssetGUID().empty()) {
    const auto handle =
        co_await kiv::AddressableController::LoadAssetAsync<LocalUserWalletCacheSettings>(cacheSettingsRef.AssetGUID(), token);
    // Copied into the member before the release, so nothing here points into the asset afterwards.
    cacheSettings_ = *handle.Result();
    kiv::AddressableController::ReleaseHandle(handle);
  }
}

// The comparison is strict: with a valid time of 30, a row 29.9 seconds old is fresh and one of 30
// seconds is not. A maximum date gives a hugely negative age, which counts as fresh.
bool LocalUserWalletCacheController::IsFresh(const plat::DateTime& lastUpdate) const {
  const double age = (plat::DateTime::UtcNow() - lastUpdate).TotalSeconds();
  return age < static_cast<double>(cacheSettings_.cacheValidTime);
}

// The returned shared pointer keeps the reads object alive while a caller is suspended on it.
std::shared_ptr<ILocalUserWalletChainReads> LocalUserWalletCacheController::Reads() const {
  auto reads = reads_.lock();
  if (!reads) throw std::logic_error("the wallet service is not available");
  return reads;
}

plat::Task<WalletBalance> LocalUserWalletCacheController::GetTokenAsync(ETokenType tokenType,
                                                                        LocalUserWalletCacheKind cacheKind,
                                                                        plat::CancellationToken token) {
  const auto row = tokenBalanceCacheData_.find(tokenType);
  if (row != tokenBalanceCacheData_.end()) {
    // Ages the stored row itself, so if the read then fails, later calls that allow the cache also
    // go to the chain.
    if (cacheKind == LocalUserWalletCacheKind::UnUseCache) row->second.LastUpdateTime = plat::DateTime::MinValue();
    if (IsFresh(row->second.LastUpdateTime)) co_return WalletBalance{row->second.Balance, std::string()};
  }
  const auto reads = Reads();
  WalletBalance read = co_await reads->GetTokenAsync(tokenType, token);
  // A failed read is handed on but not stored, so it cannot overwrite the last good balance.
  if (read.error && !read.error->empty()) co_return read;
  // The row is looked up again: the map is never changed, but the read may end after a clear.
  const auto stored = tokenBalanceCacheData_.find(tokenType);
  if (stored != tokenBalanceCacheData_.end()) {
    stored->second.Balance = read.amount;
    // Stamped after the read, so the age counts from the answer's arrival, not from the request.
    stored->second.LastUpdateTime = plat::DateTime::UtcNow();
  }
  co_return read;
}

plat::Task<std::shared_ptr<NftTokenIdList>> LocalUserWalletCacheController::GetNftListAsync(
    ENonFungibleTokenType tokenType, LocalUserWalletCacheKind cacheKind, plat::CancellationToken token) {
  const auto row = nftTokenIdListCacheData_.find(tokenType);
  if (row != nftTokenIdListCacheData_.end()) {
    if (cacheKind == LocalUserWalletCacheKind::UnUseCache) row->second.LastUpdateTime = plat::DateTime::MinValue();
    if (IsFresh(row->second.LastUpdateTime)) co_return row->second.TokenIdList;
  }
  const auto reads = Reads();
  auto list = co_await reads->GetNftListAsync(tokenType, token);
  // A null answer becomes an empty list, so neither the row nor the caller gets null from this
  // read.
  if (!list) list = std::make_shared<NftTokenIdList>();
  const auto stored = nftTokenIdListCacheData_.find(tokenType);
  if (stored != nftTokenIdListCacheData_.end()) {
    // The row and the caller share this one list, so a change made through either shows in both.
    stored->second.TokenIdList = list;
    stored->second.LastUpdateTime = plat::DateTime::UtcNow();
  }
  co_return list;
}

// Entries here have no age: once stored, the data of a token id is served from then on, and the
// clearing methods leave it in place.
plat::Task<std::shared_ptr<NftUrlData>> LocalUserWalletCacheController::GetChainTackleJsonAsync(
    ENonFungibleTokenType tokenType, std::uint32_t tokenId, plat::CancellationToken token) {
  const auto row = nftTokenIdListCacheData_.find(tokenType);
  if (row != nftTokenIdListCacheData_.end()) {
    const auto hit = row->second.TokenIdNftUrlDataMap.find(tokenId);
    if (hit != row->second.TokenIdNftUrlDataMap.end()) co_return hit->second;
  }
  const auto reads = Reads();
  auto data = co_await reads->GetChainTackleJsonAsync(tokenType, tokenId, token);
  const auto stored = nftTokenIdListCacheData_.find(tokenType);
  // A null answer is not stored, so the next call asks the chain again.
  if (data && stored != nftTokenIdListCacheData_.end()) stored->second.TokenIdNftUrlDataMap[tokenId] = data;
  co_return data;
}

void LocalUserWalletCacheController::ClearCache(ETokenType tokenType) {
  const auto row = tokenBalanceCacheData_.find(tokenType);
  if (row == tokenBalanceCacheData_.end()) return;
  row->second.Balance = plat::Decimal();
  row->second.LastUpdateTime = plat::DateTime::MinValue();
}

void LocalUserWalletCacheController::ClearCache(ENonFungibleTokenType tokenType) {
  const auto row = nftTokenIdListCacheData_.find(tokenType);
  if (row == nftTokenIdListCacheData_.end()) return;
  // Puts in a new list, so lists handed out earlier keep their contents.
  row->second.TokenIdList = std::make_shared<NftTokenIdList>();
  row->second.LastUpdateTime = plat::DateTime::MinValue();
}

void LocalUserWalletCacheController::ClearAllCache() {
  // ClearCache changes only the values of a row and never the map, so calling it inside this loop
  // is valid.
  for (auto& [type, row] : tokenBalanceCacheData_) ClearCache(type);
  for (auto& [type, row] : nftTokenIdListCacheData_) {
    row.TokenIdList->clear();
    row.LastUpdateTime = plat::DateTime::MinValue();
  }
}

// Makes reads that allow the cache answer with cleared values and no chain call, until a row is
// cleared or read with UnUseCache. The clearing must come first, as it sets the minimum date.
void LocalUserWalletCacheController::SetAllZeroCache() {
  ClearAllCache();
  for (auto& [type, row] : tokenBalanceCacheData_) row.LastUpdateTime = plat::DateTime::MaxValue();
  for (auto& [type, row] : nftTokenIdListCacheData_) row.LastUpdateTime = plat::DateTime::MaxValue();
}

}  // namespace nerolu
