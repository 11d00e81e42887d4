#pragma once
// UIWhaleRewardTestMainViewModel: the whale reward page's offline twin: both operations
// answer at once and do nothing, so the page shows no panels and keeps the footer's and
// header's modes.

#include "game/pages/whale/reward/UIWhaleRewardMainViewModel.h"

namespace nerolu {

class UIWhaleRewardTestMainViewModel final : public UIWhaleRewardMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetCurrentWhalesApiAsync(bool, plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
