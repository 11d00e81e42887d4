#include "framework/data/cache/CacheContainerSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace kiv {

void from_json(const nlohmann::json& json, CacheContainerSettings& settings) {
  ReadOptional(json, "cacheDirPath", settings.cacheDirPath);
  ReadOptional(json, "cacheExpirationTimeSec", settings.cacheExpirationTimeSec);
}

void to_json(nlohmann::json& json, const CacheContainerSettings& settings) {
  json = {{"cacheDirPath", settings.cacheDirPath}, {"cacheExpirationTimeSec", settings.cacheExpirationTimeSec}};
}

}  // namespace kiv
