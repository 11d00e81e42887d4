/*
 * Shows a skill power-up with its value range and, once some tries have been used, the value
 * reached and the tries left. InitializeAsync fills the picture, the cost and the two skill values
 * side by side, then binds the model. UpdateViewAsync sets the enable state and derives the
 * display mode from the try counts, and SetDisplayMode writes the texts for that mode. The
 * decision passes the tackle id and the model's RetryToken to the delegate, then ends through
 * FinishDecisionAsync.
 */
#include "game/ui/dialog/tackle/UITacklePowerUpDialog.h"

#include <utility>
#include <vector>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleBuyZavoRule.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"
#include "platform/text/Format.h"

namespace nerolu {

// CopyLine gives the copy its own handling of retryExplanation, which as a plain shared_ptr copy
// would be one object used by both dialogs.
UITacklePowerUpDialog::UITacklePowerUpDialog(const UITacklePowerUpDialog& other)
    : UIGameDialog(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      skillEffectValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillEffectValue, other)),
      skillRangeValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillRangeValue, other)),
      powerUpValueText(kiv::ComponentLink<UIText>::CopyFor(other.powerUpValueText, other)),
      rangeValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.rangeValueTxt, other)),
      retryExplanation(TackleDialogFields::CopyLine(other.retryExplanation)),
      retryExplanationTxt(kiv::ComponentLink<UIText>::CopyFor(other.retryExplanationTxt, other)),
      costPointValue(kiv::ComponentLink<UIConsumePointValue>::CopyFor(other.costPointValue, other)),
      errorMessageText(kiv::ComponentLink<UIText>::CopyFor(other.errorMessageText, other)),
      buyZavoButton(kiv::ComponentLink<UIBuyZavo>::CopyFor(other.buyZavoButton, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)) {}

void UITacklePowerUpDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITacklePowerUpDialog>(
      "UITacklePowerUpDialog", {{"OnClickDecision", &UITacklePowerUpDialog::OnClickDecision}},
      [](UITacklePowerUpDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "urlImage", d.urlImage);
        TackleDialogFields::Link(j, "skillEffectValue", d.skillEffectValue);
        TackleDialogFields::Link(j, "skillRangeValue", d.skillRangeValue);
        TackleDialogFields::Link(j, "powerUpValueText", d.powerUpValueText);
        TackleDialogFields::Link(j, "rangeValueTxt", d.rangeValueTxt);
        // The text control retryExplanationTxt is passed in with the line and has no Link call of
        // its own, so a template names only "retryExplanation".
        d.retryExplanation = TackleDialogFields::Localized(j, "retryExplanation", d.retryExplanationTxt);
        TackleDialogFields::Link(j, "costPointValue", d.costPointValue);
        TackleDialogFields::Link(j, "errorMessageText", d.errorMessageText);
        TackleDialogFields::Link(j, "buyZavoButton", d.buyZavoButton);
        TackleDialogFields::Link(j, "decisionButton", d.decisionButton);
      });
}

void UITacklePowerUpDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITacklePowerUpDialogViewModel>();
}

plat::Task<> UITacklePowerUpDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  std::vector<plat::Task<>> started;
  // The picture is loaded here and not in UpdateViewAsync, so drawing the view again does not
  // start another load.
  if (const auto image = urlImage.Get(*this)) started.push_back(image->InitializeAsync(model->UrlImageViewModel, cancelToken));
  // A control whose data is null is skipped and keeps what it showed before; the same goes for the
  // two skill values below.
  if (const auto cost = costPointValue.Get(*this); cost && model->CostPointData)
    started.push_back(cost->InitializeAsync(model->CostPointData, cancelToken));
  if (const auto effect = skillEffectValue.Get(*this); effect && model->SkillEffectData)
    started.push_back(effect->InitializeAsync(model->SkillEffectData, cancelToken));
  if (const auto range = skillRangeValue.Get(*this); range && model->SkillRangeData)
    started.push_back(range->InitializeAsync(model->SkillRangeData, cancelToken));
  co_await plat::WhenAll(std::move(started));
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

// Not a coroutine: nothing here is awaited, so it does its work during the call and returns a
// finished task. It therefore needs no keepAlive, unlike InitializeAsync.
plat::Task<> UITacklePowerUpDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  TackleBuyZavoRule::ApplyEnable(model->IsEnablePowerUp, model->ErrorMessage, errorMessageText.Get(*this), decisionButton.Get(*this),
                                 buyZavoButton.Get(*this), model->IsShowBuyZavoButton, [weak = WeakSelfOf(*this)] {
                                   if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickCancel();
                                 });
  // With MaxRemainingTimes 3, a RemainingTimes of 3 means no try has been used and gives Default,
  // while 2 gives Retry. The test is for inequality, so a count above the maximum would also give
  // Retry.
  SetDisplayMode(model->MaxRemainingTimes != model->RemainingTimes ? UITacklePowerUpDialogDisplayMode::Retry
                                                                   : UITacklePowerUpDialogDisplayMode::Default);
  return plat::Task<>::CompletedTask();
}

// The one place that turns these floats into text, so the power-up value and both ends of the
// range get the same format. It adds no percent sign itself; SetDisplayMode appends one to the
// power-up value.
std::string UITacklePowerUpDialog::FormatPercent(float value) { return plat::ToString(value, PercentFormat); }

void UITacklePowerUpDialog::SetDisplayMode(UITacklePowerUpDialogDisplayMode mode) {
  const auto model = DialogViewModel();
  if (!model) return;
  const auto value = powerUpValueText.Get(*this);
  const auto explanation = retryExplanationTxt.Get(*this);
  // Default only hides the value and the explanation and leaves their old texts in place. That is
  // harmless because Retry writes both again. The range is shown in both modes.
  if (mode == UITacklePowerUpDialogDisplayMode::Default) {
    TackleDialogFields::SetShown(value, false);
    TackleDialogFields::SetShown(explanation, false);
    SetRange(model->MinRange, model->MaxRange);
    return;
  }
  TackleDialogFields::SetShown(value, true);
  TackleDialogFields::SetShown(explanation, true);
  if (value) value->SetText(FormatPercent(model->PowerUpValue) + "%");
  SetRange(model->MinRange, model->MaxRange);
  // The tries left are the line's argument: with RemainingTimes 2 it is refreshed with 2.
  TackleDialogFields::RefreshLine(retryExplanation, explanation, model->RemainingTimes);
}

void UITacklePowerUpDialog::SetRange(float min, float max) {
  // Both ends are turned into strings first, so RangePattern only places them and does no number
  // formatting. SetRange does not check that min is below max; it shows them in the order given.
  if (const auto range = rangeValueTxt.Get(*this)) range->SetText(RangePattern, false, FormatPercent(min), FormatPercent(max));
}

void UITacklePowerUpDialog::OnClickDecision() {
  // Drops a press that comes after the decision, so one showing does not start PowerUpApiAction
  // twice.
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UITacklePowerUpDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model || !model->PowerUpApiAction) co_return;
  // The copy outlives a change of the model's delegate while the call is running, together with
  // whatever the delegate has captured.
  const auto action = model->PowerUpApiAction;
  // TackleId and RetryToken are read from the model at the press, not when the dialog opened. The
  // cancellation token is copied here because the next statement moves it away.
  plat::Task<> run = action(model->TackleId, model->RetryToken, token);
  plat::Task<> ending = FinishDecisionAsync(std::move(run), UITacklePowerUpDialogResult::Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
