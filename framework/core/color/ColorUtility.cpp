/*
 * Turns an HTML colour text into four floats. A leading '#' selects the hexadecimal path and
 * anything else is looked up in the name table; both paths end in FromBytes, and the output is
 * written only once the whole text has been accepted.
 */
#include "framework/core/color/ColorUtility.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kiv {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// Names must be stored in lower case, because the lookup folds only the caller's text. The values
// are 0xRRGGBB without alpha.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},    {"blue", 0x0000FF},  {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},  {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},    {"black", 0x000000}, {"orange", 0xFFA500},   {"brown", 0xA52A2A},
    {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000}, {"navy", 0x000080},     {"teal", 0x008080},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Only `a` is folded, so `b` must already be lower case: ("Red", "red") matches, ("red", "Red")
// does not.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

glm::vec4 FromBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view htmlString, glm::vec4& color) {
  if (htmlString.empty()) return false;
  if (htmlString.front() != '#') {
    for (const NamedColor& named : kNamedColors) {
      if (EqualsIgnoreAsciiCase(htmlString, named.name)) {
        // Orange, 0xFFA500, splits into 255, 165 and 0; names are opaque.
        color = FromBytes((named.rgb >> 16) & 0xFF, (named.rgb >> 8) & 0xFF, named.rgb & 0xFF, 0xFF);
        return true;
      }
    }
    return false;
  }

  const std::string_view digits = htmlString.substr(1);
  std::array<int, 8> values{};
  // Checking the length before the loop also keeps it within the eight slots of `values`.
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const auto digit = HexDigit(digits[i]);
    if (!digit) return false;
    values[i] = *digit;
  }

  // Alpha starts at 255 and stays so when the text has three or six digits.
  std::array<std::uint32_t, 4> channels{0, 0, 0, 0xFF};
  if (digits.size() <= 4) {
    // Times 17 doubles a digit: 8 becomes 0x88, that is 136, and F becomes 255.
    for (std::size_t i = 0; i < digits.size(); ++i) channels[i] = static_cast<std::uint32_t>(values[i] * 17);
  } else {
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
      channels[i] = static_cast<std::uint32_t>(values[2 * i] * 16 + values[2 * i + 1]);
    }
  }
  color = FromBytes(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace kiv
