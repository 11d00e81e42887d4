/*
 * Each override returns on its first statement and ignores its arguments, isForce included, so a
 * caller awaiting it simply carries on with the fields as they were.
 */
#include "game/pages/ranking/UIRankingTestMainViewModel.h"

namespace nerolu {

plat::Task<> UIRankingTestMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) { co_return; }
plat::Task<> UIRankingTestMainViewModel::OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken) { co_return; }
plat::Task<> UIRankingTestMainViewModel::OnGetCurrentRankingSeasonResultsApiAsync(bool, std::optional<std::uint64_t>,
                                                                                  plat::CancellationToken) {
  co_return;
}

}  // namespace nerolu
