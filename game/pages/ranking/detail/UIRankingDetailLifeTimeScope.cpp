/*
 * Registers the main view model through a factory, so that Create can choose the class and inject
 * it, and registers the page view that resolves it.
 */
#include "game/pages/ranking/detail/UIRankingDetailLifeTimeScope.h"

#include "game/pages/ranking/detail/UIRankingDetail.h"
#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIRankingDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIRankingDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIRankingDetailMainViewModel::Create(r); });
  RegisterPageView<UIRankingDetail>(builder);
}

}  // namespace nerolu
