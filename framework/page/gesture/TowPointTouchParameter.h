#pragma once
// TowPointTouchParameter: the two finger positions of a two-point touch and their
// midpoint.

#include <glm/glm.hpp>

namespace kiv {

struct TowPointTouchParameter {
  glm::vec2 TouchPositionOne{0.0f};
  glm::vec2 TouchPositionTwo{0.0f};
  /// The midpoint of the two positions.
  glm::vec2 Pivot{0.0f};
};

}  // namespace kiv
