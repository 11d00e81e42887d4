#pragma once
// SaveFileDataWriteApi<T>: writes the data model store's record of T to its save file at
// Version (a new T is made and stored first when none is). A failure of the write
// (storage, cancellation) ends the run with that failure and leaves ResultType as it was.
//
//   auto api = std::make_shared<SaveFileDataWriteApi<UISettingData>>("SettingUISettingSaveFileData", 2);
//   co_await KivDataApi::ExecuteAsync(api, token);

#include <cstdint>
#include <string>
#include <utility>

#include "framework/data/api/DataApiBase.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/save/SaveFileDataReadApi.h"

namespace kiv {

template <SaveRecord T>
class SaveFileDataWriteApi : public DataApiBase {
 public:
  SaveFileDataWriteApi() = default;
  /// An API for the save name `fileName`, writing at `version`.
  explicit SaveFileDataWriteApi(std::string fileName, std::int32_t version = SaveFileSaveLoader::DefaultVersion)
      : FileName(std::move(fileName)), Version(version) {}

  /// The save name.
  std::string FileName;
  /// The version written (also set on the stored record).
  std::int32_t Version = SaveFileSaveLoader::DefaultVersion;

  /// Writes KivDataModel::Get<T>() with KivSave::WriteAsync, then sets Success.
  plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    const std::shared_ptr<T> record = KivDataModel::Get<T>();
    plat::Task<> write = KivSave::WriteAsync<T>(FileName, *record, std::move(token), Version);
    co_await write;
    SetResultType(DataApiResultType::Success);
  }
  /// Runs ExecuteAsync (a save file has nothing to retry).
  plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    plat::Task<> run = ExecuteAsync(std::move(token));
    co_await run;
  }
};

}  // namespace kiv
