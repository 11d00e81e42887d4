#pragma once
// FishingDeckSettings: the deck's settings asset (scales, colours, timings, camera offset
// presets and background themes; every value comes from the asset). Read from JSON by
// FromJson or through the settings registry under "FishingDeckSettings".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/protocol/Enums.h"
#include "game/ui/frame/background/FishingDeckBgColorInfo.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/base/Color.h"

namespace nerolu {

struct FishingDeckScaleData {
  float scale = 0;
  glm::vec3 offsetPos{0.0f};
};

struct FishingDeckOffsetPosData {
  std::string name;
  glm::vec3 offsetPos{0.0f};
};

struct FishingDeckOutlineMaterialParameter {
  float outlineSpread = 0;
  float outlineSmoothness = 0;
};

/// One colour theme: the rarity it belongs to, its sprites by address and its values.
struct FishingDeckBgColorInfoSettingsData {
  ETackleRarity tackleRarity = ETackleRarity::COMMON;
  std::string homeBgSprite;
  std::string homeBgFontSprite;
  std::string inGameBgSprite;
  plat::Color bgBaseColor{0, 0, 0, 1};
  plat::Color inGameBgWaveColor{1, 1, 1, 1};
  float homeBgMaterialIntensity = 0;
  std::int32_t homeBgSpriteAlphaValue = 0;
};

class FishingDeckSettings {
 public:
  /// The registry name and the asset address of the game's settings.
  static constexpr const char* SettingsName = "FishingDeckSettings";
  static constexpr const char* AssetAddress = "Game/Deck/FishingDeckSettings.asset";

  float landDistanceDefault = 0;
  float blinkingSpeed = 0;
  float blinkingLowerLimit = 0;
  float blinkingUpperLimit = 0;
  float blinkingTackleUpperLimit = 0;
  float baseScale = 0;
  float verticalAspScale = 0;
  std::int32_t longTapCheckTimeMilliSeconds = 0;
  plat::Color blinkingColor{1, 1, 1, 1};
  plat::Color blinkingTackleColor{1, 1, 1, 1};
  plat::Color addCellPointEnterColor{1, 1, 1, 1};
  std::vector<FishingDeckScaleData> deckScale;
  std::vector<std::int32_t> deckSortingOrder;
  std::vector<FishingDeckOffsetPosData> offsetPosList;
  std::vector<glm::vec3> inGameDetailOffsetPosList;
  std::vector<FishingDeckOutlineMaterialParameter> outlineParameterList;
  float cellMoveTime = 0;
  float baseLandImageSize = 0;
  std::vector<FishingDeckBgColorInfoSettingsData> bgColorInfoList;

  /// Reads the settings from a JSON text; members left out keep their zero values.
  [[nodiscard]] static std::shared_ptr<FishingDeckSettings> FromJson(const std::string& text);
  /// Registers the type with the settings registry (once per process is enough).
  static void RegisterSettingsType();

  /// The offset of the first preset named exactly `offsetName`, or the zero vector.
  [[nodiscard]] glm::vec3 GetOffsetPos(const std::string& offsetName) const;

  /// The loaded theme of the first entry of the rarity, or null without one. The three
  /// sprites load one after the other; a failed or cancelled load releases the ones
  /// already loaded and ends the request with its error.
  [[nodiscard]] plat::Task<std::shared_ptr<RuntimeFishingDeckBgColorInfoData>> GetBgColorInfoAsync(
      ETackleRarity tackleRarity, plat::CancellationToken cancelToken) const;
};

}  // namespace nerolu
