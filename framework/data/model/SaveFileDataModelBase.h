#pragma once
// SaveFileDataModelBase: the base of every save record. Its `version` is part of the
// record's JSON text: the save-file loader sets it before writing and compares it after
// reading. A record declares its own fields through JsonDataModel:
//
//   struct UISettingData : JsonDataModel<UISettingData, SaveFileDataModelBase> {
//     int BgmVolume = 7;
//     friend void to_json(nlohmann::json& j, const UISettingData& d) { j["BgmVolume"] = d.BgmVolume; }
//     friend void from_json(const nlohmann::json& j, UISettingData& d) { ReadOptional(j, "BgmVolume", d.BgmVolume); }
//   };
//
// The record's functions need not mention `version`; the base writes and reads it.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/data/model/DataModelBase.h"

namespace kiv {

class SaveFileDataModelBase : public DataModelBase {
 public:
  /// The record's format version.
  std::int32_t version = 0;

  /// The record's JSON object (ToJson) with "version" set, on one line; the flag is not
  /// looked at.
  [[nodiscard]] std::string SerializeJson(bool isMiniSize) const override;
  /// Parses `json`, overwrites the fields it names (FromJson) and `version` when present.
  /// Invalid JSON, or JSON that is not an object, throws nlohmann::json::exception.
  void DeserializeJson(const std::string& json) override;
};

/// Writes the base's fields ("version") into `json`.
void to_json(nlohmann::json& json, const SaveFileDataModelBase& record);
/// Reads "version" when present.
void from_json(const nlohmann::json& json, SaveFileDataModelBase& record);

}  // namespace kiv
