/*
 * Keeps the player's items and the zavo collection as two cached lists, and sends listing requests
 * for single items. The service chooses between cache and load, the domain stores the replies, and
 * the repository fills in the request objects. A reply that carries one item is patched into the
 * loaded item list in place, so copies of that list held elsewhere see the change, while a load
 * installs a new list object. The item list expires by age; the collection does not, but its loads
 * wait for one another through a shared loading flag.
 */
#include "game/domain/item/ItemInfo.h"

#include <stdexcept>
#include <utility>

#include "game/protocol/ItemOperations.h"
#include "game/protocol/MarketOperations.h"

namespace nerolu {

// --- entity ---------------------------------------------------------------------------------

ItemEntity::ItemEntity(const PerformRecipeResult& crafted) {
  const auto& from = crafted.result;
  // A recipe result without an item leaves this entity empty, the same as the not-found value.
  if (!from) return;
  // The type is written with its namespace because the plain name Item means the member here. Only
  // the fields assigned below are carried over from the crafted result.
  auto item = std::make_shared<::nerolu::Item>();
  item->id = from->id;
  item->itemMaster = from->itemMaster;
  item->listPrice = from->listPrice;
  item->listedAt = from->listedAt;
  item->ownedAt = from->ownedAt;
  item->nftTokenId = from->nftTokenId;
  item->mine = from->mine;
  item->status = from->status;
  item->stars = from->stars;
  item->weight = from->weight;
  Item = std::move(item);
}

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetItemInfoApiResult>> ItemInfoRepository::LoadItemInfoAsync(plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetItemInfoGraphQLApi>(), "GetItemInfoGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetZavoCollectionApiResult>> ItemInfoRepository::LoadZavoCollectionAsync(
    plat::CancellationToken token) const {
  auto api = std::make_shared<GetZavoCollectionGraphQLApi>();
  auto input = std::make_shared<ZavoCollectionQueryInput>();
  // Newest first. The list built from the reply keeps the server's order, so this choice decides
  // the order of the held collection.
  input->SetOrderByValue(EZavoCollectionQueryOrderBy::CREATED_AT_DESC);
  api->SetZavoCollectionInput(input);
  api->SetSize(EItemMasterImageSize::W256);
  return RunOperation(std::move(api), "GetZavoCollectionGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetItemsApiResult>> ItemInfoRepository::AddOrUpdateItemApiAsync(
    ItemId id, plat::CancellationToken token) const {
  auto api = std::make_shared<GetItemsGraphQLApi>();
  auto input = std::make_shared<ItemsQueryInput>();
  // The braces make a list of one id: for 7 it holds just 7, whereas parentheses would make seven
  // zeros.
  input->ids = std::vector<std::uint64_t>{id.ApiValue()};
  api->SetItemsInput(input);
  return RunOperation(std::move(api), "GetItemsGraphQLApi", token);
}

plat::Task<std::shared_ptr<PrepareListingItemApiResult>> ItemInfoRepository::PrepareListingItemApiAsync(
    ItemId id, std::string price, plat::CancellationToken token) const {
  auto api = std::make_shared<PrepareListingItemGraphQLApi>();
  api->SetListPrice(price);
  api->SetItemId(id.ApiValue());
  return RunOperation(std::move(api), "PrepareListingItemGraphQLApi", token);
}

plat::Task<std::shared_ptr<ListItemApiResult>> ItemInfoRepository::ListItemApiAsync(ObjectId id, std::string price,
                                                                                   plat::CancellationToken token) const {
  auto api = std::make_shared<ListItemGraphQLApi>();
  api->SetListPrice(price);
  api->SetItemId(id.ApiValue());
  return RunOperation(std::move(api), "ListItemGraphQLApi", token);
}

plat::Task<std::shared_ptr<CancelListingItemApiResult>> ItemInfoRepository::CancelListingItemAsync(
    ItemId id, plat::CancellationToken token) const {
  auto api = std::make_shared<CancelListingItemGraphQLApi>();
  api->SetItemId(id.ApiValue());
  return RunOperation(std::move(api), "CancelListingItemGraphQLApi", token);
}

// --- domain ----------------------------------------------------------------------------------

plat::Task<> ItemInfoDomain::LoadItemInfoAsync(plat::CancellationToken token) {
  auto result = co_await itemInfoRepository_->LoadItemInfoAsync(token);
  SetItemInfo(*result);
}

plat::Task<> ItemInfoDomain::LoadZavoCollectionAsync(plat::CancellationToken token) {
  auto result = co_await itemInfoRepository_->LoadZavoCollectionAsync(token);
  SetZavoInfo(*result);
}

// An absent array in the reply gives a loaded but empty list, which differs from a list that was
// never loaded.
void ItemInfoDomain::SetItemInfo(const GetItemInfoApiResult& result) { itemEntityList_ = ::nerolu::ItemEntityList(result.items); }

void ItemInfoDomain::SetZavoInfo(const GetZavoCollectionApiResult& result) {
  zavoCollectionEntityList_ = ::nerolu::ItemEntityList(result.zavoCollection);
}

plat::Task<ItemEntity> ItemInfoDomain::AddOrUpdateItemApiAsync(ItemId id, plat::CancellationToken token) {
  auto result = co_await itemInfoRepository_->AddOrUpdateItemApiAsync(id, token);
  std::shared_ptr<Item> asked;
  // The reply is searched for the asked id instead of taking its first entry: asked for 7, a reply
  // of null, 5, 7 yields the third.
  if (result->items)
    for (const auto& item : *result->items)
      if (item && item->id == id.Value) {
        asked = item;
        break;
      }
  // Thrown before the list is touched, so a reply without the item changes nothing in the cache.
  if (!asked) throw DomainCallException("GetItemsGraphQLApi: the reply holds no item " + id.Value.value_or(""));
  co_return AddOrUpdateItem(std::move(asked));
}

ItemEntity ItemInfoDomain::AddOrUpdateItem(std::shared_ptr<Item> item) {
  // The check has to come first, since AddOrUpdate reads the record's id once a list is loaded. A
  // known id has its entry replaced, a new one goes to the end, and with no list loaded the item
  // is only returned.
  return AddOrUpdate(itemEntityList_.Items, std::move(Required(item, "item")));
}

plat::Task<> ItemInfoDomain::PrepareListingItemApiAsync(ItemId id, std::string price, plat::CancellationToken token) {
  auto result = co_await itemInfoRepository_->PrepareListingItemApiAsync(std::move(id), std::move(price), token);
  SetPrepareListingItem(*result);
}

void ItemInfoDomain::SetPrepareListingItem(const PrepareListingItemApiResult& result) {
  prepareListingItemEntity_ = ::nerolu::PrepareListingItemEntity(result.prepareListingItem);
}

plat::Task<ItemEntity> ItemInfoDomain::ListItemApiAsync(ObjectId id, std::string price, plat::CancellationToken token) {
  auto result = co_await itemInfoRepository_->ListItemApiAsync(std::move(id), std::move(price), token);
  co_return SetListItem(*result);
}

plat::Task<ItemEntity> ItemInfoDomain::CancelListingItemAsync(ItemId id, plat::CancellationToken token) {
  auto result = co_await itemInfoRepository_->CancelListingItemAsync(std::move(id), token);
  co_return SetCancelListingItem(*result);
}

ItemEntity ItemInfoDomain::SetListItem(const ListItemApiResult& result) {
  // The whole record from the reply takes the old one's place, so an entity copied out earlier
  // keeps showing the item as it was before the listing.
  return AddOrUpdate(itemEntityList_.Items, Required(result.listItem, "listItem"));
}

ItemEntity ItemInfoDomain::SetCancelListingItem(const CancelListingItemApiResult& result) {
  return AddOrUpdate(itemEntityList_.Items, Required(result.cancelListingItem, "cancelListingItem"));
}

void ItemInfoDomain::AddItemEntity(const ItemEntity& entity) {
  // Unlike AddOrUpdate, this creates a missing list and does not look for the id, so adding the
  // same item twice gives two entries. The service's cached flag is not raised, so after an add to
  // a list never loaded the next read still loads and replaces it.
  if (!itemEntityList_.Items) itemEntityList_.Items = std::make_shared<::nerolu::ItemEntityList::Entities>();
  itemEntityList_.Items->push_back(entity);
}

void ItemInfoDomain::RemoveItemEntity(const ItemId& id) {
  // The same item may stand in both lists, so it is taken out of each, along with any repeated
  // entries.
  RemoveAllWithId(itemEntityList_.Items, id.Value);
  RemoveAllWithId(zavoCollectionEntityList_.Items, id.Value);
}

// --- service ---------------------------------------------------------------------------------

ItemInfoService::ItemInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                 plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope), projectSettings_(std::move(projectSettings)) {
  // GetItemInfoAsync reads the settings without a check, so a null pointer is refused at
  // construction.
  if (!projectSettings_) throw std::invalid_argument("ItemInfoService needs the project settings");
}

ReadTask<ItemEntityList> ItemInfoService::GetItemInfoAsync(bool isForce, plat::CancellationToken token) {
  // Age is checked before the flag is used, so an expired list is loaded as if it had never been
  // cached. The old list stays readable in the domain until the new one is stored.
  if (IsExpired(itemInfoCacheUtcDateTime_, projectSettings_->collectionCacheExpirationDateSec))
    isItemEntityListCached_ = false;
  if (isForce)
    isItemEntityListCached_ = false;
  else if (isItemEntityListCached_)
    return ReadTask<ItemEntityList>::Ready(itemInfoDomain_->ItemEntityList());
  return ReadTask<ItemEntityList>(LoadItemsAsync(std::move(token)));
}

plat::Task<ItemEntityList> ItemInfoService::LoadItemsAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = itemInfoDomain_;
  co_await domain->LoadItemInfoAsync(token);
  isItemEntityListCached_ = true;
  // The age counts from when the reply was stored, not from the request. Later patches of single
  // items do not renew it.
  itemInfoCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->ItemEntityList();
}

