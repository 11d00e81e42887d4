#pragma once
// UIRankingRewardTestMainViewModel: the ranking reward page's offline twin: no season, no
// tabs and no prize rows; its three operations complete at once.

#include "game/pages/ranking/UIRankingRewardMainViewModel.h"

namespace nerolu {

class UIRankingRewardTestMainViewModel final : public UIRankingRewardMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnGetCurrentRankingSeasonPrizesApiAsync(std::optional<std::uint64_t> zavoId,
                                                       plat::CancellationToken token) override;
};

}  // namespace nerolu
