/*
 * Exercises the static asset controller against a temporary asset root for local content and a
 * fake server for remote content. The fixture serves two catalogue versions with the same three
 * files, so tests can load a catalogue, replace it, query sizes, download and clear, and compare
 * exact byte sums. Recorded handles, the current catalogue, the load callbacks and the address
 * rewrite are static state, so the fixture's destructor has to undo them in order. Counters on the
 * begin and end callbacks check that a loading phase that was opened is closed once, also after
 * failure and cancellation.
 */
#include "framework/presentation/asset/AddressableController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetExceptions.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/assets/TextAsset.h"
#include "platform/async/CancellationToken.h"
#include "platform/native/NativeBridge.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

namespace kiv::testing {
namespace {

using plat::AsyncOperationStatus;

/// A settings asset read through its from_json.
struct ProbeSettings {
  std::string title;
  int count = 0;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of ProbeSettings. Each
// member's current value is its own default, so a key missing from the file leaves that member
// unchanged.
void from_json(const nlohmann::json& j, ProbeSettings& settings) {
  settings.title = j.value("title", settings.title);
  settings.count = j.value("count", settings.count);
}

// Ends in a slash because the addresses are built by plain concatenation.
constexpr const char* kDomain = "https://cdn.test/";
constexpr const char* kLocalText = "Assets/Local/Hello.txt";
constexpr const char* kLocalSettings = "Assets/Local/Probe.json";
constexpr const char* kMaster = "Assets/Remote/Master.json";
constexpr const char* kBanner = "Assets/Remote/Banner.txt";
constexpr const char* kBig = "Assets/Remote/Big.txt";
const std::string kMasterBody = R"({"v":1})";  // 7 bytes
const std::string kBannerBody = "banner";       // 6 bytes
// The three sizes differ so that a sum shows which files were counted: 7 + 6 = 13 for the
// "preload" label and 13 + 40 = 53 for the whole catalogue.
const std::string kBigBody(40, 'x');

// Puts the version into the path, so "1.2" and "big" give a path ending in asset/Android/1.2/big
// and each catalogue refers to files of its own version.
std::string ContentUrl(const std::string& version, const std::string& file) {
  return std::string(kDomain) + "asset/Android/" + version + "/" + file;
}

nlohmann::json Entry(const char* address, const std::string& body, const std::string& url,
                     std::vector<std::string> labels = {}) {
  // The size comes from the body that is also put on the server, so the catalogue and the served
  // file cannot drift apart.
  return {{"address", address}, {"url", url}, {"size", body.size()}, {"hash", "h1"}, {"labels", labels}};
}

/// The remote catalogue of `version`: master and banner labelled "preload", and a big file.
std::string Catalogue(const std::string& version) {
  nlohmann::json entries = {Entry(kMaster, kMasterBody, ContentUrl(version, "master"), {"preload"}),
                            Entry(kBanner, kBannerBody, ContentUrl(version, "banner"), {"preload"}),
                            Entry(kBig, kBigBody, ContentUrl(version, "big"))};
  // The locator id contains the version, which lets a test see which catalogue is registered.
  return nlohmann::json{{"locatorId", "Remote " + version}, {"entries", entries}}.dump();
}

class AddressableControllerTest : public AssetRootFixture {
 protected:
  AddressableControllerTest() {
    Put(kLocalText, std::string("hello"));
    Put(kLocalSettings, nlohmann::json{{"title", "probe"}, {"count", 3}});
    // Both versions are complete on the server, so a test can switch catalogues without preparing
    // anything.
    for (const std::string version : {"1.2", "1.3"}) {
      server->Put(AddressableController::CatalogAddress(kDomain, version), Catalogue(version));
      server->Put(ContentUrl(version, "master"), kMasterBody);
      server->Put(ContentUrl(version, "banner"), kBannerBody);
      server->Put(ContentUrl(version, "big"), kBigBody);
    }
    // The callbacks are static and capture this fixture, so the destructor has to remove them
    // before the object is gone.
    AddressableController::BeginLoadAction = [this] { ++begins; };
    AddressableController::EndLoadAction = [this] { ++ends; };
    // The list of native calls is shared between tests, and the clipboard test counts its entries
    // exactly.
    plat::native::NativeBridge::Reset();
  }

  ~AddressableControllerTest() override {
    // Releases the recorded handles first, while the store and engine still exist.
    AddressableController::UnloadAll();
    // Unloads take effect over the following frames, so the engine has to step before the
    // controller's remaining state is dropped.
    engine.StepFrames(2);
    AddressableController::Clear();
    AddressableController::Reset();
    // Cleared after the controller calls above, but before this object ends; a callback left in
    // place would write to the counters of a destroyed fixture.
    AddressableController::BeginLoadAction = nullptr;
    AddressableController::EndLoadAction = nullptr;
    AddressableInternalIdTransform::Unregister();
    plat::native::NativeBridge::Reset();
  }

