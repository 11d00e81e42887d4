#pragma once
// The data APIs of the image cache's tag record "SaveCache" (version 1): read (a new empty
// record when there is no usable file), write and delete.

#include <memory>

#include "framework/data/cache/SaveCacheDataModel.h"
#include "framework/data/save/SaveFileDataDeleteApi.h"
#include "framework/data/save/SaveFileDataReadApi.h"
#include "framework/data/save/SaveFileDataWriteApi.h"

namespace kiv::cache {

/// The save name and version of the tag record.
struct SavaDataConst {
  static constexpr const char* SaveCacheFileName = "SaveCache";
  static constexpr std::int32_t SaveCacheFileVersion = 1;
};

/// The records used when no usable save file exists.
struct SaveDateDefaultValue {
  /// A new empty tag record (no tag list).
  [[nodiscard]] static std::shared_ptr<SaveCacheDataModel> DefaultSaveCache() {
    return std::make_shared<SaveCacheDataModel>();
  }
};

/// Reads "SaveCache" at version 1 into the store, falling back to an empty record.
class SaveCacheReadApi : public SaveFileDataReadApi<SaveCacheDataModel> {
 public:
  SaveCacheReadApi()
      : SaveFileDataReadApi(SavaDataConst::SaveCacheFileName, SavaDataConst::SaveCacheFileVersion,
                            SaveDateDefaultValue::DefaultSaveCache()) {}
};

/// Writes the store's tag record as "SaveCache" version 1.
class SaveCacheWriteApi : public SaveFileDataWriteApi<SaveCacheDataModel> {
 public:
  SaveCacheWriteApi() : SaveFileDataWriteApi(SavaDataConst::SaveCacheFileName, SavaDataConst::SaveCacheFileVersion) {}
};

/// Deletes "SaveCache" and drops the tag record from the store.
class SaveCacheDeleteApi : public SaveFileDataDeleteApi<SaveCacheDataModel> {
 public:
  SaveCacheDeleteApi() : SaveFileDataDeleteApi(SavaDataConst::SaveCacheFileName) {}
};

}  // namespace kiv::cache
