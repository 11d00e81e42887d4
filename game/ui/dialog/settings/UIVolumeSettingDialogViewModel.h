#pragma once
// UIVolumeSettingDialogViewModel: the view model of UIVolumeSettingDialog, a settings dialog
// (a container singleton that the view binds): one volume bar's view model each for music,
// sound effects and advert videos (none until the first load), and the copies between them
// and the settings record.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/display/UIVolumeSetting.h"

namespace nerolu {

struct UISettingData;

class UIVolumeSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UIVolumeSettingDialogViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UIVolumeSettingViewModel> BgmVolumeSettingViewModel;
  std::shared_ptr<UIVolumeSettingViewModel> SeVolumeSettingViewModel;
  std::shared_ptr<UIVolumeSettingViewModel> AdVolumeSettingViewModel;

  /// New bar view models with the record's BgmVolume, SeVolume and AdVolume; marks changed.
  void LoadSaveData(const UISettingData& data);
  /// The three volumes into the record; a volume without a view model leaves its field.
  void WriteSaveData(UISettingData& data) const;
};

}  // namespace nerolu