  void LoadCatalogue(const std::string& version) {
    auto task = AddressableController::LoadContentCatalogAsync(kDomain, version, {});
    auto handle = engine.RunUntilComplete(task);
    // A failed ASSERT leaves this helper only, not the test that called it, so the test goes on
    // and fails at its own checks.
    ASSERT_TRUE(handle.IsValid());
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  }

  /// The bytes still to download for `address`; -1 when the query failed.
  std::int64_t SizeOf(const std::string& address) {
    auto task = AddressableController::GetDownloadSizeAsync(address, {});
    auto handle = engine.RunUntilComplete(task);
    // The size is copied out before the handle is released. Using -1 for a failed query keeps it
    // apart from 0, which means that nothing is left to download.
    const std::int64_t size = handle.Status() == AsyncOperationStatus::Succeeded ? handle.Result() : -1;
    AddressableController::ReleaseHandle(handle);
    return size;
  }

  bool Exists(const std::string& address) {
    auto task = AddressableController::IsAddressExistsAsync(address, {});
    return engine.RunUntilComplete(task);
  }

  // Both counters run over the whole test, and LoadCatalogue adds one to each; expected values
  // below include it.
  int begins = 0;
  int ends = 0;
};

// --- internal-id rewrite and catalogue address -------------------------------------------------------

TEST(AddressableInternalIdTransformTest, RewritesOnlyIdsThatStartWithTheText) {
  struct Case {
    const char* id;
    const char* expected;
  };
  const Case cases[] = {
      {"A/x/A/y", "B/x/B/y"},  // every occurrence, once the id starts with it
      {"x/A/y", "x/A/y"},      // does not start with it
      {"", ""},
      {"A/", "B/"},
      {"a/x", "a/x"},  // ordinal: case counts
  };
  for (const auto& c : cases) {
    // The first row shows the two-part rule: the start of the id decides whether to rewrite, and
    // then each "A/" in it becomes "B/", not just the first.
    EXPECT_EQ(AddressableInternalIdTransform::Apply(c.id, "A/", "B/"), c.expected) << c.id;
  }
}

TEST_F(AddressableControllerTest, RegisterKeepsTheRewriteForEmptyTextsAndRemovesItForEqualOnes) {
  AddressableInternalIdTransform::Register("A/", "B/");
  EXPECT_EQ(store.TransformInternalId("A/x/A/y"), "B/x/B/y");
  // An empty text on either side is tried, first as the text to find and then as the replacement;
  // both calls are ignored.
  AddressableInternalIdTransform::Register("", "C/");
  AddressableInternalIdTransform::Register("A/", "");
  EXPECT_EQ(store.TransformInternalId("A/x"), "B/x") << "an empty text keeps the rewrite installed before";
  // The equal texts need not match the rewrite that is installed: "C/" for "C/" also removes the
  // one for "A/".
  AddressableInternalIdTransform::Register("C/", "C/");
  EXPECT_EQ(store.TransformInternalId("A/x"), "A/x") << "equal texts remove the rewrite";
  AddressableInternalIdTransform::Register("A/", "B/");
  AddressableInternalIdTransform::Unregister();
  EXPECT_EQ(store.TransformInternalId("A/x"), "A/x");
}

TEST(AddressableCatalogAddressTest, JoinsDomainPlatformFolderAndVersion) {
  // The version is used twice, as the folder and as part of the file name.
  EXPECT_EQ(AddressableController::CatalogAddress("d/", "1.2"), "d/asset/Android/1.2/catalog_1.2.bin");
}

TEST_F(AddressableControllerTest, CatalogueUrlGoesThroughTheRewrite) {
  server->Put(AddressableController::CatalogAddress("https://mirror.test/", "1.2"), Catalogue("1.2"));
  AddressableInternalIdTransform::Register("https://cdn.test/", "https://mirror.test/");
  LoadCatalogue("1.2");
  // The original domain serves the catalogue too, so a successful load would not prove the
  // rewrite. The last requested address does.
  EXPECT_EQ(server->requests().back(), "https://mirror.test/asset/Android/1.2/catalog_1.2.bin");
}

// --- initialisation ---------------------------------------------------------------------------------------

TEST_F(AddressableControllerTest, InitializesOnceAndPairsBeginWithEnd) {
  auto first = AddressableController::InitializeAsync({});
  EXPECT_FALSE(first.IsCompleted());
  auto handle = engine.RunUntilComplete(first);
  // A handle that was released still has its operation but is no longer valid. The second call
  // below returns an empty handle, which has no operation at all.
  EXPECT_TRUE(handle.Operation() != nullptr) << "the first call returns the initialisation's handle";
  EXPECT_FALSE(handle.IsValid()) << "and has released it";

  auto second = AddressableController::InitializeAsync({});
  ASSERT_TRUE(second.IsCompleted()) << "a second call returns at once";
  EXPECT_EQ(second.Result().Operation(), nullptr);
  // The second call does no work, yet it still opens and closes a loading phase, so callers see
  // balanced callbacks either way.
  EXPECT_EQ(begins, 2);
  EXPECT_EQ(ends, 2);
}

// --- remote catalogue ---------------------------------------------------------------------------------------

TEST_F(AddressableControllerTest, CatalogueLoadRegistersItAndRecordsTheVersion) {
  LoadCatalogue("1.2");
  EXPECT_EQ(AddressableController::GetCurrentCatalogVersion(), "1.2");
  // Keys come in catalogue order, each address before its labels and each key once: "preload"
  // follows the master file and is not repeated after the banner.
  EXPECT_EQ(AddressableController::GetRemoteContentsAddress(),
            (std::vector<std::string>{kMaster, "preload", kBanner, kBig}));
  ASSERT_EQ(store.ResourceLocators().size(), 1u);
  const auto first = store.ResourceLocators()[0];
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);

