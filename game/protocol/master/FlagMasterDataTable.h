#pragma once
// FlagMasterDataTable: the master table of the game's named flags, with their default
// values, in asset order; looked up by Kiv::H of the flag name and by storage type. The
// indexes are rebuilt by InitializeDataModel (the data model store runs it when the table
// is stored); a repeated flag name fails it.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/data/model/DataModelBase.h"
#include "game/protocol/master/FlatIndex.h"

namespace nerolu {

enum class EFlagSaveStrageType : std::int32_t { Server = 0, ClientDevice = 1, NUM = 2 };

/// One flag of the table.
struct FlagMasterDataTableData {
  std::string FlagId;       // the flag's name
  std::string StrageType;   // an EFlagSaveStrageType member name
  bool DefaultValue = false;
  std::string Discription;  // a note for the authors

  /// StrageType as a member name (case-sensitive); any other text is Server.
  [[nodiscard]] EFlagSaveStrageType StrageTypeValue() const;
  /// Stores the member's name.
  void SetStrageTypeValue(EFlagSaveStrageType value);

  bool operator==(const FlagMasterDataTableData&) const = default;
};

class FlagMasterDataTable : public kiv::DataModelBase {
 public:
  std::vector<FlagMasterDataTableData> DataList;

  /// The rows in asset order.
  [[nodiscard]] const std::vector<FlagMasterDataTableData>& All() const noexcept { return DataList; }
  /// The row named `flagName`; false and null when there is none.
  bool SearchFlagId(std::string_view flagName, const FlagMasterDataTableData*& row) const;
  /// The rows of a storage type, in list order; false and an empty list when there are none.
  bool SearchStrageType(EFlagSaveStrageType type, std::vector<const FlagMasterDataTableData*>& rows) const;
  /// The row whose name hashes to `flagId`, or null.
  [[nodiscard]] const FlagMasterDataTableData* FindById(std::int64_t flagId) const;

  /// Rebuilds both indexes from DataList; a repeated FlagId throws std::invalid_argument.
  void InitializeDataModel() override;
  /// Reads {"DataList":[rows]} (JSON), replaces DataList and rebuilds the indexes.
  void DeserializeJson(const std::string& json) override;
  [[nodiscard]] nlohmann::json ToJson() const override;
  void FromJson(const nlohmann::json& json) override;

 private:
  FlatIndex byFlagId_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> byStrageType_;
};

}  // namespace nerolu
