/*
 * Converts the marker record to and from JSON and finds markers by key in a plain list. Reading is
 * strict about numbers: an absent or null member keeps its default, while one of the wrong type or
 * range throws, so damaged data is not taken for a marker.
 */
#include "framework/data/marker/SaveMarkerDataModel.h"

#include <cstdint>
#include <string>
#include <utility>

namespace kiv {

namespace {

// Reads the integer `key` when present and not null. A number that is not an integer
// of T's range is a damaged record (a plain conversion would be undefined for it).
template <class T>
void ReadInteger(const nlohmann::json& json, const char* key, T& value) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  // Must be tested before the signed case, since is_number_integer is also true for unsigned
  // numbers. A marker of 3000000000 arrives here, exceeds the 32-bit maximum of 2147483647 and
  // falls through to the throw.
  if (it->is_number_unsigned()) {
    const auto number = it->get<std::uint64_t>();
    if (std::in_range<T>(number)) {
      value = static_cast<T>(number);
      return;
    }
  } else if (it->is_number_integer()) {
    const auto number = it->get<std::int64_t>();
    if (std::in_range<T>(number)) {
      value = static_cast<T>(number);
      return;
    }
  }
  throw nlohmann::json::type_error::create(
      302, std::string("a marker's \"") + key + "\" is an integer of " + std::to_string(sizeof(T) * 8) + " bits",
      &*it);
}

}  // namespace

void to_json(nlohmann::json& json, const SaveMarkerData& entry) {
  json = {{"key", entry.key}, {"marker", entry.marker}};
}

void from_json(const nlohmann::json& json, SaveMarkerData& entry) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a marker is a JSON object", &json);
  ReadInteger(json, "key", entry.key);
  ReadInteger(json, "marker", entry.marker);
}

// Searches from the front, so the first of duplicate keys wins. The returned reference holds only
// until the list next grows, because appending can move the entries.
std::int32_t& SaveMarkerDataModel::operator[](std::int64_t key) {
  for (auto& entry : markerDataList) {
    if (entry.key == key) return entry.marker;
  }
  return markerDataList.emplace_back(SaveMarkerData{key, 0}).marker;
}

// Sets a single member, so others already in the object stay.
void to_json(nlohmann::json& json, const SaveMarkerDataModel& record) { json["markerDataList"] = record.markerDataList; }

void from_json(const nlohmann::json& json, SaveMarkerDataModel& record) {
  if (const auto it = json.find("markerDataList"); it != json.end() && !it->is_null()) {
    // The whole list is converted before it is assigned, so a damaged entry throws and leaves the
    // record's list as it was.
    record.markerDataList = it->get<std::vector<SaveMarkerData>>();
  }
}

}  // namespace kiv
