#pragma once
// UIRankingTestMainViewModel: the ranking page's offline twin. Its opening load and both
// season loads complete at once and set nothing, so the page shows its out-of-term area; it
// holds no canned data. The other operations are the online ones.

#include "game/pages/ranking/UIRankingMainViewModel.h"

namespace nerolu {

class UIRankingTestMainViewModel final : public UIRankingMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnGetCurrentRankingSeasonResultsApiAsync(bool isForce, std::optional<std::uint64_t> zavoId,
                                                        plat::CancellationToken token) override;
};

}  // namespace nerolu
