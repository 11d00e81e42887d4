/*
 * Answers each shop request by awaiting a call on the shared ShopInfoDomain and then returning the
 * entity the domain holds for it. The item list itself lives in the domain; the service keeps just
 * a flag that says whether that list may be served again without a request. ShopInfoUtil stands
 * apart from this state and looks only at the list it is given.
 */
#include "game/domain/shop/ShopInfoService.h"

#include <utility>

#include "game/protocol/ItemRecords.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

// A forced read clears the flag before the load starts, so if that load throws, the next unforced
// read loads again instead of serving the old list. An unforced read with the flag set gets a
// finished task and starts no load.
ReadTask<ShopItemEntityList> ShopInfoService::GetShopInfoAsync(bool isForce, Token token) {
  if (isForce)
    isShopItemEntityListCached_ = false;
  else if (isShopItemEntityListCached_)
    return ReadTask<ShopItemEntityList>::Ready(shopInfoDomain_->ShopItemEntityList());
  return ReadTask<ShopItemEntityList>(LoadAsync(std::move(token)));
}

plat::Task<ShopItemEntityList> ShopInfoService::LoadAsync(Token token) {
  const auto call = BeginCall(token);
  auto domain = shopInfoDomain_;
  co_await domain->LoadShopInfoAsync(token);
  // Reached only when the load did not throw, so a failed load never marks the list as cached.
  isShopItemEntityListCached_ = true;
  co_return domain->ShopItemEntityList();
}

// Each purchase keeps its arguments and the domain in its own frame: the caller may not
// outlive the wait.
plat::Task<PrepareBuyingShopItemEntity> ShopInfoService::GetPrepareBuyingShopItemAsync(ShopItemId id, bool isUseTicket,
                                                                                      Token token) {
  const auto call = BeginCall(token);
  auto domain = shopInfoDomain_;
  co_await domain->PrepareBuyingShopItemApiAsync(id, isUseTicket, token);
  co_return domain->PrepareBuyingShopItemEntity();
}

plat::Task<BuyShopItemEntity> ShopInfoService::GetBuyShopItemAsync(ShopItemId id, bool isUseTicket, Token token) {
  const auto call = BeginCall(token);
  auto domain = shopInfoDomain_;
  co_await domain->BuyShopItemApiAsync(id, isUseTicket, token);
  co_return domain->BuyShopItemEntity();
}

plat::Task<BuyShopItemEntity> ShopInfoService::GetBuyShopItemIapAsync(ShopItemId id,
                                                                      std::shared_ptr<IapReceiptInput> iapReceipt,
                                                                      Token token) {
  const auto call = BeginCall(token);
  auto domain = shopInfoDomain_;
  co_await domain->BuyIapProductIapAsync(id, std::move(iapReceipt), token);
  co_return domain->BuyShopItemEntity();
}

plat::Task<OnChainPayArgumentsEntity> ShopInfoService::GetBuyShopItemOnChainAsync(ShopItemId id, Token token) {
  const auto call = BeginCall(token);
  auto domain = shopInfoDomain_;
  co_await domain->BuyShopItemOnChainApiAsync(id, token);
  co_return domain->OnChainPayArgumentsEntity();
}

plat::Task<BuyAndOpenShopItemEntity> ShopInfoService::GetBuyAndOpenShopItemAsync(ShopItemId id, bool isUseTicket,
                                                                                Token token) {
  const auto call = BeginCall(token);
  auto domain = shopInfoDomain_;
  co_await domain->BuyAndOpenShopItemApiAsync(id, isUseTicket, token);
  co_return domain->BuyAndOpenShopItemEntity();
}

plat::Task<BuyAndOpenShopItemEntity> ShopInfoService::GetBuyAndOpenShopItemIapAsync(
    ShopItemId id, std::shared_ptr<IapReceiptInput> iapReceipt, Token token) {
  const auto call = BeginCall(token);
  auto domain = shopInfoDomain_;
  co_await domain->BuyAndOpenShopItemIapApiAsync(id, std::move(iapReceipt), token);
  co_return domain->BuyAndOpenShopItemEntity();
}

bool ShopInfoUtil::HasTicketOrFreeShopItem(const std::vector<ShopItemEntity>& shopItemEntityList) {
  for (const auto& entity : shopItemEntityList) {
    const auto& item = entity.ShopItem;
    // Items with iap set are passed over before the ticket check, so a ticket on one does not
    // count.
    if (!item || item->iap) continue;
    // The ticket decides first: with amount 1 the price is not looked at, with amount 0 the item
    // can still count through its price.
    if (item->availableTicket && item->availableTicket->amount > 0) return true;
    if (!item->price) continue;
    // Price text that does not parse gives no value, so the item counts as not free and the search
    // goes on.
    if (const auto price = plat::Decimal::TryParse(*item->price); price && price->IsZero()) return true;
  }
  return false;
}

}  // namespace nerolu
