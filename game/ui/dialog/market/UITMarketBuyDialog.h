#pragma once
// UITMarketBuyDialog, key "TMarketBuy": a listed item's card and its price row (the card's
// buy-button price and token); its decision closes with "Decision". A display mode without
// a card keeps the row it showed before.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "detailInfoDisplayParts" (UIDetailInfoDisplayParts), "consumePointValue" (UIConsumePointValue).

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/market/UITMarketBuyDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITMarketBuyDialog : public UIGameDialog<UITMarketBuyDialog, UITMarketBuyDialogViewModel> {
 public:
  UITMarketBuyDialog() = default;
  UITMarketBuyDialog(const UITMarketBuyDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIDetailInfoDisplayParts> detailInfoDisplayParts;
  kiv::ComponentLink<UIConsumePointValue> consumePointValue;

  /// The card drawn, then the price row.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();
  /// The price row's view model the dialog built last.
  [[nodiscard]] std::shared_ptr<UIConsumePointValueViewModel> ConsumePointValueData() const { return _consumePointValueData; }

 private:
  std::shared_ptr<UIConsumePointValueViewModel> _consumePointValueData;
};

/// The results UITMarketBuyDialog closes with.
struct UITMarketBuyDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
