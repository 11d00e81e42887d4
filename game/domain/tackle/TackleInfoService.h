#pragma once
// The tackle service: the player's owned tackles (an expiring cached read behind a
// single-load guard), the tackles that may be minted into a box (a flag only), lookups by
// id, the highest owned rarity, and every tackle operation of the server, each mutation
// storing the server's record in the owned list. The tackle-box domain reaches it through
// ITackleInfoService when a box is opened or minted.

#include <memory>
#include <optional>
#include <string>

#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/ReadTask.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/protocol/Enums.h"

namespace nerolu {

class TackleInfoService : public DomainServiceBase, public ITackleInfoService {
 public:
  explicit TackleInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                             plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// The owned list. One call works at a time: a call that finds another running waits for
  /// it (testing once per frame) and loses its force. The list loads when never loaded,
  /// cleared, older than collectionCacheExpirationDateSec or forced. A call with a query
  /// always asks the server and yields the tackles it selects, leaving the owned list, its
  /// flag and its time as they were.
  [[nodiscard]] ReadTask<TackleEntityList> GetTackleInfoAsync(std::shared_ptr<TacklesQueryInput> input, bool isForce,
                                                              plat::CancellationToken token = {});
  [[nodiscard]] ReadTask<TackleEntityList> GetTackleInfoAsync(bool isForce, plat::CancellationToken token = {}) {
    return GetTackleInfoAsync(nullptr, isForce, std::move(token));
  }
  void ClearTackleInfoCache() noexcept { isTackleInfoCached_ = false; }

  /// The tackles that may be minted into a box; loaded when never loaded, cleared or forced.
  [[nodiscard]] ReadTask<TackleEntityList> GetMintableTackleInfoAsync(bool isForce, plat::CancellationToken token = {});
  void ClearMintableTackleCache() noexcept { isMintableCached_ = false; }

  /// The first owned tackle with that id; the empty entity when none has it.
  [[nodiscard]] TackleEntity GetTackleInfoUseId(const TackleId& id) const;
  /// Fetches one tackle and stores it over the owned one or appends it (nothing is sent for
  /// an id that is empty, "-1" or not an unsigned number).
  plat::Task<> ReloadTackleInfoCacheUseIdAsync(TackleId id, plat::CancellationToken token = {});
  plat::Task<TackleEntity> AddOrUpdateTackleApiAsync(TackleId id, plat::CancellationToken token = {});

  plat::Task<std::shared_ptr<PrepareUpgradingTackleLevelResult>> PrepareUpgradingTackleLevelAsync(
      TackleId id, plat::CancellationToken token = {});
  plat::Task<std::shared_ptr<PrepareBoostingTackleLevelUpgradeResult>> PrepareBoostingTackleLevelUpgradeAsync(
      TackleId id, plat::CancellationToken token = {});
  plat::Task<std::shared_ptr<PrepareListingTackleResult>> PrepareListingTackleAsync(TackleId id, std::string price,
                                                                                    plat::CancellationToken token = {});
  plat::Task<std::shared_ptr<PrepareUnlockingTackleSkillResult>> PrepareUnlockingTackleSkillAsync(
      TackleId id, plat::CancellationToken token = {});
  plat::Task<std::shared_ptr<PrepareRepairingTackleResult>> PrepareRepairingTackleAsync(
      TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token = {});
  plat::Task<std::shared_ptr<PrepareMintingTackleBoxResult>> PrepareMintingTackleBoxAsync(
      TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token = {});

  /// Each mutation yields the server's record as stored in the owned list (appended when the
  /// list lacked it; unstored when the list was never loaded).
  plat::Task<TackleEntity> UpgradeTackleLevelAsync(TackleId id, plat::CancellationToken token = {});
  plat::Task<TackleEntity> BoostTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token = {});
  /// Lists the tackle on the market at `price`, or withdraws it.
  plat::Task<TackleEntity> ListTackleAsync(ObjectId id, std::string price, plat::CancellationToken token = {});
  plat::Task<TackleEntity> CancelListingTackleAsync(TackleId id, plat::CancellationToken token = {});
  plat::Task<TackleEntity> ConsumeRemainingPointAsync(TackleId id, std::shared_ptr<ConsumeRemainingPointInput> points,
                                                      plat::CancellationToken token = {});
  /// Unlocks (or powers up, with the previous answer's retry token), then re-reads the tackle.
  plat::Task<std::shared_ptr<UnlockTackleSkillResult>> UnlockTackleSkillAsync(TackleId id,
                                                                              std::optional<std::string> retryToken,
                                                                              plat::CancellationToken token = {});
  /// Repairs, drops the consumed tackle from the owned list, then re-reads the repaired one.
  plat::Task<std::shared_ptr<RepairTackleResult>> RepairTackleApiAsync(TackleId tackleId, TackleId consumingTackleId,
                                                                       plat::CancellationToken token = {});

  void AddTackleEntity(std::shared_ptr<Tackle> tackle) override { tackleInfoDomain_->AddTackleEntity(std::move(tackle)); }
  bool SetTackle(std::shared_ptr<Tackle> tackle) override { return tackleInfoDomain_->SetTackle(std::move(tackle)); }

  /// The highest rarity among the owned tackles; DEFAULT when none is held (or none was
  /// loaded). A rarity text that names no rarity counts as COMMON.
  [[nodiscard]] ETackleRarity GetCurrentHaveTackleMaxRarity() const noexcept;

  [[nodiscard]] const std::shared_ptr<TackleInfoDomain>& Domain() const noexcept { return tackleInfoDomain_; }
  [[nodiscard]] bool IsTackleInfoCached() const noexcept { return isTackleInfoCached_; }
  [[nodiscard]] bool IsLoadingTackleInfo() const noexcept { return isLoadingTackleInfoCached_; }
  [[nodiscard]] bool IsMintableCached() const noexcept { return isMintableCached_; }
  [[nodiscard]] const plat::DateTime& TackleInfoCacheUtcDateTime() const noexcept { return tackleInfoCacheUtcDateTime_; }

 private:
  plat::Task<TackleEntityList> GuardedLoadAsync(std::shared_ptr<TacklesQueryInput> input, bool isForce,
                                                plat::CancellationToken token);
  plat::Task<TackleEntityList> LoadMintableAsync(plat::CancellationToken token);

  std::shared_ptr<const ProjectSettings> projectSettings_;
  std::shared_ptr<TackleInfoDomain> tackleInfoDomain_ = std::make_shared<TackleInfoDomain>();
  bool isTackleInfoCached_ = false;
  bool isLoadingTackleInfoCached_ = false;
  bool isMintableCached_ = false;
  plat::DateTime tackleInfoCacheUtcDateTime_;
};

/// The highest rarity of a tackle list (see GetCurrentHaveTackleMaxRarity).
[[nodiscard]] ETackleRarity MaxTackleRarity(const TackleEntityList& list) noexcept;

}  // namespace nerolu
