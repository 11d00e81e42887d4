#pragma once
// SaveFileDataDeleteApi<T>: deletes the save file (a missing one is no error) and drops the
// record of T from the data model store. A failure of the delete (storage, cancellation)
// ends the run with that failure: the store keeps the record and ResultType its value.
//
//   auto api = std::make_shared<SaveFileDataDeleteApi<UISettingData>>("SettingUISettingSaveFileData");
//   co_await KivDataApi::ExecuteAsync(api, token);

#include <string>
#include <utility>

#include "framework/data/api/DataApiBase.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/save/SaveFileDataReadApi.h"

namespace kiv {

template <SaveRecord T>
class SaveFileDataDeleteApi : public DataApiBase {
 public:
  SaveFileDataDeleteApi() = default;
  /// An API for the save name `fileName`.
  explicit SaveFileDataDeleteApi(std::string fileName) : FileName(std::move(fileName)) {}

  /// The save name.
  std::string FileName;

  /// Deletes the file (KivSave::Delete), clears the store's record of T, then sets Success.
  plat::Task<> ExecuteAsync(plat::CancellationToken token) override {
    plat::Task<> remove = KivSave::Delete<T>(FileName, std::move(token));
    co_await remove;
    KivDataModel::Clear<T>();
    SetResultType(DataApiResultType::Success);
  }
  /// Runs ExecuteAsync (a save file has nothing to retry).
  plat::Task<> ExecuteDoNotRetryAsync(plat::CancellationToken token) override {
    plat::Task<> run = ExecuteAsync(std::move(token));
    co_await run;
  }
};

}  // namespace kiv
