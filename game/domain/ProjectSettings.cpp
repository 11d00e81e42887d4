/*
 * Maps the settings object to and from JSON through one list of key and member pairs, which both
 * directions walk. The two conversion functions differ only in the small function they pass to
 * that list: reading takes a key when it is present, writing stores every listed field. A new
 * setting therefore needs one line in the list to be both loaded and saved; without it the member
 * silently keeps its default.
 */
#include "game/domain/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace nerolu {

namespace {
// Every field once, for reading and writing alike.
template <class Json, class Settings, class F>
void Fields(Json& json, Settings& s, F&& field) {
  field(json, "touchCloseTimeMilliseconds", s.touchCloseTimeMilliseconds);
  field(json, "flickEnableMilliseconds", s.flickEnableMilliseconds);
  field(json, "flickEnableDistanceRate", s.flickEnableDistanceRate);
  field(json, "defaultInGameStartCountDown", s.defaultInGameStartCountDown);
  field(json, "cameraZoomRange", s.cameraZoomRange);
  field(json, "cameraZoomDefault", s.cameraZoomDefault);
  field(json, "landCongestionUsageRate", s.landCongestionUsageRate);
  field(json, "shaderVariantCollection", s.shaderVariantCollection);
  field(json, "acquiredTimeElapsed", s.acquiredTimeElapsed);
  field(json, "maxTackleLevelValue", s.maxTackleLevelValue);
  field(json, "tacklePowerUpLowGreatSuccessValue", s.tacklePowerUpLowGreatSuccessValue);
  field(json, "tacklePowerUpHighGreatSuccessValue", s.tacklePowerUpHighGreatSuccessValue);
  field(json, "inputPassCodeIntervalTimeSec", s.inputPassCodeIntervalTimeSec);
  field(json, "reloadBackGroundTimeSec", s.reloadBackGroundTimeSec);
  field(json, "pageCommonInfoCacheExpirationDateSec", s.pageCommonInfoCacheExpirationDateSec);
  field(json, "collectionCacheExpirationDateSec", s.collectionCacheExpirationDateSec);
  field(json, "rankingCacheExpirationDateSec", s.rankingCacheExpirationDateSec);
  field(json, "whaleCacheExpirationDateSec", s.whaleCacheExpirationDateSec);
  field(json, "ethDollarRate", s.ethDollarRate);
  field(json, "campaignBannerRotationIntervalSec", s.campaignBannerRotationIntervalSec);
  field(json, "chatSiteHost", s.chatSiteHost);
}
}  // namespace

// Reads over the object as it stands: a key absent from the JSON leaves the member's current
// value, which is the header's default only for a fresh object.
void from_json(const nlohmann::json& json, ProjectSettings& settings) {
  Fields(json, settings, [](const nlohmann::json& j, const char* key, auto& value) { kiv::ReadOptional(j, key, value); });
}

void to_json(nlohmann::json& json, const ProjectSettings& settings) {
  // Starts from an empty object, so keys that json held before do not survive.
  json = nlohmann::json::object();
  Fields(json, settings, [](nlohmann::json& j, const char* key, const auto& value) { j[key] = value; });
}

}  // namespace nerolu
