/*
 * Merges one table of save names and versions into another and converts tables to and from JSON.
 * The JSON library finds these conversion functions by argument type, so converting a table's list
 * runs the row conversion on each entry.
 */
#include "framework/data/save/SaveFileVersionSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace kiv {

void SaveFileVersionSettings::RewriteAndMarge(const SaveFileVersionSettings* other) {
  if (other == nullptr) return;
  for (const auto& entry : other->saveFileVersionList) {
    // The search also covers rows appended earlier in this loop. Merging A at 2 and then A at 3
    // into an empty table leaves one row A, at 3, with the first row's comment.
    const auto found = std::find_if(saveFileVersionList.begin(), saveFileVersionList.end(),
                                    [&](const SveFileVersionData& row) { return row.saveName == entry.saveName; });
    if (found != saveFileVersionList.end()) {
      found->version = entry.version;
    } else {
      saveFileVersionList.push_back(entry);
    }
  }
}

void from_json(const nlohmann::json& json, SveFileVersionData& data) {
  ReadOptional(json, "saveName", data.saveName);
  ReadOptional(json, "comment", data.comment);
  ReadOptional(json, "version", data.version);
}

void to_json(nlohmann::json& json, const SveFileVersionData& data) {
  json = {{"saveName", data.saveName}, {"comment", data.comment}, {"version", data.version}};
}

void from_json(const nlohmann::json& json, SaveFileVersionSettings& settings) {
  ReadOptional(json, "saveFileVersionList", settings.saveFileVersionList);
}

void to_json(nlohmann::json& json, const SaveFileVersionSettings& settings) {
  json = {{"saveFileVersionList", settings.saveFileVersionList}};
}

}  // namespace kiv
