#pragma once
// UITackleSellDialog, key "TackleSell": the price entry of a new listing. Each opening
// empties the field and keeps the decision off until a keystroke leaves a text in it (that
// text becomes Price; emptying the field turns the decision off again and leaves Price as it
// was); a redraw also turns it off until the next keystroke. Bounds, decimals and the token
// are judged by the server's listing preview, which the page runs with Price after
// "Decision". The decision empties the field (Price keeps the typed text) and closes.
// A tackle's card is drawn without its sale label.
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
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITackleSellDialog : public UIGameDialog<UITackleSellDialog, UITackleSellDialogViewModel> {
 public:
  UITackleSellDialog() = default;
  UITackleSellDialog(const UITackleSellDialog& other);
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

/// The results UITackleSellDialog closes with.
struct UITackleSellDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
