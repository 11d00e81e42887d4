#pragma once
// UIRepairCutScene, key "Repair": the tackle repair. Its initialisation starts the repair
// timeline on the cut scene's own director and shows the hearts before the repair; the
// repair timeline's signal "SetRepairedTackleHp" animates them to the hearts after it.
// The close button ends the play, or, when the repair raised the rarity, starts the
// rarity-up timeline instead, whose signal "OnPlayEndCutScene" ends the play. The end
// starts the view model's close delegate.
//
// Template fields, besides the game cut scene's: "urlImage", "tackleHp", "lightImage"
// (paths), "repairTimeline", "repairToRarityUpTimeline" (timelines). The timeline play
// drives the director.

#include <memory>

#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIRepairCutScene : public UIGameCutScene<UIRepairCutScene, UIRepairCutSceneViewModel> {
 public:
  UIRepairCutScene() = default;
  UIRepairCutScene(const UIRepairCutScene& other);
  /// Names the view for templates under its class name, with its handlers.
  static void RegisterComponent();

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UITackleHp> tackleHp;
  kiv::ComponentLink<plat::Image> lightImage;
  std::shared_ptr<plat::TimelineAsset> repairTimeline;
  std::shared_ptr<plat::TimelineAsset> repairToRarityUpTimeline;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The close button: the rarity-up timeline when the rarity went up, else the end.
  void OnClickCloseBtn();
  /// Ends the play, then starts the close delegate (also the rarity-up timeline's signal).
  void OnPlayEndCutScene();
  /// Animates the hearts from before to after the repair (the repair timeline's signal).
  void SetRepairedTackleHp();

 protected:
  void OnCreated() override;

 private:
  void StartOwnTimeline(const std::shared_ptr<plat::TimelineAsset>& timeline);
};

}  // namespace nerolu
