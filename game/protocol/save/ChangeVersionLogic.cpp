/*
 * Decides what happens to a stored record whose version differs from the current one, by changing
 * it in place or by giving it up.
 */
#include "game/protocol/save/ChangeVersionLogic.h"

#include "framework/data/save/SaveFileSaveLoader.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/protocol/save/SaveDateDefaultValue.h"
#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

bool ChangeVersionLogic::OnChangedVersion(const std::string& saveName, kiv::SaveFileDataModelBase& saveFileEntity,
                                          std::int32_t oldVersion, std::int32_t newVersion) noexcept {
  // The match is exact: a settings change from 1 to 3, or from 2 to 1, falls through to true.
  if (saveName == SavaDataConst::SettingSaveFileName && oldVersion == 1 && newVersion == 2) {
    // A record of another type under the settings name gives null here and is also refused.
    if (auto* setting = dynamic_cast<UISettingData*>(&saveFileEntity)) {
      // Only a 0 is replaced: a stored 3 stays 3. Vibration is set whatever was stored.
      if (setting->AdVolume == 0) setting->AdVolume = SaveDateDefaultValue::DefaultVolume;
      setting->IsVibration = SaveDateDefaultValue::DefaultIsVibration;
      return false;
    }
  }
  return true;
}

void ChangeVersionLogic::Install() { kiv::SaveFileSaveLoader::OnChangeVersionFunc = &OnChangedVersion; }

}  // namespace nerolu
