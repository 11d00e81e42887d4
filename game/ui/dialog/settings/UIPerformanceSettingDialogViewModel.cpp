/*
 * Moves the frame-rate key between the view model and the settings record; only loading marks a
 * change.
 */
#include "game/ui/dialog/settings/UIPerformanceSettingDialogViewModel.h"

#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

void UIPerformanceSettingDialogViewModel::LoadSaveData(const UISettingData& data) {
  Fps = data.Fps;
  SetChanged();
}

void UIPerformanceSettingDialogViewModel::WriteSaveData(UISettingData& data) const { data.Fps = Fps; }

}  // namespace nerolu
