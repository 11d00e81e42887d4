#pragma once
// UISaleOfExhibitDialog, key "SaleOfExhibit": reports a sale: the sold item's card, its
// price row (the card's buy-button price and token) and the title, the item's name followed
// by " sold"; its decision closes with "Decision".
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "detailInfoDisplayParts" (UIDetailInfoDisplayParts), "sellingBuyValue"
// (UIConsumePointValue), "headerTitleTxt" (UIText).

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/market/UISaleOfExhibitDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISaleOfExhibitDialog : public UIGameDialog<UISaleOfExhibitDialog, UISaleOfExhibitDialogViewModel> {
 public:
  UISaleOfExhibitDialog() = default;
  UISaleOfExhibitDialog(const UISaleOfExhibitDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIDetailInfoDisplayParts> detailInfoDisplayParts;
  kiv::ComponentLink<UIConsumePointValue> sellingBuyValue;
  kiv::ComponentLink<UIText> headerTitleTxt;

  /// The card, the price row (none for a mode without a card), the title.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();
};

/// The results UISaleOfExhibitDialog closes with.
struct UISaleOfExhibitDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
