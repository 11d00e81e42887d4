#pragma once
// UITackleLevelUpDialogViewModel: the view model of UITackleLevelUpDialog (a container
// singleton that the view binds). The tackle detail page fills it and binds the delegate
// before each opening.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UITackleLevelUpDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Performs the level-up of the tackle.
  using LevelUpApiActionDelegate = std::function<plat::Task<>(nerolu::TackleId, plat::CancellationToken)>;

  UITackleLevelUpDialogViewModel() : kiv::ViewModelBase(true) {}

  nerolu::TackleId TackleId;
  /// Set by the page, not read by the dialog.
  std::string DisplayAssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::shared_ptr<UILevelUpTextViewModel> LevelUpTextViewModel;
  /// The new level releases a skill (its number, from 1, in SkillNum).
  bool IsReleaseSkill = false;
  std::int32_t SkillNum = 0;
  /// One cost row per entry, in order: the currency costs, then the duration in hours.
  std::vector<std::shared_ptr<UIConsumePointValueViewModel>> CostPointList;
  LevelUpApiActionDelegate LevelUpApiAction;
  bool IsEnableLevelUp = false;
  std::string ErrorMessage;
  /// The opening page allows the buy-zavo offer.
  bool IsShowBuyZavoButton = false;
};

}  // namespace nerolu
