/*
 * Carries out history reads, writes and deletes as save-file data APIs. Each operation makes a new
 * API object, replaces the file name its constructor set, and hands it to Run, which awaits it and
 * turns a result other than Success into an exception. A read takes its data from the API's
 * result, while a write hands its data over through KivDataModel.
 */
#include "framework/logic/command/CommandHistorySaveFileStore.h"

#include <stdexcept>
#include <utility>

#include "framework/core/serialize/JsonField.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"

namespace kiv {

// The version, a member of the base, is not written here.
void to_json(nlohmann::json& json, const CommandHistorySaveRecord& record) {
  json["CommandListJson"] = record.CommandListJson;
}

void from_json(const nlohmann::json& json, CommandHistorySaveRecord& record) {
  ReadOptional(json, "CommandListJson", record.CommandListJson);
}

namespace {

/// Runs `api` through the bound executor, or directly without one; a run that does not
/// end in Success fails.
plat::Task<> Run(std::shared_ptr<IDataApi> api, plat::CancellationToken token) {
  if (KivDataApi::Executor()) {
    // The API is shared with the executor, not moved, because its result type is read after the
    // await.
    plat::Task<> run = KivDataApi::ExecuteAsync(api, std::move(token));
    co_await run;
  } else {
    api->SetResultType(DataApiResultType::Executing);
    plat::Task<> run = api->ExecuteAsync(std::move(token));
    co_await run;
  }
  if (api->ResultType() != DataApiResultType::Success) {
    throw std::runtime_error("command history: the save-file operation did not complete");
  }
}

}  // namespace

plat::Task<CommandHistoryData> CommandHistorySaveFileStore::ReadAsync(std::string fileName,
                                                                      std::int32_t requiredVersion,
                                                                      plat::CancellationToken token) {
  auto api = std::make_shared<CommandHistoryDataReadApi>();
  api->FileName = std::move(fileName);
  api->RequiredVersion = requiredVersion;
  plat::Task<> run = Run(api, std::move(token));
  co_await run;
  // Reached only after Success, since Run throws otherwise. The version returned is the record's
  // own, not requiredVersion.
  const auto record = api->GetResult();
  co_return CommandHistoryData{record->version, record->CommandListJson};
}

plat::Task<> CommandHistorySaveFileStore::WriteAsync(std::string fileName, std::int32_t version,
                                                     CommandHistoryData data, plat::CancellationToken token) {
  auto record = std::make_shared<CommandHistorySaveRecord>();
  record->version = data.version;
  record->CommandListJson = std::move(data.CommandListJson);
  // The record must be in the data model before the write runs, as the API is given only a file
  // name and a version. It stays there when the run fails.
  KivDataModel::Set<CommandHistorySaveRecord>(std::move(record));
  auto api = std::make_shared<CommandHistoryDataWriteApi>();
  api->FileName = std::move(fileName);
  api->Version = version;
  plat::Task<> run = Run(api, std::move(token));
  co_await run;
}

plat::Task<> CommandHistorySaveFileStore::DeleteAsync(std::string fileName, plat::CancellationToken token) {
  auto api = std::make_shared<CommandHistoryDataDeleteApi>();
  api->FileName = std::move(fileName);
  plat::Task<> run = Run(api, std::move(token));
  co_await run;
}

}  // namespace kiv
