#pragma once
// What the generated record headers need: the record base, the value types of members,
// the enumeration texts and the date companions. No JSON or MessagePack header here: the
// formatters live in the generated implementation files.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/DataModelBase.h"
#include "game/protocol/EnumText.h"
#include "platform/time/DateTime.h"

namespace kiv {
struct MessagePackBounds;
}

namespace nerolu {

/// The record does not read itself from JSON (its DeserializeJson refuses).
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// True when a date text is null or empty.
[[nodiscard]] inline bool IsDateTextNull(const std::optional<std::string>& text) noexcept {
  return !text || text->empty();
}
/// The date of a date text: the zero date for null; otherwise the text read as an ISO 8601
/// date, converted to UTC when it carries a zone. An empty or malformed text throws
/// plat::FormatException.
[[nodiscard]] plat::DateTime DateCompanion(const std::optional<std::string>& text);

}  // namespace nerolu

namespace nerolu {

/// Value equality of members: records compare by content, lists element by element.
template <class T>
[[nodiscard]] bool SameValue(const T& a, const T& b) {
  return a == b;
}
template <class R>
[[nodiscard]] bool SameValue(const std::shared_ptr<R>& a, const std::shared_ptr<R>& b) {
  return a == b || (a && b && *a == *b);
}
template <class T>
[[nodiscard]] bool SameValue(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->size() != b->size()) return false;
  for (std::size_t i = 0; i < a->size(); ++i)
    if (!SameValue((*a)[i], (*b)[i])) return false;
  return true;
}

}  // namespace nerolu
