/*
 * Each override returns without touching a field or the service, so the page keeps the base
 * class's defaults, IsRankingTerm false among them, whatever Inject has resolved.
 */
#include "game/pages/ranking/UIRankingRewardTestMainViewModel.h"

namespace nerolu {

plat::Task<> UIRankingRewardTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) { co_return; }
plat::Task<> UIRankingRewardTestMainViewModel::OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken) { co_return; }
plat::Task<> UIRankingRewardTestMainViewModel::OnGetCurrentRankingSeasonPrizesApiAsync(std::optional<std::uint64_t>,
                                                                                       plat::CancellationToken) {
  co_return;
}

}  // namespace nerolu
