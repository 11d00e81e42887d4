/*
 * Copies the page parameter into the view model's public fields and calls no service; when
 * PageParameterOf finds no such parameter, the fields keep their defaults, so the mode stays
 * Normal without ids.
 */
#include "game/pages/ranking/detail/UIRankingDetailTestMainViewModel.h"

#include "game/pages/ranking/UIRankingDetailPageParameter.h"
#include "game/pages/tackle/params/PageParameterOf.h"

namespace nerolu {

plat::Task<> UIRankingDetailTestMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken) {
  if (const auto given = PageParameterOf<UIRankingDetailPageParameter>(parameter)) {
    SelectedZavoTabButtonId = given->SelectedZavoTabButtonId;
    RankingId = given->RankingId;
    DisplayMode = given->DisplayMode;
    CommunityId = given->CommunityId;
  }
  co_return;
}

// Completes without touching any field, whatever id is asked for.
plat::Task<> UIRankingDetailTestMainViewModel::OnGetCurrentRankingSeasonResultApiAsync(::nerolu::RankingId,
                                                                                       plat::CancellationToken) {
  co_return;
}

}  // namespace nerolu
