#pragma once
// ColorMeAttribute: the display colour that the editor gives a field of a settings class.

#include <glm/vec4.hpp>

namespace kiv {

struct ColorMeAttribute {
  glm::vec4 color;

  constexpr ColorMeAttribute(float r, float g, float b, float a) noexcept : color(r, g, b, a) {}
};

}  // namespace kiv
