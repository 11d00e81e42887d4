/*
 * Exercises the asset store's cycle of loading, sharing and releasing against real files in a
 * temporary folder, then the parsing of asset references. A typical test writes a file with Put,
 * gets a handle by address or id, finishes the operation by stepping the engine or loading
 * synchronously, and reads Status and Result. Loads of the same asset as the same type share one
 * counted operation, so many checks depend on how often Release has run. A failed load is expected
 * to show in the handle or its task, not as an exception from the load call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetAddress.h"
#include "platform/assets/AssetExceptions.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/SettingsRegistry.h"
#include "tests/platform/assets/AssetTestSupport.h"

namespace plat::testing {
namespace {

// A settings struct as the game's settings assets hold them.
struct DialogSettings {
  std::string title = "untitled";
  int width = 640;
  bool isResident = false;
  AssetReference dialogAssetRef;
};

// Each member's current value is the fallback, so a fresh struct keeps its defaults for absent
// keys. A key that is present with the wrong type throws instead: {"width": "wide"} cannot become
// an int, which the failure table below relies on. The overload is found by argument-dependent
// lookup and must stay in the struct's namespace.
void from_json(const nlohmann::json& j, DialogSettings& s) {
  s.title = j.value("title", s.title);
  s.width = j.value("width", s.width);
  s.isResident = j.value("isResident", s.isResident);
  if (j.contains("dialogAssetRef")) j.at("dialogAssetRef").get_to(s.dialogAssetRef);
}

struct SoundSettings {
  float volume = 1.0f;
};

void from_json(const nlohmann::json& j, SoundSettings& s) { s.volume = j.value("volume", s.volume); }

constexpr const char* kMaster = "Assets/Project/Runtime/Asset/Local/MasterData/GameMasterData.json";

// Adds the two settings types to the common fixture. GoogleTest builds a new fixture object for
// every test, so these registrations repeat within one process and Register has to accept a name
// it already holds.
class AssetLoadTest : public AssetFixture {
 protected:
  AssetLoadTest() {
    SettingsRegistry::Register<DialogSettings>("DialogSettings");
    SettingsRegistry::Register<SoundSettings>("SoundSettings");
  }
};

TEST_F(AssetLoadTest, TextAssetCompletesInALaterFrameWithTextAndRawBytes) {
  // The file is 3 bytes of byte-order mark plus the 11 characters of {"tips":[]}, which gives the
  // 14 bytes checked below.
  Put(kMaster, std::string("\xEF\xBB\xBF{\"tips\":[]}"));
  auto handle = store.LoadAssetAsync<TextAsset>(kMaster);
  EXPECT_TRUE(handle.IsValid());
  EXPECT_FALSE(handle.IsDone()) << "asynchronous loads complete in a later frame";
  engine.StepFrame();
  ASSERT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  const auto& asset = handle.Result();
  EXPECT_EQ(asset->name(), "GameMasterData");
  EXPECT_EQ(asset->text(), "{\"tips\":[]}") << "the text drops the byte-order mark";
  EXPECT_EQ(asset->bytes().size(), 14u) << "the bytes are the file as stored";
  EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
  handle.Release();
}

TEST_F(AssetLoadTest, TaskOfALoadGivesTheAssetAndTheSynchronousLoadIsDoneAtOnce) {
  Put("Text/a.txt", "alpha");
  // The handle is a temporary that is gone before the engine runs. The task still delivers the
  // asset, so destroying a handle does not count as releasing it.
  auto task = store.LoadAssetAsync<TextAsset>("Text/a.txt").ToTask();
  const auto asset = engine.RunUntilComplete(task);
  EXPECT_EQ(asset->text(), "alpha");

  auto now = store.LoadAsset<TextAsset>("Text/a.txt");
  ASSERT_TRUE(now.IsDone());
  EXPECT_EQ(now.Result()->text(), "alpha");
}

TEST_F(AssetLoadTest, SettingsAreReadIntoTheirStructKeepingDefaultsForMissingMembers) {
  // No width or isResident is written, so 640 and false must come from the struct's own
  // initialisers.
  Put("Settings/Dialog.asset", nlohmann::json{{"$type", "DialogSettings"}, {"title", "Quit?"},
                                                {"dialogAssetRef", {{"guid", "0123456789abcdef0123456789abcdef"}}}});
  auto handle = store.LoadAsset<DialogSettings>("Settings/Dialog.asset");
  ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
  const auto& settings = *handle.Result();
  EXPECT_EQ(settings.title, "Quit?");
  EXPECT_EQ(settings.width, 640);
  EXPECT_FALSE(settings.isResident);
  EXPECT_EQ(settings.dialogAssetRef.RuntimeKey(), "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(settings.dialogAssetRef.RuntimeKeyIsValid());
}

TEST_F(AssetLoadTest, UntypedLoadDecidesByExtensionAndRegisteredSettingsType) {
  Put("Settings/Sound.asset", nlohmann::json{{"$type", "SoundSettings"}, {"volume", 0.25}});
  // This file has a registered "$type" but a .json extension, so it must still load as text; the
  // same member in the .asset file above selects SoundSettings.
  Put("Text/notes.json", nlohmann::json{{"$type", "SoundSettings"}});
  Put("Templates/Box.prefab", nlohmann::json{{"name", "Box"}});

  auto settings = store.LoadAsset("Settings/Sound.asset");
  ASSERT_EQ(settings.Status(), AsyncOperationStatus::Succeeded);
  // any_cast needs the exact stored type, so the untyped result has to hold a shared_ptr to the
  // settings struct and not the struct itself. Convert reaches the same object through a typed
  // handle.
  EXPECT_FLOAT_EQ(std::any_cast<std::shared_ptr<SoundSettings>>(settings.Result())->volume, 0.25f);
  EXPECT_FLOAT_EQ(settings.Convert<std::shared_ptr<SoundSettings>>().Result()->volume, 0.25f);

  auto text = store.LoadAsset("Text/notes.json");
  // The pointer form of any_cast returns null on a mismatch instead of throwing, so a wrong type
  // appears as a failed expectation.
  EXPECT_NE(std::any_cast<std::shared_ptr<TextAsset>>(&text.Result()), nullptr) << "other files are text assets";

  auto prefab = store.LoadAsset("Templates/Box.prefab");
  EXPECT_EQ(std::any_cast<std::shared_ptr<GameObject>>(prefab.Result())->name(), "Box");
}

// One row of the failure table. A row with a null address writes nothing, so its key has no file
// behind it; expected is matched as a substring of the message.
struct FailureCase {
  const char* name;
  const char* address;      // file written, when not null
  const char* content;
  const char* key;          // what is loaded
  const char* expected;     // part of the failure's message
};

TEST_F(AssetLoadTest, FailedLoadsFailTheTaskWithAMessageNamingTheAsset) {
  const FailureCase cases[] = {
      {"missing file listed nowhere", nullptr, nullptr, "Settings/None.asset", "\"Settings/None.asset\""},
      {"bad JSON", "Settings/Broken.asset", "{\"title\": ", "Settings/Broken.asset", "Settings/Broken.asset"},
      {"wrong JSON type", "Settings/Wrong.asset", "{\"width\": \"wide\"}", "Settings/Wrong.asset", "Settings/Wrong.asset"},
      {"other registered type", "Settings/Other.asset", "{\"$type\": \"SoundSettings\"}", "Settings/Other.asset",
       "holds a \"SoundSettings\", not a \"DialogSettings\""},
      {"parent folder", nullptr, nullptr, "../outside.asset", "\"../outside.asset\""},
      {"absolute path", nullptr, nullptr, "/etc/passwd", "absolute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The null check must stay, because Put would otherwise build a std::string from a null
    // pointer.
    if (c.address) Put(c.address, c.content);
    auto handle = store.LoadAssetAsync<DialogSettings>(c.key);
    auto task = handle.ToTask();
    // FailureOf steps the engine until the task ends and returns the exception's text. It gives an
    // empty string if the load succeeds, so the search below then fails.
    const std::string message = FailureOf(task);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_THROW((void)handle.Result(), AssetException);
    handle.Release();
  }
}

TEST_F(AssetLoadTest, AddressesNeverLeaveTheirFolder) {
  // The asset root is the "root" folder beside this file, so "../secret.txt" names a file that
  // really exists. The refusal must therefore come from the address check and not from a missing
  // file.
  WriteFile(folder.path() / "secret.txt", "secret");
  const struct {
    const char* address;
    bool valid;
  } cases[] = {
      {"Assets/Project/Runtime/Asset/Local/MasterData/GameMasterData.json", true},
      {"a.b/c d/e-f_g.json", true},
      {"0123456789abcdef0123456789abcdef", true},
      {"", false},
      {"../secret.txt", false},
      {"Assets/../../secret.txt", false},
      {"Assets/./a.json", false},
      {"Assets//a.json", false},
      {"Assets/", false},
      {"/tmp/secret.txt", false},
      {"C:/secret.txt", false},
      {"Assets\\..\\secret.txt", false},
      {"Assets/a\n.json", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsValidAssetAddress(c.address), c.valid);
    if (!c.valid) {
      // The same bad address is reported in two ways: ResolveAssetPath throws directly, while the
      // store returns a failed handle that throws the same exception type once its result is read.
      EXPECT_THROW((void)ResolveAssetPath(root(), c.address), InvalidKeyException);
      auto handle = store.LoadAsset<TextAsset>(c.address);
      EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
      EXPECT_THROW((void)handle.Result(), InvalidKeyException);
    }
  }
}

TEST_F(AssetLoadTest, TwoLoadsShareOneAssetUntilTheLastReleaseUnloadsIt) {
  Put("Settings/Sound.asset", nlohmann::json{{"volume", 0.5}});
  auto first = store.LoadAssetAsync<SoundSettings>("Settings/Sound.asset");
  auto second = store.LoadAssetAsync<SoundSettings>("Settings/Sound.asset");
  EXPECT_TRUE(first == second) << "a second load refers to the same operation";
  EXPECT_EQ(first.Operation()->ReferenceCount(), 2);
  Finish(first);
  EXPECT_EQ(first.Result().get(), second.Result().get());
  // A weak pointer adds no owner, so it can show below that the asset is really destroyed. A
  // shared_ptr kept here would hold it alive.
  std::weak_ptr<SoundSettings> asset = first.Result();

  // The count goes from 2 to 1 here and to 0 at the second release. Validity belongs to the
  // operation, so both handles stay valid until then and become invalid together.
  first.Release();
  EXPECT_TRUE(second.IsValid()) << "one reference is left";
  EXPECT_TRUE(first.IsValid()) << "both handles refer to the one operation";
  second.Release();
  EXPECT_FALSE(first.IsValid());
  EXPECT_FALSE(second.IsValid());
  EXPECT_TRUE(asset.expired()) << "the store keeps nothing of an asset at zero references";
  EXPECT_THROW(second.Release(), std::logic_error) << "a released handle cannot be released again";
  EXPECT_THROW((void)second.Result(), std::logic_error);

  Put("Settings/Sound.asset", nlohmann::json{{"volume", 0.75}});
  auto again = store.LoadAsset<SoundSettings>("Settings/Sound.asset");
  EXPECT_FALSE(again == first) << "a load after the unload is a new operation";
  EXPECT_FLOAT_EQ(again.Result()->volume, 0.75f) << "and reads the file again";
}

TEST_F(AssetLoadTest, AssetIdsFromTheLocalCatalogueResolveToTheSameLoadAsTheirAddress) {
  // A braced list made up of pairs that start with a string becomes a JSON object, and other lists
  // become arrays. The nesting here thus gives "entries" as an array holding one object.
  Put("catalog.json", nlohmann::json{{"entries",
                                      {{{"address", "Settings/Dialog.asset"},
                                        {"guid", "9f0e3b2a4c5d6e7f8091a2b3c4d5e6f7"}}}}});
  Put("Settings/Dialog.asset", nlohmann::json{{"title", "by id"}});
  auto byId = store.LoadAssetAsync<DialogSettings>("9f0e3b2a4c5d6e7f8091a2b3c4d5e6f7");
  auto byAddress = store.LoadAssetAsync<DialogSettings>("Settings/Dialog.asset");
  EXPECT_TRUE(byId == byAddress);
  Finish(byId);
  EXPECT_EQ(byId.Result()->title, "by id");
  auto init = store.InitializeAsync();
  Finish(init);
  // One entry yields two keys, the address first and then its id; the vector comparison fixes that
  // order.
  EXPECT_EQ(init.Result()->Keys(), (std::vector<std::string>{"Settings/Dialog.asset", "9f0e3b2a4c5d6e7f8091a2b3c4d5e6f7"}));
  auto other = store.LoadAssetAsync<TextAsset>("Settings/Dialog.asset");
  EXPECT_FALSE(other == byAddress) << "a load as another type is its own operation";
  other.Release();
}

TEST_F(AssetLoadTest, UnusableLocalCatalogueFailsLoadsNamingIt) {
  Put("catalog.json", nlohmann::json{{"entries", {{{"address", "../escape.json"}}}}});
  // The requested file exists and is not the catalogue's bad entry, so the failure can only stem
  // from the catalogue.
  Put("Text/a.txt", "a");
  auto handle = store.LoadAsset<TextAsset>("Text/a.txt");
  ASSERT_EQ(handle.Status(), AsyncOperationStatus::Failed);
  try {
    (void)handle.Result();
    // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
    FAIL();
  } catch (const AssetException& e) {
    EXPECT_NE(std::string(e.what()).find("catalog.json"), std::string::npos) << e.what();
  }
  auto init = store.InitializeAsync();
  Finish(init);
  EXPECT_EQ(init.Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetLoadTest, AFailedLoadIsNotSharedSoTheNextLoadTriesAgain) {
  // Listing the address lets the key resolve although its file does not exist yet.
  Put("catalog.json", nlohmann::json{{"entries", {{{"address", "Text/late.txt"}}}}});
  auto failed = store.LoadAsset<TextAsset>("Text/late.txt");
  ASSERT_EQ(failed.Status(), AsyncOperationStatus::Failed);
  Put("Text/late.txt", "here now");
  // The failed handle is still held at this point. If failed operations were shared like
  // successful ones, this load would return the old failure.
  auto loaded = store.LoadAsset<TextAsset>("Text/late.txt");
  ASSERT_EQ(loaded.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(loaded.Result()->text(), "here now");
  EXPECT_TRUE(failed.IsValid()) << "the failed handle stays valid until released";
}

TEST_F(AssetLoadTest, AHeldLoadServesItsKeyWithoutTheFileAndAfterTheReleaseTheKeyResolvesAgain) {
  Put("Text/a.txt", "alpha");
  auto first = store.LoadAsset<TextAsset>("Text/a.txt");
  ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded);
  // With the file gone, the second load can succeed only by joining the operation that the first
  // handle holds.
  std::filesystem::remove(root() / "Text/a.txt");
  auto second = store.LoadAssetAsync<TextAsset>("Text/a.txt");
  EXPECT_TRUE(second == first) << "the loaded asset is shared while a handle holds it";
  EXPECT_EQ(first.Operation()->ReferenceCount(), 2);
  // Both references have to go before the key is looked up again; after one release the store
  // would still serve "alpha".
  first.Release();
  second.Release();
  auto gone = store.LoadAsset<TextAsset>("Text/a.txt");
  EXPECT_EQ(gone.Status(), AsyncOperationStatus::Failed) << "once released, the key is resolved again";
  gone.Release();
  Put("Text/a.txt", "beta");
  auto back = store.LoadAsset<TextAsset>("Text/a.txt");
  ASSERT_EQ(back.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(back.Result()->text(), "beta");
}

TEST_F(AssetLoadTest, SynchronousLoadCompletesAPendingLoadOfTheSameAsset) {
  Put("Text/a.txt", "alpha");
  auto pending = store.LoadAssetAsync<TextAsset>("Text/a.txt");
  std::vector<std::string> seen;
  pending.Completed([&](const AssetHandle<TextAsset>& h) { seen.push_back(std::string(h.Result()->text())); });
  // No frame has been stepped, so this call must finish the pending operation itself and run its
  // callback before returning.
  auto now = store.LoadAsset<TextAsset>("Text/a.txt");
  EXPECT_TRUE(now == pending);
  EXPECT_TRUE(pending.IsDone());
  EXPECT_EQ(seen, std::vector<std::string>{"alpha"});
  // Extra frames give a completion still queued from the asynchronous load the chance to fire a
  // second time.
  engine.StepFrames(2);
  EXPECT_EQ(seen.size(), 1u) << "completion is reported once";
  pending.Completed([&](const AssetHandle<TextAsset>&) { seen.push_back("late"); });
  EXPECT_EQ(seen.back(), "late") << "a callback added after completion runs at once";
}

TEST_F(AssetLoadTest, ReleasingAPendingLoadEndsItsTaskWithAFailure) {
  Put("Text/a.txt", "alpha");
  auto handle = store.LoadAssetAsync<TextAsset>("Text/a.txt");
  // The task must be taken before Release, which leaves the handle invalid. Whoever awaits it then
  // gets an error instead of waiting forever.
  auto task = handle.ToTask();
  handle.Release();
  EXPECT_FALSE(handle.IsValid());
  EXPECT_NE(FailureOf(task).find("released"), std::string::npos);
}

TEST_F(AssetLoadTest, UnloadUnusedAssetsCompletesInTheNextFrameAndKeepsReferencedAssets) {
  Put("Text/a.txt", "alpha");
  auto handle = store.LoadAsset<TextAsset>("Text/a.txt");
  // The handle is still unreleased, so its asset counts as used and has to survive the pass.
  auto task = store.UnloadUnusedAssets();
  EXPECT_FALSE(task.IsCompleted());
  engine.StepFrame();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(handle.IsValid());
  EXPECT_EQ(handle.Result()->text(), "alpha");
}

TEST_F(AssetLoadTest, UntypedHandlesCompareEqualToTheTypedHandleOfTheirOperation) {
  Put("Text/a.txt", "alpha");
  auto typed = store.LoadAsset<TextAsset>("Text/a.txt");
  AsyncOperationHandle<> untyped = typed;
  EXPECT_TRUE(untyped == typed);
  EXPECT_FALSE(untyped == AsyncOperationHandle<>());
  EXPECT_THROW((void)untyped.Convert<std::shared_ptr<SoundSettings>>().Result(), std::logic_error);
  // Copying into the untyped handle added no reference, so this single release ends the operation
  // for the typed handle too.
  AssetStore::Release(untyped);
  EXPECT_FALSE(typed.IsValid());
}

// A reference can be written as a bare string, an object with "guid", or null. Parsing does not
// judge the key: "../x" is stored as written, and only RuntimeKeyIsValid reports it as unusable.
TEST(AssetReferenceTest, ReadsTheKeyFromTextObjectOrNull) {
  const struct {
    const char* json;
    const char* key;
    bool valid;
  } cases[] = {
      {R"("0123456789abcdef0123456789abcdef")", "0123456789abcdef0123456789abcdef", true},
      {R"({"guid": "Assets/UI/Dialog.prefab"})", "Assets/UI/Dialog.prefab", true},
      {R"({"guid": null})", "", false},
      {"null", "", false},
      {R"("")", "", false},
      {R"("../x")", "../x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto reference = nlohmann::json::parse(c.json).get<AssetReference>();
    EXPECT_EQ(reference.RuntimeKey(), c.key);
    EXPECT_EQ(reference.RuntimeKeyIsValid(), c.valid);
  }
  // A number is none of the accepted forms and raises the JSON library's own exception.
  EXPECT_THROW((void)nlohmann::json(5).get<AssetReference>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace plat::testing
