#pragma once
// SaveFileLocks: one awaitable mutex per save name, so that read-change-write sequences of
// one save file run one after another and none loses another's change. Operations of
// different save files do not wait for each other.
//
//   auto lock = co_await SaveFileLocks::LockAsync("LocalUserData", token);

#include <string>
#include <string_view>

#include "platform/async/AsyncMutex.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class SaveFileLocks {
 public:
  [[nodiscard]] static plat::Task<plat::AsyncMutex::Lock> LockAsync(std::string_view saveName,
                                                                    plat::CancellationToken token);
  /// The mutex of a save name (made on first use, kept for the process).
  [[nodiscard]] static plat::AsyncMutex& For(std::string_view saveName);
};

}  // namespace nerolu
