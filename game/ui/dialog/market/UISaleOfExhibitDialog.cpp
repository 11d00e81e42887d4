/*
 * Draws a sale report from the view model and closes with a result when the decision is pressed.
 * Registration fills the component links from template JSON, and UpdateViewAsync resolves them on
 * each redraw. The card is awaited first, then the price row derived from the same card data, and
 * the title is written last. Each part is skipped on its own when its control or data is absent.
 */
#include "game/ui/dialog/market/UISaleOfExhibitDialog.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/market/MarketCardPriceRow.h"

namespace nerolu {

namespace {

// A missing key or a value that is not a string leaves the link as it was, so a template may omit
// a control.
template <class T>
void SaleOfExhibitLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

UISaleOfExhibitDialog::UISaleOfExhibitDialog(const UISaleOfExhibitDialog& other)
    : UIGameDialog(other),
      detailInfoDisplayParts(kiv::ComponentLink<UIDetailInfoDisplayParts>::CopyFor(other.detailInfoDisplayParts, other)),
      sellingBuyValue(kiv::ComponentLink<UIConsumePointValue>::CopyFor(other.sellingBuyValue, other)),
      headerTitleTxt(kiv::ComponentLink<UIText>::CopyFor(other.headerTitleTxt, other)) {}

void UISaleOfExhibitDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISaleOfExhibitDialog>(
      "UISaleOfExhibitDialog", {{"OnClickDecision", &UISaleOfExhibitDialog::OnClickDecision}},
      [](UISaleOfExhibitDialog& d, const nlohmann::json& j) {
        SaleOfExhibitLink(j, "detailInfoDisplayParts", d.detailInfoDisplayParts);
        SaleOfExhibitLink(j, "sellingBuyValue", d.sellingBuyValue);
        SaleOfExhibitLink(j, "headerTitleTxt", d.headerTitleTxt);
      });
}

void UISaleOfExhibitDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISaleOfExhibitDialogViewModel>(&UISaleOfExhibitDialogViewModel::Create);
}

plat::Task<> UISaleOfExhibitDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  // Holds the dialog across the awaits below, which use its links and would otherwise run on a
  // destroyed object.
  const auto keepAlive = SharedSelf();
  if (const auto card = detailInfoDisplayParts.Get(*this); card && model->DetailInfoDisplayData) {
    plat::Task<> draw = card->InitializeAsync(model->DetailInfoDisplayData, cancelToken);
    co_await draw;
  }
  // The data is tested again because the branch above is also skipped when only the card control
  // is missing; the price row is still drawn then.
  if (model->DetailInfoDisplayData) {
    if (auto price = MarketCardPriceRow(*model->DetailInfoDisplayData)) {
      if (const auto row = sellingBuyValue.Get(*this)) {
        plat::Task<> draw = row->InitializeAsync(std::move(price), cancelToken);
        co_await draw;
      }
    }
  }
  // A HeaderTitle of "Old Rod" is shown as "Old Rod sold".
  if (const auto title = headerTitleTxt.Get(*this)) title->SetText(model->HeaderTitle + " sold");
}

void UISaleOfExhibitDialog::OnClickDecision() {
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(UISaleOfExhibitDialogResult::Decision, nullptr, std::move(token));
    co_await close;
  });
}

}  // namespace nerolu
