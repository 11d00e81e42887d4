#pragma once
// InGameLifeTimeScope: the scope of one fishing game, a component beside the page view on
// the in-game page's main UI. Its container holds what commands and action systems are
// injected with (the system world, the action world, the runtime state, the stamina panel's model, the random generator, the
// command cache). When the page opens it loads the in-game settings, makes the systems
// this build has, puts them into the world's places, makes the view model (online, or its
// offline twin) and the loop controller on its own object, and starts the game; when the
// page ends the controller's scene end runs. It also points the in-game seam's whale-type
// lookup at the UI facade while it lives.
//
// InGameComponentRegistry registers the page's component types ("UIInGame",
// "UIInGameSetDisplay", "UIInGameConfirmationDisplay", "InGameLifeTimeScope"); the client
// calls it after the project's registry.

#include <memory>

#include "platform/di/LifetimeScope.h"

namespace nerolu {

class InGameRuntimeState;
class InGameViewController;

class InGameLifeTimeScope final : public plat::Cloneable<InGameLifeTimeScope, plat::di::LifetimeScope> {
 public:
  InGameLifeTimeScope() = default;
  InGameLifeTimeScope(const InGameLifeTimeScope& other) : Cloneable(other) {}

  [[nodiscard]] const std::shared_ptr<InGameRuntimeState>& RuntimeState() const noexcept { return runtimeState_; }
  [[nodiscard]] std::shared_ptr<InGameViewController> Controller() const { return controller_.lock(); }

 protected:
  void Awake() override;
  void Configure(plat::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<InGameRuntimeState> runtimeState_;
  std::weak_ptr<InGameViewController> controller_;
};

class InGameComponentRegistry {
 public:
  static void RegisterAll();
};

}  // namespace nerolu
