#pragma once
// LineRenderer: a line drawn through a list of points. Headless, it keeps only what would
// be drawn: the points (world positions unless useWorldSpace is off), the widths and colours
// at its two ends, and whether it is enabled. New lines have two points at the origin.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace plat {

class LineRenderer : public Cloneable<LineRenderer> {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer& other) = default;

  [[nodiscard]] int positionCount() const noexcept { return static_cast<int>(positions_.size()); }
  /// Grows (new points at the origin) or shrinks the list; a negative count counts as 0.
  void set_positionCount(int count);
  /// Point `index`; throws std::out_of_range outside 0 .. positionCount - 1.
  void SetPosition(int index, const glm::vec3& position);
  [[nodiscard]] glm::vec3 GetPosition(int index) const;
  /// Replaces every point.
  void SetPositions(const std::vector<glm::vec3>& positions) { positions_ = positions; }
  [[nodiscard]] const std::vector<glm::vec3>& positions() const noexcept { return positions_; }

  bool useWorldSpace = true;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  /// The colours at the first and the last point (red, green, blue, alpha; 0 to 1).
  glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 1.0f};
  int sortingOrder = 0;

 private:
  std::vector<glm::vec3> positions_ = std::vector<glm::vec3>(2, glm::vec3(0.0f));
};

}  // namespace plat