  LoadCatalogue("1.2");  // the same version again replaces the registered locator
  ASSERT_EQ(store.ResourceLocators().size(), 1u);
  // The locator is a new object, so the repeated load really read the catalogue again instead of
  // keeping the registered one.
  EXPECT_NE(store.ResourceLocators()[0], first);

  LoadCatalogue("1.3");
  EXPECT_EQ(AddressableController::GetCurrentCatalogVersion(), "1.3");
  ASSERT_EQ(store.ResourceLocators().size(), 1u);
  EXPECT_EQ(store.ResourceLocators()[0]->LocatorId(), "Remote 1.3");
}

TEST_F(AddressableControllerTest, FailedCatalogueKeepsTheRegisteredOneAndItsVersion) {
  LoadCatalogue("1.2");
  const auto registered = store.ResourceLocators()[0];
  for (const std::string version : {"9.9", "bad"}) {  // not served, and served but unreadable
    // Put on the server just before its own round, so "9.9" fails because nothing is served and
    // "bad" because the text cannot be parsed.
    if (version == "bad") server->Put(AddressableController::CatalogAddress(kDomain, version), "{not json");
    auto task = AddressableController::LoadContentCatalogAsync(kDomain, version, {});
    auto handle = engine.RunUntilComplete(task);
    EXPECT_FALSE(handle.IsValid()) << version;
    EXPECT_EQ(AddressableController::GetCurrentCatalogVersion(), "1.2") << version;
    ASSERT_EQ(store.ResourceLocators().size(), 1u) << version;
    EXPECT_EQ(store.ResourceLocators()[0], registered) << version;
    // The controller's own catalogue handle has to stay usable as well, not just the locator
    // registered in the store.
    EXPECT_EQ(AddressableController::RemoteContentsHandle().Result(), registered) << version;
  }
  // One successful load and two failed ones; a failure closes its loading phase too.
  EXPECT_EQ(begins, 3);
  EXPECT_EQ(ends, 3);
  LoadCatalogue("1.3");  // the loading flag was cleared after the failures
  EXPECT_EQ(AddressableController::GetCurrentCatalogVersion(), "1.3");
}

TEST_F(AddressableControllerTest, SecondCatalogueLoadWhileOneRunsReturnsAnEmptyHandleAtOnce) {
  auto first = AddressableController::LoadContentCatalogAsync(kDomain, "1.2", {});
  // The first load is still pending because no frame has been stepped.
  auto second = AddressableController::LoadContentCatalogAsync(kDomain, "1.3", {});
  auto third = AddressableController::LoadContentCatalogAsync(kDomain, "1.3", {});
  ASSERT_TRUE(second.IsCompleted());
  ASSERT_TRUE(third.IsCompleted()) << "the refused load leaves the running load's flag alone";
  EXPECT_EQ(second.Result().Operation(), nullptr);
  // Two of the three phases are closed: those of the refused calls. The first load closes its own
  // when it completes, which makes 3.
  EXPECT_EQ(ends, 2);
  engine.RunUntilComplete(first);
  EXPECT_EQ(AddressableController::GetCurrentCatalogVersion(), "1.2");
  EXPECT_EQ(begins, 3);
  EXPECT_EQ(ends, 3);
}

TEST_F(AddressableControllerTest, ResetLoadCatalogLetsACatalogueLoadStartAgain) {
  auto first = AddressableController::LoadContentCatalogAsync(kDomain, "1.2", {});
  // Clears only the flag that a load is running; the first load itself goes on and is run to its
  // end below.
  AddressableController::ResetLoadCatalog();
  auto second = AddressableController::LoadContentCatalogAsync(kDomain, "1.3", {});
  EXPECT_FALSE(second.IsCompleted());
  engine.RunUntilComplete(first);
  engine.RunUntilComplete(second);
  // Both loads complete, and the version of the later one is the one that remains.
  EXPECT_EQ(AddressableController::GetCurrentCatalogVersion(), "1.3");
}

TEST_F(AddressableControllerTest, WithoutCatalogueTheWholeCatalogueOperationsFailOrDoNothing) {
  auto size = AddressableController::GetAllDownLodAssetsSizeAsync({});
  auto sizeHandle = engine.RunUntilComplete(size);
  // The size query comes back as a failed handle after running, whereas the download below has
  // failed by the time its call returns. Neither throws.
  EXPECT_EQ(sizeHandle.Status(), AsyncOperationStatus::Failed);
  auto download = AddressableController::AllDownLoadAssetsAsync({});
  ASSERT_TRUE(download.IsCompleted());
  EXPECT_EQ(download.Result().Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(AddressableController::GetRemoteContentsAddress().empty());
  AddressableController::ClearDependencyCache();  // nothing to clear, no failure
  // The two counted phases are the size query and the download; ClearDependencyCache opens none.
  EXPECT_EQ(begins, 2);
  EXPECT_EQ(ends, 2);
}

TEST_F(AddressableControllerTest, DumpPutsTheKeyListingOnTheClipboard) {
  // Called without a catalogue first: it still puts a text on the clipboard, so the user of the
  // dump gets an explanation and not stale contents.
  AddressableController::DumpCheckLogRemoteContentsAddress();
  LoadCatalogue("1.2");
  AddressableController::DumpCheckLogRemoteContentsAddress();
  const auto calls = plat::native::NativeBridge::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"Remote contents not valid. please download remote catalog."});
  // The number in the heading counts keys, not files: three addresses and one label make 4. Each
  // key ends with a line break, the last included.
  EXPECT_EQ(calls[1].arguments[0], "Remote Contents 4\nAssets/Remote/Master.json\npreload\nAssets/Remote/Banner.txt\n"
                                   "Assets/Remote/Big.txt\n");
}

TEST_F(AddressableControllerTest, ResetForgetsTheCatalogueSoTheNextLoadStandsAlone) {
  auto init = AddressableController::InitializeAsync({});
  engine.RunUntilComplete(init);
  LoadCatalogue("1.2");
  AddressableController::Reset();
  EXPECT_FALSE(AddressableController::RemoteContentsHandle().IsValid());
  EXPECT_TRUE(store.ResourceLocators().empty());
  EXPECT_TRUE(AddressableController::GetRemoteContentsAddress().empty());
  // The query fails instead of giving 0, since without the catalogue nothing maps the address to a
  // file.
  EXPECT_EQ(SizeOf(kBig), -1) << "remote addresses are unknown again";

  auto again = AddressableController::InitializeAsync({});
  EXPECT_FALSE(again.IsCompleted()) << "initialisation runs again after Reset";
  engine.RunUntilComplete(again);
  LoadCatalogue("1.3");
  // One locator and not two: the catalogue from before Reset does not come back beside the new
  // one.
  ASSERT_EQ(store.ResourceLocators().size(), 1u);
  EXPECT_EQ(store.ResourceLocators()[0]->LocatorId(), "Remote 1.3");
}

// --- sizes, downloads and existence -------------------------------------------------------------------------

TEST_F(AddressableControllerTest, SizesAndExistenceFollowWhatIsOnTheDevice) {
  LoadCatalogue("1.2");
  struct Case {
    const char* address;
    std::int64_t size;
    bool exists;
  };
  // Existence here means usable without a download, so it is true only in the row with size 0.
  // Unknown addresses, and one that leaves the asset root, count as failed queries, not as empty
  // ones.
  const Case before[] = {{kLocalText, 0, true},
                         {kMaster, 7, false},
                         {kBig, 40, false},
                         {"Assets/Nowhere/Missing.txt", -1, false},
                         {"../escape.txt", -1, false}};
  for (const auto& c : before) {
    EXPECT_EQ(SizeOf(c.address), c.size) << c.address;
    EXPECT_EQ(Exists(c.address), c.exists) << c.address;
  }
  auto all = AddressableController::GetAllDownLodAssetsSizeAsync({});
  auto allHandle = engine.RunUntilComplete(all);
  EXPECT_EQ(allHandle.Result(), 53);
  allHandle.Release();
  auto pre = AddressableController::GetPreDownLodAssetsSizeAsync({});
  auto preHandle = engine.RunUntilComplete(pre);
  EXPECT_EQ(preHandle.Result(), 13);
  preHandle.Release();
  auto several = AddressableController::GetDownloadSizeAsync(std::vector<std::string>{kBanner, kBig, kLocalText}, {});
  auto severalHandle = engine.RunUntilComplete(several);
  // The local text adds nothing: 6 + 40 + 0 = 46.
  EXPECT_EQ(severalHandle.Result(), 46);
  severalHandle.Release();

  // Fetches what carries the "preload" label, so master and banner become available while the big
  // file stays remote.
  auto download = AddressableController::PreDownLoadAssetsAsync({});
  auto downloadHandle = engine.RunUntilComplete(download);
  EXPECT_EQ(downloadHandle.Status(), AsyncOperationStatus::Succeeded);
  downloadHandle.Release();
  EXPECT_TRUE(Exists(kMaster)) << "downloaded content needs no download";
  EXPECT_TRUE(Exists(kBanner));
  EXPECT_FALSE(Exists(kBig));
  // Compares the counters with each other because the number of queries above makes an exact total
  // of no interest.
  EXPECT_EQ(begins, ends);
}

TEST_F(AddressableControllerTest, AllDownloadReturnsAtOnceAndClearDependencyCacheUndoesIt) {
  LoadCatalogue("1.2");
  auto task = AddressableController::AllDownLoadAssetsAsync({});
  ASSERT_TRUE(task.IsCompleted()) << "the download handle comes back at once";
  // One phase belongs to the catalogue load and one to starting the download, although no byte has
  // arrived yet.
  EXPECT_EQ(ends, 2) << "begin and end surround only the start";
  auto handle = task.Result();
  EXPECT_FALSE(handle.IsDone());
  // The limit of 100 frames turns a download that hangs into a failed check instead of an endless
  // loop.
  engine.RunUntil([&] { return handle.IsDone(); }, 100);
  EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(handle.GetDownloadStatus().DownloadedBytes, 53);
  handle.Release();
  EXPECT_EQ(SizeOf(kBig), 0);

  AddressableController::ClearDependencyCache();
  // The removal needs frames to take effect; after them the sizes are back to the full 40 and 7
  // bytes.
  engine.StepFrames(2);
  EXPECT_EQ(SizeOf(kBig), 40);
  EXPECT_EQ(SizeOf(kMaster), 7);
}

TEST_F(AddressableControllerTest, ClearCacheDeletesTheDownloadedContent) {
  LoadCatalogue("1.2");
  auto task = AddressableController::DownLoadAssetsAsync({kMaster, kBig}, {});
  auto handle = engine.RunUntilComplete(task);
  ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  // The download handle is released before the cache is cleared, so the content is no longer in
  // use.
  handle.Release();
  ASSERT_EQ(SizeOf(kBig), 0);
  EXPECT_TRUE(AddressableController::ClearCache());
  EXPECT_EQ(SizeOf(kBig), 40);
  EXPECT_EQ(SizeOf(kMaster), 7);
  EXPECT_EQ(SizeOf(kLocalText), 0) << "local content is not touched";
}

TEST_F(AddressableControllerTest, CancelledDownloadEndsTheWaitOnceAndTheDownloadGoesOn) {
  LoadCatalogue("1.2");
  // At 4 bytes a frame the 40-byte file needs about ten frames, so it is still incomplete after
  // the three steps below.
  server->set_bytesPerFrame(4);
  plat::CancellationTokenSource cts;
  auto task = AddressableController::DownLoadAssetsAsync({kBig}, cts.Token());
  engine.StepFrames(3);
  ASSERT_FALSE(task.IsCompleted());
  cts.Cancel();
  engine.RunUntil([&] { return task.IsCompleted(); }, 10);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(begins, 2);
  EXPECT_EQ(ends, 2) << "the end-load action runs once for the cancelled wait";
  engine.StepFrames(20);
  // Cancelling ends the caller's wait, not the transfer. The 20 extra frames cover the remaining
  // bytes, and a size of 0 shows that the file was stored.
  EXPECT_EQ(SizeOf(kBig), 0) << "the download itself kept running";
}

TEST_F(AddressableControllerTest, CancelledExistenceQueryEndsWithCancellation) {
  plat::CancellationTokenSource cts;
  // The token is cancelled before the call, so the query never gets an uncancelled moment; its
  // loading phase is closed all the same.
  cts.Cancel();
  auto task = AddressableController::IsAddressExistsAsync(kLocalText, cts.Token());
  engine.RunUntil([&] { return task.IsCompleted(); }, 5);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(ends, 1);
}

// --- asset loads ---------------------------------------------------------------------------------------------

TEST_F(AddressableControllerTest, TypedLoadRecordsTheHandleAndReadsTheSettings) {
  auto task = AddressableController::LoadAssetAsync<ProbeSettings>(kLocalSettings, {});
  // Recording at the start means that UnloadAll also reaches loads that are still pending.
  ASSERT_EQ(AddressableController::HandleAssetCache().size(), 1u) << "recorded as soon as it starts";
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 0);
  auto handle = engine.RunUntilComplete(task);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(handle.Result()->title, "probe");
  EXPECT_EQ(handle.Result()->count, 3);
  EXPECT_TRUE(AddressableController::IsValid(handle));

