#pragma once
// UIEditTacklePriceDialog, key "EditTacklePrice": the new price of a listed item. Each
// opening writes the unit, empties the field and keeps the decision off until a keystroke
// leaves a text in it (that text becomes Price; emptying the field turns the decision off
// again and leaves Price as it was). The decision empties the field (Price keeps the typed
// text) and closes, waiting for the close. A tackle's card is drawn with its sale label.
//
// Template fields (paths from the dialog's object), besides the dialog base's (its
// "decisionButton" is the one the entry switches): "detailInfoDisplayParts"
// (UIDetailInfoDisplayParts), "inputPriceField" (UIInputField), "unitText" (UIText).

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIEditTacklePriceDialog : public UIGameDialog<UIEditTacklePriceDialog, UIEditTacklePriceDialogViewModel> {
 public:
  UIEditTacklePriceDialog() = default;
  UIEditTacklePriceDialog(const UIEditTacklePriceDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIDetailInfoDisplayParts> detailInfoDisplayParts;
  kiv::ComponentLink<UIInputField> inputPriceField;
  kiv::ComponentLink<UIText> unitText;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The field's listener: an empty text turns the decision off and keeps Price; any other
  /// turns it on and becomes Price.
  void CheckPriceFields(const std::string& value);
  void OnClickDecision();

 private:
  void SetDecisionPressable(bool pressable) const;
  void WriteUnit() const;
};

/// The results UIEditTacklePriceDialog closes with.
struct UIEditTacklePriceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
