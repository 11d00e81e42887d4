#include "game/ui/dialog/craft/UIItemCraftDialog.h"

#include <utility>
#include <vector>

#include "game/app/util/SmallUtilities.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UIItemCraftDialog::UIItemCraftDialog(const UIItemCraftDialog& other)
    : UIGameDialog(other),
      itemNameTxt(kiv::ComponentLink<UIText>::CopyFor(other.itemNameTxt, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      skillArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.skillArea, other)),
      skillEffectRaritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.skillEffectRaritySymbol, other)),
      skillRangeRaritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.skillRangeRaritySymbol, other)),
      skillEffectValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillEffectValue, other)),
      skillRangeValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillRangeValue, other)),
      skillPowerValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillPowerValue, other)),
      skillEffectHelpPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.skillEffectHelpPopup, other)),
      zavoCountDisplayGroup(kiv::ComponentLink<UIZavoCountDisplayGroup>::CopyFor(other.zavoCountDisplayGroup, other)),
      zavoCountDisplayArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.zavoCountDisplayArea, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)) {}

void UIItemCraftDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIItemCraftDialog>(
      "UIItemCraftDialog",
      {{"OnClickDecision", &UIItemCraftDialog::OnClickDecision},
       {"OnClickSkillEffectInformation", &UIItemCraftDialog::OnClickSkillEffectInformation}},
      [](UIItemCraftDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "itemNameTxt", d.itemNameTxt);
        TackleDialogFields::Link(j, "urlImage", d.urlImage);
        TackleDialogFields::Link(j, "skillArea", d.skillArea);
        TackleDialogFields::Link(j, "skillEffectRaritySymbol", d.skillEffectRaritySymbol);
        TackleDialogFields::Link(j, "skillRangeRaritySymbol", d.skillRangeRaritySymbol);
        TackleDialogFields::Link(j, "skillEffectValue", d.skillEffectValue);
        TackleDialogFields::Link(j, "skillRangeValue", d.skillRangeValue);
        TackleDialogFields::Link(j, "skillPowerValue", d.skillPowerValue);
        TackleDialogFields::Link(j, "skillEffectHelpPopup", d.skillEffectHelpPopup);
        TackleDialogFields::Link(j, "zavoCountDisplayGroup", d.zavoCountDisplayGroup);
        TackleDialogFields::Link(j, "zavoCountDisplayArea", d.zavoCountDisplayArea);
        TackleDialogFields::Link(j, "confirmButton", d.confirmButton);
      });
}

void UIItemCraftDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIItemCraftDialogViewModel>();
}

plat::Task<> UIItemCraftDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UIItemCraftDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (const auto card = model->ItemCraftDetailInfoViewModel) {
    if (const auto name = itemNameTxt.Get(*this)) name->SetText(card->ItemName);
    const auto area = skillArea.Get(*this);
    if (!card->HasSkill) {
      TackleDialogFields::SetShown(area, false);
    } else {
      TackleDialogFields::SetShown(area, true);
      if (model->SkillEffectHelpPopupViewModel) {
        model->SkillEffectHelpPopupViewModel->PopupStringContent =
            card->SkillEffectData ? SkillEffectHelpPopupContent::Get(card->SkillEffectData->ItemSkillEffectType) : std::string();
      }
      std::vector<plat::Task<>> skill;
      const auto startSymbol = [&](const kiv::ComponentLink<UIRaritySymbol>& link,
                                   const std::shared_ptr<UIRaritySymbolViewModel>& data) {
        if (const auto symbol = link.Get(*this); symbol && data) skill.push_back(symbol->InitializeAsync(data, cancelToken));
      };
      const auto startValue = [&](const kiv::ComponentLink<UISkillValue>& link, const std::shared_ptr<UISkillValueViewModel>& data) {
        if (const auto value = link.Get(*this); value && data) skill.push_back(value->InitializeAsync(data, cancelToken));
      };
      startSymbol(skillEffectRaritySymbol, card->SkillEffectRaritySymbolViewModel);
      startSymbol(skillRangeRaritySymbol, card->SkillRangeRaritySymbolViewModel);
      startValue(skillEffectValue, card->SkillEffectData);
      startValue(skillRangeValue, card->SkillRangeData);
      startValue(skillPowerValue, card->SkillPowerData);
      const auto popup = skillEffectHelpPopup.Get(*this);
      if (popup) skill.push_back(popup->InitializeViewAsync(model->SkillEffectHelpPopupViewModel, cancelToken));
      co_await plat::WhenAll(std::move(skill));
      TackleDialogFields::SetShown(popup, false);
    }
    std::vector<plat::Task<>> started;
    if (const auto picture = urlImage.Get(*this); picture && card->UrlImageViewModel)
      started.push_back(picture->InitializeAsync(card->UrlImageViewModel, cancelToken));
    if (const auto rows = zavoCountDisplayGroup.Get(*this); rows && card->ZavoCountDisplayViewModelList)
      started.push_back(rows->InitializeAsync(card->ZavoCountDisplayViewModelList, cancelToken));
    co_await plat::WhenAll(std::move(started));
    if (const auto zavoArea = zavoCountDisplayArea.Get(*this)) {
      for (int i = 0; i < zavoArea->childCount(); ++i) zavoArea->GetChild(i).gameObject().SetActive(true);
    }
  }
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(model->IsEnableCraft);
}

void UIItemCraftDialog::OnClickSkillEffectInformation() {
  const auto popup = skillEffectHelpPopup.Get(*this);
  if (!popup || !popup->IsAlive()) return;
  popup->gameObject().SetActive(!popup->gameObject().activeSelf());
}

void UIItemCraftDialog::OnClickDecision() {
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UIItemCraftDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (const auto action = model->PerformRecipeApiAction) {
    const auto card = model->ItemCraftDetailInfoViewModel;
    plat::Task<> run = action(card ? card->RecipeId : ::nerolu::RecipeId(), token);
    co_await run;
  }
  // Once: a press that arrived while the close began, or a cancel meanwhile, closes nothing again.
  if (!TryDecide()) co_return;
  co_await CloseAsync(UIItemCraftDialogResult::Decision, nullptr, std::move(token));
}

}  // namespace nerolu
