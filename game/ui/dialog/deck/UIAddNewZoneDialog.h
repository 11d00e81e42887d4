#pragma once
// UIAddNewZoneDialog: confirms adding one more cell to the fishing deck: the cell count
// before and after, one cost row per cost (as many as the template has rows; further
// costs are not shown), and when no cell can be added the reason and the buy-zavo offer
// (shown when the server enables it and a wallet exists; pressing it closes the dialog
// with "Cancel"). The decision closes with "Decision" (the home page adds the cell then).
//
// Template fields, besides the dialog base's: "zoneNumText" (UILevelUpText), "errorText"
// (UIText), "buyZavoButton" (UIBuyZavo), "contentText" ({"table", "key", "text"}: one
// whole-number argument, the current cell count), "costPointValueList" (UIConsumePointValue
// rows, in order), "decisionButton" (UIButton). Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace nerolu {

class UIAddNewZoneDialog : public UIGameDialog<UIAddNewZoneDialog, UIAddNewZoneDialogViewModel> {
 public:
  UIAddNewZoneDialog() = default;
  UIAddNewZoneDialog(const UIAddNewZoneDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UILevelUpText> zoneNumText;
  kiv::ComponentLink<UIText> errorText;
  kiv::ComponentLink<UIBuyZavo> buyZavoButton;
  std::shared_ptr<plat::LocalizeStringEvent> contentMessage;
  kiv::ComponentLink<UIText> contentText;
  std::vector<kiv::ComponentLink<UIConsumePointValue>> costPointValueList;
  kiv::ComponentLink<UIButton> decisionButton;

  /// Binds the view model with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The counts and the cost rows, then the enable state, the error, the buy-zavo offer and
  /// the content line.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UIAddNewZoneDialog closes with.
struct UIAddNewZoneDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
