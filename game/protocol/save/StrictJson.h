#pragma once
// Reading integer members of stored records strictly: an integer within the member's
// range, or nothing (missing, null). A fraction, a number out of range or another type
// throws nlohmann::json::type_error, so a damaged file never turns into some value by a
// narrowing conversion.

#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace nerolu::strict_json {

template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
void ReadInteger(const nlohmann::json& j, const char* key, T& value) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  using I = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
      value = static_cast<T>(static_cast<I>(v));
      return;
    }
  } else if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    if (v >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
        v <= static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
      value = static_cast<T>(static_cast<I>(v));
      return;
    }
  }
  throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" is not a 32-bit integer", &*it);
}

}  // namespace nerolu::strict_json
