#include "game/ingame/presentation/InGamePresentationServices.h"

#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/frame/world/ProjectGameSystemWorld.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"
#include "game/ingame/presentation/counter/IInGameZavoCountUpDisplay.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "platform/engine/GameObject.h"

namespace nerolu {
namespace {

using Place = ProjectGameSystemWorld::Place;

/// The system in `place` of the world as `T` (null while the place is empty).
template <class T>
std::shared_ptr<T> PlacedSystem(const std::weak_ptr<ProjectGameSystemWorld>& world, Place place) {
  const auto live = world.lock();
  return live ? std::dynamic_pointer_cast<T>(live->System(place)) : nullptr;
}

/// The page's view model, through the loop controller on the page view's object.
std::shared_ptr<UIInGameViewModel> PageViewModel(const std::weak_ptr<UIInGame>& view) {
  const auto live = view.lock();
  const auto controller = live ? live->gameObject().GetComponent<InGameViewController>() : nullptr;
  return controller ? controller->services().viewModel : nullptr;
}

}  // namespace

void RegisterInGamePresentationServices(plat::di::ContainerBuilder& builder,
                                        std::weak_ptr<ProjectGameSystemWorld> world, std::weak_ptr<UIInGame> view) {
  builder.Register<IInGameTackleActionRequests>(
      [world](plat::di::IObjectResolver&) { return PlacedSystem<IInGameTackleActionRequests>(world, Place::PlayTackleActionJob); });
  // The skill-effect job and the hit-sign control are made with the scope and registered
  // there as instances.
  builder.Register<UIInGameViewModel>([view](plat::di::IObjectResolver&) { return PageViewModel(view); });
  builder.Register<UIInGameZavoStatusViewModel>([view](plat::di::IObjectResolver&) {
    const auto model = PageViewModel(view);
    return model ? model->ZavoStatusViewModel : nullptr;
  });
  builder.Register<UIPointIconAndValueViewModel>([view](plat::di::IObjectResolver&) {
    const auto model = PageViewModel(view);
    return model ? model->PointIconAndValueViewModel : nullptr;
  });
  builder.Register<IInGameZavoCountUpDisplay>(
      [view](plat::di::IObjectResolver&) { return std::dynamic_pointer_cast<IInGameZavoCountUpDisplay>(view.lock()); });
}

}  // namespace nerolu
