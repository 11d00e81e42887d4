/*
 * Shows one play result in a panel: date, total weight, play time, zavo points and energy.
 * InitializeAsync binds the view model, UpdateViewAsync writes its values into the linked
 * components, and OnClickButton runs the callback of whichever model is bound at that moment. The
 * two point views are filled by their own asynchronous initialization, which must finish before
 * the width fits are applied.
 */
#include "game/ingame/result/UICommonResultHistory.h"

#include <utility>
#include <vector>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "game/ingame/result/UIResultContent.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/async/WhenAll.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

// Each link is copied through CopyFor together with the component it came from. A link added to
// the class must be added here too: a member left out of this list is not copied, and the clone
// would get its default value.
UICommonResultHistory::UICommonResultHistory(const UICommonResultHistory& other)
    : Cloneable(other),
      txtNowDatetime(kiv::ComponentLink<UIText>::CopyFor(other.txtNowDatetime, other)),
      weightTotalText(kiv::ComponentLink<UIText>::CopyFor(other.weightTotalText, other)),
      wightHorizontalLayoutGroup(
          kiv::ComponentLink<plat::HorizontalLayoutGroup>::CopyFor(other.wightHorizontalLayoutGroup, other)),
      playTimeText(kiv::ComponentLink<UIText>::CopyFor(other.playTimeText, other)),
      zavoPointIconAndValue(kiv::ComponentLink<UIPointIconAndValue>::CopyFor(other.zavoPointIconAndValue, other)),
      zavoPointText(kiv::ComponentLink<UIText>::CopyFor(other.zavoPointText, other)),
      zavoHorizontalLayoutGroup(
          kiv::ComponentLink<plat::HorizontalLayoutGroup>::CopyFor(other.zavoHorizontalLayoutGroup, other)),
      energyPointIconAndValue(kiv::ComponentLink<UIPointIconAndValue>::CopyFor(other.energyPointIconAndValue, other)),
      energyPointText(kiv::ComponentLink<UIText>::CopyFor(other.energyPointText, other)),
      energyHorizontalLayoutGroup(
          kiv::ComponentLink<plat::HorizontalLayoutGroup>::CopyFor(other.energyHorizontalLayoutGroup, other)) {}

plat::Task<> UICommonResultHistory::InitializeAsync(std::shared_ptr<UIResultHistoryViewModel> viewModel,
                                                    plat::CancellationToken token) {
  // A null model means unbind: the current one is removed and nothing new is bound.
  if (!viewModel) {
    RemoveViewModel();
    co_return;
  }
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), token, true);
  co_await bind;
}

plat::DateTime UICommonResultHistory::DisplayedTime(const UIResultHistoryViewModel& model) {
  if (model.PlayedAt) return model.PlayedAt->ToLocalTime();
  // Without a recorded play time the current local time is shown, so a later refresh can display a
  // different minute.
  return plat::DateTime::Now();
}

plat::Task<> UICommonResultHistory::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  // The model is fetched once, before the await, so the rest of the update works from the same one
  // even if another is bound in the meantime.
  const auto model = CurrentViewModel();
  if (!model) co_return;
  {
    // Both initializations are created before either is awaited, so they can overlap. A point view
    // that is not linked adds no task, and with neither linked the list is simply empty.
    std::vector<plat::Task<>> parts;
    if (const auto zavo = zavoPointIconAndValue.Get(*this))
      parts.push_back(zavo->InitializeAsync(model->ZavoPointIconAndValueViewModel, token));
    if (const auto energy = energyPointIconAndValue.Get(*this))
      parts.push_back(energy->InitializeAsync(model->EnergyPointIconAndValueViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  // A missing date or play-time link skips just its own text; the remaining lines still run.
  if (const auto date = txtNowDatetime.Get(*this))
    date->SetText(InGameResultTexts::DateText(kiv::KivLocalize::GetSelectLocaleCode(), DisplayedTime(*model)));
  ResultTexts::ApplyWeightText(weightTotalText.Get(*this), wightHorizontalLayoutGroup.Get(*this), model->TotalWeight,
                        ResultTexts::TotalWeightSizeTag);
  if (const auto playTime = playTimeText.Get(*this)) playTime->SetText(model->PlayTime);
  // The fits stay below the await because the point views, which received their models above, have
  // finished initializing by then.
  ResultTexts::ApplyWidthFit(zavoPointText.Get(*this), zavoHorizontalLayoutGroup.Get(*this));
  ResultTexts::ApplyWidthFit(energyPointText.Get(*this), energyHorizontalLayoutGroup.Get(*this));
}

void UICommonResultHistory::OnClickButton() {
  const auto model = CurrentViewModel();
  if (!model || !model->OnButtonClicked) return;
  // The callback is copied so that the callable being run stays alive during the call, even if it
  // replaces the model or the model's callback.
  auto action = model->OnButtonClicked;
  // This handler is not a coroutine and cannot await, so the returned task is handed to the view's
  // task holder. The token passed in is the view's destroy token, which lets the action notice
  // that the view has gone.
  ViewTasks().Adopt(action(GetCancellationTokenOnDestroy()));
}

}  // namespace nerolu
