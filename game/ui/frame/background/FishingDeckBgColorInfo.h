#pragma once
// The background colours of the player's best tackle rarity, as the fishing deck gives
// them to the in-game background. IFishingDeckViewModel is implemented by the fishing
// deck's view model (game/deck), whose installer fills the game-play scope's
// "FishingDeckViewModel" place before the frame's registrations run; where it is not
// installed, FixedFishingDeckViewModel answers one fixed record.

#include <memory>
#include <string>
#include <utility>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/base/Color.h"

namespace nerolu {

struct FishingDeckBgColorInfoData {
  plat::Color bgBaseColor{0, 0, 0, 1};
  plat::Color inGameBgWaveColor{1, 1, 1, 1};
};

/// The loaded colour information of one rarity. Release unloads the sprites once.
class RuntimeFishingDeckBgColorInfoData {
 public:
  virtual ~RuntimeFishingDeckBgColorInfoData() = default;

  FishingDeckBgColorInfoData fishingDeckBgColorInfoData;
  std::string homeBgSprite;
  std::string homeBgFontSprite;
  std::string inGameBgSprite;

  void Release() {
    if (released_) return;
    released_ = true;
    OnRelease();
  }
  [[nodiscard]] bool IsReleased() const noexcept { return released_; }

 protected:
  /// Unloads the sprites; called once.
  virtual void OnRelease() {}

 private:
  bool released_ = false;
};

class IFishingDeckViewModel {
 public:
  virtual ~IFishingDeckViewModel() = default;
  /// The colour information of the highest tackle rarity the player owns, its sprites
  /// loaded; from the saved local user data when isLoadLocalUserData.
  virtual plat::Task<std::shared_ptr<RuntimeFishingDeckBgColorInfoData>> GetCurrentMaxRarityBgColorInfoAsync(
      bool isLoadLocalUserData, plat::CancellationToken cancellationToken) = 0;
};

/// Answers a copy of one record at once.
class FixedFishingDeckViewModel final : public IFishingDeckViewModel {
 public:
  FixedFishingDeckViewModel() {
    info_.fishingDeckBgColorInfoData = {{0.05f, 0.2f, 0.35f, 1}, {0.6f, 0.8f, 1, 1}};
    info_.inGameBgSprite = "ingame_bg_common";
    info_.homeBgSprite = "home_bg_common";
    info_.homeBgFontSprite = "home_bg_font_common";
  }
  explicit FixedFishingDeckViewModel(RuntimeFishingDeckBgColorInfoData info) : info_(std::move(info)) {}

  plat::Task<std::shared_ptr<RuntimeFishingDeckBgColorInfoData>> GetCurrentMaxRarityBgColorInfoAsync(
      bool, plat::CancellationToken) override {
    co_return std::make_shared<RuntimeFishingDeckBgColorInfoData>(info_);
  }

 private:
  RuntimeFishingDeckBgColorInfoData info_;
};

}  // namespace nerolu