  auto text = AddressableController::LoadAssetAsync(kLocalText, {});
  auto untyped = engine.RunUntilComplete(text);
  // The untyped result is an any that holds the shared pointer of the concrete asset type; naming
  // another type here would throw std::bad_any_cast.
  EXPECT_EQ(std::any_cast<std::shared_ptr<plat::TextAsset>>(untyped.Result())->text(), "hello");
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 2u);
}

TEST_F(AddressableControllerTest, SameAddressTwiceRecordsTwoEntriesAndUnloadForgetsOne) {
  auto firstTask = AddressableController::LoadAssetAsync<plat::TextAsset>(kLocalText, {});
  auto secondTask = AddressableController::LoadAssetAsync<plat::TextAsset>(kLocalText, {});
  auto first = engine.RunUntilComplete(firstTask);
  auto second = engine.RunUntilComplete(secondTask);
  ASSERT_EQ(AddressableController::HandleAssetCache().size(), 2u);

  // The two loads have separate references to one asset, so unloading the first handle gives back
  // one reference and forgets one record.
  AddressableController::UnLoadAsset(first);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 1u);
  EXPECT_TRUE(second.IsValid()) << "the other load's reference keeps the asset";
  EXPECT_TRUE(AddressableController::IsValid(second));
  EXPECT_EQ(second.Result()->text(), "hello");

  AddressableController::UnLoadAsset(second);
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
  EXPECT_FALSE(second.IsValid());
  // A second unload of the same handle must not take a reference or a record that belongs to
  // someone else.
  AddressableController::UnLoadAsset(second);  // released already: nothing more
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
}

