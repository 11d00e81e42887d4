/*
 * Draws the add-cell confirmation from its view model and turns a press into the dialog's result.
 * Registration reads the component paths, initialization binds the view model, and UpdateViewAsync
 * pairs cost rows with costs by index before switching between the allowed and refused states. The
 * decision performs no operation here; it only closes the dialog with its result.
 */
#include "game/ui/dialog/deck/UIAddNewZoneDialog.h"

#include <utility>

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/tackle/TackleBuyZavoRule.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/async/WhenAll.h"

namespace nerolu {

UIAddNewZoneDialog::UIAddNewZoneDialog(const UIAddNewZoneDialog& other)
    : UIGameDialog(other),
      zoneNumText(kiv::ComponentLink<UILevelUpText>::CopyFor(other.zoneNumText, other)),
      errorText(kiv::ComponentLink<UIText>::CopyFor(other.errorText, other)),
      buyZavoButton(kiv::ComponentLink<UIBuyZavo>::CopyFor(other.buyZavoButton, other)),
      contentMessage(TackleDialogFields::CopyLine(other.contentMessage)),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)) {
  // Order is kept, because drawing matches row i with cost i.
  for (const auto& row : other.costPointValueList)
    costPointValueList.push_back(kiv::ComponentLink<UIConsumePointValue>::CopyFor(row, other));
}

void UIAddNewZoneDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAddNewZoneDialog>(
      "UIAddNewZoneDialog", {{"OnClickDecision", &UIAddNewZoneDialog::OnClickDecision}},
      [](UIAddNewZoneDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "zoneNumText", d.zoneNumText);
        TackleDialogFields::Link(j, "errorText", d.errorText);
        TackleDialogFields::Link(j, "buyZavoButton", d.buyZavoButton);
        d.contentMessage = TackleDialogFields::Localized(j, "contentText", d.contentText);
        // A missing or non-array field leaves the list as it is. Entries that aren't strings are
        // skipped and later ones move up: ["a", 5, "b"] gives two rows, with "b" at index 1.
        if (const auto it = j.find("costPointValueList"); it != j.end() && it->is_array()) {
          for (const auto& path : *it)
            if (path.is_string()) d.costPointValueList.emplace_back().SetPath(path.get<std::string>());
        }
        TackleDialogFields::Link(j, "decisionButton", d.decisionButton);
      });
}

void UIAddNewZoneDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAddNewZoneDialogViewModel>();
}

plat::Task<> UIAddNewZoneDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  // Without a view model nothing is bound, and the task simply ends.
  if (!model) co_return;
  plat::Task<> bind = SetViewModelAsync(model, cancelToken, true);
  co_await bind;
}

plat::Task<> UIAddNewZoneDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  std::vector<plat::Task<>> started;
  if (const auto counts = zoneNumText.Get(*this); counts && model->ZoneNumTextViewModel)
    started.push_back(counts->InitializeAsync(model->ZoneNumTextViewModel, cancelToken));
  // With three rows and two costs, rows 0 and 1 are shown and row 2 is hidden; with two rows and
  // three costs, the third cost is never reached.
  for (std::size_t i = 0; i < costPointValueList.size(); ++i) {
    const auto row = costPointValueList[i].Get(*this);
    // A row that doesn't resolve still uses up its index, so its cost is not passed on to the next
    // row.
    if (!row) continue;
    const bool shown = i < model->CostPointViewModelList.size();
    row->gameObject().SetActive(shown);
    if (shown) started.push_back(row->InitializeAsync(model->CostPointViewModelList[i], cancelToken));
  }
  co_await plat::WhenAll(std::move(started));
  const auto error = errorText.Get(*this);
  const auto button = decisionButton.Get(*this);
  const auto buyZavo = buyZavoButton.Get(*this);
  // Both branches set the error, the button and the offer, so a redraw after the state has changed
  // leaves nothing over from the other one.
  if (model->IsEnableAddNewZone) {
    TackleDialogFields::SetShown(error, false);
    if (button) button->SetInteractable(true);
    TackleBuyZavoRule::Hide(buyZavo);
  } else {
    TackleDialogFields::SetShown(error, true);
    if (error) error->SetText(model->ErrorMessage);
    // No page flag of its own: the offer follows the server's feature and the wallet alone.
    TackleBuyZavoRule::Apply(buyZavo, true, nullptr);
    if (button) button->SetInteractable(false);
  }
  // In both cases: buying zavo closes the dialog with "Cancel".
  if (buyZavo) {
    // The callback is stored in the button and can outlive this drawing. A weak reference keeps it
    // from holding the dialog alive, and a press after the dialog is gone does nothing.
    buyZavo->OnClickBuyZavoButtonAction = [weak = WeakSelfOf(*this)] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickCancel();
    };
  }
  // The content line takes the count before the addition, or 0 when there is no count view model.
  const std::int64_t cells = model->ZoneNumTextViewModel ? model->ZoneNumTextViewModel->BeforeLevel : 0;
  TackleDialogFields::RefreshLine(contentMessage, contentText.Get(*this), cells);
}

void UIAddNewZoneDialog::OnClickDecision() {
  // Presses after a decision has been made are ignored, so no second closing starts.
  if (IsDecided()) return;
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UIAddNewZoneDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  // An already completed task stands in for the operation, as there is nothing to wait for before
  // closing.
  plat::Task<> ending = FinishDecisionAsync(plat::Task<>::CompletedTask(), UIAddNewZoneDialogResult::Decision, std::move(token));
  co_await ending;
}

}  // namespace nerolu
