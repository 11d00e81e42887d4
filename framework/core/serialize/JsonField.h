#pragma once
// Reading settings and records from JSON field by field: a member that is missing (or
// null) keeps its default, as the engine's field reader leaves it.

#include <nlohmann/json.hpp>

namespace kiv {

/// Reads `j[key]` into `value` when present and not null; otherwise leaves `value` as is.
template <class T>
void ReadOptional(const nlohmann::json& j, const char* key, T& value) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(value);
}

}  // namespace kiv
