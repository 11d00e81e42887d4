#pragma once
// MemoryContentServer: a content server held in memory, for tests. It serves the
// bodies put into it by URL, delivers them over frames (all at once, or a set number
// of bytes per frame so that progress can be watched), fails the URLs it is told to
// fail, and records every URL asked for.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/RemoteContentSource.h"

namespace plat {

class MemoryContentServer final : public IRemoteContentSource {
 public:
  /// Serves `body` at `url` (replacing what was there).
  void Put(std::string url, std::vector<std::uint8_t> body);
  void Put(std::string url, std::string_view text);
  /// Stops serving `url` (it then fails as not found).
  void Remove(const std::string& url);
  /// Makes requests of `url` fail with `reason` (after one frame, like a server error).
  void FailWith(std::string url, std::string reason);
  /// Bytes delivered per frame; 0 (the default) delivers a whole body in its first frame.
  void set_bytesPerFrame(std::int64_t bytes) noexcept { bytesPerFrame_ = bytes; }

  /// Every URL requested, in order.
  [[nodiscard]] const std::vector<std::string>& requests() const noexcept { return requests_; }

  /// Delivers the body from the next frame on; an unknown URL fails as not found.
  [[nodiscard]] Task<std::vector<std::uint8_t>> FetchAsync(std::string url, ProgressCallback progress,
                                                            CancellationToken token) override;

 private:
  std::map<std::string, std::vector<std::uint8_t>> bodies_;
  std::map<std::string, std::string> failures_;
  std::vector<std::string> requests_;
  std::int64_t bytesPerFrame_ = 0;
};

}  // namespace plat
