#pragma once
// The item domain: the owned items (an expiring cached read) and the zavo collection (a
// guarded cached read without expiry: callers during a load share it), a lookup by id,
// the refresh of one item, the market listing of an item (preview, list, withdraw), and
// the appends and removals that crafting applies.

#include <memory>
#include <string>

#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/domain/common/ReadTask.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/MarketRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

/// One owned item. Besides wrapping a record, it can be built from a crafted result: a new
/// `Item` record with the result's id, master, listing, ownership, token, status, stars and
/// weight (no method availabilities); a result without its record gives the empty entity.
struct ItemEntity {
  using RecordT = ::nerolu::Item;
  std::shared_ptr<RecordT> Item;
  ItemEntity() = default;
  explicit ItemEntity(std::shared_ptr<RecordT> record) noexcept : Item(std::move(record)) {}
  explicit ItemEntity(const PerformRecipeResult& crafted);
  [[nodiscard]] const std::shared_ptr<RecordT>& Record() const noexcept { return Item; }
  [[nodiscard]] bool IsEmpty() const noexcept { return !Item; }
};
NEROLU_ENTITY_LIST(ItemEntityList, ItemEntity, Items);
NEROLU_ENTITY(PrepareListingItemEntity, PrepareListingItemResult, PrepareListingItemResult);

