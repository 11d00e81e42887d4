#pragma once
// ColorUtility: the engine's reading of HTML colour texts.

#include <string_view>

#include <glm/vec4.hpp>

namespace kiv {

class ColorUtility {
 public:
  /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hexadecimal digits in either case;
  /// alpha FF when absent, a single digit doubled), or one of the names red, cyan, blue,
  /// darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black,
  /// orange, brown, maroon, green, olive, navy, teal, aqua and magenta (in any case).
  /// Each channel is its 8-bit value divided by 255. False, leaving `color` unchanged,
  /// for any other text.
  [[nodiscard]] static bool TryParseHtmlString(std::string_view htmlString, glm::vec4& color);
};

}  // namespace kiv
