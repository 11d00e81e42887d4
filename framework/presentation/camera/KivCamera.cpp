/*
 * Keeps a camera's world pose so it can be restored, drives the engine camera found through
 * engineCameraPath, and intersects the view ray with planes through the world origin. Awake
 * records the pose first, and SetInitPositionAndRotation later puts it back.
 */
#include "framework/presentation/camera/KivCamera.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "platform/engine/GameObject.h"

namespace kiv {

glm::quat WorldRotation(const plat::Transform& transform) {
  const glm::mat4 m = transform.localToWorldMatrix();
  glm::mat3 r(m);
  for (int i = 0; i < 3; ++i) {
    const float length = glm::length(r[i]);
    // Dividing by the column length removes scale before the quaternion conversion: (0, 0, 2)
    // becomes (0, 0, 1). A zero column stays as it is, which avoids a division by zero.
    if (length > 0.0f) r[i] /= length;
  }
  return glm::normalize(glm::quat_cast(r));
}

glm::vec3 WorldForward(const plat::Transform& transform) {
  return WorldRotation(transform) * glm::vec3(0.0f, 0.0f, 1.0f);
}

// LookAt and the cached engine camera are not copied; the copy looks up its own camera on first
// use.
KivCamera::KivCamera(const KivCamera& other)
    : plat::Cloneable<KivCamera>(other),
      engineCameraPath(other.engineCameraPath),
      InitPosition(other.InitPosition),
      InitRotation(other.InitRotation) {}

std::shared_ptr<plat::Camera> KivCamera::EngineCamera() {
  auto camera = engineCamera_.lock();
  if (!camera && gameObjectOrNull()) {
    plat::GameObject* at = &gameObject();
    if (!engineCameraPath.empty()) {
      plat::Transform* child = at->transform().Find(engineCameraPath);
      at = child ? child->gameObjectOrNull() : nullptr;
    }
    if (at) camera = at->GetComponent<plat::Camera>();
    engineCamera_ = camera;
  }
  return camera && camera->IsAlive() ? camera : nullptr;
}

void KivCamera::Awake() { UpdateInitPositionAndRotation(); }

void KivCamera::Reset() {
  gameObject().SetActive(true);
  if (auto camera = EngineCamera()) camera->set_clearFlags(plat::CameraClearFlags::SolidColor);
}

void KivCamera::SetPostProcessEnable(bool enable) {
  if (auto camera = EngineCamera()) camera->set_renderPostProcessing(enable);
}

void KivCamera::SetInitPositionAndRotation() {
  plat::Transform& t = transform();
  t.set_position(InitPosition);
  const plat::Transform* parent = t.parent();
  // The remembered rotation is in world space, so the parent's is taken out first: with the parent
  // at yaw 90 and 120 remembered, the local yaw is 30.
  t.set_localRotation(parent ? glm::inverse(WorldRotation(*parent)) * InitRotation : InitRotation);
}

void KivCamera::UpdateInitPositionAndRotation() {
  InitPosition = transform().position();
  InitRotation = WorldRotation(transform());
}

bool KivCamera::RayToPlane(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& normal,
                           glm::vec3& point) {
  glm::vec3 dir = direction;
  const float length = glm::length(dir);
  dir = length > 1e-5f ? dir / length : glm::vec3(0.0f);
  const float d = glm::dot(dir, normal);
  // A direction too short to normalise became zero above, so it also ends here as parallel.
  if (std::fabs(d) < 8.0f * std::numeric_limits<float>::denorm_min()) {
    point = glm::vec3(0.0f);
    return false;
  }
  // From (0, 10, 0) along (0, -1, 1), d is about -0.707 and enter about 14.14, which gives the
  // point (0, 0, 10).
  const float enter = -glm::dot(origin, normal) / d;
  // An origin lying on the plane gives enter = 0 and counts as a miss.
  if (enter > 0.0f) {
    point = origin + dir * enter;
    return true;
  }
  point = glm::vec3(0.0f);
  return false;
}

bool KivCamera::GetScreenPointToXZPlanePosition(glm::vec3& point) const {
  return RayToPlane(transform().position(), WorldForward(transform()), glm::vec3(0.0f, 1.0f, 0.0f), point);
}

bool KivCamera::GetScreenPointToXYPlanePosition(glm::vec3& point) const {
  return RayToPlane(transform().position(), WorldForward(transform()), glm::vec3(0.0f, 0.0f, 1.0f), point);
}

void KivLight::Reset() { gameObject().SetActive(true); }

void from_json(const nlohmann::json& j, KivCamera& camera) { ReadOptional(j, "engineCamera", camera.engineCameraPath); }

}  // namespace kiv
