#pragma once
// PointerEventData: one pointer's event as the UI toolkit hands it to its handlers.

#include <glm/glm.hpp>
#include <memory>

namespace plat {

class Camera;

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
};

}  // namespace plat
