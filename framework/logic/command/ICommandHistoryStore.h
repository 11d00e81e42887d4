#pragma once
// ICommandHistoryStore: where command-history records are kept by save name. The
// command servers read, write and delete the record only through it; the save-file
// layer implements it.

#include <cstdint>
#include <string>

#include "framework/logic/command/CommandHistoryData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class ICommandHistoryStore {
 public:
  virtual ~ICommandHistoryStore() = default;
  /// The record stored under `fileName`, or the defaults when there is none; a stored
  /// record of another version is handled as the save-file layer handles versions.
  [[nodiscard]] virtual plat::Task<CommandHistoryData> ReadAsync(std::string fileName, std::int32_t requiredVersion,
                                                                 plat::CancellationToken token) = 0;
  /// Stores `data` under `fileName` with `version`.
  [[nodiscard]] virtual plat::Task<> WriteAsync(std::string fileName, std::int32_t version, CommandHistoryData data,
                                                plat::CancellationToken token) = 0;
  /// Deletes the record stored under `fileName`.
  [[nodiscard]] virtual plat::Task<> DeleteAsync(std::string fileName, plat::CancellationToken token) = 0;
};

}  // namespace kiv
