/*
 * Fills in what an item recipe adds to the shared craft confirmation: its skill block and the help
 * balloon. Registration ties template field names to component links, and drawing resolves those
 * links against this dialog, hides the block or starts its parts, and waits for them together.
 * Drawing leaves the balloon hidden, which is the state the information button then toggles from.
 * The help text passes through the dialog's view model, so it has to be written before the balloon
 * is initialized.
 */
#include "game/ui/dialog/craft/UIItemCraftDialog.h"

#include <memory>
#include <utility>
#include <vector>

#include "game/app/util/SmallUtilities.h"
#include "game/ui/dialog/craft/UICraftDialogMembers.h"

namespace nerolu {

// The base's member definitions must be visible at this point, and the program may hold only one
// such instantiation for this pair of types.
template class UICraftDialog<UIItemCraftDialog, UIItemCraftDialogFields>;

// Each link is remade with CopyFor against the source dialog. A link field added to the class
// needs a line here too, or copies would start with an empty link.
UIItemCraftDialog::UIItemCraftDialog(const UIItemCraftDialog& other)
    : UICraftDialog(other),
      skillArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.skillArea, other)),
      skillEffectRaritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.skillEffectRaritySymbol, other)),
      skillRangeRaritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.skillRangeRaritySymbol, other)),
      skillEffectValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillEffectValue, other)),
      skillRangeValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillRangeValue, other)),
      skillPowerValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillPowerValue, other)),
      skillEffectHelpPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.skillEffectHelpPopup, other)) {}

void UIItemCraftDialog::RegisterComponent() {
  RegisterCraftComponent("UIItemCraftDialog",
                         {{"OnClickSkillEffectInformation", &UIItemCraftDialog::OnClickSkillEffectInformation}},
                         [](UIItemCraftDialog& d, const nlohmann::json& j) {
                           TackleDialogFields::Link(j, "skillArea", d.skillArea);
                           TackleDialogFields::Link(j, "skillEffectRaritySymbol", d.skillEffectRaritySymbol);
                           TackleDialogFields::Link(j, "skillRangeRaritySymbol", d.skillRangeRaritySymbol);
                           TackleDialogFields::Link(j, "skillEffectValue", d.skillEffectValue);
                           TackleDialogFields::Link(j, "skillRangeValue", d.skillRangeValue);
                           TackleDialogFields::Link(j, "skillPowerValue", d.skillPowerValue);
                           TackleDialogFields::Link(j, "skillEffectHelpPopup", d.skillEffectHelpPopup);
                         });
}

plat::Task<> UIItemCraftDialog::DrawCardPartsAsync(UIItemCraftDialogViewModel& model,
                                                   const UIItemCraftDetailInfoViewModel& card,
                                                   plat::CancellationToken cancelToken) {
  // Holds the dialog through the wait below, since the coroutine may resume after its other owners
  // have let go.
  const auto keepAlive = SharedSelf();
  const auto area = skillArea.Get(*this);
  if (!card.HasSkill) {
    TackleDialogFields::SetShown(area, false);
    co_return;
  }
  TackleDialogFields::SetShown(area, true);
  // The view model outlives a single opening, so a card without effect data writes an empty text
  // rather than leaving the previous card's help in place.
  if (model.SkillEffectHelpPopupViewModel) {
    model.SkillEffectHelpPopupViewModel->PopupStringContent =
        card.SkillEffectData ? SkillEffectHelpPopupContent::Get(card.SkillEffectData->ItemSkillEffectType) : std::string();
  }
  std::vector<plat::Task<>> skill;
  // A part is started only if the template has the component and the card has its data. The
  // by-reference captures are fine because both lambdas run before the first suspension.
  const auto startSymbol = [&](const kiv::ComponentLink<UIRaritySymbol>& link,
                               const std::shared_ptr<UIRaritySymbolViewModel>& data) {
    if (const auto symbol = link.Get(*this); symbol && data) skill.push_back(symbol->InitializeAsync(data, cancelToken));
  };
  const auto startValue = [&](const kiv::ComponentLink<UISkillValue>& link, const std::shared_ptr<UISkillValueViewModel>& data) {
    if (const auto value = link.Get(*this); value && data) skill.push_back(value->InitializeAsync(data, cancelToken));
  };
  startSymbol(skillEffectRaritySymbol, card.SkillEffectRaritySymbolViewModel);
  startSymbol(skillRangeRaritySymbol, card.SkillRangeRaritySymbolViewModel);
  startValue(skillEffectValue, card.SkillEffectData);
  startValue(skillRangeValue, card.SkillRangeData);
  startValue(skillPowerValue, card.SkillPowerData);
  const auto popup = skillEffectHelpPopup.Get(*this);
  if (popup) skill.push_back(popup->InitializeViewAsync(model.SkillEffectHelpPopupViewModel, cancelToken));
  co_await plat::WhenAll(std::move(skill));
  // Hiding comes after the wait, so the balloon ends up closed whatever its initialization did,
  // and a redraw closes one the player had opened.
  TackleDialogFields::SetShown(popup, false);
}

void UIItemCraftDialog::OnClickSkillEffectInformation() {
  const auto popup = skillEffectHelpPopup.Get(*this);
  if (!popup || !popup->IsAlive()) return;
  // Flips the object's own active flag: after a drawing it is false, so the first press shows the
  // balloon and the second hides it.
  popup->gameObject().SetActive(!popup->gameObject().activeSelf());
}

}  // namespace nerolu
