/*
 * Registers the whale history page's view model through its Create factory, which picks the online
 * or offline class, and then registers UIWhaleHistory as the page's view.
 */
#include "game/pages/whale/history/UIWhaleHistoryLifeTimeScope.h"

#include "game/pages/whale/history/UIWhaleHistory.h"
#include "game/pages/whale/history/UIWhaleHistoryMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIWhaleHistoryLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWhaleHistoryMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIWhaleHistoryMainViewModel::Create(r); });
  RegisterPageView<UIWhaleHistory>(builder);
}

}  // namespace nerolu
