// The image cache on disk: PNG files named by key hash, expiry at start-up, tags kept in
// the "SaveCache" record, the random pick of a tag, clearing, and damaged files.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/KivSave.h"
#include "framework/data/cache/SaveCacheDataModel.h"
#include "framework/data/cache/SaveDateUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;

// Each test drives a CacheContainer against real files in a temporary folder and runs the engine
// by hand until a save or clear task ends. MakeContainer stands for one run of the application:
// calling it again gives a container that knows no keys yet, over the same folder and the same
// model store. Results are checked from three sides: the container's answers, the files on disk
// and the tag list in the shared model. Age moves file times back, so the expiry of 600 seconds is
// reached without waiting.
constexpr double kExpirySec = 600;

// The six pixels get the bytes seed, seed + 11, seed + 22 and so on, cut to 8 bits: seed 9 starts
// 9, 20, 31. Two different seeds differ in every byte, so a test can tell which image was loaded.
std::shared_ptr<plat::Texture2D> MakeTexture(std::uint8_t seed) {
  auto texture = plat::MakeObject<plat::Texture2D>(3, 2);
  auto pixels = texture->GetRawTextureData();
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(seed + i * 11);
  return texture;
}

// A key whose hash has the wanted sign.
std::string KeyWithSign(bool negative) {
  // The sign of a hash can't be chosen, so keys numbered 0, 1, 2 and up are tried until one fits.
  // A hash of zero counts as not negative.
  for (int i = 0;; ++i) {
    std::string key = "https://img.example/fish/" + std::to_string(i) + ".png";
    if ((Kiv::H(key) < 0) == negative) return key;
  }
}

class CacheContainerTest : public ::testing::Test {
 protected:
  CacheContainerTest()
      : engine_(test_support::PersistentDataIn(folder_)),
        store_(std::make_shared<DataModelContainer>()),
        model_(store_),
        executor_(std::make_shared<DataApiExecutor>()),
        dataApi_(executor_) {}
  // The hooks are set before the container starts, so overlay calls made during start-up are
  // counted too. A test that needs exact counts sets both counters back to zero first.
  void SetUp() override {
    DataUiHook::openLoading = [this] { ++opened_; };
    DataUiHook::closeLoading = [this](bool) { ++closed_; };
    cache_ = MakeContainer();
  }
  // The hooks hold a pointer to this fixture and must be gone before it is destroyed.
  void TearDown() override {
    DataUiHook::Reset();
  }

  // A container as a run of the application starts it.
  std::shared_ptr<CacheContainer> MakeContainer() {
    // frameworks_ owns the scope through a pointer, so this reference stays good when the vector
    // grows. Scopes of earlier runs stay alive until the test ends; a "restart" adds a container
    // and doesn't shut the old one down.
    auto& framework = *frameworks_.emplace_back(std::make_unique<test_support::FrameworkScope>("Cache"));
    auto container = framework.AddComponentService<CacheContainer>();
    // The settings have to be in place before Start, because start-up creates the folder they
    // name.
    container->set_CacheSettings({"ImageCache", kExpirySec});
    framework.Start(engine_);
    return container;
  }
  void Save(CacheContainer& cache, const std::string& key, std::optional<std::string> tag = std::nullopt) {
    auto task = cache.SaveCacheAsync(key, *MakeTexture(1), std::move(tag), {});
    engine_.RunUntilComplete(task);
  }
  // A file that can't be opened gives an empty vector, not an error.
  static std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  [[nodiscard]] fs::path CacheDir() const { return folder_.path() / "ImageCache"; }
  // The name is the decimal hash with no extension, so a negative hash gives a name that starts
  // with a minus sign.
  [[nodiscard]] fs::path FileOf(const std::string& key) const { return CacheDir() / std::to_string(Kiv::H(key)); }
  [[nodiscard]] fs::path SaveCacheFile() const { return folder_.path() / "6192013082126271246.bytes"; }
  // Expiry is judged by the last write time, so moving it back by 610 seconds makes a file count
  // as 610 seconds old.
  static void Age(const fs::path& file, int seconds) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }
  // Reads the list held in the model store, not the file on disk. A record with no list and a list
  // without the tag both give an empty result; otherwise the paths keep the order of the list.
  [[nodiscard]] std::vector<std::string> TagPaths(const std::string& tag) const {
    std::vector<std::string> paths;
    const auto record = KivDataModel::Get<SaveCacheDataModel>();
    if (!record->tagPathList) return paths;
    for (const auto& e : *record->tagPathList) {
      if (e.tag == tag) paths.push_back(e.path);
    }
    return paths;
  }

  // Declared first because engine_ is built from its path. Members are destroyed in reverse order,
  // so the folder also outlasts everything that uses files in it.
  test_support::TemporaryFolder folder_;
  plat::Engine engine_;
  std::shared_ptr<DataModelContainer> store_;
  KivDataModel model_;
  std::shared_ptr<DataApiExecutor> executor_;
  KivDataApi dataApi_;
  int opened_ = 0;
  int closed_ = 0;
  // Stands before frameworks_ and cache_, so the key is still set while they are torn down.
  test_support::ScopedEncryptKey key_{"CacheTestKey32LettersAndDigits01"};
  // One framework scope for each run of the application.
  std::vector<std::unique_ptr<test_support::FrameworkScope>> frameworks_;
  std::shared_ptr<CacheContainer> cache_;
};

