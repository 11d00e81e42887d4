#pragma once
// DirectoryNameListSettings: a settings asset holding a list of folder names for the
// editor's tools.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

struct DirectoryNameListSettings {
  std::vector<std::string> directoryNameList;

  /// The folder names, read-only.
  [[nodiscard]] const std::vector<std::string>& DirectoryNameList() const noexcept { return directoryNameList; }
};

/// JSON of the settings asset: {"directoryNameList": [...]}; a missing member keeps the default.
void from_json(const nlohmann::json& j, DirectoryNameListSettings& settings);
void to_json(nlohmann::json& j, const DirectoryNameListSettings& settings);

}  // namespace kiv
