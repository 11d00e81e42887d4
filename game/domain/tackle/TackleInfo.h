#pragma once
// The tackle domain: the client's copy of the player's tackles, the tackles that may be
// minted into a box, and the latest answer of every tackle operation. The only place that
// sends the tackle operations; each mutation stores the server's record over the cached
// tackle with its id (or appends it), so that a change the server made is never lost to a
// patch that found nothing. The tackle service decides when to load.

#include <memory>
#include <optional>
#include <string>

#include "game/domain/common/Entities.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/protocol/ValueObjects.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

NEROLU_ENTITY(TackleEntity, Tackle, Tackle);
NEROLU_ENTITY_LIST(TackleEntityList, TackleEntity, Tackles);
NEROLU_ENTITY(PrepareUpgradingTackleLevelEntity, PrepareUpgradingTackleLevelResult, PrepareUpgradingTackleLevelResult);
NEROLU_ENTITY(PrepareListingTackleEntity, PrepareListingTackleResult, PrepareListingTackleResult);
NEROLU_ENTITY(PrepareBoostingTackleLevelUpgradeEntity, PrepareBoostingTackleLevelUpgradeResult,
              PrepareBoostingTackleLevelUpgradeResult);
NEROLU_ENTITY(PrepareUnlockingTackleSkillEntity, PrepareUnlockingTackleSkillResult, PrepareUnlockingTackleSkillResult);
NEROLU_ENTITY(PrepareMintingTackleBoxEntity, PrepareMintingTackleBoxResult, PrepareMintingTackleBoxResult);
NEROLU_ENTITY(UnlockTackleSkillEntity, UnlockTackleSkillResult, UnlockTackleSkillResult);
NEROLU_ENTITY(PrepareRepairingTackleEntity, PrepareRepairingTackleResult, PrepareRepairingTackleResult);
NEROLU_ENTITY(RepairTackleEntity, RepairTackleResult, RepairTackleResult);

/// What the tackle-box domain needs of the tackle service: patches of the owned-tackle list.
class ITackleInfoService {
 public:
  virtual ~ITackleInfoService() = default;
  /// A tackle that came out of a box: stored over the cached one with its id, or appended
  /// (nothing when the owned list was never loaded).
  virtual void AddTackleEntity(std::shared_ptr<Tackle> tackle) = 0;
  /// A tackle the server changed: stored over the cached one with its id; false (nothing
  /// changed) when the owned list holds none or was never loaded.
  virtual bool SetTackle(std::shared_ptr<Tackle> tackle) = 0;
};

