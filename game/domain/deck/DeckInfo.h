#pragma once
// The deck domain: the player's fishing board as the server last reported it (placed cells,
// hit rates, skills, the usable cell count), its placements and cell-count increases.
// A plain cached read without expiry; placements leave the cached deck as it was, but
// mark it stale so that the next read brings the server's deck.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/DeckRecords.h"

namespace nerolu {

NEROLU_ENTITY(DeckItemEntity, DeckItem, DeckItem);
NEROLU_ENTITY(DeckSkillEntity, DeckSkill, DeckSkill);
NEROLU_ENTITY(DeckHitRateEntity, DeckHitRate, DeckHitRate);
NEROLU_ENTITY(PrepareIncreasingMaximumDeckItemsCountEntity, PrepareIncreasingMaximumDeckItemsCountResult,
              PrepareIncreasingMaximumDeckItemsCount);
NEROLU_ENTITY_LIST(DeckItemEntityList, DeckItemEntity, DeckItems);
NEROLU_ENTITY_LIST(DeckSkillEntityList, DeckSkillEntity, DeckSkills);
NEROLU_ENTITY_LIST(DeckHitRateEntityList, DeckHitRateEntity, DeckHitRates);

class DeckInfoRepository {
 public:
  [[nodiscard]] plat::Task<std::shared_ptr<GetDeckInfoApiResult>> GetDeckInfoAsync(plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<SetDeckItemApiResult>> SetDeckItemAsync(
      std::shared_ptr<DeckItemInput> deckItemInput, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<SetDeckItemsApiResult>> SetDeckItemsAsync(
      std::vector<std::shared_ptr<DeckItemInput>> deckItemInputs, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<IncreaseMaximumDeckItemsCountApiResult>> IncreaseMaximumDeckItemsCountAsync(
      plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareIncreasingMaximumDeckItemsCountApiResult>>
  PrepareIncreasingMaximumDeckItemsCountAsync(plat::CancellationToken token) const;
};

class DeckInfoDomain {
 public:
  [[nodiscard]] const ::nerolu::DeckHitRateEntityList& DeckHitRateEntityList() const noexcept { return deckHitRateEntityList_; }
  [[nodiscard]] const ::nerolu::DeckSkillEntityList& DeckSkillEntityList() const noexcept { return deckSkillEntityList_; }
  [[nodiscard]] const ::nerolu::DeckItemEntityList& DeckItemEntityList() const noexcept { return deckItemEntityList_; }
  [[nodiscard]] const ::nerolu::PrepareIncreasingMaximumDeckItemsCountEntity& PrepareIncreasingMaximumDeckItemsCountEntity()
      const noexcept {
    return prepareIncreasingMaximumDeckItemsCountEntity_;
  }
  /// The usable cell count of the last deck (0 before the first).
  std::int32_t MaximumDeckItemsCount = 0;

  plat::Task<> LoadDeckInfoAsync(plat::CancellationToken token);
  void SetDeckInfo(const GetDeckInfoApiResult& result);
  /// Replaces hit rates, skills, cells and the count from one deck; a missing deck fails
  /// before anything changes.
  void SetDeckInfo(const std::shared_ptr<Deck>& deck);
  plat::Task<> SetDeckItem(std::shared_ptr<DeckItemInput> deckItemInput, plat::CancellationToken token);
  plat::Task<> SetDeckItems(std::vector<std::shared_ptr<DeckItemInput>> deckItemInputs, plat::CancellationToken token);
  plat::Task<> IncreaseMaximumDeckItemsCount(plat::CancellationToken token);
  plat::Task<> PrepareIncreasingMaximumDeckItemsCountAsync(plat::CancellationToken token);
  void SetPrepareIncreasingMaximumDeckItemsCount(const PrepareIncreasingMaximumDeckItemsCountApiResult& result);

 private:
  ::nerolu::DeckHitRateEntityList deckHitRateEntityList_;
  ::nerolu::DeckSkillEntityList deckSkillEntityList_;
  ::nerolu::DeckItemEntityList deckItemEntityList_;
  ::nerolu::PrepareIncreasingMaximumDeckItemsCountEntity prepareIncreasingMaximumDeckItemsCountEntity_;
  DeckInfoRepository deckInfoRepository_;
};

class DeckInfoService : public DomainServiceBase {
 public:
  explicit DeckInfoService(plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// The domain, loaded first unless cached (`isForce` always loads).
  [[nodiscard]] ReadTask<std::shared_ptr<DeckInfoDomain>> GetDeckInfoAsync(bool isForce, plat::CancellationToken token = {});
  void ClearCache() noexcept { isCached_ = false; }
  [[nodiscard]] bool IsCached() const noexcept { return isCached_; }
  /// Sends the placement; on success the cache is marked stale (the cached deck stays readable).
  plat::Task<> SetDeckItem(std::shared_ptr<DeckItemInput> deckItemInput, plat::CancellationToken token = {});
  plat::Task<> SetDeckItems(std::vector<std::shared_ptr<DeckItemInput>> deckItemInputs, plat::CancellationToken token = {});
  /// Raises the cell count; the cache then holds the server's new deck.
  plat::Task<std::shared_ptr<DeckInfoDomain>> IncreaseMaximumDeckItemsCount(plat::CancellationToken token = {});
  plat::Task<PrepareIncreasingMaximumDeckItemsCountEntity> PrepareIncreasingMaximumDeckItemsCountAsync(
      plat::CancellationToken token = {});

  [[nodiscard]] const std::shared_ptr<DeckInfoDomain>& Domain() const noexcept { return deckInfoDomain_; }

 private:
  plat::Task<std::shared_ptr<DeckInfoDomain>> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<DeckInfoDomain> deckInfoDomain_ = std::make_shared<DeckInfoDomain>();
  bool isCached_ = false;
};

}  // namespace nerolu
