#include "game/ui/dialog/craft/UITokenCraftDialog.h"

#include <utility>
#include <vector>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UITokenCraftDialog::UITokenCraftDialog(const UITokenCraftDialog& other)
    : UIGameDialog(other),
      nameText(kiv::ComponentLink<UIText>::CopyFor(other.nameText, other)),
      tokenImage(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImage, other)),
      zavoCountDisplayGroup(kiv::ComponentLink<UIZavoCountDisplayGroup>::CopyFor(other.zavoCountDisplayGroup, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)) {}

void UITokenCraftDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITokenCraftDialog>("UITokenCraftDialog", {{"OnClickDecision", &UITokenCraftDialog::OnClickDecision}},
                                     [](UITokenCraftDialog& d, const nlohmann::json& j) {
                                       TackleDialogFields::Link(j, "nameText", d.nameText);
                                       TackleDialogFields::Link(j, "tokenImage", d.tokenImage);
                                       TackleDialogFields::Link(j, "zavoCountDisplayGroup", d.zavoCountDisplayGroup);
                                       TackleDialogFields::Link(j, "confirmButton", d.confirmButton);
                                     });
}

void UITokenCraftDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) { builder.Register<UITokenCraftDialogViewModel>(); }

plat::Task<> UITokenCraftDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UITokenCraftDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto card = model->TokenCraftDetailInfoViewModel;
  if (card) {
    if (const auto name = nameText.Get(*this)) name->SetText(card->Name);
    std::vector<plat::Task<>> started;
    if (const auto picture = tokenImage.Get(*this); picture && card->TokenImage)
      started.push_back(picture->InitializeAsync(card->TokenImage, cancelToken));
    if (const auto rows = zavoCountDisplayGroup.Get(*this); rows && card->ZavoCountDisplayViewModelList)
      started.push_back(rows->InitializeAsync(card->ZavoCountDisplayViewModelList, cancelToken));
    co_await plat::WhenAll(std::move(started));
  }
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(model->IsEnableCraft);
}

void UITokenCraftDialog::OnClickDecision() {
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UITokenCraftDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (const auto action = model->PerformRecipeApiAction) {
    plat::Task<> run = action(model->TokenCraftDetailInfoViewModel ? model->TokenCraftDetailInfoViewModel->RecipeId : ::nerolu::RecipeId(), token);
    co_await run;
  }
  // Once: a press that arrived while the close began, or a cancel meanwhile, closes nothing again.
  if (!TryDecide()) co_return;
  co_await CloseAsync(UITokenCraftDialogResult::Decision, nullptr, std::move(token));
}

}  // namespace nerolu
