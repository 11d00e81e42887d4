#pragma once
// KivCamera and KivLight: the script components beside the application's default
// camera and default light. KivCamera remembers the camera's pose when it is created
// and finds the point of the ground plane it looks at. Main thread only.
//
// Scene data of KivCamera: "engineCamera", the path (child names joined by '/') of the
// object whose Camera it drives; absent: the Camera on its own object.

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

class KivCamera : public plat::Cloneable<KivCamera> {
 public:
  KivCamera() = default;
  KivCamera(const KivCamera& other);

  std::string engineCameraPath;
  /// Free for the owner's use.
  std::weak_ptr<plat::Transform> LookAt;
  /// The remembered pose (world position and rotation).
  glm::vec3 InitPosition{0.0f};
  glm::quat InitRotation{1.0f, 0.0f, 0.0f, 0.0f};

  /// The engine camera driven (null when there is none).
  [[nodiscard]] std::shared_ptr<plat::Camera> EngineCamera();
  void SetEngineCamera(const std::shared_ptr<plat::Camera>& camera) { engineCamera_ = camera; }

  /// Shows the camera's object and makes the camera clear to a solid colour.
  void Reset();
  /// The post-processing switch of the camera's render data.
  void SetPostProcessEnable(bool enable);
  /// Puts the camera back into the remembered pose.
  virtual void SetInitPositionAndRotation();
  /// Remembers the current world pose.
  virtual void UpdateInitPositionAndRotation();
  /// The point of the plane y = 0 (XZ) or z = 0 (XY) on the camera's forward ray;
  /// false, with (0, 0, 0), when the ray runs parallel to the plane or away from it.
  [[nodiscard]] bool GetScreenPointToXZPlanePosition(glm::vec3& point) const;
  [[nodiscard]] bool GetScreenPointToXYPlanePosition(glm::vec3& point) const;

  /// The point where a ray from `origin` along `direction` enters the plane through the
  /// origin with `normal`; false, with (0, 0, 0), when it does not.
  [[nodiscard]] static bool RayToPlane(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& normal,
                                       glm::vec3& point);

 protected:
  void Awake() override;

 private:
  std::weak_ptr<plat::Camera> engineCamera_;
};

class KivLight : public plat::Cloneable<KivLight> {
 public:
  KivLight() = default;
  KivLight(const KivLight& other) = default;
  /// Shows the light's object.
  void Reset();
};

/// The world rotation of a transform.
[[nodiscard]] glm::quat WorldRotation(const plat::Transform& transform);
/// The world forward axis (local +z) of a transform, normalised.
[[nodiscard]] glm::vec3 WorldForward(const plat::Transform& transform);

void from_json(const nlohmann::json& j, KivCamera& camera);

}  // namespace kiv
