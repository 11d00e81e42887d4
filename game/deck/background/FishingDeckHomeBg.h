#pragma once
// FishingDeckHomeBg: the home deck background, painted with the colour theme of the
// highest tackle rarity the player owns: its sprite, a copy of the template material with
// "_AllTex" = the theme's font sprite and "_intensity" = its intensity, and the theme's
// alpha. It holds at most one theme, released before the next loads and when destroyed.
// Without a theme it keeps its look.

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/deck/background/FishingDeckBgBase.h"
#include "platform/engine/Renderer.h"

namespace plat {
class Material;
}

namespace nerolu {

class RuntimeFishingDeckBgColorInfoData;

class FishingDeckHomeBg : public plat::Cloneable<FishingDeckHomeBg, FishingDeckBgBase> {
 public:
  static constexpr const char* AllTexProperty = "_AllTex";
  static constexpr const char* IntensityProperty = "_intensity";

  FishingDeckHomeBg() = default;
  FishingDeckHomeBg(const FishingDeckHomeBg& other);

  kiv::ComponentLink<plat::SpriteRenderer> _spriteRenderer;
  /// The template material (copied for each theme).
  std::shared_ptr<plat::Material> _material;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  [[nodiscard]] const std::shared_ptr<RuntimeFishingDeckBgColorInfoData>& BgColorInfo() const noexcept {
    return _bgColorInfo;
  }

 protected:
  void OnDestroy() override;

 private:
  void ReleaseTheme();
  std::shared_ptr<RuntimeFishingDeckBgColorInfoData> _bgColorInfo;
};

/// The in-game deck background: asks for the stored rarity's theme and releases it at once.
class FishingDeckInGameBg : public plat::Cloneable<FishingDeckInGameBg, FishingDeckBgBase> {
 public:
  FishingDeckInGameBg() = default;
  FishingDeckInGameBg(const FishingDeckInGameBg& other) : Cloneable(other) {}
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
};

}  // namespace nerolu