TEST_F(AddressableControllerTest, UnloadOfAnUnrecordedHandleStillReleasesIt) {
  // Loaded through the store, past the controller, so no record is made. The controller's IsValid
  // asks for both a live handle and a record.
  auto direct = store.LoadAsset<plat::TextAsset>(kLocalText);
  ASSERT_TRUE(direct.IsValid());
  EXPECT_FALSE(AddressableController::IsValid(direct)) << "valid, but not recorded";
  AddressableController::UnLoadAsset(direct);
  EXPECT_FALSE(direct.IsValid());
}

TEST_F(AddressableControllerTest, FailedLoadReturnsItsFailedHandleRecordedAndEndsTheLoad) {
  // One address has a file that cannot be parsed and the other has no file; callers see the same
  // outcome for both.
  Put("Assets/Local/Broken.json", std::string("{broken"));
  const char* const addresses[] = {"Assets/Local/Broken.json", "Assets/Nowhere/Missing.json"};
  for (const char* address : addresses) {
    // The counters are reset for each address, because otherwise the second round would expect 2.
    begins = ends = 0;
    auto task = AddressableController::LoadAssetAsync<ProbeSettings>(address, {});
    auto handle = engine.RunUntilComplete(task);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed) << address;
    EXPECT_THROW((void)handle.Result(), plat::AssetException) << "reading the asset fails the reader: " << address;
    // Valid means recorded and not yet released; it says nothing about success. A failed load
    // therefore has to be unloaded like any other.
    EXPECT_TRUE(AddressableController::IsValid(handle)) << address;
    EXPECT_EQ(begins, 1) << address;
    EXPECT_EQ(ends, 1) << address;
  }
  AddressableController::UnloadAll();
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
}

