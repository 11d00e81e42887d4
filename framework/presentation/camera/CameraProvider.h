#pragma once
// CameraProvider and LightProvider: the framework services (components of the root
// scene object) that hold the application's default camera and default light.
//
// Scene data: "defaultCamera" / "defaultLight", the path (child names joined by '/') of
// the object holding the KivCamera / KivLight; absent: the one found in the
// provider's own tree.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/presentation/camera/KivCamera.h"

namespace kiv {

class CameraProvider : public plat::Cloneable<CameraProvider, ServiceLifetimeEventReceiveServiceMonoBehaviorBase> {
 public:
  CameraProvider() = default;
  CameraProvider(const CameraProvider& other);

  std::string defaultCameraPath;
  void SetDefaultCamera(const std::shared_ptr<KivCamera>& camera) { defaultCamera_ = camera; }
  /// The default camera; null when there is none.
  [[nodiscard]] std::shared_ptr<KivCamera> GetDefaultCamera();
  /// Lifetime ends change nothing.
  void OnLifeTimeEnd(const CommonParameter&) override {}

 private:
  std::weak_ptr<KivCamera> defaultCamera_;
};

class LightProvider : public plat::Cloneable<LightProvider, ServiceLifetimeEventReceiveServiceMonoBehaviorBase> {
 public:
  LightProvider() = default;
  LightProvider(const LightProvider& other);

  std::string defaultLightPath;
  void SetDefaultLight(const std::shared_ptr<KivLight>& light) { defaultLight_ = light; }
  [[nodiscard]] std::shared_ptr<KivLight> GetDefaultLight();
  /// Placeholders: Create completes at once with no light, Delete does nothing.
  [[nodiscard]] plat::Task<std::shared_ptr<KivLight>> Create(std::string address, std::int64_t lifeTimeId);
  using ServiceMonoBehaviourBase::Delete;
  void Delete(Handle handle);
  void OnLifeTimeEnd(const CommonParameter&) override {}

 private:
  std::weak_ptr<KivLight> defaultLight_;
};

void from_json(const nlohmann::json& j, CameraProvider& provider);
void from_json(const nlohmann::json& j, LightProvider& provider);

}  // namespace kiv
