#pragma once
// Reading settings and records from JSON field by field: a member that is missing (or
// null) keeps its default, as the engine's field reader leaves it.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace kiv {

/// Reads the number `j` into an integer or floating field, throwing json::out_of_range for
/// a value the field cannot hold (a plain conversion would wrap or be undefined) and
/// json::type_error for a value that is not a number.
template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
void GetCheckedNumber(const nlohmann::json& j, const char* key, T& value) {
  if (!j.is_number()) throw nlohmann::json::type_error::create(302, std::string(key) + " must be a number", &j);
  bool fits = true;
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      fits = v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
             (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
    } else {
      // Whole-number fields take a float member only when its value lies inside the type.
      const double v = j.get<double>();
      fits = v >= static_cast<double>(std::numeric_limits<T>::min()) &&
             v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    }
  } else {
    const double v = j.get<double>();
    fits = std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
  }
  if (!fits) throw nlohmann::json::out_of_range::create(406, std::string(key) + " is out of range: " + j.dump(), &j);
  j.get_to(value);
}

/// Reads `j[key]` into `value` when present and not null; otherwise leaves `value` as is.
/// A number is range-checked against the field (see GetCheckedNumber).
template <class T>
void ReadOptional(const nlohmann::json& j, const char* key, T& value) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    GetCheckedNumber(*it, key, value);
  } else {
    it->get_to(value);
  }
}

}  // namespace kiv
