#pragma once
// ParseUtil: tolerant parsing of setting texts. Every operation writes the caller's
// default into its output when the text does not parse; none of them throws. Numbers
// are read with the invariant culture's rules.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "framework/core/util/EnumStr.h"
#include "platform/numeric/NumberParse.h"

namespace kiv {

class ParseUtil {
 public:
  /// An HTML colour text (ColorUtility::TryParseHtmlString), else `defaultColor`.
  static void TryParseColor(std::string_view text, glm::vec4& result, const glm::vec4& defaultColor);
  /// "true" or "false" in any letter case (white space around it ignored), else `defaultValue`.
  static void TryParseBool(std::string_view text, bool& result, bool defaultValue);
  /// Elements 0, 1 and 2 as floats: true and the three values when all three parse;
  /// otherwise (fewer elements included) false and `defaultVector`.
  static bool TryParseVector3(std::span<const std::string> texts, glm::vec3& result, const glm::vec3& defaultVector);
  /// The text split at every comma: exactly three parts read as above; any other count
  /// of parts gives false and `defaultVector`.
  static bool TryParseVector3(std::string_view text, glm::vec3& result, const glm::vec3& defaultVector);
  /// A member name of T (letter case counts), or a whole number read as the value of
  /// T (also one that names no member); white space around the text is ignored.
  /// Otherwise `defaultValue`.
  template <NamedEnum T>
  static void TryParseEnum(std::string_view text, T& result, T defaultValue) {
    const auto parsed = ParseEnum<T>(text);
    result = parsed ? *parsed : defaultValue;
  }

  /// "true" or "false" in any letter case, white space around it ignored; nullopt otherwise.
  [[nodiscard]] static std::optional<bool> ParseBool(std::string_view text);
  /// The enumeration reading of TryParseEnum; nullopt when the text does not parse.
  template <NamedEnum T>
  [[nodiscard]] static std::optional<T> ParseEnum(std::string_view text) {
    text = TrimWhiteSpace(text);
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') return ParseEnumNumber<T>(text);
    return EnumStr<T>::FindByName(text);
  }

 private:
  [[nodiscard]] static std::string_view TrimWhiteSpace(std::string_view text) noexcept;

  template <class T>
  [[nodiscard]] static std::optional<T> ParseEnumNumber(std::string_view text) {
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<U>) {
      const auto number = plat::TryParse<std::int64_t>(text, plat::NumberStyles::Integer);
      if (!number || *number < std::numeric_limits<U>::min() || *number > std::numeric_limits<U>::max()) {
        return std::nullopt;
      }
      return static_cast<T>(static_cast<U>(*number));
    } else {
      const auto number = plat::TryParse<std::uint64_t>(text, plat::NumberStyles::Integer);
      if (!number || *number > std::numeric_limits<U>::max()) return std::nullopt;
      return static_cast<T>(static_cast<U>(*number));
    }
  }
};

}  // namespace kiv
