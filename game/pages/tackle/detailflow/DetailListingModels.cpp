/*
 * Copies listing data between the preview's answer, the confirmation dialog and the sell labels,
 * keeping no state of its own.
 */
#include "game/pages/tackle/detailflow/DetailListingModels.h"

#include <utility>

#include "framework/device/analytics/KivAnalytics.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/pages/tackle/detail/DetailPageTexts.h"
#include "game/ui/card/label/UISellLabel.h"

namespace nerolu {

void FillDetailListingConfirmation(UIConfirmTackleSellDialogViewModel& dialog, std::string assetId,
                                   std::shared_ptr<UIUrlImageViewModel> image, const std::optional<std::string>& listPrice,
                                   UIConfirmTackleSellDialogNftType type,
                                   const std::optional<std::vector<std::shared_ptr<MarketFee>>>& fees,
                                   UIConfirmTackleSellDialogViewModel::ListingApiActionDelegate commit) {
  dialog.AssetId = std::move(assetId);
  dialog.UrlImageViewModel = std::move(image);
  // A preview without a price clears the text, so a price from an earlier listing cannot stay in
  // the dialog.
  dialog.ListPriceValue = listPrice.value_or(std::string());
  dialog.UIConfirmTackleSellDialogNftType = type;
  DetailPageTexts::ApplyListingFees(fees, dialog);
  dialog.ListingApiAction = std::move(commit);
}

void RecordDetailListing(PageCommonInfoService* pageCommon, UISellLabelViewModel* label,
                         std::optional<plat::DateTime> listedAt, const std::string& itemType, const std::string& price) {
  if (pageCommon) pageCommon->ClearPageCommonInfoCache();
  // Without a listed time the label keeps its previous day; the event below is sent either way.
  if (label && listedAt) label->SoldDay = *listedAt;
  kiv::AnalyticsEventParameters parameters{{"cp_item_type", itemType}, {"cp_market_price", price}};
  kiv::KivAnalytics::SendEventCount("MarketList", &parameters);
}

void SetDetailListingPrice(const UIConfirmTackleSellDialogViewModel* confirmation, UISellLabelViewModel* label,
                           UISellLabelViewModel* cardLabel) {
  if (!confirmation) return;
  // This is the price FillDetailListingConfirmation stored from the preview, not the typed text:
  // if "1.50" was typed and the preview answered "1.5", both labels show "1.5". Without a
  // confirmation both labels keep their old price.
  const std::string& price = confirmation->ListPriceValue;
  if (label) label->PriceValue = price;
  if (cardLabel) cardLabel->PriceValue = price;
}

}  // namespace nerolu
