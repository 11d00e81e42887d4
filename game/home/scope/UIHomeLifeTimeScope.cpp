#include "game/home/scope/UIHomeLifeTimeScope.h"

#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIHomeLifeTimeScope::Awake() {
  if (container_) return;
  // The page's parent is the game-play scope that lives now; before the game-play scope
  // exists (offline runs), the root scope.
  std::shared_ptr<plat::di::Container> parent = GamePlayLifeTimeScope::CurrentContainer();
  if (!parent)
    if (const auto root = ProjectLifeTimeScope::Current()) parent = root->container();
  plat::di::ContainerBuilder builder;
  Configure(builder);
  container_ = builder.Build(parent);
}

void UIHomeLifeTimeScope::OnDestroy() {
  if (auto container = std::move(container_)) container->Dispose();
}

void UIHomeLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommonListFrameViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UICommonListFrameViewModel>(); });
  builder.Register<UIFishingDeckCellSetInfoViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UIFishingDeckCellSetInfoViewModel>(); });
  builder.Register<UINewsAreaViewModel>([](plat::di::IObjectResolver&) { return std::make_shared<UINewsAreaViewModel>(); });
  builder.Register<UIChatAreaViewModel>([](plat::di::IObjectResolver&) { return std::make_shared<UIChatAreaViewModel>(); });
  builder.Register<UIHomeStaminaInfoViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UIHomeStaminaInfoViewModel>(); });
  builder.Register<UIHomeMainViewModel>([](plat::di::IObjectResolver& r) { return UIHomeMainViewModel::Create(r); });
  if (auto view = gameObject().GetComponent<UIHome>()) {
    builder.RegisterComponent(view);
    std::weak_ptr<UIHome> weak = view;
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      if (auto target = weak.lock()) target->Inject(r);
    });
  }
}

}  // namespace nerolu
