/*
 * Takes a typed price and hands it back through the view model, not through the result of the
 * close. Opening writes the unit, hooks the input field and turns the decision off, then binds the
 * model, whose forced redraw draws the item's card. From then on each text the field reports
 * passes through CheckPriceFields, which switches the button and stores the text. The decision
 * empties the field and closes.
 */
#include "game/ui/dialog/market/UIEditTacklePriceDialog.h"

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

// A link added to the class has to be added here too: a member this list leaves out starts at its
// default in the copy.
UIEditTacklePriceDialog::UIEditTacklePriceDialog(const UIEditTacklePriceDialog& other)
    : UIGameDialog(other),
      detailInfoDisplayParts(kiv::ComponentLink<UIDetailInfoDisplayParts>::CopyFor(other.detailInfoDisplayParts, other)),
      inputPriceField(kiv::ComponentLink<UIInputField>::CopyFor(other.inputPriceField, other)),
      unitText(kiv::ComponentLink<UIText>::CopyFor(other.unitText, other)) {}

void UIEditTacklePriceDialog::RegisterComponent() {
  // The price field is a plain engine input; its name is registered once for every template.
  if (!plat::ComponentRegistry::Contains("InputField")) plat::ComponentRegistry::Register<plat::InputField>("InputField");
  RegisterGameDialogComponent<UIEditTacklePriceDialog>(
      "UIEditTacklePriceDialog", {{"OnClickDecision", &UIEditTacklePriceDialog::OnClickDecision}},
      [](UIEditTacklePriceDialog& d, const nlohmann::json& j) {
        TackleDialogFields::Link(j, "detailInfoDisplayParts", d.detailInfoDisplayParts);
        TackleDialogFields::Link(j, "inputPriceField", d.inputPriceField);
        TackleDialogFields::Link(j, "unitText", d.unitText);
      });
}

void UIEditTacklePriceDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIEditTacklePriceDialogViewModel>(&UIEditTacklePriceDialogViewModel::Create);
}

void UIEditTacklePriceDialog::SetDecisionPressable(bool pressable) const {
  if (const auto button = DecisionButton(); button && button->IsAlive()) button->set_interactable(pressable);
}

// Called once per opening and not on a redraw, so TokenType has to be set before the dialog opens.
void UIEditTacklePriceDialog::WriteUnit() const {
  const auto model = DialogViewModel();
  if (const auto unit = unitText.Get(*this); unit && model) unit->SetText(MarketPriceEntry::UnitName(model->TokenType));
}

plat::Task<> UIEditTacklePriceDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto keepAlive = SharedSelf();
  WriteUnit();
  // The listener holds the dialog weakly, so a text reported after the dialog is gone is dropped.
  MarketPriceEntry::Start(inputPriceField.Get(*this).get(), [weak = WeakSelfOf(*this)](const std::string& value) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->CheckPriceFields(value);
  });
  // Comes after the field is started, so the button ends up off whatever the listener did during
  // that call.
  SetDecisionPressable(false);
  const auto model = DialogViewModel();
  if (!model) co_return;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UIEditTacklePriceDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  plat::Task<> draw = MarketPriceEntry::DrawCardAsync(detailInfoDisplayParts.Get(*this), model->DetailInfoDisplayData,
                                                      /*isShowSellLabel=*/true, std::move(cancelToken));
  co_await draw;
}

// Typing "1", then "12", then deleting both stores "1", then "12", and leaves "12" with the button
// off. Any text that is not empty counts; no number is parsed here.
void UIEditTacklePriceDialog::CheckPriceFields(const std::string& value) {
  if (value.empty()) {
    SetDecisionPressable(false);
    return;
  }
  SetDecisionPressable(true);
  if (const auto model = DialogViewModel()) model->Price = value;
}

void UIEditTacklePriceDialog::OnClickDecision() {
  // The captures belong to the lambda and not to the coroutine, so the weak pointer is locked into
  // a local before the first suspension; that local then holds the dialog through the close.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    // If clearing reports an empty text to CheckPriceFields, it returns before writing Price, so
    // the typed price survives.
    MarketPriceEntry::Clear(self->inputPriceField.Get(*self).get());
    plat::Task<> close = self->CloseAsync(UIEditTacklePriceDialogResult::Decision, nullptr, std::move(token));
    co_await close;
  });
}

}  // namespace nerolu
