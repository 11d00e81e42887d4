#pragma once
// UITackleBoxGetCutScene, key "TackleBoxGet": one new tackle box, or twin boxes. Its
// initialisation chooses the layout and the director's timeline (the great-success one for
// twins, the normal one for one box; the timeline play runs it) and tints the box's
// particle system (0 for one box, 1 and 2 for the twins) with its rarity's colour from the
// colour list; a rarity the list has no colour for leaves that particle system's colour as
// the template set it, and the reveal goes on. Offline, the twins' masks take the full
// MaskSize square at the centre. Collect ends the play and starts the collect delegate.
//
// Template fields, besides the game cut scene's: "oneTackleBoxObject",
// "twoTackleBoxObject", "oneTackleBoxRarity", "twoTackleBoxARarity",
// "twoTackleBoxBRarity", "oneTackleBoxUrlImage", "twoTackleBoxAUrlImage",
// "twoTackleBoxBUrlImage", "twoTitleText" (the twins' title label) (paths), "maskObject",
// "particle" (arrays of paths), "color" (colours, [r, g, b, a] each, one per rarity),
// "normalSuccessTimeline", "highlySuccessTimeline" (timelines).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITackleBoxGetCutSceneViewModel.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/base/Color.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UITackleBoxGetCutScene : public UIGameCutScene<UITackleBoxGetCutScene, UITackleBoxGetCutSceneViewModel> {
 public:
  /// The side of the twins' masks offline.
  static constexpr float MaskSize = 760.0f;

  UITackleBoxGetCutScene() = default;
  UITackleBoxGetCutScene(const UITackleBoxGetCutScene& other);
  /// Names the view for templates under its class name, with its handler.
  static void RegisterComponent();

  kiv::ComponentLink<plat::Transform> oneTackleBoxObject;
  kiv::ComponentLink<plat::Transform> twoTackleBoxObject;
  kiv::ComponentLink<UIRaritySymbol> oneTackleBoxRarity;
  kiv::ComponentLink<UIRaritySymbol> twoTackleBoxARarity;
  kiv::ComponentLink<UIRaritySymbol> twoTackleBoxBRarity;
  kiv::ComponentLink<UIUrlImage> oneTackleBoxUrlImage;
  kiv::ComponentLink<UIUrlImage> twoTackleBoxAUrlImage;
  kiv::ComponentLink<UIUrlImage> twoTackleBoxBUrlImage;
  /// The twins layout's title label (the one-box layout's is the base's titleText).
  kiv::ComponentLink<plat::Text> twoTitleText;
  std::vector<kiv::ComponentLink<plat::RectTransform>> maskObject;
  std::vector<kiv::ComponentLink<plat::ParticleSystem>> particle;
  std::vector<plat::Color> color;
  std::shared_ptr<plat::TimelineAsset> normalSuccessTimeline;
  std::shared_ptr<plat::TimelineAsset> highlySuccessTimeline;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Ends the play, then starts the collect delegate.
  void OnClickCollectBtn();

 protected:
  void OnCreated() override;

 private:
  /// The colour list's entry for `rarity`; none outside it.
  [[nodiscard]] std::optional<plat::Color> GetParticleColor(std::int32_t rarity) const;
  void TintParticle(std::size_t index, std::int32_t rarity);
  void SetTimeline(const std::shared_ptr<plat::TimelineAsset>& timeline);
};

}  // namespace nerolu