TEST_F(AddressableControllerTest, CancelledLoadKeepsItsRecordAndEndsOnce) {
  plat::CancellationTokenSource cts;
  auto task = AddressableController::LoadAssetAsync<plat::TextAsset>(kLocalText, cts.Token());
  // Cancelled after the load was started and recorded but before a frame was stepped.
  cts.Cancel();
  engine.RunUntil([&] { return task.IsCompleted(); }, 5);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(ends, 1);
  // The caller gets no handle from a cancelled task, so this record is what lets UnloadAll release
  // the asset later.
  ASSERT_EQ(AddressableController::HandleAssetCache().size(), 1u);
  engine.StepFrames(2);
  EXPECT_TRUE(AddressableController::HandleAssetCache()[0].IsDone()) << "the load itself went on";
}

TEST_F(AddressableControllerTest, SynchronousLoadIsDoneAtOnceAndRecorded) {
  // Needs no frame to be stepped: the result can be read on the next line.
  auto handle = AddressableController::LoadAsset<ProbeSettings>(kLocalSettings);
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Result()->title, "probe");
  auto untyped = AddressableController::LoadAsset(kLocalText);
  EXPECT_TRUE(untyped.IsDone());
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 2u);
  EXPECT_EQ(begins, 0) << "the synchronous loads open no loading phase";
}

