/*
 * Registers the page's view together with its view model, which goes through the Create factory so
 * that the online or offline variant is picked at resolve time.
 */
#include "game/pages/shop/otherdetail/UIOtherDetailLifeTimeScope.h"

#include "game/pages/shop/otherdetail/UIOtherDetail.h"
#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIOtherDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIOtherDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIOtherDetailMainViewModel::Create(r); });
  RegisterPageView<UIOtherDetail>(builder);
}

}  // namespace nerolu