class TackleInfoRepository {
 public:
  /// `tackleQueryInput` is sent only when given.
  [[nodiscard]] plat::Task<std::shared_ptr<GetTackleInfoApiResult>> GetTackleInfoAsync(
      std::shared_ptr<TacklesQueryInput> tackleQueryInput, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareUpgradingTackleLevelApiResult>> PrepareUpgradingTackleLevelAsync(
      TackleId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<UpgradeTackleLevelApiResult>> UpgradeTackleLevelAsync(
      TackleId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareBoostingTackleLevelUpgradeApiResult>>
  PrepareBoostingTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<BoostTackleLevelUpgradeApiResult>> BoostTackleLevelUpgradeAsync(
      TackleId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareUnlockingTackleSkillApiResult>> PrepareUnlockingTackleSkillAsync(
      TackleId id, plat::CancellationToken token) const;
  /// `retryToken` is sent only when given.
  [[nodiscard]] plat::Task<std::shared_ptr<UnlockTackleSkillApiResult>> UnlockTackleSkillAsync(
      TackleId id, std::optional<std::string> retryToken, plat::CancellationToken token) const;
  /// `price` is the entered decimal text, sent unchanged.
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareListingTackleApiResult>> PrepareListingTackleAsync(
      TackleId id, std::string price, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<ListTackleApiResult>> ListTackleAsync(ObjectId id, std::string price,
                                                                                plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<CancelListingTackleApiResult>> CancelListingTackleAsync(
      TackleId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<ConsumeRemainingPointApiResult>> ConsumeRemainingPointAsync(
      TackleId id, std::shared_ptr<ConsumeRemainingPointInput> points, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareMintingTackleBoxApiResult>> PrepareMintingTackleBoxAsync(
      TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareRepairingTackleApiResult>> PrepareRepairingTackleAsync(
      TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<RepairTackleApiResult>> RepairTackleApiAsync(
      TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token) const;
};

class TackleInfoDomain {
 public:
  [[nodiscard]] const ::nerolu::TackleEntityList& TackleEntityList() const noexcept { return tackleEntityList_; }
  [[nodiscard]] const ::nerolu::TackleEntityList& MintableTackleEntityList() const noexcept {
    return mintableTackleEntityList_;
  }
  [[nodiscard]] const ::nerolu::PrepareUpgradingTackleLevelEntity& PrepareUpgradingTackleLevelEntity() const noexcept {
    return prepareUpgradingTackleLevelEntity_;
  }
  [[nodiscard]] const ::nerolu::PrepareListingTackleEntity& PrepareListingTackleEntity() const noexcept {
    return prepareListingTackleEntity_;
  }
  [[nodiscard]] const ::nerolu::PrepareBoostingTackleLevelUpgradeEntity& PrepareBoostingTackleLevelUpgradeEntity()
      const noexcept {
    return prepareBoostingTackleLevelUpgradeEntity_;
  }
  [[nodiscard]] const ::nerolu::PrepareUnlockingTackleSkillEntity& PrepareUnlockingTackleSkillEntity() const noexcept {
    return prepareUnlockingTackleSkillEntity_;
  }
  [[nodiscard]] const ::nerolu::PrepareMintingTackleBoxEntity& PrepareMintingTackleBoxEntity() const noexcept {
    return prepareMintingTackleBoxEntity_;
  }
  [[nodiscard]] const ::nerolu::UnlockTackleSkillEntity& UnlockTackleSkillEntity() const noexcept {
    return unlockTackleSkillEntity_;
  }
  [[nodiscard]] const ::nerolu::PrepareRepairingTackleEntity& PrepareRepairingTackleEntity() const noexcept {
    return prepareRepairingTackleEntity_;
  }
  [[nodiscard]] const ::nerolu::RepairTackleEntity& RepairTackleEntity() const noexcept { return repairTackleEntity_; }

  /// Without a query: installs the owned tackles. With one: yields the tackles it selects
  /// and leaves the owned list as it was.
  plat::Task<::nerolu::TackleEntityList> LoadTackleInfoAsync(std::shared_ptr<TacklesQueryInput> tackleQueryInput,
                                                             plat::CancellationToken token);
  plat::Task<> LoadMintableTackleInfoAsync(plat::CancellationToken token);
  plat::Task<> PrepareUpgradingTackleLevelAsync(TackleId id, plat::CancellationToken token);
  plat::Task<TackleEntity> UpgradeTackleLevelAsync(TackleId id, plat::CancellationToken token);
  plat::Task<> PrepareBoostingTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token);
  plat::Task<TackleEntity> BoostTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token);
  plat::Task<> PrepareUnlockingTackleSkillAsync(TackleId id, plat::CancellationToken token);
  /// Unlocks, stores the answer, fetches the tackle afresh and stores it; yields the answer.
  plat::Task<::nerolu::UnlockTackleSkillEntity> UnlockTackleSkillAsync(TackleId id, std::optional<std::string> retryToken,
                                                                       plat::CancellationToken token);
  plat::Task<> PrepareListingTackleAsync(TackleId id, std::string price, plat::CancellationToken token);
  /// Lists the tackle; the server's record is stored as `AddOrUpdateTackle` stores it.
  plat::Task<TackleEntity> ListTackleAsync(ObjectId id, std::string price, plat::CancellationToken token);
  /// Withdraws the listing; stored the same way.
  plat::Task<TackleEntity> CancelListingTackleAsync(TackleId id, plat::CancellationToken token);
  plat::Task<TackleEntity> ConsumeRemainingPointAsync(TackleId id, std::shared_ptr<ConsumeRemainingPointInput> points,
                                                      plat::CancellationToken token);
  plat::Task<> PrepareMintingTackleBoxAsync(TackleId parentTackleAId, TackleId parentTackleBId,
                                            plat::CancellationToken token);
  plat::Task<> PrepareRepairingTackleAsync(TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token);
  /// Repairs, stores the answer and its tackle, removes every entry of the consumed tackle,
  /// then fetches the repaired tackle afresh; yields the answer.
  plat::Task<::nerolu::RepairTackleEntity> RepairTackleApiAsync(TackleId tackleId, TackleId consumingTackleId,
                                                                plat::CancellationToken token);
  /// Fetches one tackle and stores it; the empty entity (and no request) for an id that is
  /// empty, "-1" or not an unsigned number, and the empty entity for an empty reply.
  plat::Task<TackleEntity> AddOrUpdateTackleApiAsync(TackleId id, plat::CancellationToken token);

  void SetTackleInfo(const GetTackleInfoApiResult& result);
  void SetMintableTackleInfo(const GetTackleInfoApiResult& result);
  void SetPrepareListingTackle(const PrepareListingTackleApiResult& result);
  /// A reply without the tackle fails with DomainCallException before anything changes.
  TackleEntity SetListTackle(const ListTackleApiResult& result);
  TackleEntity SetCancelListingTackle(const CancelListingTackleApiResult& result);
  /// Stores the record over the cached tackle with its id, or appends it; a list never
  /// loaded stays absent. Yields the server's record as an entity.
  TackleEntity AddOrUpdateTackle(std::shared_ptr<Tackle> tackle);
  /// Replaces the cached tackle with the record's id; false when there is none.
  bool SetTackle(std::shared_ptr<Tackle> tackle);
  /// A tackle out of a box: add or update.
  void AddTackleEntity(std::shared_ptr<Tackle> tackle) { (void)AddOrUpdateTackle(std::move(tackle)); }

 private:
  ::nerolu::TackleEntityList tackleEntityList_;
  ::nerolu::TackleEntityList mintableTackleEntityList_;
  ::nerolu::PrepareUpgradingTackleLevelEntity prepareUpgradingTackleLevelEntity_;
  ::nerolu::PrepareListingTackleEntity prepareListingTackleEntity_;
  ::nerolu::PrepareBoostingTackleLevelUpgradeEntity prepareBoostingTackleLevelUpgradeEntity_;
  ::nerolu::PrepareUnlockingTackleSkillEntity prepareUnlockingTackleSkillEntity_;
  ::nerolu::PrepareMintingTackleBoxEntity prepareMintingTackleBoxEntity_;
  ::nerolu::UnlockTackleSkillEntity unlockTackleSkillEntity_;
  ::nerolu::PrepareRepairingTackleEntity prepareRepairingTackleEntity_;
  ::nerolu::RepairTackleEntity repairTackleEntity_;
  TackleInfoRepository tackleInfoRepository_;
};

/// The tackle-service patches over a tackle domain (what the tackle service forwards).
class TackleDomainPatches final : public ITackleInfoService {
 public:
  explicit TackleDomainPatches(std::shared_ptr<TackleInfoDomain> domain) : domain_(std::move(domain)) {}
  void AddTackleEntity(std::shared_ptr<Tackle> tackle) override { domain_->AddTackleEntity(std::move(tackle)); }
  bool SetTackle(std::shared_ptr<Tackle> tackle) override { return domain_->SetTackle(std::move(tackle)); }

 private:
  std::shared_ptr<TackleInfoDomain> domain_;
};

}  // namespace nerolu
