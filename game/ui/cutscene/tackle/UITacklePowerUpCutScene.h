#pragma once
// UITacklePowerUpCutScene, key "TacklePowerUp": a skill power-up and its retries. Its
// initialisation starts the great-success timeline on the cut scene's own director when
// the increase counts as one for the skill's effect, else the normal one, and shows the
// increase, the range of one power-up (only on a retry) and the retries left. The retry
// button starts the retry delegate and leaves the play running (the page plays the cut
// scene again); the finish button ends the play, starts the finish delegate and shows the
// "SuccessfullySkillPowerUp" notification.
//
// Template fields, besides the game cut scene's: "urlImage", "skillEffectValue",
// "skillRangeValue", "powerUpValueTxt", "rangeArea", "rangeValueTxt", "remainingTimesTxt",
// "remainingTimesArea", "retryBtn" (paths), "backRingImage", "frontRingImage" (arrays of
// paths), "normalSuccessTimeline", "highlySuccessTimeline" (timelines). The timeline play
// drives the director.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UITacklePowerUpCutScene : public UIGameCutScene<UITacklePowerUpCutScene, UITacklePowerUpCutSceneViewModel> {
 public:
  UITacklePowerUpCutScene() = default;
  UITacklePowerUpCutScene(const UITacklePowerUpCutScene& other);
  /// Names the view for templates under its class name, with its handlers.
  static void RegisterComponent();

  kiv::ComponentLink<UIUrlImage> urlImage;
  std::vector<kiv::ComponentLink<plat::Image>> backRingImage;
  std::vector<kiv::ComponentLink<plat::Image>> frontRingImage;
  kiv::ComponentLink<UISkillValue> skillEffectValue;
  kiv::ComponentLink<UISkillValue> skillRangeValue;
  kiv::ComponentLink<plat::Text> powerUpValueTxt;
  kiv::ComponentLink<plat::Transform> rangeArea;
  kiv::ComponentLink<plat::Text> rangeValueTxt;
  kiv::ComponentLink<plat::Text> remainingTimesTxt;
  kiv::ComponentLink<plat::Transform> remainingTimesArea;
  kiv::ComponentLink<plat::Button> retryBtn;
  std::shared_ptr<plat::TimelineAsset> normalSuccessTimeline;
  std::shared_ptr<plat::TimelineAsset> highlySuccessTimeline;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Starts the retry delegate; the play goes on.
  void OnClickRetryBtn();
  /// Ends the play, starts the finish delegate and shows the notification.
  void OnClickFinishBtn();

 protected:
  void OnCreated() override;

 private:
  void SetPowerUpValueText(float value);
  void SetRange(float min, float max);
  void SetRemainingTimes(std::int32_t value);
};

}  // namespace nerolu
