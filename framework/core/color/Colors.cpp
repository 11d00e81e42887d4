#include "framework/core/color/Colors.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "framework/core/color/ColorUtility.h"

namespace kiv {
namespace {

// The channel times 255 rounded half to even, as a 32-bit integer's bit pattern. A
// value outside the 32-bit range (or not a number) gives the pattern of INT32_MIN.
std::uint32_t ScaledChannel(float channel) {
  const float scaled = std::nearbyint(channel * 255.0f);
  if (!(scaled >= -2147483648.0f && scaled < 2147483648.0f)) return 0x80000000u;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
}

}  // namespace

const glm::vec4 Colors::SelectListColor = Colors::GetColor("#556677");

std::string Colors::ColorToHex(const glm::vec4& color) {
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ScaledChannel(color.r), ScaledChannel(color.g),
                     ScaledChannel(color.b), ScaledChannel(color.a));
}

glm::vec4 Colors::GetColor(std::string_view colorCode) {
  glm::vec4 color;
  return ColorUtility::TryParseHtmlString(colorCode, color) ? color : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

glm::vec4 Colors::GetColorFromName(std::string_view colorName) {
  if (colorName == "black") return {0.0f, 0.0f, 0.0f, 1.0f};
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace kiv
