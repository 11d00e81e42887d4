#include "game/pages/title/UITitleLifeTimeScope.h"

#include <memory>

#include "framework/ui/main/UIMainBase.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/pages/title/UITitleMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITitleLifeTimeScope::Awake() {
  if (auto root = ProjectLifeTimeScope::Current()) set_parent(root);
  LifetimeScope::Awake();
}

void UITitleLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITitleMainViewModel>([](plat::di::IObjectResolver& r) { return UITitleMainViewModel::Create(r); });
  // The page view is whatever main UI sits on this object; it takes its view model and
  // services from the built scope.
  if (auto view = gameObject().GetComponent<kiv::UIMainBase>()) {
    builder.RegisterComponent(view);
    std::weak_ptr<kiv::UIMainBase> weak = view;
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      auto target = weak.lock();
      if (auto* injectable = dynamic_cast<plat::di::IInjectable*>(target.get())) injectable->Inject(r);
    });
  }
}

}  // namespace nerolu
