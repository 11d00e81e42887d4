/*
 * Keeps downloaded videos in one folder, each beside a small marker file holding "size|state".
 * DownloadAsync writes a "downloading" marker, transfers into a temporary file, renames that to
 * the final name and only then writes the "complete" marker. The queries read the disk afresh on
 * each call, and a video counts as complete only if its length equals the marker's size. A set of
 * running URLs, shared by all instances, stops a second transfer of the same URL. The trimming
 * methods build on the list of complete videos and delete the oldest first.
 */
#include "framework/presentation/video/VlcCacheManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include "platform/async/Awaitables.h"
#include "platform/crypto/Digest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebUrl.h"

namespace kiv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDownloading = "downloading";
constexpr std::string_view kComplete = "complete";
constexpr double kProgressIntervalSec = 0.5;

// The URLs whose download runs in this process (main thread only).
std::unordered_set<std::string>& RunningDownloads() {
  static std::unordered_set<std::string> running;
  return running;
}

// Shared by the whole process and raised before each use, so two downloads in one run never get
// the same temporary name.
std::uint64_t& DownloadSerial() {
  static std::uint64_t serial = 0;
  return serial;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The extension of a URL path's last segment (with its dot) when it is 1 to 8 ASCII
// letters or digits; ".mp4" for anything else, so no name can leave the folder or hide
// behind an odd suffix.
std::string ExtensionOf(std::string_view path) {
  // Only the last segment is searched: "/v/clip.MP4" gives ".MP4", while "/v.1/clip" has no dot
  // after its last slash and falls back to ".mp4".
  const std::size_t slash = path.rfind('/');
  const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = segment.rfind('.');
  if (dot == std::string_view::npos) return ".mp4";
  const std::string_view ext = segment.substr(dot + 1);
  const bool plain = !ext.empty() && ext.size() <= 8 && std::all_of(ext.begin(), ext.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  return plain ? "." + std::string(ext) : ".mp4";
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unopenable file gives nullopt, which stays distinct from an empty file's empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing before the test flushes the buffer, so a write that fails only at that point, as on a
  // full disk, is still noticed.
  out.close();
  if (!out) throw std::runtime_error("could not write " + path);
}

void RemoveQuietly(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

// Creates the folder on each call, so callers need no set-up step. A failure to create it is not
// reported here; the path is returned all the same.
std::string VlcCacheManager::cacheDirectory() {
  const std::string dir = (fs::path(plat::Application::persistentDataPath()) / "VlcCache").string();
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  return dir;
}

// The "identity" encoding asks for an uncompressed body, so that the announced length can match
// the bytes stored on disk.
const std::vector<std::pair<std::string, std::string>>& VlcCacheManager::DefaultHeaders() {
  static const std::vector<std::pair<std::string, std::string>> headers = {
      {"User-Agent", "KivVideo/3.0.0"},
      {"Accept", "*/*"},
      {"Accept-Encoding", "identity"},
      {"Connection", "keep-alive"},
  };
  return headers;
}

// The hash covers the whole URL, query included, so URLs that differ only in their query get
// separate files, while the extension comes from the path alone. It throws for a URL that does not
// parse, which is why the query methods call it inside a try block.
std::string VlcCacheManager::GetCacheFilePath(std::string_view url) {
  const auto parts = plat::ParseAbsoluteUrl(url);
  if (!parts) throw std::invalid_argument("not an absolute URL: " + std::string(url));
  return (fs::path(cacheDirectory()) / (plat::Md5HexLower(url) + ExtensionOf(parts->path))).string();
}

// The suffix is added after the video's own extension; GetCachedVideos relies on this when it cuts
// the suffix off to find the video.
std::string VlcCacheManager::GetMetadataFilePath(std::string_view cacheFilePath) {
  return std::string(cacheFilePath) + std::string(metadataExtension);
}

bool VlcCacheManager::IsDownloadableUrl(std::string_view url) {
  const auto parts = plat::ParseAbsoluteUrl(url);
  if (!parts || (parts->scheme != "http" && parts->scheme != "https")) return false;
  // An .m3u8 file is a playlist that points to separate media, so storing it alone would not store
  // the video.
  if (Lower(parts->path).ends_with(".m3u8")) return false;
  if (parts->query.empty()) return true;
  const std::string query = Lower(parts->query);
  // Each word matches anywhere in the lowercased query, in names and values alike: "?Token=1" is
  // refused, and so is "?monkey=1", because it contains "key".
  for (const char* word : {"signature", "sig", "token", "expires", "expire", "auth", "key", "x-amz-", "policy"}) {
    if (query.find(word) != std::string::npos) return false;
  }
  return true;
}

// "1000|complete" gives size 1000 and state "complete". Text without a bar gives nullopt, and
// whatever follows a second bar is ignored.
std::optional<VlcCacheManager::Marker> VlcCacheManager::ParseMarker(std::string_view text) {
  const std::size_t bar = text.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view first = text.substr(0, bar);
  std::string_view second = text.substr(bar + 1);
  if (const std::size_t next = second.find('|'); next != std::string_view::npos) second = second.substr(0, next);
  Marker marker;
  std::int64_t size = 0;
  const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), size);
  // The whole first field must be a number. For "12x|complete" the size stays unset though the
  // state is filled, so callers must check the size separately.
  if (ec == std::errc() && end == first.data() + first.size() && !first.empty()) marker.size = size;
  marker.state = std::string(second);
  return marker;
}

// Needs the video file, a readable marker, a size and the complete state before it compares
// lengths. Any failure, including a URL that does not parse, counts as not complete.
bool VlcCacheManager::IsDownloadComplete(std::string_view url) const {
  try {
    const std::string video = GetCacheFilePath(url);
    std::error_code ec;
    if (!fs::is_regular_file(video, ec)) return false;
    const auto text = ReadText(GetMetadataFilePath(video));
    if (!text) return false;
    const auto marker = ParseMarker(*text);
    if (!marker || !marker->size || marker->state != kComplete) return false;
    const auto length = fs::file_size(video, ec);
    return !ec && static_cast<std::int64_t>(length) == *marker->size;
  } catch (const std::exception&) {
    return false;
  }
}

bool VlcCacheManager::IsDownloading(std::string_view url) const {
  // Asking the set first means that a "downloading" marker left on disk by an earlier process is
  // not taken for a live transfer.
  if (!RunningDownloads().contains(std::string(url))) return false;
  try {
    const auto text = ReadText(GetMetadataFilePath(GetCacheFilePath(url)));
    const auto marker = text ? ParseMarker(*text) : std::nullopt;
    return marker && marker->state == kDownloading;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> VlcCacheManager::GetLocalPath(std::string_view url) const {
  if (!IsDownloadComplete(url)) return std::nullopt;
  return GetCacheFilePath(url);
}

float VlcCacheManager::GetDownloadProgress(std::string_view url) const {
  try {
    const std::string video = GetCacheFilePath(url);
    std::error_code ec;
    const auto length = fs::file_size(video, ec);
    if (ec) return 0.0f;
    const auto text = ReadText(GetMetadataFilePath(video));
    const auto marker = text ? ParseMarker(*text) : std::nullopt;
    if (!marker || !marker->size || *marker->size < 1) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(length) / static_cast<double>(*marker->size)), 0.0f,
                      1.0f);
  } catch (const std::exception&) {
    return 0.0f;
  }
}

// The URL is taken by value because the coroutine uses it after its waits, when a caller's string
// might be gone. A refused URL returns without a callback, and an already complete one reports
// success at once.
plat::Task<> VlcCacheManager::DownloadAsync(std::string url, plat::CancellationToken token) {
  if (!IsDownloadableUrl(url)) co_return;
  if (IsDownloadComplete(url)) {
    if (OnDownloadComplete) OnDownloadComplete(url, true);
    co_return;
  }
  // This call ends quietly; the download already under way makes the completion callback.
  if (RunningDownloads().contains(url)) co_return;

  const std::string video = GetCacheFilePath(url);
  const std::string marker = GetMetadataFilePath(video);
  // A temporary file of its own, so that a late clean-up of an aborted transfer never
  // touches the file of a newer download.
  const std::string temporary =
      video + "." + std::to_string(++DownloadSerial()) + std::string(temporaryExtension);
  // Inserted before the first wait, so no other call on the main thread can slip in between the
  // check and the entry. The erase near the end must match it, or the URL could not be downloaded
  // again in this process.
  RunningDownloads().insert(url);

  bool ok = false;
  bool canceled = false;
  std::shared_ptr<plat::WebRequest> request;
  try {
    // Replaces any earlier marker, so the URL does not count as complete while the transfer runs.
    WriteText(marker, std::string("0|") + std::string(kDownloading));
    request = plat::WebRequest::Download(url, temporary);
    for (const auto& [name, value] : DefaultHeaders()) request->SetRequestHeader(name, value);
    request->SendWebRequest();
    double lastProgress = plat::Time::unscaledTime();
    while (!request->isDone()) {
      if (token.IsCancellationRequested()) {
        canceled = true;
        break;
      }
      auto frame = plat::NextFrame();
      co_await frame;
      // Skips a progress report when the transfer finished during the frame just waited.
      if (request->isDone()) break;
      if (plat::Time::unscaledTime() - lastProgress > kProgressIntervalSec) {
        const auto received = static_cast<std::int64_t>(request->downloadedBytes());
        // An unknown length comes as a negative number and is reported as total 0 with progress 0,
        // which also avoids a division by zero. With 500 of 2000 bytes received, progress is 0.25.
        const std::int64_t total = std::max<std::int64_t>(request->expectedContentLength(), 0);
        const float progress = total < 1 ? 0.0f : static_cast<float>(static_cast<double>(received) / total);
        if (OnDownloadProgress) OnDownloadProgress(url, progress, received, total);
        lastProgress = plat::Time::unscaledTime();
      }
    }
    if (!canceled && request->result() == plat::WebRequestResult::Success) {
      // A body without Content-Length is as long as what arrived; a shorter body than
      // announced never gets here (the transfer fails).
      std::int64_t total = request->expectedContentLength();
      if (total < 0) total = static_cast<std::int64_t>(request->downloadedBytes());
      std::error_code ec;
      // The error is ignored because there is usually no old file to remove.
      fs::remove(video, ec);
      // Throws on failure, which leads to the clean-up below with `ok` still false. The complete
      // marker has to come after this step: if the process ends between the two, the marker on
      // disk still says "downloading".
      fs::rename(temporary, video);
      WriteText(marker, std::to_string(total) + "|" + std::string(kComplete));
      ok = true;
    }
  } catch (const plat::OperationCanceledException&) {
    canceled = true;
  } catch (const std::exception&) {
    ok = false;
  }
  // Reached with a transfer still running after a cancellation or an exception; it is stopped
  // before its temporary file is removed.
  if (request && !request->isDone()) request->Abort();
  if (!ok) {
    RemoveQuietly(temporary);
    RemoveQuietly(marker);
  }
  // Erased before the callback, so a handler may start the same URL again, for instance to retry,
  // without being turned away. A cancelled download makes no completion callback.
  RunningDownloads().erase(url);
  if (!canceled && OnDownloadComplete) OnDownloadComplete(url, ok);
}

void VlcCacheManager::DeleteCache(std::string_view url) {
  try {
    const std::string video = GetCacheFilePath(url);
    RemoveQuietly(video);
    RemoveQuietly(GetMetadataFilePath(video));
  } catch (const std::exception&) {
  }
}

void VlcCacheManager::ClearAllCache() {
  const std::string dir = cacheDirectory();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
}

// Counts each regular file directly in the folder, markers and temporary files included, and gives
// 0 if listing the folder fails.
std::int64_t VlcCacheManager::GetTotalCacheSize() const {
  std::error_code ec;
  std::int64_t total = 0;
  for (fs::directory_iterator it(cacheDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sizeError;
    if (!it->is_regular_file(sizeError)) continue;
    const auto size = it->file_size(sizeError);
    if (!sizeError) total += static_cast<std::int64_t>(size);
  }
  return ec ? 0 : total;
}

// Starts from the marker files, so a video without one is not listed. It checks the state but does
// not compare the length with the marker's size, and it skips an entry whose file data can't be
// read.
std::vector<CachedVideoInfo> VlcCacheManager::GetCachedVideos() const {
  std::vector<CachedVideoInfo> list;
  std::error_code ec;
  for (fs::directory_iterator it(cacheDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string markerPath = it->path().string();
    if (!markerPath.ends_with(metadataExtension)) continue;
    const std::string video = markerPath.substr(0, markerPath.size() - metadataExtension.size());
    std::error_code entryError;
    if (!fs::is_regular_file(video, entryError)) continue;
    const auto text = ReadText(markerPath);
    const auto marker = text ? ParseMarker(*text) : std::nullopt;
    if (!marker || marker->state != kComplete) continue;
    const auto size = fs::file_size(video, entryError);
    if (entryError) continue;
    const auto written = fs::last_write_time(video, entryError);
    if (entryError) continue;
    CachedVideoInfo info;
    info.FilePath = video;
    info.FileSize = static_cast<std::int64_t>(size);
    info.CachedDate = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(written));
    info.FileName = fs::path(video).filename().string();
    list.push_back(std::move(info));
  }
  // Newest first; the stable sort keeps files with equal times in the order they were found.
  std::stable_sort(list.begin(), list.end(),
                   [](const CachedVideoInfo& a, const CachedVideoInfo& b) { return a.CachedDate > b.CachedDate; });
  return list;
}

void VlcCacheManager::DeleteCacheByFilePath(std::string_view filePath) {
  std::error_code ec;
  const fs::path file(filePath);
  if (!fs::is_regular_file(file, ec)) return;
  // Both folders are made canonical, which resolves links and "..", so only a file directly inside
  // the cache folder passes the comparison. A bare file name has an empty parent and is taken as
  // relative to the current folder.
  const fs::path folder = fs::canonical(cacheDirectory(), ec);
  if (ec) return;
  const fs::path parent = fs::canonical(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  if (ec || parent != folder) return;
  RemoveQuietly(file.string());
  RemoveQuietly(GetMetadataFilePath(file.string()));
}

// A target of 1.5 becomes 1572864 bytes. With videos of 30, 20 and 10 MB from oldest to newest and
// a target of 25, the total falls from 60 to 30 to 10, so two are deleted. Only video sizes are
// subtracted, although the starting total includes markers and temporary files; the loop also ends
// when the list runs out.
int VlcCacheManager::DeleteOldCachesUntilSize(float targetSizeMB) {
  std::int64_t total = GetTotalCacheSize();
  const auto target = static_cast<std::int64_t>(static_cast<double>(targetSizeMB) * 1048576.0);
  if (target >= total) return 0;
  auto list = GetCachedVideos();
  std::reverse(list.begin(), list.end());  // oldest first
  int deleted = 0;
  for (const CachedVideoInfo& info : list) {
    if (total <= target) break;
    DeleteCacheByFilePath(info.FilePath);
    total -= info.FileSize;
    ++deleted;
  }
  return deleted;
}

// With five videos and a maxCount of 2, the three oldest go. A negative maxCount is treated as 0
// and removes all listed videos.
int VlcCacheManager::DeleteOldCachesUntilCount(int maxCount) {
  auto list = GetCachedVideos();
  if (maxCount >= static_cast<int>(list.size())) return 0;
  std::reverse(list.begin(), list.end());
  const int excess = static_cast<int>(list.size()) - std::max(maxCount, 0);
  for (int i = 0; i < excess; ++i) DeleteCacheByFilePath(list[static_cast<std::size_t>(i)].FilePath);
  return excess;
}

}  // namespace kiv
