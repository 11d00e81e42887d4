/*
 * Brings the local movie file in line with a loaded asset, touching the disk only when the two
 * differ. PrepareAsync drives it: it waits for the asset, then passes the bytes to
 * WriteIfChangedAsync, which moves to the thread pool, asks HoldsBytes and, on false, calls
 * WriteMovieCopy. Failures are held in an exception_ptr until the thread switch or the handle's
 * release is done, and only then reach the caller.
 */
#include "game/ui/cutscene/movie/FullScreenMovieFile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/TextAsset.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"

namespace nerolu {

namespace {

// Unit of reading, writing and cancellation checks: a cancelled token is noticed after at most
// 1,048,576 further bytes.
constexpr std::size_t kMovieFileChunk = 1 << 20;

// Writes the bytes to `temporary`, then renames it over `path`; removes the temporary
// file on any failure and rethrows.
void WriteMovieCopy(const std::filesystem::path& path, const std::filesystem::path& temporary,
                    const std::vector<std::uint8_t>& bytes, const plat::CancellationToken& cancelToken) {
  try {
    {
      // The inner scope closes the stream before the rename, since some platforms refuse to rename
      // an open file.
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      if (!out) throw std::runtime_error("cannot write the movie copy " + temporary.string());
      for (std::size_t at = 0; at < bytes.size(); at += kMovieFileChunk) {
        cancelToken.ThrowIfCancellationRequested();
        // The last piece may be shorter: 2,500,000 bytes go out as 1,048,576, 1,048,576 and
        // 402,848.
        const std::size_t count = std::min(kMovieFileChunk, bytes.size() - at);
        out.write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(count));
      }
      // Flushing here brings a late write error, such as a full disk, into the stream state tested
      // next; the destructor would hide it.
      out.flush();
      if (!out) throw std::runtime_error("cannot write the movie copy " + temporary.string());
    }
    cancelToken.ThrowIfCancellationRequested();
    std::filesystem::rename(temporary, path);
  } catch (...) {
    std::error_code ignored;
    // The error_code overload cannot throw, so a failed removal does not replace the original
    // exception.
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

}  // namespace

std::filesystem::path FullScreenMovieFile::LocalPathOf(std::string_view videoAddress) {
  return std::filesystem::path(plat::Application::persistentDataPath()) /
         std::filesystem::path(std::string(videoAddress)).stem();
}

bool FullScreenMovieFile::HoldsBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                                     const plat::CancellationToken& cancelToken) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  // Comparing sizes first rejects most changed movies without reading them.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size != bytes.size()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // At least one byte, so the loop's step is never zero; with no bytes and an empty file the loop
  // is skipped and the result is true.
  std::vector<char> chunk(std::min(kMovieFileChunk, std::max<std::size_t>(bytes.size(), 1)));
  for (std::size_t at = 0; at < bytes.size(); at += chunk.size()) {
    cancelToken.ThrowIfCancellationRequested();
    const std::size_t count = std::min(chunk.size(), bytes.size() - at);
    // A short read sets the fail state, so a file that shrank after the size check counts as
    // different.
    if (!in.read(chunk.data(), static_cast<std::streamsize>(count))) return false;
    if (!std::equal(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count),
                    reinterpret_cast<const char*>(bytes.data() + at))) {
      return false;
    }
  }
  return true;
}

plat::Task<bool> FullScreenMovieFile::WriteIfChangedAsync(std::filesystem::path path,
                                                          std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                          plat::CancellationToken cancelToken) {
  cancelToken.ThrowIfCancellationRequested();
  std::filesystem::path temporary = path;
  temporary += ".partial";
  co_await plat::SwitchToThreadPool();
  bool written = false;
  std::exception_ptr failure;
  try {
    if (!HoldsBytes(path, *bytes, cancelToken)) {
      WriteMovieCopy(path, temporary, *bytes, cancelToken);
      written = true;
    }
  } catch (...) {
    // A catch block cannot contain co_await, so the exception is kept and rethrown once back on
    // the main thread.
    failure = std::current_exception();
  }
  co_await plat::SwitchToMainThread();
  if (failure) std::rethrow_exception(failure);
  co_return written;
}

plat::Task<std::string> FullScreenMovieFile::PrepareAsync(std::string videoAddress,
                                                          plat::CancellationToken cancelToken) {
  const std::filesystem::path path = LocalPathOf(videoAddress);
  plat::AssetHandle<plat::TextAsset> handle = plat::AssetStore::Current().LoadAssetAsync<plat::TextAsset>(videoAddress);
  kiv::AddressableController::AddHandleCache(handle.Untyped());
  std::exception_ptr failure;
  try {
    co_await plat::WaitUntil([&handle] { return handle.IsDone(); }, cancelToken);
    if (handle.Status() == plat::AsyncOperationStatus::Succeeded && handle.Result()) {
      // The asset stays loaded (and its bytes alive) until the handle goes back below.
      const std::shared_ptr<plat::TextAsset> asset = handle.Result();
      // The aliasing constructor points at the byte vector but shares ownership of the asset
      // object, so a large movie is not copied.
      auto bytes = std::shared_ptr<const std::vector<std::uint8_t>>(asset, &asset->bytes());
      plat::Task<bool> write = WriteIfChangedAsync(path, std::move(bytes), cancelToken);
      (void)co_await write;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // The write has been awaited by now, so nothing reads the bytes any more.
  kiv::AddressableController::UnLoadAsset(handle.Untyped());
  if (failure) std::rethrow_exception(failure);
  co_return path.string();
}

}  // namespace nerolu
