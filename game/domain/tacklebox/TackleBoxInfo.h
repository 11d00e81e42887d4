#pragma once
// The tackle-box domain: the player's boxes and the boxes of the latest mint, and the
// only place that sends the box operations. Opening a box turns it into a tackle and a
// mint changes its two parents, so the domain also patches the owned tackles through the
// tackle service, which the container hands it when its service starts.

#include <memory>
#include <string>

#include "game/domain/common/Entities.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/ValueObjects.h"
#include "platform/di/Container.h"

namespace nerolu {

class ItemInfoService;

NEROLU_ENTITY(TackleBoxEntity, TackleBox, TackleBox);
NEROLU_ENTITY_LIST(TackleBoxEntityList, TackleBoxEntity, TackleBoxes);
NEROLU_ENTITY(PrepareListingTackleBoxEntity, PrepareListingTackleBoxResult, PrepareListingTackleBoxResult);

class TackleBoxInfoRepository {
 public:
  [[nodiscard]] plat::Task<std::shared_ptr<GetTackleBoxInfoApiResult>> LoadTackleBoxInfoAsync(
      plat::CancellationToken token) const;
  /// `price` is the entered decimal text, sent unchanged.
  [[nodiscard]] plat::Task<std::shared_ptr<PrepareListingTackleBoxApiResult>> PrepareListingTackleBoxApiAsync(
      TackleBoxId id, std::string price, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<ListTackleBoxApiResult>> ListTackleBoxApiAsync(
      ObjectId id, std::string price, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<CancelListingTackleBoxApiResult>> CancelListingTackleBoxAsync(
      TackleBoxId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<OpenTackleBoxApiResult>> OpenTackleBoxAsync(TackleBoxId id,
                                                                                      plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<MintTackleBoxApiResult>> MintTackleBoxAsync(
      TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token) const;
  /// Both parents as the server holds them.
  [[nodiscard]] plat::Task<std::shared_ptr<GetTackleInfoApiResult>> GetUseMintTackleAsync(
      TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<GetTackleBoxesApiResult>> AddOrUpdateTackleBoxApiAsync(
      TackleBoxId id, plat::CancellationToken token) const;
};

class TackleBoxInfoDomain : public plat::di::IInjectable {
 public:
  /// Takes the tackle service (as ITackleInfoService) and the item service from the scope.
  void Inject(plat::di::IObjectResolver& resolver) override;
  void SetTackleInfoService(std::shared_ptr<ITackleInfoService> service) { tackleInfoService_ = std::move(service); }

  [[nodiscard]] const ::nerolu::TackleBoxEntityList& TackleBoxEntityList() const noexcept { return tackleBoxEntityList_; }
  [[nodiscard]] const ::nerolu::PrepareListingTackleBoxEntity& PrepareListingTackleBoxEntity() const noexcept {
    return prepareListingTackleBoxEntity_;
  }
  [[nodiscard]] const ::nerolu::TackleBoxEntityList& MintTackleBoxEntityList() const noexcept {
    return mintTackleBoxEntityList_;
  }

  plat::Task<> LoadTackleBoxInfoAsync(plat::CancellationToken token);
  plat::Task<> PrepareListingTackleBoxApiAsync(TackleBoxId id, std::string price, plat::CancellationToken token);
  /// Lists the box; the server's record is stored as `AddOrUpdateTackleBox` stores it.
  plat::Task<TackleBoxEntity> ListTackleBoxApiAsync(ObjectId id, std::string price, plat::CancellationToken token);
  /// Withdraws the listing; stored the same way.
  plat::Task<TackleBoxEntity> CancelListingTackleBoxAsync(TackleBoxId id, plat::CancellationToken token);
  /// Opens the box: removes every entry of it, then stores the tackle that came out through
  /// the tackle service; yields that tackle. A reply without a tackle fails unchanged.
  plat::Task<TackleEntity> OpenTackleBoxAsync(TackleBoxId id, plat::CancellationToken token);
  /// Mints: the new boxes become the mint list and join the owned boxes (when loaded), and
  /// both parents are fetched afresh and stored where cached (skipped where not).
  plat::Task<> MintTackleBoxAsync(TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token);
  /// Fetches one box and stores it over the cached one or appends it; a reply without it fails.
  plat::Task<TackleBoxEntity> AddOrUpdateTackleBoxApiAsync(TackleBoxId id, plat::CancellationToken token);

  void SetTackleBoxInfo(const GetTackleBoxInfoApiResult& result);
  void SetMintTackleBoxInfo(const MintTackleBoxApiResult& result);
  void SetPrepareListingTackleBox(const PrepareListingTackleBoxApiResult& result);
  /// A reply without the box fails with DomainCallException before anything changes.
  TackleBoxEntity SetListTackleBox(const ListTackleBoxApiResult& result);
  TackleBoxEntity SetCancelListingTackleBox(const CancelListingTackleBoxApiResult& result);
  void RemoveTackleBoxEntity(const TackleBoxId& id);
  /// Add or update; a list never loaded stays absent.
  TackleBoxEntity AddOrUpdateTackleBox(std::shared_ptr<TackleBox> tackleBox);

 private:
  ITackleInfoService& TackleService() const;

  std::shared_ptr<ITackleInfoService> tackleInfoService_;
  std::shared_ptr<ItemInfoService> itemInfoService_;
  ::nerolu::TackleBoxEntityList tackleBoxEntityList_;
  ::nerolu::PrepareListingTackleBoxEntity prepareListingTackleBoxEntity_;
  ::nerolu::TackleBoxEntityList mintTackleBoxEntityList_;
  TackleBoxInfoRepository tackleBoxInfoRepository_;
};

}  // namespace nerolu
