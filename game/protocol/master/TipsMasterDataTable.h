#pragma once
// TipsMasterDataTable: the master table of tips (a localised text and a picture each),
// looked up by id. The index is rebuilt by InitializeDataModel; a repeated id fails it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/data/model/DataModelBase.h"
#include "game/protocol/master/FlatIndex.h"

namespace nerolu {

struct TipsMasterDataTableData {
  std::int32_t Id = 0;
  std::string LocalizeStringId;  // key of the tip's text in the localisation tables
  std::string AssetName;         // the tip's picture

  bool operator==(const TipsMasterDataTableData&) const = default;
};

class TipsMasterDataTable : public kiv::DataModelBase {
 public:
  std::vector<TipsMasterDataTableData> DataList;

  [[nodiscard]] const std::vector<TipsMasterDataTableData>& All() const noexcept { return DataList; }
  /// The tip with `id`; false and null when there is none.
  bool SearchId(std::int64_t id, const TipsMasterDataTableData*& row) const;

  /// Rebuilds the index from DataList; a repeated Id throws std::invalid_argument.
  void InitializeDataModel() override;
  /// Reads {"DataList":[rows]} (JSON), replaces DataList and rebuilds the index.
  void DeserializeJson(const std::string& json) override;
  [[nodiscard]] nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& json) override;

 private:
  FlatIndex byId_;
};

}  // namespace nerolu
