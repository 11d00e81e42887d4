#include "game/protocol/RecordSupport.h"

#include <stdexcept>

#include "platform/numeric/Exceptions.h"

namespace nerolu {

namespace detail {
std::optional<std::int32_t> ParseEnumNumber(std::string_view text) noexcept {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace detail

plat::DateTime DateCompanion(const std::optional<std::string>& text) {
  if (!text) return plat::DateTime();
  if (text->empty()) throw plat::FormatException("An empty text is not a date.");
  try {
    return plat::DateTime::Parse(*text, plat::DateTimeStyles::AdjustToUniversal);
  } catch (const std::invalid_argument& e) {
    throw plat::FormatException(e.what());
  }
}

}  // namespace nerolu
