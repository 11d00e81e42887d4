// The video download cache against a loopback HTTP server: file names (checked with
// md5sum), which URLs may be cached, the markers through whole, failed, cancelled and
// interrupted downloads, progress, listing and the evictions.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "framework/presentation/video/VlcCacheManager.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a content
// mismatch and not as an exception.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the content is on disk before the
// next line runs. Existing content is replaced.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The MD5 of the text as the md5sum command line prints it.
std::string Md5Sum(const std::string& text) {
  // The text is an argument and not the format, so sequences such as %2F reach md5sum unchanged.
  // It stands in single quotes and must therefore contain none itself.
  const std::string command = "printf '%s' '" + text + "' | md5sum";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  // Only the 32 hex digits are read. The dash and newline that md5sum prints after them are left
  // in the pipe.
  char digest[33] = {};
  const std::size_t read = std::fread(digest, 1, 32, pipe);
  ::pclose(pipe);
  return std::string(digest, read);
}

// Gives each test its own folder, HTTP server, engine and cache, and collects the cache's
// callbacks in two lists for comparison.
class VlcCacheManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache_.OnDownloadComplete = [this](const std::string& url, bool ok) { completions_.emplace_back(url, ok); };
    cache_.OnDownloadProgress = [this](const std::string& url, float progress, std::int64_t received,
                                       std::int64_t total) { progress_.emplace_back(url, progress, received, total); };
  }

  // Returns normally for failed downloads too: their outcome arrives through the completion
  // callback, which is why tests look at the collected completions.
  void Download(const std::string& url, plat::CancellationToken token = {}) {
    auto task = cache_.DownloadAsync(url, token);
    engine_.RunUntilComplete(task);
  }

  [[nodiscard]] fs::path Folder() const { return folder_.path() / "VlcCache"; }
  // Directory order is unspecified, so the names are sorted. Iterating a folder that does not
  // exist throws, so callers also rely on the cache having created it.
  [[nodiscard]] std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters: the engine takes its persistent data path from the folder,
  // so the folder is built before it and destroyed after both engine and cache.
  test_support::TemporaryFolder folder_;
  plat::test::LocalHttpServer server_;
  plat::Engine engine_{test_support::PersistentDataIn(folder_)};
  VlcCacheManager cache_;
  std::vector<std::pair<std::string, bool>> completions_;
  std::vector<std::tuple<std::string, float, std::int64_t, std::int64_t>> progress_;
};

