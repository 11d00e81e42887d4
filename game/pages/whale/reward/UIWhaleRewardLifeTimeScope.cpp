/*
 * Registers the whale reward page's view model through its Create factory, which picks the online
 * or offline class, and then registers UIWhaleReward as the page's view.
 */
#include "game/pages/whale/reward/UIWhaleRewardLifeTimeScope.h"

#include "game/pages/whale/reward/UIWhaleReward.h"
#include "game/pages/whale/reward/UIWhaleRewardMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIWhaleRewardLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWhaleRewardMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIWhaleRewardMainViewModel::Create(r); });
  RegisterPageView<UIWhaleReward>(builder);
}

}  // namespace nerolu
