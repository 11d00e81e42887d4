#pragma once
// DetailListingModels: what the detail pages' view models write around a market listing,
// held once for the tackle, tackle box and other-item view models: the confirmation dialog
// of a listing preview, and the sell labels and the analytics after the listing itself.
//
//   FillDetailListingConfirmation(*ConfirmTackleSellDialogViewModel, id, image, result->listPrice,
//                                 UIConfirmTackleSellDialogNftType::Tackle, result->fees, commit);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct MarketFee;
class PageCommonInfoService;
class UISellLabelViewModel;
class UIUrlImageViewModel;

/// The confirmation of a listing preview: the holding's id and picture, the price the
/// preview lists at, its fee rates, and the commit the dialog's decision runs.
void FillDetailListingConfirmation(UIConfirmTackleSellDialogViewModel& dialog, std::string assetId,
                                   std::shared_ptr<UIUrlImageViewModel> image, const std::optional<std::string>& listPrice,
                                   UIConfirmTackleSellDialogNftType type,
                                   const std::optional<std::vector<std::shared_ptr<MarketFee>>>& fees,
                                   UIConfirmTackleSellDialogViewModel::ListingApiActionDelegate commit);

/// After a listing: the page-common information read anew next time (the market's
/// figures moved), the label's listed day (none when the server answered no record), and
/// the "MarketList" event with the item type and the price.
void RecordDetailListing(PageCommonInfoService* pageCommon, UISellLabelViewModel* label,
                         std::optional<plat::DateTime> listedAt, const std::string& itemType, const std::string& price);

/// The confirmation's listed price on the page's sell label and on the price dialog's card
/// label (either may be missing).
void SetDetailListingPrice(const UIConfirmTackleSellDialogViewModel* confirmation, UISellLabelViewModel* label,
                           UISellLabelViewModel* cardLabel);

}  // namespace nerolu
