/*
 * Reads the mouse for editor use, with the button queries passing through IsReadable first. The
 * pointer delta is not computed on request: a fixed-step subscription keeps it in
 * touchPositionDelta_, and GetTouchPositionDelta returns the last stored value.
 */
#include "framework/page/input/MouseChecker.h"

#include "framework/core/update/KivUpdate.h"
#include "framework/page/input/KivInput.h"
#include "platform/input/Input.h"

namespace kiv {

plat::Task<> MouseChecker::OnAllServiceInitializedAsync(plat::CancellationToken) {
  updateHandle_ = KivUpdate::SubscribeFixed(
      UpdatePriority::View, [this](float step) { UpdateMousePos(step); }, this);
  return plat::Task<>::CompletedTask();
}

void MouseChecker::Dispose() {
  // The callback uses this object, so the subscription must end before the object goes away.
  KivUpdate::UnSubscribe(updateHandle_);
  ServiceBase::Dispose();
}

bool MouseChecker::IsReadable(EMouseState mouseState) const {
  // None is -1 and must not reach the engine as a button index; the other enumerators are the
  // indices themselves.
  if (!isEditor_ || mouseState == EMouseState::None) return false;
  const glm::vec3 p = plat::Input::mousePosition();
  // Tested at the moment of each query, so a press outside the UI that is released over it gives
  // no IsUp.
  return !KivInput::IsPointerOverUIObject(glm::vec2(p.x, p.y));
}

bool MouseChecker::IsDown(EMouseState mouseState) const {
  return IsReadable(mouseState) && plat::Input::GetMouseButtonDown(static_cast<int>(mouseState));
}

bool MouseChecker::IsOn(EMouseState mouseState) const {
  return IsReadable(mouseState) && plat::Input::GetMouseButton(static_cast<int>(mouseState));
}

bool MouseChecker::IsUp(EMouseState mouseState) const {
  return IsReadable(mouseState) && plat::Input::GetMouseButtonUp(static_cast<int>(mouseState));
}

glm::vec2 MouseChecker::GetTouchPosition() const {
  if (!isEditor_) return glm::vec2(0.0f);
  const glm::vec3 p = plat::Input::mousePosition();
  return {p.x, p.y};
}

glm::vec2 MouseChecker::GetTouchPositionDelta() const { return isEditor_ ? touchPositionDelta_ : glm::vec2(0.0f); }

float MouseChecker::GetWheelScroll() const { return isEditor_ ? plat::Input::GetAxis("Mouse ScrollWheel") : 0.0f; }

// Outside the editor this converts the screen origin, because the pointer then reads as zero.
glm::vec3 MouseChecker::GetTouchWorldPosition(const plat::Camera& camera) const {
  const glm::vec2 p = GetTouchPosition();
  return camera.ScreenToWorldPoint(glm::vec3(p, 0.0f));
}

// A move from 100 to 110 in a step of 0.02 stores 0.2. The previous position starts at zero, so
// the first step measures from the screen origin.
void MouseChecker::UpdateMousePos(float stepSeconds) {
  const glm::vec2 position = GetTouchPosition();
  touchPositionDelta_ = (position - touchPositionBefore_) * stepSeconds;
  touchPositionBefore_ = position;
}

}  // namespace kiv
