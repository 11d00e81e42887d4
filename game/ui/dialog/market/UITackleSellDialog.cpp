/*
 * Takes a price as text and lets the decision be pressed only after a non-empty entry.
 * InitializeAsync starts the field with CheckPriceFields as its listener, switches the decision
 * off and binds the view model. Each redraw writes the unit, switches the decision off again and
 * draws the card. The typed text reaches the opener through the view model's Price, not through
 * the close result.
 */
#include "game/ui/dialog/market/UITackleSellDialog.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/control/InputField.h"
#include "game/ui/dialog/market/MarketPriceEntry.h"
#include "game/ui/dialog/tackle/TackleDialogFields.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

// The price listener is not carried over here; InitializeAsync installs one that points weakly at
// the dialog being opened.
UITackleSellDialog::UITackleSellDialog(const UITackleSellDialog& other)
    : UIGameDialog(other),
      detailInfoDisplayParts(kiv::ComponentLink<UIDetailInfoDisplayParts>::CopyFor(other.detailInfoDisplayParts, other)),
      inputPriceField(kiv::ComponentLink<UIInputField>::CopyFor(other.inputPriceField, other)),
      unitText(kiv::ComponentLink<UIText>::CopyFor(other.unitText, other)) {}

void UITackleSellDialog::RegisterComponent() {
  // The price field is a plain engine input; its name is registered once for every template.
  if (!plat::ComponentRegistry::Contains("InputField")) plat::ComponentRegistry::Register<plat::InputField>("InputField");
  RegisterGameDialogComponent<UITackleSellDialog>(
      "UITackleSellDialog", {{"OnClickDecision", &UITackleSellDialog::OnClickDecision}},
      [](UITackleSellDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "detailInfoDisplayParts", d.detailInfoDisplayParts);
        TackleDialogFields::Link(j, "inputPriceField", d.inputPriceField);
        TackleDialogFields::Link(j, "unitText", d.unitText);
      });
}

void UITackleSellDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleSellDialogViewModel>(&UITackleSellDialogViewModel::Create);
}

// Without a decision button, or with one already destroyed, the call does nothing.
void UITackleSellDialog::SetDecisionPressable(bool pressable) const {
  if (const auto button = DecisionButton(); button && button->IsAlive()) button->set_interactable(pressable);
}

void UITackleSellDialog::WriteUnit() const {
  const auto model = DialogViewModel();
  if (const auto unit = unitText.Get(*this); unit && model) unit->SetText(MarketPriceEntry::UnitName(model->TokenType));
}

plat::Task<> UITackleSellDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  // The field may call back after the dialog has gone, so the listener checks both that the
  // pointer still locks and that the object is alive.
  MarketPriceEntry::Start(inputPriceField.Get(*this).get(), [weak = WeakSelfOf(*this)](const std::string& value) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->CheckPriceFields(value);
  });
  // Runs after the field is started, so the decision ends up off whatever the listener did
  // meanwhile, and before the model check, so it is off without a model too.
  SetDecisionPressable(false);
  const auto model = DialogViewModel();
  if (!model) co_return;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UITackleSellDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  WriteUnit();
  SetDecisionPressable(false);
  plat::Task<> draw = MarketPriceEntry::DrawCardAsync(detailInfoDisplayParts.Get(*this), model->DetailInfoDisplayData,
                                                      /*isShowSellLabel=*/false, std::move(cancelToken));
  co_await draw;
}

// Typing 12 and deleting it one character at a time passes "1", "12", "1" and "". Price ends as
// "1" with the decision off. The text is not parsed here, so a non-numeric entry also turns the
// decision on.
void UITackleSellDialog::CheckPriceFields(const std::string& value) {
  if (value.empty()) {
    SetDecisionPressable(false);
    return;
  }
  SetDecisionPressable(true);
  if (const auto model = DialogViewModel()) model->Price = value;
}

void UITackleSellDialog::OnClickDecision() {
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    // Clearing cannot lose the entry even if it reaches the listener: CheckPriceFields leaves
    // Price alone on an empty text.
    MarketPriceEntry::Clear(self->inputPriceField.Get(*self).get());
    // The close is not tied to the dialog's token; presses wait for it all the same.
    plat::Task<> close = self->CloseAsync(UITackleSellDialogResult::Decision, nullptr, {});
    co_await close;
  });
}

}  // namespace nerolu