ReadTask<ItemEntityList> ItemInfoService::GetZavoCollectionAsync(bool isForce, plat::CancellationToken token) {
  // A hit while nothing loads needs no guard.
  if (!isForce && !isLoadingZavoCollectionCached_ && isZavoCollectionCached_)
    return ReadTask<ItemEntityList>::Ready(itemInfoDomain_->ZavoCollectionEntityList());
  // A plain read that arrives during a load also comes here, even when the older list is still
  // marked cached.
  return ReadTask<ItemEntityList>(GuardedZavoCollectionAsync(isForce, std::move(token)));
}

plat::Task<ItemEntityList> ItemInfoService::GuardedZavoCollectionAsync(bool isForce, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  // The wait comes before the hold; the other way round, the call would wait for its own flag.
  co_await WaitWhileLoading(isLoadingZavoCollectionCached_, token);
  LoadingFlagHold loading(isLoadingZavoCollectionCached_);
  auto domain = itemInfoDomain_;
  // The cache is looked at again because the load just waited for may have filled it. Of two plain
  // reads on an empty cache, the second waits and then returns the first one's list without a
  // request of its own. A forced read loads in either case.
  if (isForce)
    isZavoCollectionCached_ = false;
  else if (isZavoCollectionCached_)
    co_return domain->ZavoCollectionEntityList();
  co_await domain->LoadZavoCollectionAsync(token);
  isZavoCollectionCached_ = true;
  co_return domain->ZavoCollectionEntityList();
}

