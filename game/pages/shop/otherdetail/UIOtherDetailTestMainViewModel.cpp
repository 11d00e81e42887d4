/*
 * Overrides the detail page's slots with bodies that wait for no server, so the page can run on
 * fixed answers. Loading goes straight to the market slot and ignores the page parameter; the deck
 * and listing slots take effect when they are called themselves. The answers land in the same
 * fields and shared dialog models that the base class declares.
 */
#include "game/pages/shop/otherdetail/UIOtherDetailTestMainViewModel.h"

#include <utility>

#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"

namespace nerolu {

plat::Task<> UIOtherDetailTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  co_await OnGetMarketInfoApiAsync(token);
}

plat::Task<> UIOtherDetailTestMainViewModel::OnGetOtherItemApiAsync(std::string, plat::CancellationToken) { co_return; }

plat::Task<> UIOtherDetailTestMainViewModel::OnGetMarketInfoApiAsync(plat::CancellationToken) {
  // Each model is tested by itself, so one that was not injected does not stop the others from
  // getting their token.
  if (SellLabelViewModel) SellLabelViewModel->TokenType = ETokenType::UT;
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->TokenType = ETokenType::UT;
  if (EditTacklePriceDialogViewModel) EditTacklePriceDialogViewModel->TokenType = ETokenType::UT;
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceUnit = ETokenType::UT;
  co_return;
}

plat::Task<> UIOtherDetailTestMainViewModel::OnGetDeckApiAsync(plat::CancellationToken) {
  ZoneNum = 1;
  co_return;
}

plat::Task<> UIOtherDetailTestMainViewModel::OnPrepareListingItemApiAsync(ItemId, std::string price, plat::CancellationToken) {
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceValue = std::move(price);
  IsEnableListing = true;
  co_return;
}

plat::Task<> UIOtherDetailTestMainViewModel::OnListItemApiAsync(ItemId, std::string, plat::CancellationToken) {
  // The id and price arguments go unused: the base helper takes none and works from what the view
  // models already hold.
  UpdateItemSellPriceOfViewModel();
  co_return;
}

plat::Task<> UIOtherDetailTestMainViewModel::OnCancelListingItemApiAsync(ItemId, plat::CancellationToken) { co_return; }

}  // namespace nerolu
