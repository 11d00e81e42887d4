/*
 * Turns mouse or touch input into phases, screen positions, world points, rays and plane hits.
 * GetTouchPosition is the gate: counting, world points, rays and the two plane forms all pass
 * through it, so index checks and UI blocking are decided in one place. The mouse flag picks the
 * source for both phase and position.
 */
#include "framework/page/input/TouchChecker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/page/input/KivInput.h"
#include "platform/input/Input.h"

namespace kiv {

TouchChecker::ETouchState TouchChecker::GetTouchState(int fingerIndex, bool) const {
  if (isMouseInput_) {
    // The press is tested before the held state: a button can be both in its first frame, and the
    // other order would then report Moved and lose Began.
    if (plat::Input::GetMouseButtonDown(0)) return ETouchState::Began;
    if (plat::Input::GetMouseButton(0)) return ETouchState::Moved;
    if (plat::Input::GetMouseButtonUp(0)) return ETouchState::Ended;
    return ETouchState::None;
  }
  if (fingerIndex < 0 || fingerIndex >= plat::Input::touchCount()) return ETouchState::None;
  // The phase is cast by number, so the platform's phases must keep the values of ETouchState,
  // from Began = 0 to Canceled = 4.
  return static_cast<ETouchState>(static_cast<int>(plat::Input::GetTouch(fingerIndex).phase));
}

bool TouchChecker::GetTouchPosition(glm::vec2& destination, int fingerIndex, bool isIgnoreUI) {
  destination = glm::vec2(0.0f);
  if (isMouseInput_) {
    // A mouse button that is neither pressed, held nor released this frame gives no position, so
    // hovering is not a touch.
    if (GetTouchState(0, isIgnoreUI) == ETouchState::None) return false;
    const glm::vec3 p = plat::Input::mousePosition();
    destination = glm::vec2(p.x, p.y);
  } else {
    if (fingerIndex < 0 || fingerIndex >= plat::Input::touchCount()) return false;
    touchPosition_ = plat::Input::GetTouch(fingerIndex).position;
    destination = touchPosition_;
  }
  if (!isIgnoreUI && KivInput::IsPointerOverUIObject(destination)) {
    destination = glm::vec2(0.0f);
    return false;
  }
  return true;
}

int TouchChecker::GetToucheCount(bool isIgnoreUI) {
  glm::vec2 position{0.0f};
  if (isMouseInput_) return GetTouchPosition(position, 0, isIgnoreUI) ? 1 : 0;
  int count = 0;
  const int touches = plat::Input::touchCount();
  for (int i = 0; i < touches; ++i) {
    if (GetTouchPosition(position, i, isIgnoreUI)) ++count;
  }
  return count;
}

glm::vec3 TouchChecker::GetTouchWorldPosition(const plat::Camera& camera, int fingerIndex, bool isIgnoreUI) {
  glm::vec2 position{0.0f};
  if (!GetTouchPosition(position, fingerIndex, isIgnoreUI)) return glm::vec3(0.0f);
  return camera.ScreenToWorldPoint(glm::vec3(position, 0.0f));
}

plat::Ray TouchChecker::GetScreenPointToRay(const plat::Camera& camera, int fingerIndex, bool isIgnoreUI) {
  glm::vec2 position{0.0f};
  if (!GetTouchPosition(position, fingerIndex, isIgnoreUI)) {
    plat::Ray none;
    none.direction = glm::vec3(0.0f);
    return none;
  }
  return camera.ScreenPointToRay(position);
}

bool TouchChecker::CastToPlane(const plat::Ray& ray, const glm::vec3& normal, glm::vec3& result) noexcept {
  result = glm::vec3(0.0f);
  const float d = glm::dot(normal, ray.direction);
  // The relative term is a millionth of |d| and cannot exceed it, so the tiny floor decides: only
  // a ray almost exactly parallel to the plane, or one with zero direction, is rejected here.
  const float tolerance = std::max(1e-6f * std::fabs(d), 8.0f * std::numeric_limits<float>::denorm_min());
  if (std::fabs(d) < tolerance) return false;
  // Solves dot(normal, origin + t * direction) = 0. From (2, 10, 0) along (0, -1, 0) with normal
  // (0, 1, 0), d is -1, t is 10 and the hit is (2, 0, 0).
  const float t = -glm::dot(normal, ray.origin) / d;
  // The negated test also rejects a NaN t; an origin on the plane gives t = 0 and counts as no
  // hit.
  if (!(t > 0.0f)) return false;
  result = ray.origin + ray.direction * t;
  return true;
}

bool TouchChecker::PlanePosition(glm::vec3& result, const plat::Camera& camera, const glm::vec3& normal,
                                 int fingerIndex, bool isIgnoreUI) {
  result = glm::vec3(0.0f);
  glm::vec2 position{0.0f};
  if (!GetTouchPosition(position, fingerIndex, isIgnoreUI)) return false;
  return CastToPlane(camera.ScreenPointToRay(position), normal, result);
}

bool TouchChecker::GetScreenPointToXZPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex,
                                                   bool isIgnoreUI) {
  return PlanePosition(result, camera, glm::vec3(0.0f, 1.0f, 0.0f), fingerIndex, isIgnoreUI);
}

bool TouchChecker::GetScreenPointToXYPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex,
                                                   bool isIgnoreUI) {
  return PlanePosition(result, camera, glm::vec3(0.0f, 0.0f, 1.0f), fingerIndex, isIgnoreUI);
}

}  // namespace kiv
