#pragma once
// Page-common information: the balances, the energy gauge, the signed-in player, the top
// news and the market's token type that nearly every page shows, in one cached copy that
// expires after pageCommonInfoCacheExpirationDateSec; one load runs at a time and callers
// that arrive during it wait for it. Loaded separately and never expiring: the counts of
// the player's inventory.
//
// After every completed load the service announces when the energy is full again
// (PageCommonEvent::UpdateEnergyFullRecovery, with the time under PageCommonEvent::Time),
// then reads the local wallet's native-token balance without waiting for it and announces
// a changed amount (PageCommonEvent::UpdateWalletNt, no attribute).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

/// The game events of this domain (the game's shared event ids).
struct PageCommonEvent {
  static constexpr std::int64_t EventAtt = kiv::Kiv::H("Project");
  static constexpr std::int64_t UpdateEnergyFullRecovery = kiv::Kiv::H("UpdateEnergyFullRecovery");
  /// One above RemoveUpdateLevelUpTimeNotification's id.
  static constexpr std::int64_t UpdateWalletNt = kiv::Kiv::H("RemoveUpdateLevelUpTimeNotification") + 1;
  /// The parameter of UpdateEnergyFullRecovery: a plat::DateTime in UTC.
  static constexpr std::int64_t Time = kiv::Kiv::H("Time");
};

struct BalanceEntity {
  std::shared_ptr<::nerolu::Balance> Balance;
  /// The local wallet's on-chain native-token balance (0 until read).
  plat::Decimal WalletNt;
  /// Whether a wallet read completed since this entity was made.
  bool IsWalletNtLoaded = false;
  BalanceEntity() = default;
  explicit BalanceEntity(std::shared_ptr<::nerolu::Balance> record) noexcept : Balance(std::move(record)) {}
};
NEROLU_ENTITY(EnergyEntity, Energy, Energy);
NEROLU_ENTITY(MyselfEntity, Myself, Myself);
NEROLU_ENTITY(TopNewsEntity, NewsItem, TopNews);
NEROLU_ENTITY(MarketInfoEntity, MarketInfo, MarketInfo);
NEROLU_ENTITY(InventoryStatsEntity, InventoryStats, InventoryStats);

class PageCommonInfoRepository {
 public:
  virtual ~PageCommonInfoRepository() = default;
  [[nodiscard]] virtual plat::Task<std::shared_ptr<GetPageCommonInfoApiResult>> GetPageCommonInfoAsync(
      plat::CancellationToken token) const;
  [[nodiscard]] virtual plat::Task<std::shared_ptr<GetInventoryStatsApiResult>> GetInventoryStatsAsync(
      plat::CancellationToken token) const;
};

class PageCommonInfoDomain : public std::enable_shared_from_this<PageCommonInfoDomain> {
 public:
  [[nodiscard]] const ::nerolu::BalanceEntity& BalanceEntity() const noexcept { return balanceEntity_; }
  [[nodiscard]] const ::nerolu::EnergyEntity& EnergyEntity() const noexcept { return energyEntity_; }
  [[nodiscard]] const ::nerolu::MyselfEntity& MyselfEntity() const noexcept { return myselfEntity_; }
  [[nodiscard]] const ::nerolu::TopNewsEntity& TopNewsEntity() const noexcept { return topNewsEntity_; }
  [[nodiscard]] const ::nerolu::MarketInfoEntity& MarketInfoEntity() const noexcept { return marketInfoEntity_; }
  [[nodiscard]] const ::nerolu::InventoryStatsEntity& InventoryStatsEntity() const noexcept {
    return inventoryStatsEntity_;
  }

  /// Loads and stores the page-common records, then starts the wallet read (not awaited).
  plat::Task<> LoadPageCommonInfoAsync(plat::CancellationToken token);
  plat::Task<> LoadInventoryStatsAsync(plat::CancellationToken token);
  /// Replaces every page-common entity; a new balance entity keeps the previous wallet
  /// amount while a local wallet exists (0 otherwise), not yet loaded.
  void SetPageCommonInfo(const GetPageCommonInfoApiResult& result);
  void SetInventoryStats(const GetInventoryStatsApiResult& result);
  /// Reads the wallet's balance into the held balance entity, when the wallet feature is on
  /// and a local wallet exists; a changed amount publishes UpdateWalletNt. A read that
  /// reports an error changes nothing.
  plat::Task<> GetWalletNtAsync(plat::CancellationToken token);

