#pragma once
// JSON helpers of the presentation settings readers (implementation files only).

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/util/EnumStr.h"
#include "framework/presentation/event/EventSettingsBase.h"

namespace kiv {

/// Throws std::invalid_argument unless `j` is a JSON object.
inline void RequireObject(const nlohmann::json& j, const char* what) {
  if (!j.is_object()) throw std::invalid_argument(std::string(what) + " must be a JSON object");
}

/// Reads a number member into an integer or float field; absent or null keeps `value`.
/// Throws std::invalid_argument for a value the field cannot hold (no silent wrap).
template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
void ReadNumber(const nlohmann::json& j, const char* key, T& value) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  if constexpr (std::is_integral_v<T>) {
    if (it->is_number_unsigned()) {
      const auto v = it->template get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        throw std::invalid_argument(std::string(key) + " is out of range");
      value = static_cast<T>(v);
    } else if (it->is_number_integer()) {
      const auto v = it->template get<std::int64_t>();
      if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        throw std::invalid_argument(std::string(key) + " is out of range");
      value = static_cast<T>(v);
    } else {
      const double v = it->template get<double>();
      if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
            v <= static_cast<double>(std::numeric_limits<T>::max())))
        throw std::invalid_argument(std::string(key) + " is out of range");
      value = static_cast<T>(v);
    }
  } else {
    const double v = it->template get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      throw std::invalid_argument(std::string(key) + " is out of range");
    value = static_cast<T>(v);
  }
}

/// Reads an enumeration given by member name or number; absent or null keeps `value`.
/// Throws std::invalid_argument for an unknown name or number.
template <NamedEnum T>
void ReadEnumField(const nlohmann::json& j, const char* key, T& value) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_string()) {
    const auto found = EnumStr<T>::FindByName(it->template get_ref<const std::string&>());
    if (!found) throw std::invalid_argument(std::string(key) + ": unknown name " + it->dump());
    value = *found;
    return;
  }
  if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " must be a name or a whole number");
  const auto number = it->template get<long long>();
  for (const auto& entry : EnumEntries(T{})) {
    if (static_cast<long long>(entry.Value) == number) {
      value = entry.Value;
      return;
    }
  }
  throw std::invalid_argument(std::string(key) + ": unknown value " + it->dump());
}

/// Reads an entry of an event player's settings list: {"isDevelop": false, `assetKey`:
/// "<asset id>"}; absent members keep their defaults.
template <class Entry, class Asset>
void ReadEventSettingsEntry(const nlohmann::json& j, Entry& entry, const char* assetKey, Asset Entry::*asset) {
  ReadOptional(j, "isDevelop", entry.isDevelop);
  ReadOptional(j, assetKey, entry.*asset);
}

/// Reads the members every event settings asset has; absent ones keep their defaults.
/// Throws std::invalid_argument unless `j` is an object (named `what` in the message).
template <class Record>
void ReadEventSettings(const nlohmann::json& j, const char* what, EventSettingsBase<Record>& settings) {
  RequireObject(j, what);
  ReadOptional(j, "outputDirPath", settings.outputDirPath);
  ReadOptional(j, "namespaceName", settings.namespaceName);
  ReadOptional(j, "category", settings.category);
  ReadOptional(j, "isDisable", settings.isDisable);
  ReadOptional(j, "eventList", settings.eventList);
}

}  // namespace kiv
