/*
 * Fills scene object settings from JSON, leaving a field at its current value when its key is
 * missing or null.
 */
#include "framework/ui/SceneObjectDataSettings.h"

namespace kiv {

namespace {
// A present value that cannot be converted makes get_to throw.
template <class T>
void ReadOptional(const nlohmann::json& j, const char* key, T& value) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(value);
}
}  // namespace

void from_json(const nlohmann::json& j, SceneObjectSettingsData& data) {
  ReadOptional(j, "name", data.name);
  ReadOptional(j, "templateRef", data.templateRef);
}

void from_json(const nlohmann::json& j, SceneObjectDataSettings& settings) {
  ReadOptional(j, "sceneObjectDataList", settings.sceneObjectDataList);
}

}  // namespace kiv
