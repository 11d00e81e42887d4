/*
 * Runs the boost dialog from its first drawing to its close. InitializeAsync hands the model's
 * parts to the child controls, waits for them together and then binds the model, which leads to
 * UpdateViewAsync. The count-down's end and the buy-zavo callback both leave through
 * OnClickCancel, while the decision button goes through StartDecision and FinishDecisionAsync. Two
 * flags, isShowing_ and isTimerEndPending_, hold back an end that comes too early until Update
 * finds the dialog open.
 */
#include "game/ui/dialog/tackle/UITackleBoostDialog.h"

#include <utility>
#include <vector>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleBuyZavoRule.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"

namespace nerolu {

// The two flags are not copied, so a copy starts with both false whatever the source was doing. A
// new link field needs its own line here, or the copy gets an empty one.
UITackleBoostDialog::UITackleBoostDialog(const UITackleBoostDialog& other)
    : UIGameDialog(other),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      limitTimer(kiv::ComponentLink<UITimerText>::CopyFor(other.limitTimer, other)),
      costPointValue(kiv::ComponentLink<UIConsumePointValue>::CopyFor(other.costPointValue, other)),
      levelUpText(kiv::ComponentLink<UILevelUpText>::CopyFor(other.levelUpText, other)),
      errorMessageText(kiv::ComponentLink<UIText>::CopyFor(other.errorMessageText, other)),
      buyZavoButton(kiv::ComponentLink<UIBuyZavo>::CopyFor(other.buyZavoButton, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)) {}

void UITackleBoostDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITackleBoostDialog>(
      "UITackleBoostDialog", {{"OnClickDecision", &UITackleBoostDialog::OnClickDecision}},
      [](UITackleBoostDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "urlImage", d.urlImage);
        TackleDialogFields::Link(j, "limitTimer", d.limitTimer);
        TackleDialogFields::Link(j, "costPointValue", d.costPointValue);
        TackleDialogFields::Link(j, "levelUpText", d.levelUpText);
        TackleDialogFields::Link(j, "errorMessageText", d.errorMessageText);
        TackleDialogFields::Link(j, "buyZavoButton", d.buyZavoButton);
        TackleDialogFields::Link(j, "decisionButton", d.decisionButton);
      });
}

void UITackleBoostDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleBoostDialogViewModel>();
}

plat::Task<> UITackleBoostDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  // Both flags are reset for each initialisation: an end left pending from an earlier showing
  // would otherwise make Update close the new one.
  isShowing_ = false;
  isTimerEndPending_ = false;
  const auto model = DialogViewModel();
  if (!model) co_return;
  // Attached before the count-down starts, so that an end already passed is not lost: the
  // count-down's first drawing (during this initialisation) runs it at once.
  if (model->LimitTimeData) {
    // The action stays in the model, a singleton that can outlive this dialog, so it holds the
    // dialog weakly and does nothing once it is gone.
    model->LimitTimeData->TimerEndAction = [weak = WeakSelfOf(*this)] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnTimerEnd();
    };
  }
  std::vector<plat::Task<>> started;
  if (const auto levels = levelUpText.Get(*this)) started.push_back(levels->InitializeAsync(model->LevelUpValueData, cancelToken));
  if (const auto timer = limitTimer.Get(*this); timer && model->LimitTimeData)
    started.push_back(timer->InitializeAsync(model->LimitTimeData, cancelToken));
  if (const auto cost = costPointValue.Get(*this); cost && model->CostPointData)
    started.push_back(cost->InitializeAsync(model->CostPointData, cancelToken));
  // The bind waits for these tasks, so the first drawing comes after the child controls have been
  // filled.
  co_await plat::WhenAll(std::move(started));
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UITackleBoostDialog::OpenAsync(plat::CancellationToken cancelToken) {
  // Set before the base opens, because OnTimerEnd and Update act only when both this flag and
  // IsOpen() hold.
  isShowing_ = true;
  return UIGameDialog::OpenAsync(std::move(cancelToken));
}

void UITackleBoostDialog::OnTimerEnd() {
  // An end during InitializeAsync finds isShowing_ false and is only noted; one that comes while
  // the dialog is open cancels at once and leaves the pending flag alone.
  if (isShowing_ && IsOpen()) {
    OnClickCancel();
    return;
  }
  isTimerEndPending_ = true;
}

void UITackleBoostDialog::Update() {
  if (!isTimerEndPending_ || !isShowing_ || !IsOpen()) return;
  // Cleared before the cancel, so that later frames do not cancel again while the dialog is
  // closing.
  isTimerEndPending_ = false;
  OnClickCancel();
}

plat::Task<> UITackleBoostDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  // Applied before the picture is awaited, so a slow load does not hold back the button state or
  // the error.
  TackleBuyZavoRule::ApplyEnable(model->IsEnableBoost, model->ErrorMessage, errorMessageText.Get(*this), decisionButton.Get(*this),
                                 buyZavoButton.Get(*this), model->IsShowBuyZavoButton, [weak = WeakSelfOf(*this)] {
                                   if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickCancel();
                                 });
  if (const auto image = urlImage.Get(*this)) {
    plat::Task<> load = image->InitializeAsync(model->UrlImageViewModel, cancelToken);
    co_await load;
  }
}

void UITackleBoostDialog::OnClickDecision() {
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UITackleBoostDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model || !model->BoostApiAction) co_return;
  // A local copy keeps the delegate and its captures alive across the await, even if the shared
  // model is given another one meanwhile.
  const auto action = model->BoostApiAction;
  plat::Task<> run = action(model->TackleId, token);
  plat::Task<> ending = FinishDecisionAsync(std::move(run), UITackleBoostDialogResult::Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
