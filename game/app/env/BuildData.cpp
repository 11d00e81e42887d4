/*
 * Writes and reads the version strings under the same keys; reading is lenient, so a missing key
 * or a value that is not a string leaves its field unchanged.
 */
#include "game/app/env/BuildData.h"

#include <nlohmann/json.hpp>

namespace nerolu {

nlohmann::json BuildData::ToJson() const {
  return {{"AppVersion", AppVersion}, {"BundleNo", BundleNo}, {"StoreVersion", StoreVersion}};
}

void BuildData::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) return;
  const auto text = [&](const char* key, std::string& into) {
    if (const auto it = json.find(key); it != json.end() && it->is_string()) into = it->get<std::string>();
  };
  text("AppVersion", AppVersion);
  text("BundleNo", BundleNo);
  text("StoreVersion", StoreVersion);
}

}  // namespace nerolu
