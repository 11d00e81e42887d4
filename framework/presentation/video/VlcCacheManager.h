#pragma once
// VlcCacheManager: local copies of streamed videos, one file per URL in the folder
// "VlcCache" under the persistent data path.
//
//   <md5 of the URL, 32 lower-case hex digits><extension of the URL's path, or ".mp4">  the video
//   <video>.meta   one line "<size>|<state>": "0|downloading" while a download runs,
//                  "<bytes>|complete" once it ended
//   <video>.tmp    the body while it downloads
//
// An entry is complete when its video's length equals the marker's size and the state is
// "complete". A download runs on the web worker straight into its temporary file; it
// reports progress (at most every half second) and its end on the main thread, and only
// a complete body becomes the video. One download per URL runs at a time in the process;
// a "downloading" marker that no running download owns was left by an interrupted run
// and counts as absent.
//
//   VlcCacheManager cache;
//   cache.OnDownloadComplete = [](const std::string& url, bool ok) { ... };
//   if (auto local = cache.GetLocalPath(url)) Play("file://" + *local); else co_await cache.DownloadAsync(url, token);
//
// Main thread only. Inspection and deletion swallow file-system errors and answer false,
// 0, none or an empty list.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

/// One complete entry as GetCachedVideos lists it.
struct CachedVideoInfo {
  std::string Url;  ///< always empty: the file name does not give the URL back
  std::string FilePath;
  std::int64_t FileSize = 0;
  std::chrono::system_clock::time_point CachedDate;  ///< the video file's last write
  std::string FileName;
  [[nodiscard]] float FileSizeMB() const noexcept { return static_cast<float>(FileSize) / 1048576.0f; }
};

class VlcCacheManager {
 public:
  static constexpr std::string_view metadataExtension = ".meta";
  static constexpr std::string_view temporaryExtension = ".tmp";

  /// The cache folder (created when missing).
  [[nodiscard]] static std::string cacheDirectory();
  /// The headers every download sends, in order.
  [[nodiscard]] static const std::vector<std::pair<std::string, std::string>>& DefaultHeaders();

  /// (url, progress 0..1, bytes received, total bytes), on the main thread.
  std::function<void(const std::string&, float, std::int64_t, std::int64_t)> OnDownloadProgress;
  /// (url, success), on the main thread.
  std::function<void(const std::string&, bool)> OnDownloadComplete;

  /// The video file of `url`; std::invalid_argument when it is not an absolute URL.
  [[nodiscard]] static std::string GetCacheFilePath(std::string_view url);
  [[nodiscard]] static std::string GetMetadataFilePath(std::string_view cacheFilePath);
  /// An absolute http(s) URL, not a playlist (".m3u8"), whose query holds nothing that
  /// looks like a signature, token, expiry, key or policy (such URLs change per request).
  [[nodiscard]] static bool IsDownloadableUrl(std::string_view url);
  [[nodiscard]] static bool CanDownload(std::string_view url) { return IsDownloadableUrl(url); }

  [[nodiscard]] bool IsDownloadComplete(std::string_view url) const;
  /// The marker reads "downloading" and a download of the URL runs in this process.
  [[nodiscard]] bool IsDownloading(std::string_view url) const;
  [[nodiscard]] std::optional<std::string> GetLocalPath(std::string_view url) const;
  /// The video's length over the marker's size, within 0..1; 0 while downloading.
  [[nodiscard]] float GetDownloadProgress(std::string_view url) const;

  /// Downloads `url` into the cache unless it is not downloadable, complete (then
  /// OnDownloadComplete(url, true) at once) or already downloading. A failure deletes the
  /// temporary and marker files and reports OnDownloadComplete(url, false); a cancellation
  /// deletes them and reports nothing. Completes normally in every case.
  [[nodiscard]] plat::Task<> DownloadAsync(std::string url, plat::CancellationToken token = {});

  /// Deletes the entry's video and marker files.
  void DeleteCache(std::string_view url);
  /// Empties the cache folder.
  void ClearAllCache();
  /// The bytes of every file directly in the folder.
  [[nodiscard]] std::int64_t GetTotalCacheSize() const;
  /// The complete-marked entries, newest first.
  [[nodiscard]] std::vector<CachedVideoInfo> GetCachedVideos() const;
  [[nodiscard]] int GetCachedVideoCount() const { return static_cast<int>(GetCachedVideos().size()); }
  /// Deletes a file of the cache folder and its marker; nothing for a path outside it.
  void DeleteCacheByFilePath(std::string_view filePath);
  /// Deletes entries oldest first until the folder holds at most `targetSizeMB`; answers
  /// how many.
  int DeleteOldCachesUntilSize(float targetSizeMB);
  /// Deletes entries oldest first until at most `maxCount` are left; answers how many.
  int DeleteOldCachesUntilCount(int maxCount);

  /// The marker's text of a state word and size; the parse of a marker's text (size and
  /// state), none when it has fewer than two fields.
  struct Marker {
    std::optional<std::int64_t> size;  ///< none when the first field is no 64-bit integer
    std::string state;
  };
  [[nodiscard]] static std::optional<Marker> ParseMarker(std::string_view text);
};

}  // namespace kiv
