#pragma once
// UITableColumnTableColumn: one row of the table of a help pop-up's section: the row's
// label, then the price and the incentive, each a number written "#,0.#####" in the
// invariant culture, a blank and the token's display unit ("$" before every unit but NT).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIText;

class UITableColumnTableColumnViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };
  UITableColumnTableColumnViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UITableColumnTableColumnViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITableColumnTableColumnViewModel>();
  }

  std::string Item;
  plat::Decimal Price;
  ETokenType PriceUnit = ETokenType::UT;
  plat::Decimal Incentive;
  ETokenType IncentiveUnit = ETokenType::UT;

  /// Marks the model changed with flag 1; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken cancelToken);
};

class UITableColumnTableColumn : public plat::Cloneable<UITableColumnTableColumn, kiv::ViewBase> {
 public:
  UITableColumnTableColumn() = default;
  UITableColumnTableColumn(const UITableColumnTableColumn& other);

  kiv::ComponentLink<UIText> itemText;
  kiv::ComponentLink<UIText> priceText;
  kiv::ComponentLink<UIText> incentiveText;

  /// Binds the row with a forced redraw; completes when the redraw has.
  plat::Task<> InitializeAsync(std::shared_ptr<UITableColumnTableColumnViewModel> viewModel,
                               plat::CancellationToken cancelToken);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  [[nodiscard]] std::shared_ptr<UITableColumnTableColumnViewModel> CurrentViewModel() const;

  /// `amount` as "#,0.#####" writes its exact digits (rounded to five places, halves away
  /// from zero), a blank and the token's name.
  [[nodiscard]] static std::string AmountText(const plat::Decimal& amount, ETokenType unit);
};

}  // namespace nerolu
