#pragma once
// ProjectSettings: the game's editor settings object, read from its settings asset (JSON;
// members missing from it keep the defaults below). The domain services read the cache
// expiries; the other fields serve the pages and the boot sequence.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nerolu {

struct ProjectSettings {
  /// Milliseconds after which a press on a wallet or sign-in dialog's background closes it.
  std::int32_t touchCloseTimeMilliseconds = 0;
  /// The fishing deck's flick time, handed to the gesture dispatcher (milliseconds).
  std::int32_t flickEnableMilliseconds = 0;
  /// The share of the panel that a flick must cover to move the deck.
  float flickEnableDistanceRate = 0;
  /// The count-down of the cloud fade when a fishing game starts.
  std::int32_t defaultInGameStartCountDown = 0;
  float cameraZoomRange = 0;
  /// The default camera's orthographic size on the home and in-game pages (the
  /// engine's own default size unless the settings give one).
  float cameraZoomDefault = 5;
  float landCongestionUsageRate = 0;
  /// The address of the shader-variant collection the app boot page warms up (empty: none).
  std::string shaderVariantCollection;
  /// Hours: element 0 for items, element 1 for zavo.
  std::vector<std::int32_t> acquiredTimeElapsed;
  std::int32_t maxTackleLevelValue = 0;
  float tacklePowerUpLowGreatSuccessValue = 0;
  float tacklePowerUpHighGreatSuccessValue = 0;
  float inputPassCodeIntervalTimeSec = 0;
  /// Seconds in the background after which the pages reload their data.
  float reloadBackGroundTimeSec = 0;
  /// Cache expiries, in seconds.
  float pageCommonInfoCacheExpirationDateSec = 200;
  float collectionCacheExpirationDateSec = 300;
  float rankingCacheExpirationDateSec = 600;
  float whaleCacheExpirationDateSec = 180;
  float ethDollarRate = 1000;
  /// Seconds between the home page's campaign banners.
  float campaignBannerRotationIntervalSec = 8;
  /// The host of the game's chat site: the only site the home page's chat overlay opens
  /// with the player's access token (over https). Empty: no site gets the token.
  std::string chatSiteHost;
};

void from_json(const nlohmann::json& json, ProjectSettings& settings);
void to_json(nlohmann::json& json, const ProjectSettings& settings);

}  // namespace nerolu
