#pragma once
// TouchChecker: touches as the framework reads them. On the phone it reads the device's
// touches; inside the editor or on a desktop the left mouse button stands in for finger
// 0. A position over a UI object counts as unavailable unless the caller ignores UI.

#include <glm/glm.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

class TouchChecker : public ServiceBase {
 public:
  /// A finger's phase as the framework numbers it; None when there is no such finger.
  enum class ETouchState : int { None = -1, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

  /// `isMouseInput`: read the left mouse button for finger 0 (editor or desktop) in
  /// place of the device's touches.
  explicit TouchChecker(bool isMouseInput = Kiv::IsPc()) noexcept : isMouseInput_(isMouseInput) {}

  /// The phase of the finger at `fingerIndex` this frame. Mouse input: pressed this
  /// frame Began, held Moved, released this frame Ended, else None, whatever the index.
  [[nodiscard]] ETouchState GetTouchState(int fingerIndex = 0, bool isIgnoreUI = false) const;
  /// Writes the finger's screen position into `destination` and returns true when it is
  /// available; otherwise writes zero and returns false (also over UI unless
  /// `isIgnoreUI`).
  bool GetTouchPosition(glm::vec2& destination, int fingerIndex = 0, bool isIgnoreUI = false);
  /// How many fingers have an available position (mouse input: 0 or 1).
  [[nodiscard]] int GetToucheCount(bool isIgnoreUI = false);
  /// The camera's world point of the position at depth 0; zero when unavailable.
  [[nodiscard]] glm::vec3 GetTouchWorldPosition(const plat::Camera& camera, int fingerIndex = 0,
                                                bool isIgnoreUI = false);
  /// The camera's ray through the position; an all-zero ray when unavailable.
  [[nodiscard]] plat::Ray GetScreenPointToRay(const plat::Camera& camera, int fingerIndex = 0,
                                              bool isIgnoreUI = false);
  /// Casts the ray through the position onto the plane y = 0 (XZ) or z = 0 (XY);
  /// true with the hit in `result` when the plane lies ahead of the ray, else zero
  /// and false.
  bool GetScreenPointToXZPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex = 0,
                                       bool isIgnoreUI = false);
  bool GetScreenPointToXYPlanePosition(glm::vec3& result, const plat::Camera& camera, int fingerIndex = 0,
                                       bool isIgnoreUI = false);

  /// Whether the mouse stands in for touches.
  [[nodiscard]] bool IsMouseInput() const noexcept { return isMouseInput_; }

  /// The ray-plane cast of the two plane forms, for a plane through the origin.
  static bool CastToPlane(const plat::Ray& ray, const glm::vec3& normal, glm::vec3& result) noexcept;

 private:
  bool PlanePosition(glm::vec3& result, const plat::Camera& camera, const glm::vec3& normal, int fingerIndex,
                     bool isIgnoreUI);

  bool isMouseInput_;
  glm::vec2 touchPosition_{0.0f};
};

}  // namespace kiv
