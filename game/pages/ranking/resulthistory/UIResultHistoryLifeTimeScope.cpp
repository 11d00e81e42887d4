/*
 * Binds the view model and the page view in one container, which lets the view's Inject find the
 * model.
 */
#include "game/pages/ranking/resulthistory/UIResultHistoryLifeTimeScope.h"

#include "game/pages/ranking/resulthistory/UIResultHistory.h"
#include "game/pages/ranking/resulthistory/UIResultHistoryMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIResultHistoryLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  // Registered under the base type, so the view resolves the offline twin the same way.
  builder.Register<UIResultHistoryMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIResultHistoryMainViewModel::Create(r); });
  RegisterPageView<UIResultHistory>(builder);
}

}  // namespace nerolu
