#pragma once
// SaveMarkerDataModel: the save record "SaveMarker" (version 1) of the markers, small
// persistent integers per name hash that remember what the player has already seen. As
// JSON: {"version": 1, "markerDataList": [{"key": <hash>, "marker": <value>}, ...]}.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/model/SaveFileDataModelBase.h"

namespace kiv {

/// One marker: its name hash and its value (0: not set).
struct SaveMarkerData {
  std::int64_t key = 0;
  std::int32_t marker = 0;

  friend bool operator==(const SaveMarkerData&, const SaveMarkerData&) = default;
};

void to_json(nlohmann::json& json, const SaveMarkerData& entry);
void from_json(const nlohmann::json& json, SaveMarkerData& entry);

class SaveMarkerDataModel : public JsonDataModel<SaveMarkerDataModel, SaveFileDataModelBase> {
 public:
  /// The record's save name.
  static constexpr const char* DefaultSaveFileName = "SaveMarker";

  /// The markers, in the order they were first touched.
  std::vector<SaveMarkerData> markerDataList;

  /// The value of the first entry with `key`; a key not yet listed is appended as
  /// (key, 0) first, so reading a marker lists it. Assigning through the reference sets it.
  [[nodiscard]] std::int32_t& operator[](std::int64_t key);

  friend void to_json(nlohmann::json& json, const SaveMarkerDataModel& record);
  friend void from_json(const nlohmann::json& json, SaveMarkerDataModel& record);
};

}  // namespace kiv
