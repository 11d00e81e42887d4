#pragma once
// SaveCacheDataModel: the save record "SaveCache" (version 1) of the image cache, the cache
// keys saved under each tag, so that a random cached key of a tag can be picked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/model/SaveFileDataModelBase.h"

namespace kiv {

namespace cache {

/// One tagged cache key: `path` holds the key (the image URL).
struct FlagMasterDataTableData {
  std::string tag;
  std::string path;
};

void to_json(nlohmann::json& json, const FlagMasterDataTableData& entry);
void from_json(const nlohmann::json& json, FlagMasterDataTableData& entry);

}  // namespace cache

class SaveCacheDataModel : public JsonDataModel<SaveCacheDataModel, SaveFileDataModelBase> {
 public:
  /// The record's save name.
  static constexpr const char* DefaultSaveFileName = "SaveCache";

  /// The tagged keys; a (tag, path) pair occurs at most once. Absent in a fresh record.
  std::optional<std::vector<cache::FlagMasterDataTableData>> tagPathList;

  /// Whether some entry has exactly this tag and this path (ordinal comparison); false
  /// when the list is absent.
  [[nodiscard]] bool IsAddedTagPath(std::string_view tag, std::string_view path) const;
  /// Appends (tag, path) unless present, creating the list when absent.
  void AddTagPath(std::string tag, std::string path);
  /// The path of an entry of `tag` drawn uniformly from all its entries (the seeded
  /// generator of RandomUtil); none when the tag has no entry or the list is absent.
  [[nodiscard]] std::optional<std::string> GetTagPathRandom(std::string_view tag) const;

  friend void to_json(nlohmann::json& json, const SaveCacheDataModel& record);
  friend void from_json(const nlohmann::json& json, SaveCacheDataModel& record);
};

}  // namespace kiv