TEST_F(AddressableControllerTest, UnloadAllReleasesRecordedHandlesAndSkipsReleasedOnes) {
  auto a = AddressableController::LoadAsset<plat::TextAsset>(kLocalText);
  auto b = AddressableController::LoadAsset<ProbeSettings>(kLocalSettings);
  // Releases the reference behind the controller's back, leaving a record whose handle is no
  // longer valid. UnloadAll must skip it and not release it twice.
  AddressableController::ReleaseHandle(b);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 2u) << "ReleaseHandle leaves the record";
  EXPECT_FALSE(AddressableController::IsValid(b));
  AddressableController::UnloadAll();
  EXPECT_FALSE(a.IsValid());
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());

  auto c = AddressableController::LoadAsset<plat::TextAsset>(kLocalText);
  AddressableController::Clear();
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
  EXPECT_TRUE(c.IsValid()) << "Clear forgets without releasing";
  // With the record gone nothing else would release this handle, so the test does.
  c.Release();
}

TEST_F(AddressableControllerTest, RecordsStayInLoadOrderAsTheyAreForgotten) {
  // Handles of operations of our own, so that one operation can be recorded twice.
  std::vector<AddressableController::UntypedHandle> ops;
  for (int i = 0; i < 8; ++i) ops.emplace_back(std::make_shared<plat::AsyncOperation>("op" + std::to_string(i)));
  const auto names = [] {
    std::vector<std::string> out;
    for (const auto& handle : AddressableController::HandleAssetCache()) {
      // A released handle's name is not asked for; the placeholder keeps its position visible in
      // the list.
      out.push_back(handle.IsValid() ? handle.DebugName() : "released");
    }
    return out;
  };
  // op1 is recorded three times, with a reference for each record.
  const int order[] = {0, 1, 2, 1, 3, 4, 1, 5, 6, 7};
  for (const int i : order) {
    // Before its first record op1 is not valid for the controller, so only the second and third
    // rounds add a reference. With the one it was created with, that makes three references for
    // three records.
    if (i == 1 && AddressableController::IsValid(ops[1])) ops[1].Operation()->Acquire();
    AddressableController::AddHandleCache(ops[i]);
  }

  AddressableController::UnLoadAsset(ops[1]);
  EXPECT_EQ(names(), (std::vector<std::string>{"op0", "op2", "op1", "op3", "op4", "op1", "op5", "op6", "op7"}))
      << "the first record of op1 goes";
  // Two records and two references are left, so the operation is still alive.
  EXPECT_TRUE(AddressableController::IsValid(ops[1]));

  // Enough forgets to squeeze the holes out, read only at the end.
  for (const int i : {4, 0, 1, 6, 2}) AddressableController::UnLoadAsset(ops[i]);
  // Forgetting op4, op0, the next op1, op6 and op2 in turn leaves 3, 1, 5, 7. The order is
  // unchanged, although the removals came from different places.
  EXPECT_EQ(names(), (std::vector<std::string>{"op3", "op1", "op5", "op7"}));
  EXPECT_TRUE(AddressableController::IsValid(ops[1])) << "one record of op1 is left";
  EXPECT_FALSE(AddressableController::IsValid(ops[4]));

  // Records added after a squeeze chain behind the ones left.
  AddressableController::AddHandleCache(ops[1]);  // no reference: released, still recorded
  // op3 gets a reference for its second record, unlike op1 just above. The records now read 3, 1,
  // 5, 7, 1, 3.
  ops[3].Operation()->Acquire();
  AddressableController::AddHandleCache(ops[3]);
  for (const int i : {1, 3, 5}) AddressableController::UnLoadAsset(ops[i]);
  // Each forget takes the earliest record of its operation. Removing op1 leaves 3, 5, 7, 1, 3 and
  // uses up its last reference; removing op3 and op5 then leaves 7, 1, 3, with op1 shown as
  // released.
  EXPECT_EQ(names(), (std::vector<std::string>{"op7", "released", "op3"}));
  EXPECT_FALSE(AddressableController::IsValid(ops[1])) << "a released handle is not valid, recorded or not";
  EXPECT_TRUE(AddressableController::IsValid(ops[3]));

  AddressableController::UnloadAll();
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
  // The name is read through the operation, because by now the handles themselves are released.
  for (const auto& handle : ops) EXPECT_FALSE(handle.IsValid()) << handle.Operation()->DebugName();
  AddressableController::AddHandleCache(ops[0]);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 1u) << "records start afresh after UnloadAll";
  // The record just added belongs to a handle that is already released, so it is forgotten and not
  // unloaded again.
  AddressableController::Clear();
}

