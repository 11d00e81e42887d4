#pragma once
// UIMarketPurchaseDialog, key "MarketPurchase": reports a completed purchase, the item's
// name in its title (a localised entry with one text argument); its decision closes with
// "Decision".
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "titleString" ({"table", "key", "text"}: the title's localised entry and its UIText).

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace nerolu {

class UIMarketPurchaseDialog : public UIGameDialog<UIMarketPurchaseDialog, UIMarketPurchaseDialogViewModel> {
 public:
  UIMarketPurchaseDialog() = default;
  UIMarketPurchaseDialog(const UIMarketPurchaseDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  std::shared_ptr<plat::LocalizeStringEvent> titleString;
  kiv::ComponentLink<UIText> titleLabel;

  /// The view model's LoadAsync, then the view model bound with a forced redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The title's entry with the item's name.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  void OnClickDecision();

 protected:
  void Awake() override;
};

/// The results UIMarketPurchaseDialog closes with.
struct UIMarketPurchaseDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
