/*
 * Converts the settings to and from JSON through nlohmann's two free-function hooks, which it
 * finds because they share the type's namespace.
 */
#include "framework/core/file/DirectoryNameListSettings.h"

#include <nlohmann/json.hpp>

namespace kiv {

void from_json(const nlohmann::json& j, DirectoryNameListSettings& settings) {
  if (const auto it = j.find("directoryNameList"); it != j.end()) it->get_to(settings.directoryNameList);
}

void to_json(nlohmann::json& j, const DirectoryNameListSettings& settings) {
  j = nlohmann::json{{"directoryNameList", settings.directoryNameList}};
}

}  // namespace kiv
