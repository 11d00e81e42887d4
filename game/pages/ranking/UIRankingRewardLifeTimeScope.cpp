/*
 * Wires the ranking reward page into its container: a factory gets the view model from Create,
 * which picks the online or offline class, and the view is registered beside it.
 */
#include "game/pages/ranking/UIRankingRewardLifeTimeScope.h"

#include "game/pages/ranking/UIRankingReward.h"
#include "game/pages/ranking/UIRankingRewardMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIRankingRewardLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIRankingRewardMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIRankingRewardMainViewModel::Create(r); });
  RegisterPageView<UIRankingReward>(builder);
}

}  // namespace nerolu
