/*
 * Sends the shop's list read and its purchases to the server and keeps the latest answers. Each
 * domain call awaits one repository call, which fills in a GraphQL operation and runs it, and then
 * gives the reply to a setter that replaces one stored entity. The setter runs only when the await
 * returns normally, so a call that throws leaves the earlier answer in place. Calls are not
 * serialized here: when two write the same entity, the one that finishes last is kept.
 */
#include "game/domain/shop/ShopInfo.h"

#include <utility>

#include "game/domain/common/DomainCall.h"
#include "game/protocol/ShopOperations.h"

namespace nerolu {

plat::Task<std::shared_ptr<GetShopInfoApiResult>> ShopInfoRepository::LoadShopInfoAsync(Token token) const {
  return RunOperation(std::make_shared<GetShopInfoGraphQLApi>(), "GetShopInfoGraphQLApi", std::move(token));
}

// Takes the same id and ticket choice as BuyShopItemApiAsync but runs a separate operation, so
// pass the same values to both if the preview is to match the purchase.
plat::Task<std::shared_ptr<PrepareBuyingShopItemApiResult>> ShopInfoRepository::PrepareBuyingShopItemApiAsync(
    ShopItemId id, bool useTicket, Token token) const {
  auto api = std::make_shared<PrepareBuyingShopItemGraphQLApi>();
  api->SetShopItemId(id.Value);
  api->SetUseTicket(useTicket);
  return RunOperation(std::move(api), "PrepareBuyingShopItemGraphQLApi", std::move(token));
}

plat::Task<std::shared_ptr<BuyShopItemApiResult>> ShopInfoRepository::BuyShopItemApiAsync(ShopItemId id, bool useTicket,
                                                                                          Token token) const {
  auto api = std::make_shared<BuyShopItemGraphQLApi>();
  api->SetShopItemId(id.Value);
  api->SetUseTicket(useTicket);
  return RunOperation(std::move(api), "BuyShopItemGraphQLApi", std::move(token));
}

// The receipt takes the place of the ticket choice; this operation has no ticket input.
plat::Task<std::shared_ptr<BuyShopItemIapApiResult>> ShopInfoRepository::BuyShopItemIapApiAsync(
    ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt, Token token) const {
  auto api = std::make_shared<BuyShopItemIapGraphQLApi>();
  api->SetShopItemId(id.Value);
  api->SetIapReceiptInput(iapReceipt);
  return RunOperation(std::move(api), "BuyShopItemIapGraphQLApi", std::move(token));
}

plat::Task<std::shared_ptr<BuyShopItemOnChainApiResult>> ShopInfoRepository::BuyShopItemOnChainApiAsync(
    ShopItemId id, Token token) const {
  auto api = std::make_shared<BuyShopItemOnChainGraphQLApi>();
  api->SetShopItemId(id.Value);
  return RunOperation(std::move(api), "BuyShopItemOnChainGraphQLApi", std::move(token));
}

plat::Task<std::shared_ptr<BuyAndOpenShopItemApiResult>> ShopInfoRepository::BuyAndOpenShopItemApiAsync(
    ShopItemId id, bool useTicket, Token token) const {
  auto api = std::make_shared<BuyAndOpenShopItemGraphQLApi>();
  api->SetShopItemId(id.Value);
  api->SetUseTicket(useTicket);
  return RunOperation(std::move(api), "BuyAndOpenShopItemGraphQLApi", std::move(token));
}

plat::Task<std::shared_ptr<BuyAndOpenShopItemIapApiResult>> ShopInfoRepository::BuyAndOpenShopItemIapApiAsync(
    ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt, Token token) const {
  auto api = std::make_shared<BuyAndOpenShopItemIapGraphQLApi>();
  api->SetShopItemId(id.Value);
  api->SetIapReceiptInput(iapReceipt);
  return RunOperation(std::move(api), "BuyAndOpenShopItemIapGraphQLApi", std::move(token));
}

// The domain's calls keep their arguments by value: the caller may not outlive the wait.
plat::Task<> ShopInfoDomain::LoadShopInfoAsync(Token token) {
  auto result = co_await shopInfoRepository_.LoadShopInfoAsync(token);
  SetShopInfo(*result);
}

// The preview has an entity of its own, so preparing a purchase does not overwrite the answer of
// the last one.
plat::Task<> ShopInfoDomain::PrepareBuyingShopItemApiAsync(ShopItemId id, bool isUseTicket, Token token) {
  auto result = co_await shopInfoRepository_.PrepareBuyingShopItemApiAsync(id, isUseTicket, token);
  SetPrepareBuyingShopItem(*result);
}

plat::Task<> ShopInfoDomain::BuyShopItemApiAsync(ShopItemId id, bool isUseTicket, Token token) {
  auto result = co_await shopInfoRepository_.BuyShopItemApiAsync(id, isUseTicket, token);
  SetBuyShopItem(*result);
}

// Only the pointer is moved on, the receipt record is not cloned here. A caller that keeps its own
// pointer should leave the record unchanged until the task has ended.
plat::Task<> ShopInfoDomain::BuyIapProductIapAsync(ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt,
                                                   Token token) {
  auto result = co_await shopInfoRepository_.BuyShopItemIapApiAsync(id, std::move(iapReceipt), token);
  SetBuyShopItemIap(*result);
}

plat::Task<> ShopInfoDomain::BuyShopItemOnChainApiAsync(ShopItemId id, Token token) {
  auto result = co_await shopInfoRepository_.BuyShopItemOnChainApiAsync(id, token);
  SetBuyShopItemOnChain(*result);
}

plat::Task<> ShopInfoDomain::BuyAndOpenShopItemApiAsync(ShopItemId id, bool isUseTicket, Token token) {
  auto result = co_await shopInfoRepository_.BuyAndOpenShopItemApiAsync(id, isUseTicket, token);
  SetBuyAndOpenShopItem(*result);
}

plat::Task<> ShopInfoDomain::BuyAndOpenShopItemIapApiAsync(ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt,
                                                           Token token) {
  auto result = co_await shopInfoRepository_.BuyAndOpenShopItemIapApiAsync(id, std::move(iapReceipt), token);
  SetBuyAndOpenShopItemIap(*result);
}

// std::in_place builds an engaged vector of size 0; an empty optional in its place would pass the
// absence on to the list.
void ShopInfoDomain::SetShopInfo(const GetShopInfoApiResult& result) {
  // A reply without the array still loads: an empty list, not an absent one.
  shopItemEntityList_ = ::nerolu::ShopItemEntityList(
      result.shopItems ? result.shopItems : std::optional<std::vector<std::shared_ptr<ShopItem>>>(std::in_place));
}

void ShopInfoDomain::SetPrepareBuyingShopItem(const PrepareBuyingShopItemApiResult& result) {
  prepareBuyingShopItemEntity_ = ::nerolu::PrepareBuyingShopItemEntity(result.prepareBuyingShopItem);
}

// The type of the record selects the constructor, which fills the plain part and leaves the
// receipt part null. A null record still replaces the former answer: both parts are then null.
void ShopInfoDomain::SetBuyShopItem(const BuyShopItemApiResult& result) {
  buyShopItemEntity_ = ::nerolu::BuyShopItemEntity(result.buyShopItem);
}

// Writes the same member as SetBuyShopItem. After a plain purchase followed by one with a receipt,
// BuyShopItemResult is null and BuyShopItemIapResult holds the new record.
void ShopInfoDomain::SetBuyShopItemIap(const BuyShopItemIapApiResult& result) {
  buyShopItemEntity_ = ::nerolu::BuyShopItemEntity(result.buyShopItemIap);
}

// The reply carries payment arguments, not a purchase result, so it has its own entity and
// buyShopItemEntity_ keeps the last plain or receipt answer.
void ShopInfoDomain::SetBuyShopItemOnChain(const BuyShopItemOnChainApiResult& result) {
  onChainPayArgumentsEntity_ = ::nerolu::OnChainPayArgumentsEntity(result.buyShopItemOnChain);
}

void ShopInfoDomain::SetBuyAndOpenShopItem(const BuyAndOpenShopItemApiResult& result) {
  buyAndOpenShopItemEntity_ = ::nerolu::BuyAndOpenShopItemEntity(result.buyAndOpenShopItem);
}

// Shares its member with SetBuyAndOpenShopItem in the same way, and leaves buyShopItemEntity_
// alone: buying and opening in one step does not show up as a plain purchase.
void ShopInfoDomain::SetBuyAndOpenShopItemIap(const BuyAndOpenShopItemIapApiResult& result) {
  buyAndOpenShopItemEntity_ = ::nerolu::BuyAndOpenShopItemEntity(result.buyAndOpenShopItemIap);
}

}  // namespace nerolu
