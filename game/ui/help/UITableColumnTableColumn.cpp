/*
 * Shows one help-table row from its view model. InitializeAsync binds the model with a forced
 * redraw, and UpdateViewAsync does the drawing, writing the label and the two formatted amounts
 * into whichever text links resolve.
 */
#include "game/ui/help/UITableColumnTableColumn.h"

#include "game/ui/controls/text/UIText.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/text/NumberFormatter.h"

namespace nerolu {

plat::Task<> UITableColumnTableColumnViewModel::LoadAsync(plat::CancellationToken) {
  SetChanged(ViewUpdateFlag::All);
  return plat::Task<>::CompletedTask();
}

UITableColumnTableColumn::UITableColumnTableColumn(const UITableColumnTableColumn& other)
    : Cloneable(other),
      itemText(kiv::ComponentLink<UIText>::CopyFor(other.itemText, other)),
      priceText(kiv::ComponentLink<UIText>::CopyFor(other.priceText, other)),
      incentiveText(kiv::ComponentLink<UIText>::CopyFor(other.incentiveText, other)) {}

std::shared_ptr<UITableColumnTableColumnViewModel> UITableColumnTableColumn::CurrentViewModel() const {
  return std::dynamic_pointer_cast<UITableColumnTableColumnViewModel>(ViewModel());
}

plat::Task<> UITableColumnTableColumn::InitializeAsync(std::shared_ptr<UITableColumnTableColumnViewModel> viewModel,
                                                       plat::CancellationToken cancelToken) {
  // A null model leaves the row exactly as it was, with any earlier binding kept.
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(cancelToken), true);
  co_await bind;
}

std::string UITableColumnTableColumn::AmountText(const plat::Decimal& amount, ETokenType unit) {
  // The 0 in the pattern keeps a digit for a zero amount, while the # places drop trailing zeros:
  // 1234.50 becomes "1,234.5" and 0 becomes "0", each followed by the unit.
  return plat::FormatDecimal(amount, "#,0.#####") + " " + LocalUserWalletUtil::GetTokenUnitName(unit);
}

plat::Task<> UITableColumnTableColumn::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  // Each link is tested by itself, so a row laid out without one of the texts still fills the
  // others.
  if (const auto t = itemText.Get(*this)) t->SetText(model->Item);
  if (const auto t = priceText.Get(*this)) t->SetText(AmountText(model->Price, model->PriceUnit));
  if (const auto t = incentiveText.Get(*this)) t->SetText(AmountText(model->Incentive, model->IncentiveUnit));
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