TEST_F(CacheContainerTest, SavedImagesComeBackFromPngFilesNamedByKeyHash) {
  EXPECT_TRUE(fs::is_directory(CacheDir())) << "start-up makes the folder";
  const std::string key = "https://img.example/banner.png";
  const auto texture = MakeTexture(9);
  auto save = cache_->SaveCacheAsync(key, *texture, std::nullopt, {});
  engine_.RunUntilComplete(save);

  EXPECT_TRUE(cache_->IsCached(key));
  EXPECT_FALSE(cache_->IsCached("https://img.example/other.png"));
  // With no extension in the name, the format has to be recognised from the content.
  std::ifstream in(FileOf(key), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(plat::DetectImageFormat(bytes), plat::ImageFileFormat::Png);

  const auto loaded = cache_->LoadTexture2DCache(key);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 3);
  EXPECT_EQ(loaded->height(), 2);
  EXPECT_TRUE(std::equal(loaded->GetRawTextureData().begin(), loaded->GetRawTextureData().end(),
                         texture->GetRawTextureData().begin(), texture->GetRawTextureData().end()));
  EXPECT_EQ(cache_->LoadTexture2DCache("https://img.example/missing.png"), nullptr);
  EXPECT_FALSE(fs::exists(SaveCacheFile())) << "an untagged save leaves the tag record alone";
}

TEST_F(CacheContainerTest, ReplacingAnImageWritesANewFileAndRenamesItIntoPlace) {
  const std::string key = "https://img.example/replaced.png";
  auto first = cache_->SaveCacheAsync(key, *MakeTexture(1), std::nullopt, {});
  engine_.RunUntilComplete(first);
  // A second name for the old file: a write in place would change what it shows.
  const fs::path link = folder_.path() / "old-image";
  fs::create_hard_link(FileOf(key), link);
  const auto before = Bytes(link);

  auto second = cache_->SaveCacheAsync(key, *MakeTexture(7), std::nullopt, {});
  engine_.RunUntilComplete(second);
  EXPECT_EQ(Bytes(link), before) << "the old file is never rewritten";
  EXPECT_NE(Bytes(FileOf(key)), before);
  // After the rename the link alone holds the old file. A write in place would leave both names on
  // one file and a count of 2.
  EXPECT_EQ(fs::hard_link_count(FileOf(key)), 1u) << "the key's file is a new one";
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(CacheDir())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left";
  const auto loaded = cache_->LoadTexture2DCache(key);
  ASSERT_NE(loaded, nullptr);
  const auto expected = MakeTexture(7);
  EXPECT_TRUE(std::equal(loaded->GetRawTextureData().begin(), loaded->GetRawTextureData().end(),
                         expected->GetRawTextureData().begin(), expected->GetRawTextureData().end()));
}

TEST_F(CacheContainerTest, KeysOfBothSignsAreFoundAgainAfterARestart) {
  const std::string negative = KeyWithSign(true);
  const std::string positive = KeyWithSign(false);
  Save(*cache_, negative);
  Save(*cache_, positive);
  // Guards the test itself: the minus sign must really be in the file name, since the restart has
  // to turn that name back into the same negative hash.
  EXPECT_EQ(FileOf(negative).filename().string().front(), '-');
  EXPECT_TRUE(fs::exists(FileOf(negative)));

  auto restarted = MakeContainer();
  EXPECT_FALSE(restarted->IsCached(negative)) << "a new run knows no key before the expiry pass";
  // This pass fills the set of known keys from the file names, so files of an earlier run are
  // found by IsCached only after it.
  restarted->ClearExpiredCache();
  EXPECT_TRUE(restarted->IsCached(negative));
  EXPECT_TRUE(restarted->IsCached(positive));
}

