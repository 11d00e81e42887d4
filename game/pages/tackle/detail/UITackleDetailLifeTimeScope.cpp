#include "game/pages/tackle/detail/UITackleDetailLifeTimeScope.h"

#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITackleDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITackleDetailMainViewModel::Create(r); });
  RegisterPageView<UITackleDetail>(builder);
}

}  // namespace nerolu
