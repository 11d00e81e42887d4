#pragma once
// DownloadAssetVersionSaveDataModel: the record saved under
// KivSystemSaveFileName::DownloadAssetVersion, the version of the downloaded asset
// catalogue. The framework declares it; no framework operation reads or writes it itself.

#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/data/model/SaveFileDataModelBase.h"

namespace kiv {

class DownloadAssetVersionSaveDataModel
    : public JsonDataModel<DownloadAssetVersionSaveDataModel, SaveFileDataModelBase> {
 public:
  /// The version of the downloaded asset catalogue.
  std::string downloadAssetVersion;

  friend void to_json(nlohmann::json& json, const DownloadAssetVersionSaveDataModel& record) {
    to_json(json, static_cast<const SaveFileDataModelBase&>(record));
    json["downloadAssetVersion"] = record.downloadAssetVersion;
  }
  friend void from_json(const nlohmann::json& json, DownloadAssetVersionSaveDataModel& record) {
    from_json(json, static_cast<SaveFileDataModelBase&>(record));
    ReadOptional(json, "downloadAssetVersion", record.downloadAssetVersion);
  }
};

}  // namespace kiv
