#pragma once
// UIDetailInfoDisplayParts: the card at the top of the sell, price-edit, buy and sale
// dialogs: it holds a tackle, a tackle-box and an other-item card and shows exactly the one
// of its mode, always in that card's trade mode (set before the card's first draw).

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"

namespace nerolu {

class UIDetailInfoDisplayPartsViewModel;

class UIDetailInfoDisplayParts : public plat::Cloneable<UIDetailInfoDisplayParts, kiv::ViewBase> {
 public:
  enum class Mode : std::int32_t { TackleMode = 0, TackleBoxMode = 1, OtherMode = 2 };

  UIDetailInfoDisplayParts() = default;
  UIDetailInfoDisplayParts(const UIDetailInfoDisplayParts& other);

  kiv::ComponentLink<UITackleDetailInfo> tackleDetailInfo;
  kiv::ComponentLink<UITackleBoxDetailInfo> tackleBoxDetailInfo;
  kiv::ComponentLink<UIOtherDetailInfo> otherDetailInfo;

  /// Binds with a forced first update, which shows the mode's card.
  plat::Task<> InitializeAsync(std::shared_ptr<UIDetailInfoDisplayPartsViewModel> viewModel, plat::CancellationToken token);
  /// Shows the mode's card alone in trade mode and draws it; another mode changes nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UIDetailInfoDisplayPartsViewModel> CurrentViewModel() const;
};

class UIDetailInfoDisplayPartsViewModel : public kiv::ViewModelBase {
 public:
  UIDetailInfoDisplayPartsViewModel() : kiv::ViewModelBase(true) {}
  UIDetailInfoDisplayParts::Mode DisplayMode = UIDetailInfoDisplayParts::Mode::TackleMode;
  std::shared_ptr<UITackleDetailInfoViewModel> TackleDetailInfoData;
  std::shared_ptr<UITackleBoxDetailInfoViewModel> TackleBoxDetailInfoData;
  std::shared_ptr<UIOtherDetailInfoViewModel> OtherDetailInfoData;
};

}  // namespace nerolu
