/*
 * Registers the list frame's view model, the main view model and the page view; the main view
 * model's factory passes on the resolver because Create fetches its services from it, while the
 * list frame's needs none.
 */
#include "game/pages/tackle/mint/UITackleMintLifeTimeScope.h"

#include "game/pages/tackle/mint/UITackleMint.h"
#include "game/pages/tackle/mint/UITackleMintMainViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITackleMintLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommonListFrameViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UICommonListFrameViewModel>(); });
  builder.Register<UITackleMintMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITackleMintMainViewModel::Create(r); });
  RegisterPageView<UITackleMint>(builder);
}

}  // namespace nerolu
