#pragma once
// HttpContentSource: the content server reached over HTTP(S) with the engine's web
// requests. Each fetch is one GET of the URL as given; the body is kept in memory (within
// the request's response bound), progress is told once a frame while bytes arrive, and a
// fetch that takes longer than the time-out, or that ends without a 2xx response, fails
// with ContentDownloadException naming the URL. Cancelling the token aborts the transfer.

#include <chrono>
#include <cstddef>

#include "platform/assets/RemoteContentSource.h"

namespace plat {

class HttpContentSource final : public IRemoteContentSource {
 public:
  /// The time-out a source starts with: 60 seconds for one file.
  static constexpr std::chrono::milliseconds kDefaultTimeout{60'000};

  [[nodiscard]] std::chrono::milliseconds timeout() const noexcept { return timeout_; }
  /// The limit of one fetch; zero or less waits without limit.
  void set_timeout(std::chrono::milliseconds timeout) noexcept { timeout_ = timeout; }
  /// The largest body taken in (the web request's default unless set).
  void set_maxBytes(std::size_t bytes) noexcept { maxBytes_ = bytes; }

  [[nodiscard]] Task<std::vector<std::uint8_t>> FetchAsync(std::string url, ProgressCallback progress,
                                                            CancellationToken token) override;

 private:
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::size_t maxBytes_ = 0;
};

}  // namespace plat
