/*
 * Draws a listed item's card with its price and closes with a result on the decision.
 * UpdateViewAsync awaits the card, derives a price row from the card data, then draws the row.
 * That row is kept in _consumePointValueData between redraws, so a redraw that yields no new row
 * draws the earlier one again.
 */
#include "game/ui/dialog/market/UITMarketBuyDialog.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/market/MarketCardPriceRow.h"

namespace nerolu {

// The price row's view model is shared with the source, not cloned: both dialogs point at the same
// object until one of them builds a new row.
UITMarketBuyDialog::UITMarketBuyDialog(const UITMarketBuyDialog& other)
    : UIGameDialog(other),
      detailInfoDisplayParts(kiv::ComponentLink<UIDetailInfoDisplayParts>::CopyFor(other.detailInfoDisplayParts, other)),
      consumePointValue(kiv::ComponentLink<UIConsumePointValue>::CopyFor(other.consumePointValue, other)),
      _consumePointValueData(other._consumePointValueData) {}

void UITMarketBuyDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITMarketBuyDialog>(
      "UITMarketBuyDialog", {{"OnClickDecision", &UITMarketBuyDialog::OnClickDecision}},
      [](UITMarketBuyDialog& d, const nlohmann::json& j) {
        if (const auto it = j.find("detailInfoDisplayParts"); it != j.end() && it->is_string())
          d.detailInfoDisplayParts.SetPath(it->get<std::string>());
        if (const auto it = j.find("consumePointValue"); it != j.end() && it->is_string())
          d.consumePointValue.SetPath(it->get<std::string>());
      });
}

void UITMarketBuyDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITMarketBuyDialogViewModel>(&UITMarketBuyDialogViewModel::Create);
}

plat::Task<> UITMarketBuyDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  // Keeps the dialog alive while the draws are suspended; the code after the first await still
  // uses its links and its stored row.
  const auto keepAlive = SharedSelf();
  if (const auto card = detailInfoDisplayParts.Get(*this); card && model->DetailInfoDisplayData) {
    plat::Task<> draw = card->InitializeAsync(model->DetailInfoDisplayData, cancelToken);
    co_await draw;
  }
  // Only a row that was really built replaces the stored one. Assigning a null result here would
  // lose the price shown before.
  if (model->DetailInfoDisplayData)
    if (auto row = MarketCardPriceRow(*model->DetailInfoDisplayData)) _consumePointValueData = std::move(row);
  // Before a first row has been built the pointer is null, and the control is left untouched.
  if (const auto row = consumePointValue.Get(*this); row && _consumePointValueData) {
    plat::Task<> draw = row->InitializeAsync(_consumePointValueData, std::move(cancelToken));
    co_await draw;
  }
}

void UITMarketBuyDialog::OnClickDecision() {
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(UITMarketBuyDialogResult::Decision, nullptr, std::move(token));
    co_await close;
  });
}

}  // namespace nerolu
