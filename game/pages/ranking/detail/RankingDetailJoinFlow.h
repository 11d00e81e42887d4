#pragma once
// RankingDetailJoinFlow: the join of the shown community from the ranking detail page.
//
// The player in a community (leave, then join): the dialog in LeaveAndJoin; on its decision
// both previews are asked (leave, then join) and any refusal, or a preview that brought no
// answer, stops with one alert holding every reason before anything changes; only then the
// leave and the join. A join failing after the leave leaves the player in no community
// (IsJoinedCommunityMySelf false) without a notification, so the next tap joins directly.
//
// The player in no community (direct join): the join preview first (a refusal: the alert,
// no dialog), then the dialog in DirectJoin, ten frames, the join.
//
// A successful join shows "JoinNotification" and gives true: the page then refreshes.
// Every server change publishes "PostServerDataUpdate" on its own (a mutation does), so
// the ranking page reloads once when it is shown again.

#include <memory>

#include "game/pages/ranking/detail/RankingDetailPageActions.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIRankingDetailMainViewModel;

class RankingDetailJoinFlow {
 public:
  static constexpr int DirectJoinWaitFrames = 10;

  /// True when the shown community was joined. Without a shown community it does nothing.
  [[nodiscard]] static plat::Task<bool> RunAsync(std::shared_ptr<UIRankingDetailMainViewModel> viewModel,
                                                 RankingDetailPageActions actions, plat::CancellationToken token);

 private:
  static plat::Task<bool> LeaveAndJoinAsync(std::shared_ptr<UIRankingDetailMainViewModel> viewModel,
                                            RankingDetailPageActions actions, plat::CancellationToken token);
  static plat::Task<bool> DirectJoinAsync(std::shared_ptr<UIRankingDetailMainViewModel> viewModel,
                                          RankingDetailPageActions actions, plat::CancellationToken token);
};

}  // namespace nerolu
