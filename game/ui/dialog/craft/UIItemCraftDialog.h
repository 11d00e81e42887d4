#pragma once
// UIItemCraftDialog: confirms an item recipe before the craft page performs it: the item's
// name and picture, its skill (the effect and range rarity symbols, the effect, range and
// power values and the effect's help text in a balloon that the information button shows
// and hides) when it has one, the zavo it needs against the zavo held, and a decision that
// takes presses only when the server's preview says the recipe can be performed. The
// decision runs the page's PerformRecipeApiAction once with the card's recipe and closes
// with "Decision" (at once without a delegate); a failing delegate leaves the dialog open.
//
// Template fields, besides the dialog base's: "itemNameTxt" (UIText), "urlImage"
// (UIUrlImage), "skillArea" (panel), "skillEffectRaritySymbol", "skillRangeRaritySymbol"
// (UIRaritySymbol), "skillEffectValue", "skillRangeValue", "skillPowerValue"
// (UISkillValue), "skillEffectHelpPopup" (UIHelpPopup), "zavoCountDisplayGroup"
// (UIZavoCountDisplayGroup), "zavoCountDisplayArea" (the element whose direct children are
// shown), "confirmButton" (UIButton). Handlers: "OnClickDecision",
// "OnClickSkillEffectInformation", "OnClickCancel".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/help/UIHelpPopup.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIItemCraftDialog : public UIGameDialog<UIItemCraftDialog, UIItemCraftDialogViewModel> {
 public:
  UIItemCraftDialog() = default;
  UIItemCraftDialog(const UIItemCraftDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> itemNameTxt;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<plat::Transform> skillArea;
  kiv::ComponentLink<UIRaritySymbol> skillEffectRaritySymbol;
  kiv::ComponentLink<UIRaritySymbol> skillRangeRaritySymbol;
  kiv::ComponentLink<UISkillValue> skillEffectValue;
  kiv::ComponentLink<UISkillValue> skillRangeValue;
  kiv::ComponentLink<UISkillValue> skillPowerValue;
  kiv::ComponentLink<UIHelpPopup> skillEffectHelpPopup;
  kiv::ComponentLink<UIZavoCountDisplayGroup> zavoCountDisplayGroup;
  kiv::ComponentLink<plat::Transform> zavoCountDisplayArea;
  kiv::ComponentLink<UIButton> confirmButton;

  /// Binds the view model with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The name; the skill part (hidden without a skill); the picture and the zavo rows; the
  /// zavo element's children shown; then the decision's state.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Shows the skill-effect balloon when hidden, hides it when shown.
  void OnClickSkillEffectInformation();
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);
};

/// The results UIItemCraftDialog closes with.
struct UIItemCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
