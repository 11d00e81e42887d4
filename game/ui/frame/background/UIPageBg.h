#pragma once
// The page backgrounds, placed in the pages' scenes; no code calls them. Their page
// animations do nothing.
//
// UIAssetDownloadPageBg: when it first runs, starts every wave row (six start offsets,
// passes of waveLieneNum steps, one step every waveMoveIntervalSec seconds) on its
// destruction token.
// UIInGamePageBg: when it first runs, asks the fishing deck for the colours of the best
// rarity the player owns, shows its sprite, sets the camera colour, colours and starts
// the rows, then alternates the wave pace between the normal and the fast speed (see
// InGameSettings). A failed colour request leaves everything as it was and starts no
// wave. When destroyed it releases the colour information.
// UIOutGamePageBg: on each chain-colour change, bgImage takes the chain's second colour
// and the header and footer backplates its third.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/core/service/IService.h"
#include "framework/core/util/Handle.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/UIPartsDisableAnimationBase.h"
#include "game/app/settings/InGameSettings.h"
#include "game/ui/frame/background/FishingDeckBgColorInfo.h"
#include "game/ui/frame/background/UIPageBgWave.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIAssetDownloadPageBg : public plat::Cloneable<UIAssetDownloadPageBg, kiv::UIPartsDisableAnimationBase> {
 public:
  static constexpr std::int32_t StartPositionRange = 6;

  UIAssetDownloadPageBg() = default;
  UIAssetDownloadPageBg(const UIAssetDownloadPageBg& other);

  std::int32_t waveMoveIntervalSec = 1;
  std::int32_t waveLieneNum = 10;
  std::vector<kiv::ComponentLink<UIAssetDownloadPageBgWave>> waveArray;

  /// Starts every row on `cancelToken`.
  void StartWave(plat::CancellationToken cancelToken);

 protected:
  void Start() override;
};

class UIInGamePageBg : public plat::Cloneable<UIInGamePageBg, kiv::UIPartsDisableAnimationBase> {
 public:
  static constexpr std::int32_t StartPositionRange = 6;

  UIInGamePageBg() = default;
  UIInGamePageBg(const UIInGamePageBg& other);

  std::int32_t waveMoveIntervalSec = 1;
  std::int32_t waveLieneNum = 10;
  kiv::ComponentLink<plat::Image> _image;
  std::vector<kiv::ComponentLink<UIInGamePageBgWave>> waveArray;
  /// Given by the game-play scope when one lives as the object wakes.
  std::shared_ptr<const InGameSettings> _inGameSettings;
  std::shared_ptr<IFishingDeckViewModel> _fishingDeckViewModel;

  /// The colours, sprite and rows (started without being awaited when it first runs).
  plat::Task<> StartWaveAsync(plat::CancellationToken cancelToken);
  /// The pace loop, until cancelled.
  plat::Task<> ChangeWaveSpeedAsync(plat::CancellationToken cancelToken);

  [[nodiscard]] const std::shared_ptr<RuntimeFishingDeckBgColorInfoData>& BgColorInfo() const noexcept {
    return _bgColorInfo;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<RuntimeFishingDeckBgColorInfoData> _bgColorInfo;
  std::vector<plat::Task<>> _waveSpeedChangeTaskList;
  kiv::OwnTaskScope tasks_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

class UIOutGamePageBg : public plat::Cloneable<UIOutGamePageBg, kiv::UIPartsDisableAnimationBase> {
 public:
  UIOutGamePageBg() = default;
  UIOutGamePageBg(const UIOutGamePageBg& other);

  kiv::ComponentLink<plat::Image> bgImage;
  std::vector<kiv::ComponentLink<plat::Image>> headerFooterImage;

  [[nodiscard]] const kiv::Handle& ProjectEventHandle() const noexcept { return _projectEventHandle; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnProjectEvent(const kiv::EventParameter& ep);

  kiv::Handle _projectEventHandle;
};

}  // namespace nerolu
