#pragma once
// UIShopTestMainViewModel: the shop page's view model offline. The list load, the store
// requests, the on-chain fetch, the buy-and-open purchase, the reward fetches, the recycle
// and the header refresh complete at once and change nothing (the offline shop shows no
// cards); every preview is buyable, and a plain purchase only takes the card's picture as
// the reward's. The pay slot and the promotion flag are the online ones: since the on-chain
// fetch holds no payment, a payment offline answers an error text and sends nothing.

#include <string>

#include "game/pages/shop/shop/UIShopMainViewModel.h"

namespace nerolu {

class UIShopTestMainViewModel final : public UIShopMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnShopItemsApiAsync(bool isForce, plat::CancellationToken token) override;
  plat::Task<> OnPrepareBuyingShopItemApiAsync(ShopItemId id, bool isUseTicket, plat::CancellationToken token) override;
  plat::Task<> OnBuyShopItemApiAsync(ShopItemId id, plat::CancellationToken token) override;
  plat::Task<> OnBuyIapProductRequestAsync(ShopItemId id, plat::CancellationToken token) override;
  plat::Task<> OnBuyAndOpenShopItemApiAsync(ShopItemId id, plat::CancellationToken token) override;
  plat::Task<> OnBuyAndOpenIapProductRequestAsync(ShopItemId id, plat::CancellationToken token) override;
  plat::Task<> OnBuyShopItemOnChainApiAsync(ShopItemId id, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token) override;
  plat::Task<> OnRecycleApiAsync(ERecycleWhat what, std::uint64_t id, plat::CancellationToken token) override;
  plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token) override;
};

}  // namespace nerolu
