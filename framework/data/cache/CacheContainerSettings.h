#pragma once
// CacheContainerSettings: where the image cache lives and how long its files are kept, a
// settings asset read from JSON.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

struct CacheContainerSettings {
  /// The cache folder, relative to the persistent data path.
  std::string cacheDirPath;
  /// Seconds since a file's last write or load after which start-up deletes it.
  double cacheExpirationTimeSec = 0;
};

/// Fields missing from the JSON keep their defaults.
void from_json(const nlohmann::json& json, CacheContainerSettings& settings);
void to_json(nlohmann::json& json, const CacheContainerSettings& settings);

}  // namespace kiv
