#include "game/domain/item/ItemInfo.h"

#include <stdexcept>
#include <utility>

#include "game/protocol/ItemOperations.h"

namespace nerolu {

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetItemInfoApiResult>> ItemInfoRepository::LoadItemInfoAsync(plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetItemInfoGraphQLApi>(), "GetItemInfoGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetZavoCollectionApiResult>> ItemInfoRepository::LoadZavoCollectionAsync(
    plat::CancellationToken token) const {
  auto api = std::make_shared<GetZavoCollectionGraphQLApi>();
  auto input = std::make_shared<ZavoCollectionQueryInput>();
  input->SetOrderByValue(EZavoCollectionQueryOrderBy::CREATED_AT_DESC);
  api->SetZavoCollectionInput(input);
  api->SetSize(EItemMasterImageSize::W256);
  return RunOperation(std::move(api), "GetZavoCollectionGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetItemsApiResult>> ItemInfoRepository::AddOrUpdateItemApiAsync(
    ItemId id, plat::CancellationToken token) const {
  auto api = std::make_shared<GetItemsGraphQLApi>();
  auto input = std::make_shared<ItemsQueryInput>();
  input->ids = std::vector<std::uint64_t>{id.ApiValue()};
  api->SetItemsInput(input);
  return RunOperation(std::move(api), "GetItemsGraphQLApi", token);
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

void ItemInfoDomain::SetItemInfo(const GetItemInfoApiResult& result) { itemEntityList_ = ::nerolu::ItemEntityList(result.items); }

void ItemInfoDomain::SetZavoInfo(const GetZavoCollectionApiResult& result) {
  zavoCollectionEntityList_ = ::nerolu::ItemEntityList(result.zavoCollection);
}

plat::Task<ItemEntity> ItemInfoDomain::AddOrUpdateItemApiAsync(ItemId id, plat::CancellationToken token) {
  auto result = co_await itemInfoRepository_->AddOrUpdateItemApiAsync(id, token);
  std::shared_ptr<Item> asked;
  if (result->items)
    for (const auto& item : *result->items)
      if (item && item->id == id.Value) {
        asked = item;
        break;
      }
  if (!asked) throw DomainCallException("GetItemsGraphQLApi: the reply holds no item " + id.Value.value_or(""));
  co_return AddOrUpdateItem(std::move(asked));
}

ItemEntity ItemInfoDomain::AddOrUpdateItem(std::shared_ptr<Item> item) {
  return AddOrUpdate(itemEntityList_.Items, std::move(Required(item, "item")));
}

void ItemInfoDomain::AddItemEntity(const ItemEntity& entity) {
  if (!itemEntityList_.Items) itemEntityList_.Items = std::make_shared<::nerolu::ItemEntityList::Entities>();
  itemEntityList_.Items->push_back(entity);
}

void ItemInfoDomain::RemoveItemEntity(const ItemId& id) {
  RemoveAllWithId(itemEntityList_.Items, id.Value);
  RemoveAllWithId(zavoCollectionEntityList_.Items, id.Value);
}

// --- service ---------------------------------------------------------------------------------

ItemInfoService::ItemInfoService(std::shared_ptr<const ProjectSettings> projectSettings,
                                 plat::di::IObjectResolver* lifetimeScope)
    : DomainServiceBase(lifetimeScope), projectSettings_(std::move(projectSettings)) {
  if (!projectSettings_) throw std::invalid_argument("ItemInfoService needs the project settings");
}

ReadTask<ItemEntityList> ItemInfoService::GetItemInfoAsync(bool isForce, plat::CancellationToken token) {
  if (IsExpired(itemInfoCacheUtcDateTime_, projectSettings_->collectionCacheExpirationDateSec))
    isItemEntityListCached_ = false;
  if (isForce)
    isItemEntityListCached_ = false;
  else if (isItemEntityListCached_)
    return ReadTask<ItemEntityList>::Ready(itemInfoDomain_->ItemEntityList());
  return ReadTask<ItemEntityList>(LoadItemsAsync(std::move(token)));
}

plat::Task<ItemEntityList> ItemInfoService::LoadItemsAsync(plat::CancellationToken token) {
  auto domain = itemInfoDomain_;
  co_await domain->LoadItemInfoAsync(token);
  isItemEntityListCached_ = true;
  itemInfoCacheUtcDateTime_ = plat::DateTime::UtcNow();
  co_return domain->ItemEntityList();
}

ReadTask<ItemEntityList> ItemInfoService::GetZavoCollectionAsync(bool isForce, plat::CancellationToken token) {
  // A hit while nothing loads needs no guard.
  if (!isForce && !isLoadingZavoCollectionCached_ && isZavoCollectionCached_)
    return ReadTask<ItemEntityList>::Ready(itemInfoDomain_->ZavoCollectionEntityList());
  return ReadTask<ItemEntityList>(GuardedZavoCollectionAsync(isForce, std::move(token)));
}

plat::Task<ItemEntityList> ItemInfoService::GuardedZavoCollectionAsync(bool isForce, plat::CancellationToken token) {
  co_await WaitWhileLoading(isLoadingZavoCollectionCached_, token);
  LoadingFlagHold loading(isLoadingZavoCollectionCached_);
  auto domain = itemInfoDomain_;
  if (isForce)
    isZavoCollectionCached_ = false;
  else if (isZavoCollectionCached_)
    co_return domain->ZavoCollectionEntityList();
  co_await domain->LoadZavoCollectionAsync(token);
  isZavoCollectionCached_ = true;
  co_return domain->ZavoCollectionEntityList();
}

ItemEntity ItemInfoService::GetItemInfoUseId(const ItemId& id) const {
  return FindById(itemInfoDomain_->ItemEntityList().Items, id.Value);
}

plat::Task<ItemEntity> ItemInfoService::AddOrUpdateItemApiAsync(ItemId id, plat::CancellationToken token) {
  auto domain = itemInfoDomain_;
  co_return co_await domain->AddOrUpdateItemApiAsync(std::move(id), token);
}

}  // namespace nerolu
