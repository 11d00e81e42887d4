#pragma once
// SaveFileVersionSettings: an authors' table of save names and their current record
// versions, a settings asset read from JSON. No run-time operation consults it.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

/// One row of the table.
struct SveFileVersionData {
  std::string saveName;
  std::string comment;
  std::int32_t version = 0;
};

struct SaveFileVersionSettings {
  std::vector<SveFileVersionData> saveFileVersionList;

  /// Merges `other` into this table: for each of its rows in order, the first row here with
  /// the same save name (exact comparison) takes its version (the comment stays), and a
  /// save name not here is appended. A null `other` changes nothing.
  void RewriteAndMarge(const SaveFileVersionSettings* other);
};

/// Fields missing from the JSON keep their defaults.
void from_json(const nlohmann::json& json, SveFileVersionData& data);
void to_json(nlohmann::json& json, const SveFileVersionData& data);
void from_json(const nlohmann::json& json, SaveFileVersionSettings& settings);
void to_json(nlohmann::json& json, const SaveFileVersionSettings& settings);

}  // namespace kiv
