#pragma once
// UITackleUnlockCutScene, key "TackleUnlock": a skill unlock. Its initialisation shows the
// tackle and the unlocked skill's effect, range and power; OK ends the play and starts the
// view model's OK delegate.
//
// Template fields, besides the game cut scene's: "urlImage", "skillEffectValue",
// "skillRangeValue", "skillPowerValue" (paths).

#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"

namespace nerolu {

class UITackleUnlockCutScene : public UIGameCutScene<UITackleUnlockCutScene, UITackleUnlockCutSceneViewModel> {
 public:
  UITackleUnlockCutScene() = default;
  UITackleUnlockCutScene(const UITackleUnlockCutScene& other);
  /// Names the view for templates under its class name, with its handler.
  static void RegisterComponent();

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UISkillValue> skillEffectValue;
  kiv::ComponentLink<UISkillValue> skillRangeValue;
  kiv::ComponentLink<UISkillValue> skillPowerValue;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Ends the play, then starts the OK delegate.
  void OnClickOkBtn();

 protected:
  void OnCreated() override;
};

}  // namespace nerolu