TEST_F(CacheContainerTest, StartUpDeletesFilesPastTheExpiryAndLoadingRenewsThem) {
  // With an expiry of 600, an age of 590 stays and 610 goes. The third file is aged to 1000, but
  // loading it sets its time to now, so the sweep sees an age near zero.
  const struct {
    const char* key;
    int ageSec;
    bool loadFirst;
    bool survives;
  } cases[] = {
      // Ten seconds either side of the expiry: file times are the wall clock's, and a loaded
      // machine may take seconds between ageing the files and the sweep.
      {"young", 590, false, true},
      {"old", 610, false, false},
      {"old but loaded", 1000, true, true},
  };
  for (const auto& c : cases) {
    Save(*cache_, c.key);
    Age(FileOf(c.key), c.ageSec);
    if (c.loadFirst) {
      // The load must come after the ageing, which would otherwise undo the renewal.
      ASSERT_NE(cache_->LoadTexture2DCache(c.key), nullptr);
    }
  }
  std::ofstream(CacheDir() / "not-a-number") << "x";

  auto restarted = MakeContainer();
  restarted->ClearExpiredCache();
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(FileOf(c.key)), c.survives) << c.key;
    EXPECT_EQ(restarted->IsCached(c.key), c.survives) << c.key;
  }
  EXPECT_TRUE(fs::exists(CacheDir() / "not-a-number")) << "a young stray file stays, naming no key";
}

TEST_F(CacheContainerTest, ACacheWithoutAFolderOfItsOwnSweepsOnlyItsOwnFilesFromTheDataFolder) {
  // With no folder set the cache's folder is the data folder itself, beside the saves and
  // the client's lock: expiry and clearing take the cache's files and nothing else.
  auto& framework = *frameworks_.emplace_back(std::make_unique<test_support::FrameworkScope>("Cache"));
  auto shared = framework.AddComponentService<CacheContainer>();
  shared->set_CacheSettings({"", kExpirySec});
  framework.Start(engine_);
  Save(*shared, "picture");
  const fs::path data = folder_.path();
  const fs::path picture = data / std::to_string(Kiv::H("picture"));
  ASSERT_TRUE(fs::exists(picture));
  // "123.tmp" starts with digits on purpose: a name belongs to the cache only if the whole of it
  // is a number.
  for (const char* name : {"client.lock", "save.bytes", "123.tmp"}) std::ofstream(data / name) << "x";
  for (const auto& name : {std::string("client.lock"), std::string("save.bytes"), std::string("123.tmp")})
    Age(data / name, 100000);
  // All four files are now far past 600 seconds, so only their names can decide which one is
  // swept.
  Age(picture, 100000);

  shared->ClearExpiredCache();
  EXPECT_FALSE(fs::exists(picture)) << "an expired cache file goes";
  // The sweep has just removed the picture, so it is saved again to give the clearing something to
  // delete.
  Save(*shared, "picture");
  auto clear = shared->ClearCacheAsync({});
  engine_.RunUntilComplete(clear);
  EXPECT_FALSE(fs::exists(picture)) << "clearing takes the cache's files";
  for (const char* name : {"client.lock", "save.bytes", "123.tmp"})
    EXPECT_TRUE(fs::exists(data / name)) << name << " is not the cache's and stays";
}

TEST_F(CacheContainerTest, TagsAreRecordedOnceAndWrittenToTheSaveRecord) {
  // An entry is a pair of tag and key. The second "fish" save adds nothing, while "boat" adds a
  // second entry for the same key.
  Save(*cache_, "a", std::string("fish"));
  Save(*cache_, "a", std::string("fish"));
  Save(*cache_, "a", std::string("boat"));
  Save(*cache_, "b", std::string(""));
  EXPECT_EQ(TagPaths("fish"), std::vector<std::string>{"a"});
  EXPECT_EQ(TagPaths("boat"), std::vector<std::string>{"a"});
  EXPECT_EQ(TagPaths(""), std::vector<std::string>{"b"}) << "the empty text is a tag";

  ASSERT_TRUE(fs::exists(SaveCacheFile()));
  const auto [record, changed] = KivSave::Read<SaveCacheDataModel>("SaveCache", 1);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(changed);
  ASSERT_TRUE(record->tagPathList.has_value());
  // The three entries are fish with a, boat with a, and the empty tag with b.
  EXPECT_EQ(record->tagPathList->size(), 3u);

  // A new run reads the record back into the store.
  store_->Clear<SaveCacheDataModel>();
  auto restarted = MakeContainer();
  EXPECT_EQ(TagPaths("boat"), std::vector<std::string>{"a"});
  // "fish" has a single entry, so the random pick has one possible result.
  EXPECT_EQ(KivCache::GetTagPathRandom("fish"), "a");
}

