#pragma once
// The text form of the server's enumerations. Records carry an enumeration as the member's
// name; the companion accessors parse it case-sensitively (a decimal number text gives that
// number) and give the enumeration's explicit Unknown for a null, empty or unknown text,
// so an unknown text never reads as the enumeration's first member. Writing gives the
// member's name, or the decimal text of a value that names no member.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nerolu {

/// Specialised for every enumeration: `names`, the member names in value order from 0.
template <class E>
struct EnumTraits;

namespace detail {
[[nodiscard]] std::optional<std::int32_t> ParseEnumNumber(std::string_view text) noexcept;
}

template <class E>
[[nodiscard]] E ParseEnum(std::string_view text) noexcept {
  const auto& names = EnumTraits<E>::names;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == text) return static_cast<E>(i);
  if (const auto number = detail::ParseEnumNumber(text)) return static_cast<E>(*number);
  return E::Unknown;
}

template <class E>
[[nodiscard]] E ParseEnum(const std::optional<std::string>& text) noexcept {
  if (!text || text->empty()) return E::Unknown;
  return ParseEnum<E>(std::string_view(*text));
}

template <class E>
[[nodiscard]] std::string EnumText(E value) {
  const auto& names = EnumTraits<E>::names;
  const auto index = static_cast<std::int64_t>(value);
  if (index >= 0 && index < static_cast<std::int64_t>(std::size(names)))
    return std::string(names[static_cast<std::size_t>(index)]);
  return std::to_string(index);
}

/// The list companion: one value per text in order; a null list gives none.
template <class E>
[[nodiscard]] std::optional<std::vector<E>> ParseEnumList(const std::optional<std::vector<std::optional<std::string>>>& texts) {
  if (!texts) return std::nullopt;
  std::vector<E> values;
  values.reserve(texts->size());
  for (const auto& text : *texts) values.push_back(ParseEnum<E>(text));
  return values;
}

template <class E>
[[nodiscard]] std::optional<std::vector<std::optional<std::string>>> EnumTextList(const std::optional<std::vector<E>>& values) {
  if (!values) return std::nullopt;
  std::vector<std::optional<std::string>> texts;
  texts.reserve(values->size());
  for (const E value : *values) texts.emplace_back(EnumText(value));
  return texts;
}

}  // namespace nerolu
