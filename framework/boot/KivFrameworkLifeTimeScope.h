#pragma once
// KivFrameworkLifeTimeScope: the root of the framework's container, a component on the
// framework's resident scene object. When its object wakes it builds the container:
//   - the settings (FrameworkSettings as an instance);
//   - the services: plain ones made by the container, and scene-object services found
//     among the scope object's children (a child named after the type is made for one
//     the scene does not hold); the frame dispatcher is added to the scope's own object;
//   - the 27 static facades, each resolved by a build callback right after it is
//     registered, so every facade is bound before any entry point runs;
//   - five entry points: the framework start (KivDIAsyncStartEntryPoint) and the four
//     tick entry points.
// The container resolves every registration when it is built, so a missing dependency
// fails the build naming it. The scope's object then survives scene changes and joins
// the boot controller's resident objects, which a reboot destroys. When the boot
// follows an asset download, the objects named in forceDisableObjectList are switched
// off.
//
// In scene data: {"$type": "KivFrameworkLifeTimeScope",
//                 "frameworkSettings": {"productConfigFileRef": "Config/Config.bytes"},
//                 "forceDisableObjectList": ["Splash"]}.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/boot/FrameworkSettings.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Component.h"

namespace kiv {

class KivFrameworkLifeTimeScope final : public plat::Cloneable<KivFrameworkLifeTimeScope, plat::di::LifetimeScope> {
 public:
  /// The names of the 27 facades, in the order they are bound.
  static const std::vector<std::string>& FacadeNames();

  KivFrameworkLifeTimeScope();
  KivFrameworkLifeTimeScope(const KivFrameworkLifeTimeScope& other);

  /// The framework's settings.
  FrameworkSettings frameworkSettings;
  /// Names of objects below the scope's object to switch off after an asset download.
  std::vector<std::string> forceDisableObjectList;

  [[nodiscard]] const FrameworkSettings& FrameworkSettingsOf() const noexcept { return frameworkSettings; }
  /// The facades bound by the build callbacks so far, in order (FacadeNames once built).
  [[nodiscard]] const std::vector<std::string>& BoundFacades() const noexcept { return boundFacades_; }

  /// Reads the scene data's members.
  static void ReadSceneFields(KivFrameworkLifeTimeScope& scope, const nlohmann::json& j);

 protected:
  void Configure(plat::di::ContainerBuilder& builder) override;
  void Awake() override;

 private:
  std::vector<std::string> boundFacades_;
};

}  // namespace kiv
