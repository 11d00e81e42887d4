/*
 * Maps marker records to and from JSON and looks markers up by key in a list.
 */
#include "framework/data/SaveMarkerDataModel.h"

#include "framework/core/JsonField.h"

namespace kiv {

void to_json(nlohmann::json& json, const SaveMarkerData& entry) {
  json = {{"key", entry.key}, {"marker", entry.marker}};
}

void from_json(const nlohmann::json& json, SaveMarkerData& entry) {
  ReadOptional(json, "key", entry.key);
  ReadOptional(json, "marker", entry.marker);
}

// Searches linearly and appends an entry with marker 0 for an unknown key, so even a read can grow
// the list. Do not hold the returned reference across another call that may append.
std::int32_t& SaveMarkerDataModel::operator[](std::int64_t key) {
  for (auto& entry : markerDataList) {
    if (entry.key == key) return entry.marker;
  }
  return markerDataList.emplace_back(SaveMarkerData{key, 0}).marker;
}

void to_json(nlohmann::json& json, const SaveMarkerDataModel& record) { json["markerDataList"] = record.markerDataList; }

void from_json(const nlohmann::json& json, SaveMarkerDataModel& record) {
  // A missing or null list leaves the record's current entries in place.
  if (const auto it = json.find("markerDataList"); it != json.end() && !it->is_null()) {
    record.markerDataList = it->get<std::vector<SaveMarkerData>>();
  }
}

}  // namespace kiv
