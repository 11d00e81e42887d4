#pragma once
// UITackleBoostDialogViewModel: the view model of UITackleBoostDialog (a container singleton
// that the view binds): finishing a running level upgrade at once.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UITackleBoostDialogViewModel : public kiv::ViewModelBase {
 public:
  using BoostApiActionDelegate = std::function<plat::Task<>(nerolu::TackleId, plat::CancellationToken)>;

  UITackleBoostDialogViewModel() : kiv::ViewModelBase(true) {}

  nerolu::TackleId TackleId;
  bool IsEnableBoost = false;
  std::string ErrorMessage;
  bool IsShowBuyZavoButton = false;
  /// Not read by the dialog.
  std::string DisplayAssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// The limit timer: LimitDateTimeValue is when the running upgrade ends (UTC).
  std::shared_ptr<UITimerTextViewModel> LimitTimeData;
  std::shared_ptr<UIConsumePointValueViewModel> CostPointData;
  std::shared_ptr<UILevelUpTextViewModel> LevelUpValueData;
  BoostApiActionDelegate BoostApiAction;
};

}  // namespace nerolu