ItemEntity ItemInfoService::GetItemInfoUseId(const ItemId& id) const {
  // Searches only the item list held now, not the zavo collection, and starts no load.
  return FindById(itemInfoDomain_->ItemEntityList().Items, id.Value);
}

plat::Task<ItemEntity> ItemInfoService::AddOrUpdateItemApiAsync(ItemId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = itemInfoDomain_;
  // The cached flag is left alone: with no list loaded the item is returned unstored, and the next
  // plain read still loads the whole list.
  co_return co_await domain->AddOrUpdateItemApiAsync(std::move(id), token);
}

plat::Task<PrepareListingItemEntity> ItemInfoService::PrepareListingItemAsync(ItemId id, std::string price,
                                                                              plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = itemInfoDomain_;
  co_await domain->PrepareListingItemApiAsync(std::move(id), std::move(price), token);
  co_return domain->PrepareListingItemEntity();
}

plat::Task<ItemEntity> ItemInfoService::ListItemAsync(ObjectId id, std::string price, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = itemInfoDomain_;
  co_return co_await domain->ListItemApiAsync(std::move(id), std::move(price), token);
}

plat::Task<ItemEntity> ItemInfoService::CancelListingItemAsync(ItemId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = itemInfoDomain_;
  co_return co_await domain->CancelListingItemAsync(std::move(id), token);
}

}  // namespace nerolu
