#pragma once
// FullScreenMovieFile: the local copy of a movie that a downloadable asset holds as raw
// bytes. The copy sits in the persistent data folder under the address's file name without
// its extension ("ShopPromotion" for ".../Shop/ShopPromotion.bytes"). A copy is kept only
// while it holds exactly the asset's bytes; any other file at the path (an older movie,
// even one of the same length, or a half-written file) is replaced. A new copy is written
// beside the path and renamed over it, so a reader never sees a partial file.
//
//   const std::string path = co_await FullScreenMovieFile::PrepareAsync(address, token);
//   co_await player->PlayFromUrlAsync("file://" + path, volume, token);
//
// The file work runs on the thread pool; the asset's handle is given back on the main
// thread in every case (success, failed load, write error, cancellation).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class FullScreenMovieFile {
 public:
  /// The persistent data folder joined with the address's file name without its extension.
  [[nodiscard]] static std::filesystem::path LocalPathOf(std::string_view videoAddress);
  /// Loads the asset's bytes and writes them to LocalPathOf(videoAddress) unless the file
  /// there already holds them; returns that path, also when the load failed (an earlier
  /// copy then plays). A write error or a cancellation fails the task.
  [[nodiscard]] static plat::Task<std::string> PrepareAsync(std::string videoAddress,
                                                            plat::CancellationToken cancelToken);
  /// Writes `bytes` to `path` through a temporary file and a rename unless the file holds
  /// exactly those bytes; true when it wrote. Runs on the thread pool.
  [[nodiscard]] static plat::Task<bool> WriteIfChangedAsync(std::filesystem::path path,
                                                            std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                            plat::CancellationToken cancelToken);
  /// The file at `path` holds exactly `bytes` (false when there is none). Blocking.
  [[nodiscard]] static bool HoldsBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                       const plat::CancellationToken& cancelToken);
};

}  // namespace nerolu
