/*
 * Fills the page's container: the view model is registered through a lambda that calls Create,
 * which picks the online or offline class, and UITackleBoxDetail as the page view.
 */
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailLifeTimeScope.h"

#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetail.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITackleBoxDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleBoxDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITackleBoxDetailMainViewModel::Create(r); });
  RegisterPageView<UITackleBoxDetail>(builder);
}

}  // namespace nerolu
