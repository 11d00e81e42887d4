/*
 * Turns a view model filled by the opener into an unlock confirmation and runs its delegate when
 * the player decides. Opening fills the cost row first and binds the model afterwards;
 * UpdateViewAsync then maps the model's flags and message onto the linked controls. A click passes
 * through the base's StartDecision to the coroutine that calls the delegate, and
 * FinishDecisionAsync ends the dialog with the result. Each step fetches the view model again and
 * does nothing further without one.
 */
#include "game/ui/dialog/tackle/UIUnlockDialog.h"

#include <utility>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleBuyZavoRule.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"

namespace nerolu {

// Links are rebuilt with CopyFor, which takes the source dialog as well as the source link. A link
// field added to the class must be added here too, or copies get it default-constructed.
UIUnlockDialog::UIUnlockDialog(const UIUnlockDialog& other)
    : UIGameDialog(other),
      costPointValue(kiv::ComponentLink<UIConsumePointValue>::CopyFor(other.costPointValue, other)),
      errorMessageText(kiv::ComponentLink<UIText>::CopyFor(other.errorMessageText, other)),
      buyZavoButton(kiv::ComponentLink<UIBuyZavo>::CopyFor(other.buyZavoButton, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)) {}

void UIUnlockDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIUnlockDialog>("UIUnlockDialog", {{"OnClickDecision", &UIUnlockDialog::OnClickDecision}},
                                              [](UIUnlockDialog& d, const nlohmann::json& j) {
                                                TackleDialogFields::Link(j, "costPointValue", d.costPointValue);
                                                TackleDialogFields::Link(j, "errorMessageText", d.errorMessageText);
                                                TackleDialogFields::Link(j, "buyZavoButton", d.buyZavoButton);
                                                TackleDialogFields::Link(j, "decisionButton", d.decisionButton);
                                              });
}

void UIUnlockDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) { builder.Register<UIUnlockDialogViewModel>(); }

plat::Task<> UIUnlockDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The row is optional: without the linked control or the cost data it is skipped, and binding
  // still goes ahead.
  if (const auto cost = costPointValue.Get(*this); cost && model->CostPointViewModel) {
    plat::Task<> row = cost->InitializeAsync(model->CostPointViewModel, cancelToken);
    co_await row;
  }
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UIUnlockDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  // The callback holds the dialog weakly, so it does not prolong the dialog's life, and a call
  // that comes after its end does nothing.
  TackleBuyZavoRule::ApplyEnable(model->IsEnableUnlockSKill, model->ErrorMessage, errorMessageText.Get(*this), decisionButton.Get(*this),
                                 buyZavoButton.Get(*this), model->IsShowBuyZavoButton, [weak = WeakSelfOf(*this)] {
                                   if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickCancel();
                                 });
  return plat::Task<>::CompletedTask();
}

void UIUnlockDialog::OnClickDecision() {
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UIUnlockDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  // Held in the coroutine frame, this keeps the dialog alive across the await below.
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model || !model->UnlockApiAction) co_return;
  // The copy lives in the coroutine frame, so the callable and its captures outlast the running
  // task even if the shared view model's delegate is replaced meanwhile.
  const auto action = model->UnlockApiAction;
  plat::Task<> run = action(model->TackleId, token);
  // The action has already been called here with its own copy of the token, so the token can be
  // moved on.
  plat::Task<> ending = FinishDecisionAsync(std::move(run), UIUnlockDialogResult::Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