// --- scenes ------------------------------------------------------------------------------------------------------

TEST_F(AddressableControllerTest, OnlyAdditiveScenesAreRecordedAndUnloadedByUnloadAll) {
  Put("Scenes/Main.scene", nlohmann::json{{"name", "Main"}, {"roots", {{{"name", "MainRoot"}}}}});
  Put("Scenes/Overlay.scene", nlohmann::json{{"name", "Overlay"}, {"roots", {{{"name", "OverlayRoot"}}}}});
  auto single = AddressableController::LoadSceneAsync("Scenes/Main.scene", plat::LoadSceneMode::Single, {});
  auto main = engine.RunUntilComplete(single);
  // A single-mode scene is not the controller's to unload, so no record is made for it.
  EXPECT_TRUE(AddressableController::HandleSceneCache().empty());
  auto additive = AddressableController::LoadSceneAsync("Scenes/Overlay.scene", plat::LoadSceneMode::Additive, {});
  auto overlay = engine.RunUntilComplete(additive);
  ASSERT_EQ(AddressableController::HandleSceneCache().size(), 1u);
  // Two scenes with two phases each make 4.
  EXPECT_EQ(begins, 4) << "LoadSceneAsync and its loader each open a loading phase";
  EXPECT_EQ(ends, 4);

  AddressableController::UnloadAll();
  EXPECT_TRUE(AddressableController::HandleSceneCache().empty());
  // Scene unloads finish over the next frames; checking at once could still find "Overlay".
  engine.StepFrames(2);
  EXPECT_FALSE(overlay.IsValid());
  EXPECT_EQ(engine.scenes().GetSceneByName("Overlay"), nullptr);
  EXPECT_TRUE(main.IsValid()) << "the single-mode scene stays";
  EXPECT_NE(engine.scenes().GetSceneByName("Main"), nullptr);
}

TEST_F(AddressableControllerTest, UnLoadSceneUnloadsAndForgetsTheScene) {
  Put("Scenes/Overlay.scene", nlohmann::json{{"name", "Overlay"}, {"roots", {{{"name", "OverlayRoot"}}}}});
  // Calls the recording loader directly, without the outer LoadSceneAsync and its additional
  // loading phase.
  auto load = AddressableController::LoadSceneAndCacheAsync("Scenes/Overlay.scene", plat::LoadSceneMode::Additive, {});
  auto overlay = engine.RunUntilComplete(load);
  ASSERT_NE(engine.scenes().GetSceneByName("Overlay"), nullptr);
  auto unload = AddressableController::UnLoadSceneAsync(overlay, {});
  // The unload is awaited to its end, so the scene is gone without further steps, unlike after
  // UnloadAll.
  engine.RunUntilComplete(unload);
  EXPECT_EQ(engine.scenes().GetSceneByName("Overlay"), nullptr);
  EXPECT_TRUE(AddressableController::HandleSceneCache().empty());
  EXPECT_EQ(begins, ends);

  auto again = AddressableController::LoadSceneAndCacheAsync("Scenes/Overlay.scene", plat::LoadSceneMode::Additive, {});
  auto second = engine.RunUntilComplete(again);
  // Only drops the record. The scene stays loaded, and whoever calls this becomes responsible for
  // unloading it.
  AddressableController::UnLoadSceneHandle(second);
  EXPECT_TRUE(AddressableController::HandleSceneCache().empty());
  EXPECT_TRUE(second.IsValid()) << "forgetting a handle does not unload its scene";
}

}  // namespace
}  // namespace kiv::testing
