/*
 * Replaces the page's server and store steps with coroutines that return without awaiting
 * anything, so the inherited flow can run through them unchanged. Only the prepare and plain buy
 * steps write state, and both write members inherited from the online view model.
 */
#include "game/pages/shop/shop/UIShopTestMainViewModel.h"

#include "game/ui/list/kinds/UICommonListKinds.h"

namespace nerolu {

plat::Task<> UIShopTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnShopItemsApiAsync(bool, plat::CancellationToken) { co_return; }

plat::Task<> UIShopTestMainViewModel::OnPrepareBuyingShopItemApiAsync(ShopItemId, bool, plat::CancellationToken) {
  // Set without looking at the id or the ticket choice.
  IsBuyAbleSelectedItem = true;
  co_return;
}

plat::Task<> UIShopTestMainViewModel::OnBuyShopItemApiAsync(ShopItemId id, plat::CancellationToken) {
  // Looks for the first card whose detail has the bought id and shares that card's image view
  // model rather than making a new one. Empty cards and cards without detail are passed over; with
  // no match the earlier reward image stays.
  for (const auto& card : ShopListViewModel)
    if (card && card->DetailInfo && card->DetailInfo->Id == id) {
      BuyItemUrlImageViewModel = card->DetailInfo->UrlImageViewModel;
      break;
    }
  co_return;
}

plat::Task<> UIShopTestMainViewModel::OnBuyIapProductRequestAsync(ShopItemId, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnBuyAndOpenShopItemApiAsync(ShopItemId, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnBuyAndOpenIapProductRequestAsync(ShopItemId, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnBuyShopItemOnChainApiAsync(ShopItemId, plat::CancellationToken) { co_return; }

plat::Task<> UIShopTestMainViewModel::OnGetTackleApiAsync(std::string, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnGetTackleBoxApiAsync(std::string, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnGetOtherItemApiAsync(std::string, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnRecycleApiAsync(ERecycleWhat, std::uint64_t, plat::CancellationToken) { co_return; }
plat::Task<> UIShopTestMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken) { co_return; }

}  // namespace nerolu
