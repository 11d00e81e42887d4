#pragma once
// MouseChecker: the mouse as the framework reads it, inside the engine's editor only.
// Button queries are false while the pointer is over a UI object. The pointer's delta
// is kept by a physics-step subscription (UpdateMousePos) once the services started.

#include <glm/glm.hpp>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/ui/render/Camera.h"

namespace kiv {

class MouseChecker : public ServiceBase {
 public:
  /// Mouse buttons as the framework names them.
  enum class EMouseState : int { None = -1, Left = 0, Right = 1, Center = 2 };

  /// `isEditor`: whether the mouse is read (the engine's editor); false on the phone.
  explicit MouseChecker(bool isEditor = false) noexcept : isEditor_(isEditor) {}

  /// Subscribes UpdateMousePos to the physics step at priority View.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Ends the physics-step subscription, then the base Dispose.
  void Dispose() override;

  /// Pressed this frame, held, released this frame; false over UI, outside the editor
  /// and for None.
  [[nodiscard]] bool IsDown(EMouseState mouseState) const;
  [[nodiscard]] bool IsOn(EMouseState mouseState) const;
  [[nodiscard]] bool IsUp(EMouseState mouseState) const;

  /// The pointer in screen pixels inside the editor, else zero.
  [[nodiscard]] glm::vec2 GetTouchPosition() const;
  /// The delta kept by UpdateMousePos inside the editor, else zero.
  [[nodiscard]] glm::vec2 GetTouchPositionDelta() const;
  /// The axis "Mouse ScrollWheel" inside the editor, else 0.
  [[nodiscard]] float GetWheelScroll() const;
  /// The camera's world point of the pointer at depth 0.
  [[nodiscard]] glm::vec3 GetTouchWorldPosition(const plat::Camera& camera) const;

  /// delta = (pointer − previous pointer) × `stepSeconds`; then the pointer is remembered.
  void UpdateMousePos(float stepSeconds);

  [[nodiscard]] bool IsEditor() const noexcept { return isEditor_; }

 private:
  [[nodiscard]] bool IsReadable(EMouseState mouseState) const;

  bool isEditor_;
  glm::vec2 touchPositionBefore_{0.0f};
  glm::vec2 touchPositionDelta_{0.0f};
  Handle updateHandle_;
};

}  // namespace kiv