TEST_F(CacheContainerTest, OnlyTaggedSavesRunTheRecordBehindTheLoadingOverlay) {
  opened_ = closed_ = 0;
  Save(*cache_, "plain");
  EXPECT_EQ(opened_, 0);
  EXPECT_FALSE(fs::exists(SaveCacheFile()));

  auto tagged = cache_->SaveCacheAsync("tagged", *MakeTexture(2), std::string("fish"), {});
  EXPECT_FALSE(tagged.IsCompleted()) << "the executor waits for the next frame";
  // The overlay opens inside the call itself, before any frame has run, and closes once the task
  // has been run to its end.
  EXPECT_EQ(opened_, 1);
  EXPECT_EQ(closed_, 0);
  engine_.RunUntilComplete(tagged);
  EXPECT_EQ(closed_, 1);
  EXPECT_TRUE(fs::exists(SaveCacheFile()));
}

TEST_F(CacheContainerTest, RandomPickReachesEveryEntryOfTheTag) {
  SaveCacheDataModel record;
  EXPECT_EQ(record.GetTagPathRandom("fish"), std::nullopt) << "no list";
  record.AddTagPath("boat", "x");
  EXPECT_EQ(record.GetTagPathRandom("fish"), std::nullopt) << "no entry of the tag";
  record.AddTagPath("fish", "first");
  EXPECT_EQ(record.GetTagPathRandom("fish"), "first");
  record.AddTagPath("fish", "second");
  record.AddTagPath("fish", "third");

  // A fixed seed makes the picks repeatable. If three entries are equally likely, missing a given
  // one in 200 picks has a chance of about 1 in 10 to the 35th.
  RandomUtil::SetSeed(1234);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(record.GetTagPathRandom("fish").value());
  EXPECT_EQ(seen, (std::set<std::string>{"first", "second", "third"})) << "the last entry can be picked too";
}

TEST_F(CacheContainerTest, ClearingEmptiesTheFolderTheKeysAndTheTagRecord) {
  // Binds cache_ to the static KivCache calls; the clearing below goes through it until Dispose.
  KivCache facade(cache_);
  Save(*cache_, "a", std::string("fish"));
  Save(*cache_, "b");
  ASSERT_TRUE(fs::exists(SaveCacheFile()));

  auto clear = KivCache::ClearCacheAsync({});
  engine_.RunUntilComplete(clear);
  EXPECT_TRUE(fs::is_directory(CacheDir()));
  EXPECT_TRUE(fs::is_empty(CacheDir()));
  EXPECT_FALSE(cache_->IsCached("a"));
  EXPECT_FALSE(cache_->IsCached("b"));
  EXPECT_FALSE(fs::exists(SaveCacheFile()));
  EXPECT_EQ(KivCache::GetTagPathRandom("fish"), std::nullopt);

  // Without the folder nothing at all happens, the tag record included.
  Save(*cache_, "c", std::string("fish"));
  // The save has just written a tag entry, so the record exists while the folder is gone. The
  // clear has to stop at the missing folder before it reaches the record.
  fs::remove_all(CacheDir());
  auto again = KivCache::ClearCacheAsync({});
  engine_.RunUntilComplete(again);
  EXPECT_FALSE(fs::exists(CacheDir()));
  EXPECT_TRUE(fs::exists(SaveCacheFile()));
  EXPECT_EQ(KivCache::GetTagPathRandom("fish"), "c");

  facade.Dispose();
  // With no container bound, the call returns a task that is already complete, so the engine need
  // not run.
  auto unbound = KivCache::ClearCacheAsync({});
  EXPECT_TRUE(unbound.IsCompletedSuccessfully());
  EXPECT_TRUE(fs::exists(SaveCacheFile()));
}

TEST_F(CacheContainerTest, DamagedFilesAreDeletedAndTreatedAsMissing) {
  Save(*cache_, "broken");
  const auto path = FileOf("broken");
  const auto size = fs::file_size(path);
  // Half the file keeps the start of the PNG but loses the rest of the image, so decoding fails.
  fs::resize_file(path, size / 2);
  // An age of 100 seconds is well inside the expiry, so the deletion below is due to the damage
  // and not to age.
  Age(path, 100);
  EXPECT_EQ(cache_->LoadTexture2DCache("broken"), nullptr);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(cache_->IsCached("broken"));

  // Written straight to disk, so the container was never told of this key. Loading still looks at
  // the file, fails to decode it and deletes it.
  std::ofstream(FileOf("text")) << "not an image at all";
  EXPECT_EQ(cache_->LoadTexture2DCache("text"), nullptr);
  EXPECT_FALSE(fs::exists(FileOf("text")));
}

}  // namespace
}  // namespace kiv
