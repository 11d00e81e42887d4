#include "game/pages/tackle/ticketdetail/UITicketDetailLifeTimeScope.h"

#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/pages/tackle/ticketdetail/UITicketDetail.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITicketDetailLifeTimeScope::Awake() {
  if (container_) return;
  std::shared_ptr<plat::di::Container> parent = GamePlayLifeTimeScope::CurrentContainer();
  if (!parent)
    if (const auto root = ProjectLifeTimeScope::Current()) parent = root->container();
  plat::di::ContainerBuilder builder;
  Configure(builder);
  container_ = builder.Build(parent);
}

void UITicketDetailLifeTimeScope::OnDestroy() {
  if (auto container = std::move(container_)) container->Dispose();
}

void UITicketDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITicketDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITicketDetailMainViewModel::Create(r); });
  if (auto view = gameObject().GetComponent<UITicketDetail>()) {
    builder.RegisterComponent(view);
    std::weak_ptr<UITicketDetail> weak = view;
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      if (auto target = weak.lock()) target->Inject(r);
    });
  }
}

}  // namespace nerolu
