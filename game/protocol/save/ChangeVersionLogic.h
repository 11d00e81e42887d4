#pragma once
// ChangeVersionLogic: the game's migration of save records between versions, installed as
// the save loader's version-change hook at start-up. It migrates one case, the settings
// record from version 1 to 2; every other version change discards the file.

#include <cstdint>
#include <string>

#include "framework/data/model/SaveFileDataModelBase.h"

namespace nerolu {

struct ChangeVersionLogic {
  /// Brings `saveFileEntity` (read from `saveName`, stored at `oldVersion`) up to
  /// `newVersion` in place and returns false, or returns true when it cannot be migrated.
  /// The settings record of version 1 gets AdVolume 7 when it was 0 and vibration on.
  /// Never throws.
  [[nodiscard]] static bool OnChangedVersion(const std::string& saveName, kiv::SaveFileDataModelBase& saveFileEntity,
                                             std::int32_t oldVersion, std::int32_t newVersion) noexcept;
  /// Installs OnChangedVersion as SaveFileSaveLoader::OnChangeVersionFunc.
  static void Install();
};

}  // namespace nerolu
