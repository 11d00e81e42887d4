#pragma once
// UITacklePowerUpDialogViewModel: the view model of UITacklePowerUpDialog (a container
// singleton that the view binds): a power-up of the tackle's skill, reopened by the page
// for each retry while tries are left.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UITacklePowerUpDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Powers the skill up; the retry token of the last power-up is passed back.
  using PowerUpApiActionDelegate = std::function<plat::Task<>(nerolu::TackleId, std::string, plat::CancellationToken)>;

  UITacklePowerUpDialogViewModel() : kiv::ViewModelBase(true) {}

  nerolu::TackleId TackleId;
  bool IsEnablePowerUp = false;
  std::string ErrorMessage;
  bool IsShowBuyZavoButton = false;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillEffectData;
  std::shared_ptr<UISkillValueViewModel> SkillRangeData;
  /// The increase (percent) the last power-up brought; shown on a retry.
  float PowerUpValue = 0;
  /// The bounds (percent) of what one power-up can bring.
  float MinRange = 0;
  float MaxRange = 0;
  std::shared_ptr<UIConsumePointValueViewModel> CostPointData;
  /// The tries one power-up grants, and those still left.
  std::int32_t MaxRemainingTimes = 0;
  std::int32_t RemainingTimes = 0;
  /// The server's token of the last power-up.
  std::string RetryToken;
  PowerUpApiActionDelegate PowerUpApiAction;
};

}  // namespace nerolu
