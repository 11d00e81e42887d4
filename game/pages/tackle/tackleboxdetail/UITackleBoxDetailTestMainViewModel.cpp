/*
 * Serves the tackle box detail page with fixed answers, each call finishing without waiting on a
 * server. Loading goes straight to the market call, which puts the GT token type on whichever
 * label and dialogs exist. Opening a box and preparing a listing then set the flags that enable
 * those steps.
 */
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailTestMainViewModel.h"

#include <utility>

#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"

namespace nerolu {

plat::Task<> UITackleBoxDetailTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  co_await OnGetMarketInfoApiAsync(token);
}

plat::Task<> UITackleBoxDetailTestMainViewModel::OnGetTackleBoxApiAsync(::nerolu::TackleBoxId) { co_return; }

plat::Task<> UITackleBoxDetailTestMainViewModel::OnOpenTackleBoxApiAsync(::nerolu::TackleBoxId, plat::CancellationToken) {
  IsEnableOpening = true;
  co_return;
}

plat::Task<> UITackleBoxDetailTestMainViewModel::OnGetMarketInfoApiAsync(plat::CancellationToken) {
  // Each child view model may be absent, so each has its own null check and one missing dialog
  // does not stop the others.
  if (SellLabelViewModel) SellLabelViewModel->TokenType = ETokenType::GT;
  if (TackleSellDialogViewModel) TackleSellDialogViewModel->TokenType = ETokenType::GT;
  if (EditTacklePriceDialogViewModel) EditTacklePriceDialogViewModel->TokenType = ETokenType::GT;
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceUnit = ETokenType::GT;
  co_return;
}

plat::Task<> UITackleBoxDetailTestMainViewModel::OnPrepareListingTackleBoxApiAsync(::nerolu::TackleBoxId, std::string price,
                                                                                   plat::CancellationToken) {
  if (ConfirmTackleSellDialogViewModel) ConfirmTackleSellDialogViewModel->ListPriceValue = std::move(price);
  // The text is not parsed, so whatever price was typed enables the listing.
  IsEnableListing = true;
  co_return;
}

plat::Task<> UITackleBoxDetailTestMainViewModel::OnListTackleBoxApiAsync(::nerolu::TackleBoxId, std::string,
                                                                         plat::CancellationToken) {
  // The price argument goes unused; the helper takes none and works from what the view model
  // already holds.
  UpdateTackleBoxDetailSellPriceOfViewModel();
  co_return;
}

plat::Task<> UITackleBoxDetailTestMainViewModel::OnCancelListingTackleBoxApiAsync(::nerolu::TackleBoxId,
                                                                                  plat::CancellationToken) {
  co_return;
}

}  // namespace nerolu
