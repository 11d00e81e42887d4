// The save-file reader over arbitrary bytes, read into the framework's own save records.

#include "framework/data/save/DownloadAssetVersionSaveDataModel.h"
#include "framework/data/cache/SaveCacheDataModel.h"
#include "framework/data/marker/SaveMarkerDataModel.h"
#include "fuzz/SaveRecordFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzSaveRecords<kiv::SaveCacheDataModel, kiv::DownloadAssetVersionSaveDataModel, kiv::SaveMarkerDataModel>(
      data, size);
}
