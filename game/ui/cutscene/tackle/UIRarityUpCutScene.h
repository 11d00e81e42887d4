#pragma once
// UIRarityUpCutScene, key "RarityUp": the tackle's new rarity after a repair that raised
// it. Its initialisation lays out k + 1 stars (k the rarity, 0 for COMMON to 4 for
// LEGENDARY) centred on 0, RaritySymbolAlignment apart, each star's particle system in the
// rarity's style colour and set to play when it is activated; a rarity beyond the star objects or particle systems the template
// gives shows as many stars as it has, and a rarity without a style colour keeps the
// particle systems' own colour. The share button shares a screenshot; the close button ends
// the play and starts the close delegate.
//
// Template fields, besides the game cut scene's: "raritySymbolDirection", "urlImage",
// "tackleHp", "targetTackleDetailInfo", "materialTackleDetailInfo" (paths),
// "raritySymbolObjectList", "raritySymbolParticleList" (arrays of paths, a star each).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/ui/base/Color.h"

namespace nerolu {

class UIRarityUpCutScene : public UIGameCutScene<UIRarityUpCutScene, UIRarityUpCutSceneViewModel> {
 public:
  /// The spacing of the stars.
  static constexpr float RaritySymbolAlignment = 90.0f;

  UIRarityUpCutScene() = default;
  UIRarityUpCutScene(const UIRarityUpCutScene& other);
  /// Names the view for templates under its class name, with its handlers.
  static void RegisterComponent();

  kiv::ComponentLink<UIRaritySymbolDirection> raritySymbolDirection;
  std::vector<kiv::ComponentLink<plat::Transform>> raritySymbolObjectList;
  std::vector<kiv::ComponentLink<plat::ParticleSystem>> raritySymbolParticleList;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UITackleHp> tackleHp;
  kiv::ComponentLink<UITackleDetailInfo> targetTackleDetailInfo;
  kiv::ComponentLink<UITackleDetailInfo> materialTackleDetailInfo;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Shares a screenshot with an empty text; the play goes on.
  void OnClickShareBtn();
  /// Ends the play, then starts the close delegate.
  void OnClickCloseBtn();

  /// The style colour of rarity `rarity` ("Rarity_Common" … "Rarity_Legendary"), none
  /// outside 0 to 4.
  [[nodiscard]] static std::optional<plat::Color> RarityColor(std::int32_t rarity);

 protected:
  void OnCreated() override;

 private:
  void LayOutStars(std::int32_t rarity);
};

}  // namespace nerolu
