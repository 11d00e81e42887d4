/*
 * Lets the player spread spare points over lure, reel, line and rod, and sends the amounts with
 * the decision. All four steppers draw on one pool, kept as whole tenths of a point so that
 * repeated steps add up exactly. They reach it through a callback given at initialisation, and
 * each call redraws the label and the buttons. The decision reads the amounts back from the
 * steppers, writes the rest of the pool to the model and runs the model's action before closing.
 */
#include "game/ui/dialog/tackle/UITackleAddPointDialog.h"

#include <cmath>
#include <utility>
#include <vector>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"
#include "platform/text/Format.h"

namespace nerolu {

UITackleAddPointDialog::UITackleAddPointDialog(const UITackleAddPointDialog& other)
    : UIGameDialog(other),
      availablePoint(kiv::ComponentLink<UIText>::CopyFor(other.availablePoint, other)),
      lurePoint(kiv::ComponentLink<UIAddPointValue>::CopyFor(other.lurePoint, other)),
      reelPoint(kiv::ComponentLink<UIAddPointValue>::CopyFor(other.reelPoint, other)),
      linePoint(kiv::ComponentLink<UIAddPointValue>::CopyFor(other.linePoint, other)),
      rodPoint(kiv::ComponentLink<UIAddPointValue>::CopyFor(other.rodPoint, other)),
      confirmBtn(kiv::ComponentLink<UIButton>::CopyFor(other.confirmBtn, other)) {}

void UITackleAddPointDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITackleAddPointDialog>(
      "UITackleAddPointDialog", {{"OnClickDecision", &UITackleAddPointDialog::OnClickDecision}},
      [](UITackleAddPointDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "availablePoint", d.availablePoint);
        TackleDialogFields::Link(j, "lurePoint", d.lurePoint);
        TackleDialogFields::Link(j, "reelPoint", d.reelPoint);
        TackleDialogFields::Link(j, "linePoint", d.linePoint);
        TackleDialogFields::Link(j, "rodPoint", d.rodPoint);
        TackleDialogFields::Link(j, "confirmBtn", d.confirmBtn);
      });
}

void UITackleAddPointDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleAddPointDialogViewModel>();
}

std::int32_t UITackleAddPointDialog::ToTenths(float points) {
  // The product is rounded to a float before it is widened, and the result depends on that: 0.35f
  // gives exactly 3.5 here and then 4, whereas multiplying in double gives 3.4999999 and then 3.
  // In the default rounding mode halves go to the even number, so 0.25 gives 2.5 and then 2.
  const float product = points * 10.0f;
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(product)));
}

plat::Task<> UITackleAddPointDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The pool the steppers draw on before the first drawing: the points given.
  _availableIntPoint = _initialAvailableIntPoint = ToTenths(model->AvailablePoint);
  // The steppers keep this callback, so it holds the dialog weakly: a strong hold would let a
  // stepper keep its own dialog alive. Once the dialog is gone it answers -1, the same as for a
  // negative pool.
  const auto pool = [weak = WeakSelfOf(*this)](std::int32_t useValue, bool isChange) -> std::int32_t {
    const auto self = weak.lock();
    return self && self->IsAlive() ? self->GetAvailableIntPoint(useValue, isChange) : -1;
  };
  std::vector<plat::Task<>> steppers;
  const auto start = [&](const kiv::ComponentLink<UIAddPointValue>& link, const std::shared_ptr<UIAddPointValueViewModel>& data) {
    if (const auto stepper = link.Get(*this)) steppers.push_back(stepper->InitializeAsync(data, cancelToken, pool));
  };
  start(lurePoint, model->LureData);
  start(reelPoint, model->ReelData);
  start(linePoint, model->LineData);
  start(rodPoint, model->RodData);
  // All steppers are started first and awaited together; one that the template lacks is simply not
  // in the list.
  co_await plat::WhenAll(std::move(steppers));
  // Nothing has been spent yet, so there is nothing to confirm until a stepper takes points.
  if (const auto confirm = confirmBtn.Get(*this)) confirm->SetInteractable(false);
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UITackleAddPointDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (const auto model = DialogViewModel()) {
    // Both values are set together, so the amount spent counts from zero again after each update
    // that has a model.
    _availableIntPoint = _initialAvailableIntPoint = ToTenths(model->AvailablePoint);
    // The label shows the pool the steppers draw on (0.35 as a 32-bit float is 3.5 tenths,
    // which the pool takes as 4): written from the tenths, so that it never says less or more.
    if (const auto label = availablePoint.Get(*this))
      label->SetText(plat::ToString(static_cast<float>(_availableIntPoint) / 10.0f, "F1"));
  }
  return plat::Task<>::CompletedTask();
}

// With isChange false this only asks for the pool, though it still redraws. With it true, useValue
// tenths are taken off, and a negative value gives points back. From a pool of 12, a change of 5
// leaves and returns 7.
std::int32_t UITackleAddPointDialog::GetAvailableIntPoint(std::int32_t useValue, bool isChange) {
  if (_availableIntPoint < 0) return -1;
  if (isChange) _availableIntPoint -= useValue;
  UpdateAvailablePointView();
  return _availableIntPoint;
}

void UITackleAddPointDialog::UpdateAvailablePointView() {
  if (const auto label = availablePoint.Get(*this))
    label->SetText(plat::ToString(static_cast<float>(_availableIntPoint) / 10.0f, "F1"));
  // Confirm needs a net spend: with 12 tenths at the start and 7 left, 5 are spent and it is on;
  // giving those 5 back turns it off.
  if (const auto confirm = confirmBtn.Get(*this)) confirm->SetInteractable(_initialAvailableIntPoint - _availableIntPoint > 0);
  // At zero all plus buttons go off together, since the pool is shared; points given back by one
  // stepper turn them on again for all.
  const bool poolHasPoints = _availableIntPoint > 0;
  for (const auto* link : {&lurePoint, &reelPoint, &linePoint, &rodPoint})
    if (const auto stepper = link->Get(*this)) stepper->SetActivePlusButton(poolHasPoints);
}

void UITackleAddPointDialog::OnClickDecision() {
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UITackleAddPointDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto added = [&](const kiv::ComponentLink<UIAddPointValue>& link) {
    const auto stepper = link.Get(*this);
    // Amounts travel as text with one decimal; a missing stepper counts as "0.0".
    return plat::ToString(stepper ? stepper->GetConsumePointValue() : 0.0f, "F1");
  };
  auto input = std::make_shared<ConsumeRemainingPointInput>();
  input->lurePoint = added(lurePoint);
  input->reelPoint = added(reelPoint);
  input->linePoint = added(linePoint);
  input->rodPoint = added(rodPoint);
  // Back from tenths to points: 7 left in the pool is stored as 0.7.
  model->AvailablePoint = static_cast<float>(_availableIntPoint) / 10.0f;
  const auto action = model->ConsumeRemainingPointApiAction;
  // Without an action the dialog still closes with its decision. The token is copied here because
  // the closing step below needs it too.
  plat::Task<> run = action ? action(model->TackleId, input, token) : plat::Task<>::CompletedTask();
  plat::Task<> ending = FinishDecisionAsync(std::move(run), UITackleAddPointDialogResult::Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