// The hash covers the whole URL text, while the extension comes from the path alone and keeps its
// case. A missing, empty or overlong extension, or one with characters such as %, is replaced by
// .mp4. Encoded slashes therefore cannot lead the file out of the cache folder.
TEST_F(VlcCacheManagerTest, FileNamesAreTheUrlsMd5WithAPlainExtension) {
  struct Case {
    const char* url;
    const char* extension;
  };
  const Case cases[] = {
      {"https://cdn.example/movies/intro.mp4", ".mp4"},
      {"https://cdn.example/movies/intro.mp4?v=2", ".mp4"},
      {"https://cdn.example/movies/INTRO.MP4", ".MP4"},
      {"https://cdn.example/movies/intro.webm", ".webm"},
      {"https://cdn.example/movies/intro", ".mp4"},
      {"https://cdn.example/movies/intro.toolongext", ".mp4"},
      {"https://cdn.example/movies/intro.m%2Fp4", ".mp4"},
      {"https://cdn.example/movies/..%2F..%2Fescape", ".mp4"},
      {"https://cdn.example/movies/intro.", ".mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const fs::path path = VlcCacheManager::GetCacheFilePath(c.url);
    EXPECT_EQ(path.parent_path(), Folder());
    EXPECT_EQ(path.filename().string(), Md5Sum(c.url) + c.extension);
    EXPECT_EQ(VlcCacheManager::GetMetadataFilePath(path.string()), path.string() + ".meta");
  }
  EXPECT_NE(VlcCacheManager::GetCacheFilePath(cases[0].url), VlcCacheManager::GetCacheFilePath(cases[1].url))
      << "the query is part of the name";
  EXPECT_THROW((void)VlcCacheManager::GetCacheFilePath("not a url"), std::invalid_argument);
  // The same text that makes the path function throw gives a plain false here, so callers can ask
  // about any string.
  EXPECT_FALSE(cache_.IsDownloadComplete("not a url"));
}

// The file name hashes the complete URL, so a query that changes with each request would create a
// new file every time. Expiry, signature and token parameters are therefore refused, as are
// playlists in either case and anything that is not an absolute http or https URL.
TEST_F(VlcCacheManagerTest, OnlyStableHttpUrlsAreDownloadable) {
  struct Case {
    const char* url;
    bool downloadable;
  };
  const Case cases[] = {
      {"https://cdn.example/v/a.mp4", true},
      {"http://cdn.example/v/a.mp4?quality=high", true},
      {"https://cdn.example/v/list.m3u8", false},
      {"https://cdn.example/v/LIST.M3U8", false},
      {"https://cdn.example/v/a.mp4?Expires=1700000000", false},
      {"https://cdn.example/v/a.mp4?design=1", false},  // "sig" inside a word still counts
      {"https://cdn.example/v/a.mp4?X-Amz-Date=1", false},
      {"https://cdn.example/v/a.mp4?access_token=t", false},
      {"/relative/a.mp4", false},
      {"not a url", false},
      {"file:///data/a.mp4", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VlcCacheManager::IsDownloadableUrl(c.url), c.downloadable) << c.url;
    // Both functions have to agree on each URL.
    EXPECT_EQ(VlcCacheManager::CanDownload(c.url), c.downloadable) << c.url;
  }
  // A refused URL ends the task without a callback, so a caller waiting for a completion gets
  // neither true nor false.
  Download("https://cdn.example/v/list.m3u8");
  EXPECT_TRUE(completions_.empty());
}

TEST_F(VlcCacheManagerTest, AWholeDownloadBecomesTheVideoWithACompleteMarker) {
  struct Case {
    const char* path;
    std::size_t bytes;
  };
  // With a Content-Length, and chunked without one (its size is what arrived).
  for (const Case& c : {Case{"/large/300000", 300000}, Case{"/chunked/5000", 5000}}) {
    SCOPED_TRACE(c.path);
    completions_.clear();
    const std::string url = server_.Url(c.path);
    Download(url);
    EXPECT_EQ(completions_, (std::vector<std::pair<std::string, bool>>{{url, true}}));
    const std::string video = VlcCacheManager::GetCacheFilePath(url);
    EXPECT_EQ(ReadFile(video), std::string(c.bytes, 'x'));
    // The marker holds the byte count and the state, for example 300000|complete. Later checks
    // compare that count with the size of the video file.
    EXPECT_EQ(ReadFile(video + ".meta"), std::to_string(c.bytes) + "|complete");
    EXPECT_TRUE(cache_.IsDownloadComplete(url));
    EXPECT_FALSE(cache_.IsDownloading(url));
    EXPECT_EQ(cache_.GetLocalPath(url), video);
    EXPECT_EQ(cache_.GetDownloadProgress(url), 1.0f);

    // Complete: reported at once, without a request.
    const std::size_t requests = server_.Seen().size();
    auto again = cache_.DownloadAsync(url, {});
    // The task is complete as soon as the call returns, without a single engine frame.
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(completions_.size(), 2u);
    EXPECT_TRUE(completions_.back().second);
    EXPECT_EQ(server_.Seen().size(), requests);
  }
  const auto seen = server_.Seen();
  ASSERT_FALSE(seen.empty());
  // An unencoded body keeps the announced length equal to the bytes of the video, which progress
  // and the marker's size are measured in.
  EXPECT_EQ(seen[0].headers.find("Accept-Encoding")->second, "identity");
  // The comparison relies on User-Agent being the first entry of the default headers.
  EXPECT_EQ(seen[0].headers.find("User-Agent")->second, VlcCacheManager::DefaultHeaders()[0].second);
  for (const std::string& name : FilesInFolder()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

TEST_F(VlcCacheManagerTest, FailedDownloadsLeaveNothingAndReportFailure) {
  for (const char* path : {"/truncated", "/status/404", "/status/503"}) {
    SCOPED_TRACE(path);
    completions_.clear();
    const std::string url = server_.Url(path);
    Download(url);
    // One report with false is expected for each failure, and Download itself does not throw.
    EXPECT_EQ(completions_, (std::vector<std::pair<std::string, bool>>{{url, false}}));
    EXPECT_FALSE(cache_.IsDownloadComplete(url));
    EXPECT_TRUE(FilesInFolder().empty()) << "no video, marker or temporary file";
  }
}

TEST_F(VlcCacheManagerTest, ProgressIsReportedWhileTheBodyComesAndCancellingLeavesNothing) {
  const std::string url = server_.Url("/gated/200000");
  plat::CancellationTokenSource source;
  auto task = cache_.DownloadAsync(url, source.Token());
  EXPECT_TRUE(cache_.IsDownloading(url));
  // The marker is already written when the call returns, before any frame has run. A run that ends
  // midway thus leaves a trace that the next one can recognise.
  EXPECT_EQ(ReadFile(VlcCacheManager::GetCacheFilePath(url) + ".meta"), "0|downloading");
  // The first half arrives while the server holds the rest back; frames then pass the
  // half-second mark.
  // Frames only: RunUntil would wait for the transfer itself.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Steps frames until the last report shows the first 100000 bytes. The transfer uses real
  // sockets, so the limit is wall-clock time, and when it passes the checks below fail instead of
  // the test hanging.
  while (!(!progress_.empty() && std::get<2>(progress_.back()) == 100000) &&
         std::chrono::steady_clock::now() < deadline)
    engine_.StepFrame();
  ASSERT_FALSE(progress_.empty());
  // 100000 of 200000 bytes give 0.5.
  EXPECT_EQ(progress_.back(), std::make_tuple(url, 0.5f, std::int64_t{100000}, std::int64_t{200000}));
  // This query looks at the finished video file, which does not exist yet, so it stays at 0 while
  // the callback already reports half.
  EXPECT_EQ(cache_.GetDownloadProgress(url), 0.0f) << "the data goes to the temporary file";
  EXPECT_TRUE(completions_.empty());

  source.Cancel();
  // The cancelled task gets at most five frames to finish.
  for (int i = 0; i < 5 && !task.IsCompleted(); ++i) engine_.StepFrame();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(completions_.empty()) << "a cancellation reports nothing";
  EXPECT_FALSE(cache_.IsDownloading(url));
  // Removing the files may lag behind the end of the task, so the folder is polled for a bounded
  // time.
  ASSERT_TRUE(engine_.RunUntil([&] { return FilesInFolder().empty(); }, 50)) << "no marker or temporary file left";
}

TEST_F(VlcCacheManagerTest, AMarkerLeftByAnInterruptedRunIsDownloadedAgain) {
  const std::string url = server_.Url("/large/1000");
  const std::string video = VlcCacheManager::GetCacheFilePath(url);
  // Recreates what a run that ended in mid-download leaves behind: a marker in the downloading
  // state and part of the data in a temporary file.
  WriteFile(video + ".meta", "0|downloading");
  WriteFile(video + ".tmp", "partial");
  // The answer comes from the downloads running in this cache object and not from the marker on
  // disk, otherwise the leftover would block a new download.
  EXPECT_FALSE(cache_.IsDownloading(url)) << "no download of it runs";
  Download(url);
  EXPECT_EQ(completions_, (std::vector<std::pair<std::string, bool>>{{url, true}}));
  EXPECT_TRUE(cache_.IsDownloadComplete(url));

  // A video that no longer matches its marker is fetched again and replaced.
  WriteFile(video, "short");
  // The file now has 5 bytes while its marker still says 1000, so the marker's state alone does
  // not count as complete.
  EXPECT_FALSE(cache_.IsDownloadComplete(url));
  Download(url);
  EXPECT_EQ(ReadFile(video).size(), 1000u);
}

TEST_F(VlcCacheManagerTest, ListingAndEvictionsGoByAgeSizeAndCount) {
  // Three complete entries 1, 2 and 3 MB, oldest first, a "downloading" one and a stray file.
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::string> videos;
  for (int i = 0; i < 3; ++i) {
    const std::string video = VlcCacheManager::GetCacheFilePath("https://cdn.example/v/" + std::to_string(i) + ".mp4");
    const std::size_t size = static_cast<std::size_t>(i + 1) * 1048576;
    WriteFile(video, std::string(size, 'v'));
    WriteFile(video + ".meta", std::to_string(size) + "|complete");
    // The age has to be set after the write, which would otherwise reset it. The videos become 10,
    // 9 and 8 hours old, so index 0 is the oldest.
    fs::last_write_time(video, now - std::chrono::hours(10 - i));
    videos.push_back(video);
  }
  const std::string running = VlcCacheManager::GetCacheFilePath("https://cdn.example/v/running.mp4");
  WriteFile(running, "abc");
  WriteFile(running + ".meta", "0|downloading");

  const auto listed = cache_.GetCachedVideos();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].FilePath, videos[2]) << "newest first";
  EXPECT_EQ(listed[2].FilePath, videos[0]);
  EXPECT_EQ(listed[1].FileSizeMB(), 2.0f);
  EXPECT_EQ(listed[1].FileName, fs::path(videos[1]).filename().string());
  // The file name is an MD5 of the URL and cannot be turned back, so a listed entry has no URL to
  // give.
  EXPECT_TRUE(listed[1].Url.empty());
  EXPECT_EQ(cache_.GetCachedVideoCount(), 3);
  // The total counts every file in the folder: 6 MB of listed videos, the 3 bytes of the running
  // one and all four markers. The listing above leaves the running one out.
  EXPECT_EQ(cache_.GetTotalCacheSize(), static_cast<std::int64_t>(6 * 1048576 + 3 + ReadFile(running + ".meta").size() +
                                                                   ReadFile(videos[0] + ".meta").size() +
                                                                   ReadFile(videos[1] + ".meta").size() +
                                                                   ReadFile(videos[2] + ".meta").size()));

  // Three entries already meet a limit of three, so nothing is removed.
  EXPECT_EQ(cache_.DeleteOldCachesUntilCount(3), 0);
  EXPECT_EQ(cache_.DeleteOldCachesUntilSize(100.0f), 0);
  // About 6 MB exceed 5.5. Removing the oldest entry leaves about 5, so the eviction stops after
  // one.
  EXPECT_EQ(cache_.DeleteOldCachesUntilSize(5.5f), 1) << "the oldest 1 MB goes";
  EXPECT_FALSE(fs::exists(videos[0]));
  EXPECT_FALSE(fs::exists(videos[0] + ".meta"));
  // Two entries remain, and the older one of 2 MB goes, together with its marker.
  EXPECT_EQ(cache_.DeleteOldCachesUntilCount(1), 1);
  EXPECT_FALSE(fs::exists(videos[1]));
  EXPECT_TRUE(fs::exists(videos[2]));
  // A limit of 0 removes the last listed entry and then ends, although the running entry still
  // takes up space.
  EXPECT_EQ(cache_.DeleteOldCachesUntilSize(0.0f), 1);
  EXPECT_TRUE(cache_.GetCachedVideos().empty());
  EXPECT_TRUE(fs::exists(running)) << "an entry not listed is never evicted";

  // Clearing does not go by the listing: it also removes the running entry and its marker, but
  // keeps the folder itself.
  cache_.ClearAllCache();
  EXPECT_TRUE(fs::is_directory(Folder()));
  EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(VlcCacheManagerTest, DeletingByPathStaysInsideTheCacheFolder) {
  const fs::path outside = folder_.path() / "keep.mp4";
  WriteFile(outside, "precious");
  // The marker makes this file look like a complete entry, so only its place outside the folder
  // can keep it from being deleted.
  WriteFile(outside.string() + ".meta", "8|complete");
  const std::string video = VlcCacheManager::GetCacheFilePath("https://cdn.example/v/a.mp4");
  cache_.DeleteCacheByFilePath(outside.string());
  // This path begins with the cache folder and leaves it again through the parent step, so
  // comparing the unresolved text would not be enough.
  cache_.DeleteCacheByFilePath((Folder() / ".." / "keep.mp4").string());
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(outside.string() + ".meta"));

  WriteFile(video, "v");
  WriteFile(video + ".meta", "1|complete");
  cache_.DeleteCacheByFilePath(video);
  EXPECT_FALSE(fs::exists(video));
  EXPECT_FALSE(fs::exists(video + ".meta"));
  cache_.DeleteCacheByFilePath(video);  // missing: nothing happens
}

// Text without a bar is no marker at all. With a bar, the state is kept even when the size cannot
// be read, because it is empty, not a number or beyond the 64-bit range. Further fields are
// ignored, so 12|complete|extra gives 12 and complete.
TEST(VlcCacheMarkerTest, MarkerTextParsesIntoSizeAndState) {
  struct Case {
    const char* text;
    bool parsed;
    std::optional<std::int64_t> size;
    const char* state;
  };
  const Case cases[] = {
      {"120|complete", true, 120, "complete"},
      {"0|downloading", true, 0, "downloading"},
      {"12|complete|extra", true, 12, "complete"},
      {"x|complete", true, std::nullopt, "complete"},
      {"99999999999999999999|complete", true, std::nullopt, "complete"},
      {"|complete", true, std::nullopt, "complete"},
      {"complete", false, std::nullopt, ""},
      {"", false, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto marker = VlcCacheManager::ParseMarker(c.text);
    ASSERT_EQ(marker.has_value(), c.parsed);
    // The rejected texts have no size or state to compare, and reading them from an empty optional
    // would be undefined.
    if (!marker) continue;
    EXPECT_EQ(marker->size, c.size);
    EXPECT_EQ(marker->state, c.state);
  }
}

}  // namespace
}  // namespace kiv
