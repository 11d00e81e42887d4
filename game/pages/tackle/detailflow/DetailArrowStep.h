#pragma once
// The holding an arrow of a detail page steps to in the list the page was opened with.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace nerolu {

/// The id `direction` steps (-1 back, +1 on) from `current` in `ids`, wrapping at both
/// ends; an id not in the list stands before the first. None for an empty list.
template <class Id>
[[nodiscard]] std::optional<Id> DetailArrowStep(const std::vector<Id>& ids, const Id& current, std::int32_t direction) {
  const auto n = static_cast<std::int32_t>(ids.size());
  if (n == 0) return std::nullopt;
  const auto found = std::find(ids.begin(), ids.end(), current);
  const std::int32_t i = found == ids.end() ? -1 : static_cast<std::int32_t>(found - ids.begin());
  return ids[static_cast<std::size_t>(((i + direction + n) % n + n) % n)];
}

}  // namespace nerolu
