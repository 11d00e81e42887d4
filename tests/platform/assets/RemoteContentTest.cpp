/*
 * Checks how the asset store finds, measures, downloads and caches remote content. A catalogue is
 * fetched from an in-memory server and becomes a locator, which has to be added to the store
 * before its keys are known. Downloads then put copies into a cache folder, from which later loads
 * and even other stores are served. Most tests look at the cache through the download size: the
 * full size means no usable copy, zero means nothing is left to fetch, and SizeOf gives -1 for a
 * failed query. The last test builds its own engine to watch a download being cut off by shutdown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetExceptions.h"
#include "tests/platform/assets/AssetTestSupport.h"

namespace plat::testing {
namespace {

// The body served under this URL is JSON text, in spite of the file ending.
constexpr const char* kCatalogUrl = "https://cdn.test/asset/Android/1.2/catalog_1.2.bin";
constexpr const char* kRemoteMaster = "Assets/Project/Runtime/Asset/Remote/MasterData/GameMasterData.json";
constexpr const char* kMasterGuid = "5b1d8f0c2e3a4b6c8d9e0f1a2b3c4d5e";
constexpr const char* kBanner = "Assets/Remote/Banner.txt";
constexpr const char* kBig = "Assets/Remote/Big.txt";
const std::string kMasterBody = R"({"version":"1.2"})";  // 17 bytes
const std::string kBannerBody = "banner!";                // 7 bytes
// 40 bytes. With 17 and 7 for the others, each combination has its own total, such as 24 for the
// two labelled entries and 64 for all three, so a wrong selection shows in the sum.
const std::string kBigBody(40, 'x');

// The size is taken from the body itself, so catalogue and server agree until a test changes one
// of them. The URL prefix must match the ones the fixture serves.
nlohmann::json Entry(const char* address, const std::string& body, const char* file, const char* hash = "h1") {
  return {{"address", address},
          {"url", std::string("https://cdn.test/asset/Android/1.2/") + file},
          {"size", body.size()},
          {"hash", hash}};
}

// The argument alters the hash of the master entry alone; the other two keep "h1", so a second
// catalogue can make a single copy stale.
nlohmann::json Catalogue(const char* masterHash = "h1") {
  auto master = Entry(kRemoteMaster, kMasterBody, "master.json", masterHash);
  master["guid"] = kMasterGuid;
  // A braced list with one string becomes a JSON array, not a plain string.
  master["labels"] = {"preload"};
  auto banner = Entry(kBanner, kBannerBody, "banner.txt");
  banner["labels"] = {"preload"};
  return {{"locatorId", "Remote 1.2"}, {"entries", {master, banner, Entry(kBig, kBigBody, "big.txt")}}};
}

class RemoteContentTest : public AssetFixture {
 protected:
  // Serves the catalogue and the three bodies it lists. The last line goes through the fixture's
  // own Put instead of the server and makes a local asset, which costs no download.
  RemoteContentTest() {
    server->Put(kCatalogUrl, Catalogue().dump());
    server->Put("https://cdn.test/asset/Android/1.2/master.json", kMasterBody);
    server->Put("https://cdn.test/asset/Android/1.2/banner.txt", kBannerBody);
    server->Put("https://cdn.test/asset/Android/1.2/big.txt", kBigBody);
    Put("Assets/Local/Text.txt", "local");
  }

  std::shared_ptr<ResourceLocator> LoadCatalogue(const std::string& url = kCatalogUrl) {
    auto handle = store.LoadContentCatalogAsync(url);
    Finish(handle);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    // The locator is copied out before the handle is released. Loading does not make it take part
    // in lookups; that is the separate step below.
    auto locator = handle.Result();
    handle.Release();
    store.AddResourceLocator(locator);
    return locator;
  }

  // The bytes still to download for the keys; -1 when the query failed.
  std::int64_t SizeOf(std::vector<std::string> keys) {
    auto handle = store.GetDownloadSizeAsync(std::move(keys));
    Finish(handle);
    // Result throws on a failed operation, so it is read only after success. -1 cannot be mistaken
    // for a size, whereas 0 is a real answer.
    const std::int64_t size = handle.Status() == AsyncOperationStatus::Succeeded ? handle.Result() : -1;
    handle.Release();
    return size;
  }

  // A failing ASSERT leaves just this helper, and the calling test goes on. Releasing the download
  // does not remove the copies it stored.
  void DownloadAll() {
    auto download = store.DownloadDependenciesAsync({kRemoteMaster, kBanner, kBig});
    Finish(download);
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    download.Release();
  }
};

TEST_F(RemoteContentTest, CatalogueIsFetchedRewrittenAndTakesPartInLookupsOnceAdded) {
  store.SetInternalIdTransform([](const std::string& id) {
    const std::string from = "https://internal/";
    return id.rfind(from, 0) == 0 ? "https://cdn.test/" + id.substr(from.size()) : id;
  });
  auto handle = store.LoadContentCatalogAsync("https://internal/asset/Android/1.2/catalog_1.2.bin");
  EXPECT_FALSE(handle.IsDone());
  Finish(handle);
  ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(server->requests(), std::vector<std::string>{kCatalogUrl}) << "the transform rewrote the URL";
  const auto locator = handle.Result();
  EXPECT_EQ(locator->LocatorId(), "Remote 1.2");
  // Keys follow the entries: address, then asset id, then labels. "preload" stands where the
  // master entry first brings it in and is not repeated for the banner.
  EXPECT_EQ(locator->Keys(), (std::vector<std::string>{kRemoteMaster, kMasterGuid, "preload", kBanner, kBig}));

  EXPECT_EQ(SizeOf({kRemoteMaster}), -1) << "a catalogue that was not added knows nothing yet";
  store.AddResourceLocator(locator);
  EXPECT_EQ(store.ResourceLocators().size(), 1u);
  EXPECT_EQ(SizeOf({kRemoteMaster}), 17);
  EXPECT_TRUE(store.RemoveResourceLocator(locator));
  // Removing it a second time finds nothing and says so by returning false.
  EXPECT_FALSE(store.RemoveResourceLocator(locator));
  EXPECT_EQ(SizeOf({kRemoteMaster}), -1);
}

TEST_F(RemoteContentTest, DownloadSizeCountsEachUncachedEntryOnceAndLocalContentAsNothing) {
  LoadCatalogue();
  // In the union row the master entry is named both directly and by its label, yet counts once: 17
  // + 7 + 40 = 64, not 81. One unknown or malformed key fails the whole query, even beside a good
  // one.
  const struct {
    const char* name;
    std::vector<std::string> keys;
    std::int64_t bytes;
  } cases[] = {
      {"one address", {kRemoteMaster}, 17},
      {"by asset id", {kMasterGuid}, 17},
      {"a label", {"preload"}, 24},
      {"union of overlapping keys", {kRemoteMaster, "preload", kBig}, 64},
      {"local file", {"Assets/Local/Text.txt"}, 0},
      {"no keys", {}, 0},
      {"an unknown key", {kRemoteMaster, "Assets/Nowhere.txt"}, -1},
      {"a malformed key", {"../x"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SizeOf(c.keys), c.bytes);
  }
}

TEST_F(RemoteContentTest, DownloadReportsProgressAndLeavesCopiesThatLaterStoresFind) {
  LoadCatalogue();
  // At 8 bytes a frame the 17-byte entry alone needs three frames, which leaves partial counts to
  // observe.
  server->set_bytesPerFrame(8);
  auto download = store.DownloadDependenciesAsync({"preload"});
  // The total is known from the catalogue before any frame has run.
  EXPECT_EQ(download.GetDownloadStatus().TotalBytes, 24);
  EXPECT_EQ(download.GetDownloadStatus().DownloadedBytes, 0);
  std::vector<std::int64_t> seen;
  bool completed = false;
  download.Completed([&](const AsyncOperationHandle<>& h) { completed = h.Status() == AsyncOperationStatus::Succeeded; });
  // The limit of 50 samples keeps a stalled download from hanging the test; the flag checked
  // afterwards tells a finished download from a stalled one.
  while (!download.IsDone() && seen.size() < 50) {
    engine.StepFrame();
    seen.push_back(download.GetDownloadStatus().DownloadedBytes);
  }
  ASSERT_TRUE(completed);
  EXPECT_EQ(seen.back(), 24);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](auto b) { return b > 0 && b < 24; }), 1)
      << "progress is seen between start and end";
  EXPECT_FLOAT_EQ(download.PercentComplete(), 1.0f);
  download.Release();

  EXPECT_EQ(SizeOf({"preload"}), 0);
  EXPECT_EQ(SizeOf({kBig}), 40);
  auto master = store.LoadAsset<TextAsset>(kMasterGuid);
  ASSERT_EQ(master.Status(), AsyncOperationStatus::Succeeded) << "downloaded content loads at once";
  EXPECT_EQ(master.Result()->text(), kMasterBody);

  // Shares the cache folder and the locator but none of the first store's memory, so a size of 0
  // must come from the copies on disk.
  AssetStore later(AssetStoreSettings{root(), cache(), server});
  later.AddResourceLocator(store.ResourceLocators().front());
  auto size = later.GetDownloadSizeAsync({"preload"});
  Finish(size);
  EXPECT_EQ(size.Result(), 0) << "the cache outlives the store";
}

TEST_F(RemoteContentTest, UndownloadedContentLoadsAsynchronouslyButNotAtOnce) {
  LoadCatalogue();
  // A synchronous load cannot wait for a download, so it fails through its status instead of
  // blocking.
  auto now = store.LoadAsset<TextAsset>(kBanner);
  ASSERT_EQ(now.Status(), AsyncOperationStatus::Failed);
  EXPECT_THROW((void)now.Result(), AssetLoadException);

  auto later = store.LoadAssetAsync<TextAsset>(kBanner);
  // Blocking on a load that still has to download is a usage error and throws. The operation
  // itself is unharmed: the same handle completes below.
  EXPECT_THROW(later.WaitForCompletion(), std::logic_error);
  auto task = later.ToTask();
  EXPECT_EQ(engine.RunUntilComplete(task)->text(), kBannerBody);
  EXPECT_EQ(SizeOf({kBanner}), 0) << "the load stored the copy";
}

TEST_F(RemoteContentTest, FailedDownloadsNameTheUrlAndCacheNothing) {
  LoadCatalogue();
  const struct {
    const char* name;
    // Lambdas without captures convert to this pointer. Each one spoils a server that was built
    // afresh for its case.
    void (*arrange)(MemoryContentServer&);
    const char* expected;
  } cases[] = {
      {"server error", [](MemoryContentServer& s) { s.FailWith("https://cdn.test/asset/Android/1.2/banner.txt", "500"); },
       "banner.txt\" failed: 500"},
      {"not served", [](MemoryContentServer& s) { s.Remove("https://cdn.test/asset/Android/1.2/banner.txt"); },
       "not found"},
      {"truncated body", [](MemoryContentServer& s) { s.Put("https://cdn.test/asset/Android/1.2/banner.txt", "ban"); },
       "received 3 bytes where the catalogue lists 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = std::make_shared<MemoryContentServer>();
    source->Put("https://cdn.test/asset/Android/1.2/master.json", kMasterBody);
    source->Put("https://cdn.test/asset/Android/1.2/banner.txt", kBannerBody);
    c.arrange(*source);
    // Every case gets an empty cache, so a copy stored by an earlier one cannot hide the failure.
    // Declared before the store, the folder is also destroyed after it.
    TemporaryFolder own;
    AssetStore local(AssetStoreSettings{root(), own.path(), source});
    local.AddResourceLocator(store.ResourceLocators().front());
    auto download = local.DownloadDependenciesAsync({"preload"});
    auto task = download.ToTask();
    const std::string message = FailureOf(task);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    // Asks for the banner alone, since it is the entry that each case spoils; the master entry is
    // served whole.
    auto size = local.GetDownloadSizeAsync({kBanner});
    Finish(size);
    EXPECT_EQ(size.Result(), 7) << "nothing was stored of the failed entry";
    auto load = local.LoadAssetAsync<TextAsset>(kBanner).ToTask();
    EXPECT_NE(FailureOf(load).find(kBanner), std::string::npos) << "a failed on-demand download names the address";
  }
}

TEST_F(RemoteContentTest, UnusableCataloguesFailNamingTheirUrl) {
  // Rows two and three are refused while the catalogue is read, before any content is asked for:
  // an address may not climb out with ".." or start at the root.
  const struct {
    const char* name;
    std::string body;
    const char* expected;
  } cases[] = {
      {"not JSON", "catalogue", "not valid JSON"},
      {"address leaving the cache", R"({"entries": [{"address": "../../etc/x", "url": "u", "size": 1}]})", "unusable address"},
      {"absolute address", R"({"entries": [{"address": "/etc/x", "url": "u", "size": 1}]})", "unusable address"},
      {"no size", R"({"entries": [{"address": "a.txt", "url": "u"}]})", "\"size\""},
      {"negative size", R"({"entries": [{"address": "a.txt", "url": "u", "size": -1}]})", "\"size\""},
      {"no url", R"({"entries": [{"address": "a.txt", "size": 1}]})", "\"url\""},
      {"repeated address", R"({"entries": [{"address": "a", "url": "u", "size": 1}, {"address": "a", "url": "v", "size": 1}]})",
       "repeats"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One URL serves all the cases. Its body is replaced before each load, and the previous handle
    // was released at the end of the last pass.
    server->Put("https://cdn.test/bad.bin", c.body);
    auto handle = store.LoadContentCatalogAsync("https://cdn.test/bad.bin");
    auto task = handle.ToTask();
    const std::string message = FailureOf(task);
    EXPECT_NE(message.find("https://cdn.test/bad.bin"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    handle.Release();
  }
  auto missing = store.LoadContentCatalogAsync("https://cdn.test/none.bin").ToTask();
  EXPECT_NE(FailureOf(missing).find("not found"), std::string::npos);
  // A store without a server can be built; the failure appears when something remote is asked for.
  AssetStore offline(AssetStoreSettings{root(), cache(), nullptr});
  auto none = offline.LoadContentCatalogAsync(kCatalogUrl).ToTask();
  EXPECT_NE(FailureOf(none).find("no remote content source"), std::string::npos);
}

TEST_F(RemoteContentTest, ChangedStampsAndClearedCachesMakeContentDownloadableAgain) {
  auto first = LoadCatalogue();
  DownloadAll();
  EXPECT_EQ(SizeOf({kRemoteMaster, kBanner, kBig}), 0);

  // The entries still point to the 1.2 files and the bodies are the same. Staleness is decided by
  // the hash, so 17 bytes are due although the content did not change.
  server->Put("https://cdn.test/asset/Android/1.3/catalog_1.3.bin", Catalogue("h2").dump());
  // Taken out first, so that the old entry with hash "h1" no longer answers for the same address.
  store.RemoveResourceLocator(first);
  LoadCatalogue("https://cdn.test/asset/Android/1.3/catalog_1.3.bin");
  EXPECT_EQ(SizeOf({kRemoteMaster}), 17) << "a new stamp makes the cached copy stale";
  EXPECT_EQ(SizeOf({kBanner, kBig}), 0);

  auto clear = store.ClearDependencyCacheAsync({kBanner});
  Finish(clear);
  EXPECT_TRUE(clear.Result());
  EXPECT_EQ(SizeOf({kBanner}), 7);
  EXPECT_EQ(SizeOf({kBig}), 0);

  EXPECT_TRUE(store.ClearCache());
  EXPECT_EQ(SizeOf({kBig}), 40);
  EXPECT_FALSE(std::filesystem::exists(cache()));
}

TEST(RemoteContentShutdownTest, EngineShutdownEndsARunningDownloadWithCancellation) {
  TemporaryFolder folder;
  auto server = std::make_shared<MemoryContentServer>();
  server->Put("https://cdn.test/big.txt", std::string(100, 'x'));
  server->set_bytesPerFrame(1);
  // Declared outside the block so that the handle outlives both engine and store and can be
  // examined after they are gone.
  AsyncOperationHandle<> download;
  {
    // Declared before the store, so the store is destroyed first and the engine after it, with the
    // download still running.
    Engine engine;
    AssetStore store(AssetStoreSettings{folder.path() / "root", folder.path() / "cache", server});
    store.AddResourceLocator(ResourceLocator::Parse(
        R"({"entries": [{"address": "Big.txt", "url": "https://cdn.test/big.txt", "size": 100}]})", "remote", true));
    download = store.DownloadDependenciesAsync({"Big.txt"});
    engine.StepFrames(3);
    // At one byte a frame, three frames leave most of the 100 bytes outstanding.
    EXPECT_FALSE(download.IsDone());
  }
  ASSERT_TRUE(download.IsDone());
  // A cancelled download shows the same status as a broken one; the stored exception tells them
  // apart.
  EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(IsCancellation(download.OperationException()));
}

}  // namespace
}  // namespace plat::testing
