#pragma once
// SaveFileDataReadApi<T>: reads the save file of the record type T into the data model
// store. With no usable file (none, under 4 bytes, or a version discarded by the migration
// hook) it stores DefaultData itself, or a new T when DefaultData is null, and reports
// IsVersionChanged. A failure of the save file (unreadable contents, storage, cancellation)
// ends the run with that failure: nothing is stored, IsVersionChanged and ResultType keep
// their earlier values.
//
//   auto api = std::make_shared<SaveFileDataReadApi<UISettingData>>("SettingUISettingSaveFileData", 2);
//   co_await KivDataApi::ExecuteAsync(api, token);
//   auto settings = api->GetResult();

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/data/api/DataApiBase.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/model/SaveFileDataModelBase.h"

namespace kiv {

/// A save record type: derived from SaveFileDataModelBase, with a public parameterless constructor.
template <class T>
concept SaveRecord = std::derived_from<T, SaveFileDataModelBase> && std::default_initializable<T>;

template <SaveRecord T>
class SaveFileDataReadApi : public DataApiBase {
 public:
  SaveFileDataReadApi() = default;
  /// An API for the save name `fileName` requiring `requiredVersion`.
  explicit SaveFileDataReadApi(std::string fileName, std::int32_t requiredVersion = SaveFileSaveLoader::DefaultVersion,
                               std::shared_ptr<T> defaultData = nullptr)
      : FileName(std::move(fileName)), RequiredVersion(requiredVersion), DefaultData(std::move(defaultData)) {}

  /// The save name.
  std::string FileName;
  /// The version the read requires.
  std::int32_t RequiredVersion = SaveFileSaveLoader::DefaultVersion;
  /// The record stored (as this very object) when no usable file exists; null: a new T.
  std::shared_ptr<T> DefaultData;
  /// After a run: true when there was no file, the file was discarded or the record was
  /// migrated; false when the stored record was read at the required version.
  bool IsVersionChanged = false;

  /// Reads the file (KivSave::ReadAsync) and stores the record, then sets Success.
  plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    plat::Task<SaveFileSaveLoader::LoadResult<T>> read =
        KivSave::ReadAsync<T>(FileName, std::move(token), RequiredVersion);
    Store(co_await read);
  }
  /// The same synchronously (KivSave::Read).
  void Execute() override { Store(KivSave::Read<T>(FileName, RequiredVersion)); }
  /// Runs ExecuteAsync (a save file has nothing to retry).
  plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    plat::Task<> run = ExecuteAsync(std::move(token));
    co_await run;
  }

  /// The store's record of T (a fresh default T, not DefaultData, when none is stored).
  [[nodiscard]] std::shared_ptr<T> GetResult() const { return KivDataModel::Get<T>(); }

 private:
  void Store(SaveFileSaveLoader::LoadResult<T> read) {
    auto& [record, changed] = read;
    if (!record) record = DefaultData ? DefaultData : std::make_shared<T>();
    KivDataModel::Set<T>(std::move(record));
    IsVersionChanged = changed;
    SetResultType(DataApiResultType::Success);
  }
};

}  // namespace kiv
