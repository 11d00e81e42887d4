#include "game/ui/frame/FrameRegistrations.h"

#include <memory>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"

namespace nerolu {

void FrameRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  if (root.IsFilled("UIPlayerIconBtnViewModel")) return;
  root.Fill("UIPlayerIconBtnViewModel", [](plat::di::ContainerBuilder& builder) {
    builder.Register<UIPlayerIconBtnViewModel>([](plat::di::IObjectResolver&) {
      return std::make_shared<UIPlayerIconBtnViewModel>();
    });
  });
}

}  // namespace nerolu
