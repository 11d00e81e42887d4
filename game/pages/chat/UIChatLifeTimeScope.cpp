/*
 * Sets up the chat page's container: one view model built by UIChatMainViewModel::Create, and
 * UIChat registered as the page's view.
 */
#include "game/pages/chat/UIChatLifeTimeScope.h"

#include "game/pages/chat/UIChat.h"
#include "game/pages/chat/UIChatMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIChatLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIChatMainViewModel>([](plat::di::IObjectResolver& r) { return UIChatMainViewModel::Create(r); });
  RegisterPageView<UIChat>(builder);
}

}  // namespace nerolu
