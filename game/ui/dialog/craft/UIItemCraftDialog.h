#pragma once
// UIItemCraftDialog: confirms an item recipe: the item's name and picture, its skill (the
// effect and range rarity symbols, the effect, range and power values and the effect's help
// text in a balloon that the information button shows and hides) when it has one, the zavo
// it needs against the zavo held, and the decision, as every craft confirmation does
// (UICraftDialog.h).
//
// Template fields: "itemNameTxt" (UIText), "urlImage" (UIUrlImage), "skillArea" (panel),
// "skillEffectRaritySymbol", "skillRangeRaritySymbol" (UIRaritySymbol), "skillEffectValue",
// "skillRangeValue", "skillPowerValue" (UISkillValue), "skillEffectHelpPopup"
// (UIHelpPopup) and the craft confirmations' own. Handlers besides theirs:
// "OnClickSkillEffectInformation".

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/craft/UICraftDialog.h"
#include "game/ui/dialog/craft/UIItemCraftDialogViewModel.h"
#include "game/ui/help/UIHelpPopup.h"
#include "platform/engine/Transform.h"

namespace nerolu {

/// What UIItemCraftDialog reads of its view model and card.
struct UIItemCraftDialogFields {
  using ViewModel = UIItemCraftDialogViewModel;
  using Card = UIItemCraftDetailInfoViewModel;
  using Picture = UIUrlImage;
  static constexpr auto card = &ViewModel::ItemCraftDetailInfoViewModel;
  static constexpr auto name = &Card::ItemName;
  static constexpr auto picture = &Card::UrlImageViewModel;
  static constexpr const char* nameField = "itemNameTxt";
  static constexpr const char* pictureField = "urlImage";
};

class UIItemCraftDialog : public UICraftDialog<UIItemCraftDialog, UIItemCraftDialogFields> {
 public:
  UIItemCraftDialog() = default;
  UIItemCraftDialog(const UIItemCraftDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> skillArea;
  kiv::ComponentLink<UIRaritySymbol> skillEffectRaritySymbol;
  kiv::ComponentLink<UIRaritySymbol> skillRangeRaritySymbol;
  kiv::ComponentLink<UISkillValue> skillEffectValue;
  kiv::ComponentLink<UISkillValue> skillRangeValue;
  kiv::ComponentLink<UISkillValue> skillPowerValue;
  kiv::ComponentLink<UIHelpPopup> skillEffectHelpPopup;

  /// The skill part (hidden without a skill): its symbols, values and help text, the
  /// balloon hidden.
  plat::Task<> DrawCardPartsAsync(UIItemCraftDialogViewModel& model, const UIItemCraftDetailInfoViewModel& card,
                                  plat::CancellationToken cancelToken);
  /// Shows the skill-effect balloon when hidden, hides it when shown.
  void OnClickSkillEffectInformation();
};

/// The results UIItemCraftDialog closes with.
struct UIItemCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
