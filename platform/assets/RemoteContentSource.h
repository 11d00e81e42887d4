#pragma once
// IRemoteContentSource: where the asset store fetches remote catalogues and content
// (the content server). The store decides what to fetch; a source only fetches one
// URL at a time for it. MemoryContentServer is the in-memory implementation for tests.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat {

class IRemoteContentSource {
 public:
  /// Told the number of bytes received so far, as they arrive (main thread).
  using ProgressCallback = std::function<void(std::int64_t bytesReceived)>;

  virtual ~IRemoteContentSource() = default;

  /// Fetches the whole body at `url`, completing on the main thread in a later frame.
  /// Fails with ContentDownloadException (naming the URL) when the body cannot be
  /// fetched, and with OperationCanceledException when `token` is cancelled.
  [[nodiscard]] virtual Task<std::vector<std::uint8_t>> FetchAsync(std::string url, ProgressCallback progress,
                                                                    CancellationToken token) = 0;
};

}  // namespace plat
