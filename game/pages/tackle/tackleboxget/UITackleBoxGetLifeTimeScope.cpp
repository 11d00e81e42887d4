/*
 * Registers the page's view model through its factory, which picks the online or offline variant,
 * and the page view, whose Inject looks that view model up.
 */
#include "game/pages/tackle/tackleboxget/UITackleBoxGetLifeTimeScope.h"

#include "game/pages/tackle/tackleboxget/UITackleBoxGet.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGetMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITackleBoxGetLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleBoxGetMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITackleBoxGetMainViewModel::Create(r); });
  RegisterPageView<UITackleBoxGet>(builder);
}

}  // namespace nerolu
