#pragma once
// PointerEventData: one pointer's event as the UI toolkit hands it to its handlers.

#include <glm/glm.hpp>
#include <memory>

#include "platform/ui/event/RaycastResult.h"

namespace plat {

class Camera;
class GameObject;

/// The pointer button behind an event; touches count as Left.
enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  /// Where the pointer is now, in screen pixels from the lower left.
  glm::vec2 position{0.0f};
  /// Where the current press began.
  glm::vec2 pressPosition{0.0f};
  /// Movement since the last event.
  glm::vec2 delta{0.0f};
  PointerButton button = PointerButton::Left;
  /// The finger or mouse pointer (-1 the left mouse button, 0 and up the touches).
  int pointerId = -1;
  /// Clicks in quick succession, counting this one.
  int clickCount = 0;
  /// The camera of the canvas that received the press; empty for screen-overlay canvases.
  std::weak_ptr<Camera> pressEventCamera;

  // --- kept by the pointer injection (PointerInput) between events --------------------
  /// The topmost graphic under the pointer now, and the one under it at the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  /// The object the pointer is over (the topmost hit), or none.
  std::weak_ptr<GameObject> pointerEnter;
  /// The object that took the press (its down or click handler), or none.
  std::weak_ptr<GameObject> pointerPress;
  /// The object hit at the press, whether or not it handles it.
  std::weak_ptr<GameObject> rawPointerPress;
  /// The object that receives the drag events of this press, or none.
  std::weak_ptr<GameObject> pointerDrag;
  /// A drag is under way.
  bool dragging = false;
  /// The release can still count as a click (no drag has started).
  bool eligibleForClick = false;
  /// Unscaled time of the last press (for counting quick clicks).
  double clickTime = 0.0;
  /// The camera of the canvas under the pointer now; empty for screen-overlay canvases.
  std::weak_ptr<Camera> enterEventCamera;
};

}  // namespace plat
