#pragma once
// UIRankingDetailTestMainViewModel: the ranking detail page's offline twin: it takes the
// parameter's mode and ids and loads nothing, so the page shows empty areas.

#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"

namespace nerolu {

class UIRankingDetailTestMainViewModel final : public UIRankingDetailMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetCurrentRankingSeasonResultApiAsync(::nerolu::RankingId rankingId, plat::CancellationToken token) override;
};

}  // namespace nerolu
