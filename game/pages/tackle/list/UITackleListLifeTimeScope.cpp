#include "game/pages/tackle/list/UITackleListLifeTimeScope.h"

#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/pages/tackle/list/UITackleList.h"
#include "game/pages/tackle/list/UITackleListMainViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITackleListLifeTimeScope::Awake() {
  if (container_) return;
  std::shared_ptr<plat::di::Container> parent = GamePlayLifeTimeScope::CurrentContainer();
  if (!parent)
    if (const auto root = ProjectLifeTimeScope::Current()) parent = root->container();
  plat::di::ContainerBuilder builder;
  Configure(builder);
  container_ = builder.Build(parent);
}

void UITackleListLifeTimeScope::OnDestroy() {
  if (auto container = std::move(container_)) container->Dispose();
}

void UITackleListLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommonListFrameViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UICommonListFrameViewModel>(); });
  builder.Register<UITackleListMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITackleListMainViewModel::Create(r); });
  if (auto view = gameObject().GetComponent<UITackleList>()) {
    builder.RegisterComponent(view);
    std::weak_ptr<UITackleList> weak = view;
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      if (auto target = weak.lock()) target->Inject(r);
    });
  }
}

}  // namespace nerolu
