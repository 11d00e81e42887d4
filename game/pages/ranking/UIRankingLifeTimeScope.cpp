/*
 * Sets up the ranking page's scope: the view model comes from a factory, so Create picks the
 * online or offline class, and the page view follows.
 */
#include "game/pages/ranking/UIRankingLifeTimeScope.h"

#include "game/pages/ranking/UIRanking.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIRankingLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIRankingMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIRankingMainViewModel::Create(r); });
  RegisterPageView<UIRanking>(builder);
}

}  // namespace nerolu
