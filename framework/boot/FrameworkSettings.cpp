/*
 * Fills FrameworkSettings from a JSON object, leaving a reference as it was when its key is
 * absent.
 */
#include "framework/boot/FrameworkSettings.h"

#include <nlohmann/json.hpp>

namespace kiv {

namespace {
void Read(const nlohmann::json& j, const char* name, plat::AssetReference& reference) {
  if (const auto it = j.find(name); it != j.end()) reference = it->get<plat::AssetReference>();
}
}  // namespace

void from_json(const nlohmann::json& j, FrameworkSettings& settings) {
  // Without this check a string or an array would pass as settings with no keys, since find on a
  // non-object gives end().
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "FrameworkSettings is an object", &j);
  Read(j, "productConfigFileRef", settings.productConfigFileRef);
  Read(j, "developConfigFileRef", settings.developConfigFileRef);
  Read(j, "memorySettingsRef", settings.memorySettingsRef);
  Read(j, "runtimeDebugUIRef", settings.runtimeDebugUIRef);
  Read(j, "debugLabelBgTexture", settings.debugLabelBgTexture);
}

}  // namespace kiv
