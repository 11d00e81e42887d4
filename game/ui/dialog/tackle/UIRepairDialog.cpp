/*
 * Asks for confirmation of a repair and closes with the decision; the repair itself is not made
 * here. Initialisation fills the information balloon from the view model and then binds the model
 * to the dialog. The information button only flips the balloon's visibility, while the decision
 * button starts a coroutine that ends in the close.
 */
#include "game/ui/dialog/tackle/UIRepairDialog.h"

#include <utility>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"

namespace nerolu {

UIRepairDialog::UIRepairDialog(const UIRepairDialog& other)
    : UIGameDialog(other),
      helpPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.helpPopup, other)),
      helpPopupBg(kiv::ComponentLink<plat::Transform>::CopyFor(other.helpPopupBg, other)) {}

void UIRepairDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIRepairDialog>("UIRepairDialog",
                                              {{"OnClickInformationBtn", &UIRepairDialog::OnClickInformationBtn},
                                               {"OnClickDecision", &UIRepairDialog::OnClickDecision}},
                                              [](UIRepairDialog& d, const nlohmann::json& j) {
                                                TackleDialogFields::Link(j, "helpPopup", d.helpPopup);
                                                TackleDialogFields::Link(j, "helpPopupBg", d.helpPopupBg);
                                              });
}

void UIRepairDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) { builder.Register<UIRepairDialogViewModel>(); }

plat::Task<> UIRepairDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  // Holds the dialog for the whole coroutine, as it could otherwise be destroyed while one of the
  // awaits below is pending.
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  // A template without a balloon skips this step and still gets its model bound.
  if (const auto popup = helpPopup.Get(*this)) {
    plat::Task<> content = popup->InitializeViewAsync(model->InformationViewModel, cancelToken);
    co_await content;
  }
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

void UIRepairDialog::OnClickInformationBtn() {
  const auto popup = helpPopup.Get(*this);
  if (!popup || !popup->IsAlive()) return;
  // Reads the object's own active flag rather than a remembered state, so the toggle stays right
  // when something else has shown or hidden the balloon.
  popup->gameObject().SetActive(!popup->gameObject().activeSelf());
}

void UIRepairDialog::OnClickDecision() {
  // Once a decision has been made, further presses end here and start nothing.
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UIRepairDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  // There is no work to wait for before closing, hence the completed task in the place where other
  // dialogs pass their request.
  plat::Task<> ending = FinishDecisionAsync(plat::Task<>::CompletedTask(), UIRepairDialogResult::Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