class ItemInfoRepository {
 public:
  virtual ~ItemInfoRepository() = default;
  [[nodiscard]] plat::Task<std::shared_ptr<GetItemInfoApiResult>> LoadItemInfoAsync(plat::CancellationToken token) const;
  /// The zavo collection, newest first, with 256-pixel images.
  [[nodiscard]] plat::Task<std::shared_ptr<GetZavoCollectionApiResult>> LoadZavoCollectionAsync(
      plat::CancellationToken token) const;
  /// The market's terms for listing the item at `price` (the entered decimal text, unchanged).
  [[nodiscard]] virtual plat::Task<std::shared_ptr<PrepareListingItemApiResult>> PrepareListingItemApiAsync(
      ItemId id, std::string price, plat::CancellationToken token) const;
  /// The items with exactly this id.
  [[nodiscard]] virtual plat::Task<std::shared_ptr<GetItemsApiResult>> AddOrUpdateItemApiAsync(
      ItemId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<ListItemApiResult>> ListItemApiAsync(ObjectId id, std::string price,
                                                                               plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<CancelListingItemApiResult>> CancelListingItemAsync(
      ItemId id, plat::CancellationToken token) const;
};

class ItemInfoDomain {
 public:
  virtual ~ItemInfoDomain() = default;
  [[nodiscard]] const ::nerolu::ItemEntityList& ItemEntityList() const noexcept { return itemEntityList_; }
  [[nodiscard]] const ::nerolu::ItemEntityList& ZavoCollectionEntityList() const noexcept {
    return zavoCollectionEntityList_;
  }
  [[nodiscard]] const ::nerolu::PrepareListingItemEntity& PrepareListingItemEntity() const noexcept {
    return prepareListingItemEntity_;
  }

  plat::Task<> LoadItemInfoAsync(plat::CancellationToken token);
  plat::Task<> LoadZavoCollectionAsync(plat::CancellationToken token);
  void SetItemInfo(const GetItemInfoApiResult& result);
  void SetZavoInfo(const GetZavoCollectionApiResult& result);
  /// Asks for the listing terms and keeps them as the latest preview.
  virtual plat::Task<> PrepareListingItemApiAsync(ItemId id, std::string price, plat::CancellationToken token);
  /// Fetches the item and stores it over the cached one with its id, or appends it; the
  /// reply's record with the asked id is used, and a reply without it fails unchanged.
  [[nodiscard]] virtual plat::Task<ItemEntity> AddOrUpdateItemApiAsync(ItemId id, plat::CancellationToken token);
  void SetPrepareListingItem(const PrepareListingItemApiResult& result);
  /// Lists the item; the server's record of it is stored as `AddOrUpdateItem` stores it.
  plat::Task<ItemEntity> ListItemApiAsync(ObjectId id, std::string price, plat::CancellationToken token);
  /// Withdraws the listing; stored the same way.
  plat::Task<ItemEntity> CancelListingItemAsync(ItemId id, plat::CancellationToken token);
  /// A reply without the item fails with DomainCallException before anything changes.
  ItemEntity SetListItem(const ListItemApiResult& result);
  ItemEntity SetCancelListingItem(const CancelListingItemApiResult& result);
  /// Stores the record over the first cached item with its id, or appends it (a list never
  /// loaded stays absent); returns the server's record as an entity.
  ItemEntity AddOrUpdateItem(std::shared_ptr<Item> item);
  /// Appends without a search, creating the list when it was never loaded.
  void AddItemEntity(const ItemEntity& entity);
  /// Removes every item with the id from both lists (absent lists stay absent).
  void RemoveItemEntity(const ItemId& id);

 private:
  ::nerolu::ItemEntityList itemEntityList_;
  ::nerolu::ItemEntityList zavoCollectionEntityList_;
  ::nerolu::PrepareListingItemEntity prepareListingItemEntity_;
  std::unique_ptr<ItemInfoRepository> itemInfoRepository_ = std::make_unique<ItemInfoRepository>();
};

class ItemInfoService : public DomainServiceBase {
 public:
  explicit ItemInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                           plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// Owned items: reloaded when `isForce`, when never loaded, or when more than
  /// collectionCacheExpirationDateSec passed since the last load completed.
  [[nodiscard]] ReadTask<ItemEntityList> GetItemInfoAsync(bool isForce, plat::CancellationToken token = {});
  void ClearItemEntityListCache() noexcept { isItemEntityListCached_ = false; }
  /// The zavo collection: one load at a time; callers that arrive during it wait for it
  /// (testing once per frame) and are answered from the cache unless they force.
  [[nodiscard]] ReadTask<ItemEntityList> GetZavoCollectionAsync(bool isForce, plat::CancellationToken token = {});
  void ClearZavoCollectionCache() noexcept { isZavoCollectionCached_ = false; }
  [[nodiscard]] ItemEntity GetItemInfoUseId(const ItemId& id) const;
  plat::Task<ItemEntity> AddOrUpdateItemApiAsync(ItemId id, plat::CancellationToken token = {});
  /// Every call asks the server; yields the stored preview.
  plat::Task<PrepareListingItemEntity> PrepareListingItemAsync(ItemId id, std::string price,
                                                               plat::CancellationToken token = {});
  plat::Task<ItemEntity> ListItemAsync(ObjectId id, std::string price, plat::CancellationToken token = {});
  plat::Task<ItemEntity> CancelListingItemAsync(ItemId id, plat::CancellationToken token = {});
  void AddItemEntity(const ItemEntity& entity) { itemInfoDomain_->AddItemEntity(entity); }
  void RemoveItemEntity(const ItemId& id) { itemInfoDomain_->RemoveItemEntity(id); }

  [[nodiscard]] const std::shared_ptr<ItemInfoDomain>& Domain() const noexcept { return itemInfoDomain_; }
  [[nodiscard]] bool IsItemEntityListCached() const noexcept { return isItemEntityListCached_; }
  [[nodiscard]] bool IsZavoCollectionCached() const noexcept { return isZavoCollectionCached_; }
  [[nodiscard]] bool IsLoadingZavoCollection() const noexcept { return isLoadingZavoCollectionCached_; }
  [[nodiscard]] const plat::DateTime& ItemInfoCacheUtcDateTime() const noexcept { return itemInfoCacheUtcDateTime_; }

 private:
  plat::Task<ItemEntityList> LoadItemsAsync(plat::CancellationToken token);
  plat::Task<ItemEntityList> GuardedZavoCollectionAsync(bool isForce, plat::CancellationToken token);

  std::shared_ptr<const ProjectSettings> projectSettings_;
  std::shared_ptr<ItemInfoDomain> itemInfoDomain_ = std::make_shared<ItemInfoDomain>();
  bool isItemEntityListCached_ = false;
  bool isZavoCollectionCached_ = false;
  bool isLoadingZavoCollectionCached_ = false;
  plat::DateTime itemInfoCacheUtcDateTime_;
};

}  // namespace nerolu
