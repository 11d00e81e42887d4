#pragma once
// SaveDateUtil: the image cache's helpers for its tag record "SaveCache" (version 1). The
// marker module and the game keep classes of the same names with their own members, hence
// the namespace.

#include <cstdint>
#include <memory>

#include "framework/data/cache/SaveCacheApi.h"
#include "framework/data/cache/SaveCacheDataModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv::cache {

/// Reads, writes and deletes the tag record through the data-API executor (which shows the
/// counted loading overlay around each run); the record lives in the data model store.
class SaveDateUtil {
 public:
  /// Loads the tag record into the store (the stored record, or a new empty one when there
  /// is no file or its version differs) and returns it.
  [[nodiscard]] static plat::Task<std::shared_ptr<SaveCacheDataModel>> ReadSaveCacheAsync(plat::CancellationToken token);
  /// Writes the store's tag record.
  [[nodiscard]] static plat::Task<> WriteSaveCacheAsync(plat::CancellationToken token);
  /// Deletes the tag record's file and drops the record from the store.
  [[nodiscard]] static plat::Task<> DeleteSaveCacheAsync(plat::CancellationToken token);
};

}  // namespace kiv::cache
