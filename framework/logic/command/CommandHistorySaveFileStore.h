#pragma once
// CommandHistorySaveFileStore: the command-history store kept in encrypted save files.
// Each operation runs a save-file data API over the record CommandHistorySaveRecord
// through the data-API executor (KivDataApi, behind the loading overlay) when one is
// bound, and directly otherwise; the record passes through the data model store as every
// save record does. Reading a file of another version is handled as for every save record
// (migration hook, or the defaults). Failures of the save files pass to the caller.
//
//   auto server = std::make_shared<CommandServer>();
//   server->SetHistoryStore(std::make_shared<CommandHistorySaveFileStore>());
//   co_await server->SaveHistoryAsync(SavaDataConst::SaveFileName, SavaDataConst::SaveFileVersion, token);

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/model/DataModelBase.h"
#include "framework/data/save/SaveFileDataDeleteApi.h"
#include "framework/data/model/SaveFileDataModelBase.h"
#include "framework/data/save/SaveFileDataReadApi.h"
#include "framework/data/save/SaveFileDataWriteApi.h"
#include "framework/logic/command/CommandHistoryData.h"
#include "framework/logic/command/ICommandHistoryStore.h"

namespace kiv {

/// The save record of a command history: its version (of the base) and CommandListJson.
struct CommandHistorySaveRecord : JsonDataModel<CommandHistorySaveRecord, SaveFileDataModelBase> {
  /// The JSON form of a CommandHistoryList.
  std::string CommandListJson;

  friend void to_json(nlohmann::json& json, const CommandHistorySaveRecord& record);
  friend void from_json(const nlohmann::json& json, CommandHistorySaveRecord& record);
};

/// The save-file read API of the history record ("CommandHistoryData", version 1).
class CommandHistoryDataReadApi : public SaveFileDataReadApi<CommandHistorySaveRecord> {
 public:
  CommandHistoryDataReadApi()
      : SaveFileDataReadApi(SavaDataConst::SaveFileName, SavaDataConst::SaveFileVersion) {}
};

/// The save-file write API of the history record ("CommandHistoryData", version 1).
class CommandHistoryDataWriteApi : public SaveFileDataWriteApi<CommandHistorySaveRecord> {
 public:
  CommandHistoryDataWriteApi()
      : SaveFileDataWriteApi(SavaDataConst::SaveFileName, SavaDataConst::SaveFileVersion) {}
};

/// The save-file delete API of the history record ("CommandHistoryData").
class CommandHistoryDataDeleteApi : public SaveFileDataDeleteApi<CommandHistorySaveRecord> {
 public:
  CommandHistoryDataDeleteApi() : SaveFileDataDeleteApi(SavaDataConst::SaveFileName) {}
};

class CommandHistorySaveFileStore : public ICommandHistoryStore {
 public:
  /// Runs a read API for `fileName` requiring `requiredVersion` and returns the record it
  /// left in the data model store (the defaults when there was no usable file).
  [[nodiscard]] plat::Task<CommandHistoryData> ReadAsync(std::string fileName, std::int32_t requiredVersion,
                                                         plat::CancellationToken token) override;
  /// Stores `data` as the data model store's record and runs a write API for `fileName`
  /// at `version`.
  [[nodiscard]] plat::Task<> WriteAsync(std::string fileName, std::int32_t version, CommandHistoryData data,
                                        plat::CancellationToken token) override;
  /// Runs a delete API for `fileName` (the file and the stored record go).
  [[nodiscard]] plat::Task<> DeleteAsync(std::string fileName, plat::CancellationToken token) override;
};

}  // namespace kiv
