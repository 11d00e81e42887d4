#include "game/pages/shop/landdetail/UILandDetailLifeTimeScope.h"

#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/pages/shop/landdetail/UILandDetail.h"
#include "game/pages/shop/landdetail/UILandDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UILandDetailLifeTimeScope::Awake() {
  if (container_) return;
  std::shared_ptr<plat::di::Container> parent = GamePlayLifeTimeScope::CurrentContainer();
  if (!parent)
    if (const auto root = ProjectLifeTimeScope::Current()) parent = root->container();
  plat::di::ContainerBuilder builder;
  Configure(builder);
  container_ = builder.Build(parent);
}

void UILandDetailLifeTimeScope::OnDestroy() {
  if (auto container = std::move(container_)) container->Dispose();
}

void UILandDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UILandDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UILandDetailMainViewModel::Create(r); });
  if (auto view = gameObject().GetComponent<UILandDetail>()) {
    builder.RegisterComponent(view);
    std::weak_ptr<UILandDetail> weak = view;
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      if (auto target = weak.lock()) target->Inject(r);
    });
  }
}

}  // namespace nerolu
