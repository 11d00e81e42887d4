#pragma once
// ProjectLifeTimeScope: the game's root scope, below the framework's. When its object
// wakes it takes the framework's scope (a resident object) as its parent and builds; its
// Configure runs the filled registration places of ProjectRegistrations in their fixed
// order (after filling this layer's own), then makes its object resident: it survives
// scene loads and joins the boot controller's list of objects that a reboot destroys.
// Page scopes find it through Current().
//
// In scene data: {"$type": "ProjectLifeTimeScope", "projectSettings": {...},
// "currentChainKind": 0} (the settings inline; missing members keep their defaults).

#include <cstdint>
#include <memory>

#include "game/domain/ProjectSettings.h"
#include "platform/di/LifetimeScope.h"

namespace nerolu {

class ProjectLifeTimeScope final : public plat::Cloneable<ProjectLifeTimeScope, plat::di::LifetimeScope> {
 public:
  ProjectLifeTimeScope() = default;
  /// A copy for a clone: its own copy of the settings.
  ProjectLifeTimeScope(const ProjectLifeTimeScope& other)
      : Cloneable(other),
        projectSettings(std::make_shared<ProjectSettings>(*other.projectSettings)),
        currentChainKind(other.currentChainKind) {}

  /// The game's settings, registered as an instance.
  std::shared_ptr<ProjectSettings> projectSettings = std::make_shared<ProjectSettings>();
  /// The chain the build runs on, given to the root service (NoChain 0, Polygon 1, Base 2).
  std::int32_t currentChainKind = 0;

  /// The root scope of the running boot; null before it woke and after it was destroyed.
  [[nodiscard]] static std::shared_ptr<ProjectLifeTimeScope> Current() noexcept;

  void Configure(plat::di::ContainerBuilder& builder) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace nerolu
