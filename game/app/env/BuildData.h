#pragma once
// BuildData: the build's version data, written by the build pipeline as the JSON object
// "ProjectBuildData" among the application's built-in resources and kept in the data
// model store once read. Only its three keys are read; others are ignored.

#include <string>

#include "framework/data/model/DataModelBase.h"

namespace nerolu {

class BuildData : public kiv::DataModelBase {
 public:
  /// The inner client version; sent as "X-App-Version".
  std::string AppVersion;
  /// The bundle number the title page shows.
  std::string BundleNo;
  /// The version published in the store; the first element of the display version.
  std::string StoreVersion;

  [[nodiscard]] nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& json) override;
};

}  // namespace nerolu