  /// Replaces the repository (tests script replies through it).
  void SetRepository(std::unique_ptr<PageCommonInfoRepository> repository) { repository_ = std::move(repository); }

 private:
  ::nerolu::BalanceEntity balanceEntity_;
  ::nerolu::EnergyEntity energyEntity_;
  ::nerolu::MyselfEntity myselfEntity_;
  ::nerolu::TopNewsEntity topNewsEntity_;
  ::nerolu::MarketInfoEntity marketInfoEntity_;
  ::nerolu::InventoryStatsEntity inventoryStatsEntity_;
  std::unique_ptr<PageCommonInfoRepository> repository_ = std::make_unique<PageCommonInfoRepository>();
};

class PageCommonInfoService : public DomainServiceBase {
 public:
  explicit PageCommonInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                 plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// The domain (the same object every time), after a load when the cache is empty,
  /// cleared, older than the expiry or `isForce`. One load at a time: a caller that comes
  /// during a load waits for it (testing once per frame) and, unless forced, is answered
  /// from the cache. Every completed load announces the full-energy time; a hit announces
  /// nothing.
  [[nodiscard]] ReadTask<std::shared_ptr<PageCommonInfoDomain>> GetPageCommonInfoAsync(
      bool isForce, plat::CancellationToken token = {});
  void ClearPageCommonInfoCache() noexcept { isCachedPageCommonInfo_ = false; }
  /// Marks the cache loaded, leaving its time as it is.
  void ForceEnablePageCommonInfoCache() noexcept { isCachedPageCommonInfo_ = true; }
  /// Makes the cache's time now, leaving the flag as it is.
  void ResetPageCommonInfoCacheTime();
  /// The held player's support id; empty before the first load.
  [[nodiscard]] std::string GetSupportId() const;

  /// The inventory counts, loaded when never loaded, cleared or `isForce`; no expiry.
  [[nodiscard]] ReadTask<InventoryStatsEntity> GetInventoryStatsAsync(bool isForce, plat::CancellationToken token = {});
  void ClearInventoryStatsCache() noexcept { isCachedInventoryStats_ = false; }

  [[nodiscard]] const std::shared_ptr<PageCommonInfoDomain>& Domain() const noexcept { return pageCommonInfoDomain_; }
  [[nodiscard]] bool IsCachedPageCommonInfo() const noexcept { return isCachedPageCommonInfo_; }
  [[nodiscard]] bool IsCachedInventoryStats() const noexcept { return isCachedInventoryStats_; }
  [[nodiscard]] bool IsLoadingPageCommonInfo() const noexcept { return isLoadingPageCommonInfoCached_; }
  [[nodiscard]] const plat::DateTime& PageCommonInfoCacheUtcDateTime() const noexcept {
    return pageCommonInfoCacheUtcDateTime_;
  }

  /// The full-energy time of an energy record: now when `current` and `max` are the same
  /// text, else its full-refill time in UTC (the minimum date when absent).
  [[nodiscard]] static plat::DateTime FullRecoveryTime(const Energy& energy);

 private:
  plat::Task<std::shared_ptr<PageCommonInfoDomain>> GuardedLoadAsync(bool isForce, plat::CancellationToken token);
  plat::Task<InventoryStatsEntity> LoadInventoryStatsAsync(plat::CancellationToken token);

  std::shared_ptr<const ProjectSettings> projectSettings_;
  std::shared_ptr<PageCommonInfoDomain> pageCommonInfoDomain_ = std::make_shared<PageCommonInfoDomain>();
  bool isCachedPageCommonInfo_ = false;
  bool isCachedInventoryStats_ = false;
  bool isLoadingPageCommonInfoCached_ = false;
  plat::DateTime pageCommonInfoCacheUtcDateTime_;
};

}  // namespace nerolu
