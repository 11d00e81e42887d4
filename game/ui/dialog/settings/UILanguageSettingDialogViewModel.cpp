/*
 * Carries the language key between the view model and the settings record, marking a change on
 * load only.
 */
#include "game/ui/dialog/settings/UILanguageSettingDialogViewModel.h"

#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

void UILanguageSettingDialogViewModel::LoadSaveData(const UISettingData& data) {
  Language = data.Language;
  SetChanged();
}

void UILanguageSettingDialogViewModel::WriteSaveData(UISettingData& data) const { data.Language = Language; }

}  // namespace nerolu
