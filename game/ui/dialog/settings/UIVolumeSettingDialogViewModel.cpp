/*
 * Turns the record's three volume numbers into bar view models and back, with a null pointer
 * standing for a volume not loaded yet.
 */
#include "game/ui/dialog/settings/UIVolumeSettingDialogViewModel.h"

#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

void UIVolumeSettingDialogViewModel::LoadSaveData(const UISettingData& data) {
  const auto bar = [](std::int32_t volume) {
    // A new object on each load, so a bar view model handed out before keeps its old volume.
    auto model = std::make_shared<UIVolumeSettingViewModel>();
    model->Volume = volume;
    return model;
  };
  BgmVolumeSettingViewModel = bar(data.BgmVolume);
  SeVolumeSettingViewModel = bar(data.SeVolume);
  AdVolumeSettingViewModel = bar(data.AdVolume);
  SetChanged();
}

void UIVolumeSettingDialogViewModel::WriteSaveData(UISettingData& data) const {
  if (BgmVolumeSettingViewModel) data.BgmVolume = BgmVolumeSettingViewModel->Volume;
  if (SeVolumeSettingViewModel) data.SeVolume = SeVolumeSettingViewModel->Volume;
  if (AdVolumeSettingViewModel) data.AdVolume = AdVolumeSettingViewModel->Volume;
}

}  // namespace nerolu
