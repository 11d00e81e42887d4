#pragma once
// The data APIs of the marker record "SaveMarker" (version 1): read (a new empty record
// when there is no file or it holds another version), write and delete. The image
// cache and the game keep constant classes of the same names, hence the namespace.

#include <cstdint>
#include <memory>

#include "framework/data/save/SaveFileDataDeleteApi.h"
#include "framework/data/save/SaveFileDataReadApi.h"
#include "framework/data/save/SaveFileDataWriteApi.h"
#include "framework/data/marker/SaveMarkerDataModel.h"

namespace kiv::marker {

/// The save name and version of the marker record.
struct SavaDataConst {
  static constexpr const char* SaveMarkerFileName = "SaveMarker";
  static constexpr std::int32_t SaveMarkerFileVersion = 1;
};

/// The records used when no usable save file exists.
struct SaveDateDefaultValue {
  /// A new empty marker record on every call.
  [[nodiscard]] static std::shared_ptr<SaveMarkerDataModel> DefaultSaveMarker() {
    return std::make_shared<SaveMarkerDataModel>();
  }
};

/// Reads "SaveMarker" at version 1 into the store, falling back to an empty record.
class SaveMarkerReadApi : public SaveFileDataReadApi<SaveMarkerDataModel> {
 public:
  SaveMarkerReadApi()
      : SaveFileDataReadApi(SavaDataConst::SaveMarkerFileName, SavaDataConst::SaveMarkerFileVersion,
                            SaveDateDefaultValue::DefaultSaveMarker()) {}
};

/// Writes the store's marker record as "SaveMarker" version 1.
class SaveMarkerWriteApi : public SaveFileDataWriteApi<SaveMarkerDataModel> {
 public:
  SaveMarkerWriteApi()
      : SaveFileDataWriteApi(SavaDataConst::SaveMarkerFileName, SavaDataConst::SaveMarkerFileVersion) {}
};

/// Deletes "SaveMarker" and drops the marker record from the store.
class SaveMarkerDeleteApi : public SaveFileDataDeleteApi<SaveMarkerDataModel> {
 public:
  SaveMarkerDeleteApi() : SaveFileDataDeleteApi(SavaDataConst::SaveMarkerFileName) {}
};

}  // namespace kiv::marker
