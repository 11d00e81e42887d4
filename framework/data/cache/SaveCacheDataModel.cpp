#include "framework/data/cache/SaveCacheDataModel.h"

#include <algorithm>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/util/RandomUtil.h"

namespace kiv {

namespace cache {

void to_json(nlohmann::json& json, const FlagMasterDataTableData& entry) {
  json = {{"tag", entry.tag}, {"path", entry.path}};
}

void from_json(const nlohmann::json& json, FlagMasterDataTableData& entry) {
  ReadOptional(json, "tag", entry.tag);
  ReadOptional(json, "path", entry.path);
}

}  // namespace cache

bool SaveCacheDataModel::IsAddedTagPath(std::string_view tag, std::string_view path) const {
  if (!tagPathList) return false;
  return std::any_of(tagPathList->begin(), tagPathList->end(),
                     [&](const cache::FlagMasterDataTableData& e) { return e.tag == tag && e.path == path; });
}

void SaveCacheDataModel::AddTagPath(std::string tag, std::string path) {
  if (IsAddedTagPath(tag, path)) return;
  if (!tagPathList) tagPathList.emplace();
  tagPathList->push_back({std::move(tag), std::move(path)});
}

std::optional<std::string> SaveCacheDataModel::GetTagPathRandom(std::string_view tag) const {
  if (!tagPathList) return std::nullopt;
  std::vector<const std::string*> paths;
  for (const auto& entry : *tagPathList) {
    if (entry.tag == tag) paths.push_back(&entry.path);
  }
  if (paths.empty()) return std::nullopt;
  const auto index = RandomUtil::GetRange(0, static_cast<std::int32_t>(paths.size()));
  return *paths[static_cast<std::size_t>(index)];
}

void to_json(nlohmann::json& json, const SaveCacheDataModel& record) {
  if (record.tagPathList) json["tagPathList"] = *record.tagPathList;
}

void from_json(const nlohmann::json& json, SaveCacheDataModel& record) {
  if (const auto it = json.find("tagPathList"); it != json.end() && !it->is_null()) {
    record.tagPathList = it->get<std::vector<cache::FlagMasterDataTableData>>();
  }
}

}  // namespace kiv
