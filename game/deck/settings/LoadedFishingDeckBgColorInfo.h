#pragma once
// LoadedFishingDeckBgColorInfo: a colour theme whose three sprites were loaded through the
// addressable controller; Release unloads them once, in the order home sprite, home font
// sprite, in-game sprite, and forgets the sprites.

#include <memory>
#include <vector>

#include "game/deck/settings/FishingDeckSettings.h"
#include "platform/assets/AsyncOperationHandle.h"
#include "platform/image/Sprite.h"

namespace nerolu {

class LoadedFishingDeckBgColorInfo final : public RuntimeFishingDeckBgColorInfoData {
 public:
  /// `handles` in the order home sprite, home font sprite, in-game sprite.
  LoadedFishingDeckBgColorInfo(FishingDeckBgColorInfoSettingsData settingsData,
                               std::vector<plat::AssetHandle<plat::Sprite>> handles);

  /// The full theme record (material intensity and sprite alpha included).
  FishingDeckBgColorInfoSettingsData settingsData;
  /// The loaded sprites, null once released.
  std::shared_ptr<const plat::Sprite> homeBgSpriteAsset;
  std::shared_ptr<const plat::Sprite> homeBgFontSpriteAsset;
  std::shared_ptr<const plat::Sprite> inGameBgSpriteAsset;

 protected:
  void OnRelease() override;

 private:
  std::vector<plat::AssetHandle<plat::Sprite>> handles_;
};

}  // namespace nerolu
