/*
 * Reads the named object templates of a settings asset from JSON.
 */
#include "framework/ui/sceneobject/SceneObjectDataSettings.h"

#include "framework/core/serialize/JsonField.h"

namespace kiv {

// Template has no key, so a newly parsed entry holds only the reference to load.
void from_json(const nlohmann::json& j, SceneObjectSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "templateRef", data.templateRef);
}

void from_json(const nlohmann::json& j, SceneObjectDataSettings& settings) {
  ReadOptional(j, "sceneObjectDataList", settings.sceneObjectDataList);
}

}  // namespace kiv
