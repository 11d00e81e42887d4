#include "framework/core/util/ParseUtil.h"

#include <array>
#include <vector>

#include "framework/core/color/ColorUtility.h"

namespace kiv {
namespace {

bool ParseUtilEqualsIgnoreAsciiCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string_view ParseUtil::TrimWhiteSpace(std::string_view text) noexcept {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

void ParseUtil::TryParseColor(std::string_view text, glm::vec4& result, const glm::vec4& defaultColor) {
  glm::vec4 color;
  result = ColorUtility::TryParseHtmlString(text, color) ? color : defaultColor;
}

std::optional<bool> ParseUtil::ParseBool(std::string_view text) {
  text = TrimWhiteSpace(text);
  if (ParseUtilEqualsIgnoreAsciiCase(text, "true")) return true;
  if (ParseUtilEqualsIgnoreAsciiCase(text, "false")) return false;
  return std::nullopt;
}

void ParseUtil::TryParseBool(std::string_view text, bool& result, bool defaultValue) {
  const auto parsed = ParseBool(text);
  result = parsed ? *parsed : defaultValue;
}

bool ParseUtil::TryParseVector3(std::span<const std::string> texts, glm::vec3& result, const glm::vec3& defaultVector) {
  if (texts.size() < 3) {
    result = defaultVector;
    return false;
  }
  std::array<float, 3> values{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!plat::TryParse<float>(texts[i], values[i])) {
      result = defaultVector;
      return false;
    }
  }
  result = glm::vec3(values[0], values[1], values[2]);
  return true;
}

bool ParseUtil::TryParseVector3(std::string_view text, glm::vec3& result, const glm::vec3& defaultVector) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) {
    result = defaultVector;
    return false;
  }
  return TryParseVector3(std::span<const std::string>(parts), result, defaultVector);
}

}  // namespace kiv
