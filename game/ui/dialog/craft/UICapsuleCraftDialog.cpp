#include "game/ui/dialog/craft/UICapsuleCraftDialog.h"

#include <utility>
#include <vector>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

UICapsuleCraftDialog::UICapsuleCraftDialog(const UICapsuleCraftDialog& other)
    : UIGameDialog(other),
      nameTxt(kiv::ComponentLink<UIText>::CopyFor(other.nameTxt, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      zavoCountDisplayGroup(kiv::ComponentLink<UIZavoCountDisplayGroup>::CopyFor(other.zavoCountDisplayGroup, other)),
      zavoCountDisplayArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.zavoCountDisplayArea, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)) {}

void UICapsuleCraftDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICapsuleCraftDialog>("UICapsuleCraftDialog", {{"OnClickDecision", &UICapsuleCraftDialog::OnClickDecision}},
                                     [](UICapsuleCraftDialog& d, const nlohmann::json& j) {
                                       TackleDialogFields::Link(j, "nameTxt", d.nameTxt);
                                       TackleDialogFields::Link(j, "urlImage", d.urlImage);
                                       TackleDialogFields::Link(j, "zavoCountDisplayGroup", d.zavoCountDisplayGroup);
                                       TackleDialogFields::Link(j, "zavoCountDisplayArea", d.zavoCountDisplayArea);
                                       TackleDialogFields::Link(j, "confirmButton", d.confirmButton);
                                     });
}

void UICapsuleCraftDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) { builder.Register<UICapsuleCraftDialogViewModel>(); }

plat::Task<> UICapsuleCraftDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UICapsuleCraftDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto card = model->CapsuleCraftDetailInfoViewModel;
  if (card) {
    if (const auto name = nameTxt.Get(*this)) name->SetText(card->CapsuleName);
    std::vector<plat::Task<>> started;
    if (const auto picture = urlImage.Get(*this); picture && card->UrlImageViewModel)
      started.push_back(picture->InitializeAsync(card->UrlImageViewModel, cancelToken));
    if (const auto rows = zavoCountDisplayGroup.Get(*this); rows && card->ZavoCountDisplayViewModelList)
      started.push_back(rows->InitializeAsync(card->ZavoCountDisplayViewModelList, cancelToken));
    co_await plat::WhenAll(std::move(started));
    if (const auto area = zavoCountDisplayArea.Get(*this)) {
      for (int i = 0; i < area->childCount(); ++i) area->GetChild(i).gameObject().SetActive(true);
    }
  }
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(model->IsEnableCraft);
}

void UICapsuleCraftDialog::OnClickDecision() {
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UICapsuleCraftDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  if (const auto action = model->PerformRecipeApiAction) {
    plat::Task<> run = action(model->CapsuleCraftDetailInfoViewModel ? model->CapsuleCraftDetailInfoViewModel->RecipeId : ::nerolu::RecipeId(), token);
    co_await run;
  }
  // Once: a press that arrived while the close began, or a cancel meanwhile, closes nothing again.
  if (!TryDecide()) co_return;
  co_await CloseAsync(UICapsuleCraftDialogResult::Decision, nullptr, std::move(token));
}

}  // namespace nerolu
