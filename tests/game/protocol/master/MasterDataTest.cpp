// Master data: the game master record and the flag and tips tables read from JSON and
// from enciphered MessagePack (written by the npm reference writer, enciphered by the
// `openssl` command line), locally or from the downloaded copy, with their indexes; the
// flag store over the table and the "GameFlag" save file; the app-to-asset version table.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "game/protocol/master/AssetVersionApiResult.h"
#include "game/protocol/master/DataModelJsonAddressConst.h"
#include "game/protocol/master/FlagMasterDataTableSaveFileAdapter.h"
#include "game/protocol/master/MasterDataReadAssetApis.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/protocol/master/ReadAssetApiExecuter.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/Digest.h"
#include "platform/engine/Engine.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestOwners.h"

namespace nerolu {
namespace {

using nlohmann::json;
using plat::test::Quote;
using plat::test::RunCommand;

// Runs the master data loaders, the flag store and the version table against real files in
// temporary folders. MasterDataTest builds an engine, an asset store and an empty data model for
// each test; Install and PutText place assets under root(), and Run steps the engine until a load
// is finished. FlagStoreTest adds the local flag table and a count of change events, and
// StoredFlags shows what reached the save file. Assets must be in place before the load that reads
// them. The cipher key, its vector and the data model are reached through shared state, which the
// fixture sets up and puts back.
constexpr const char* kKey = "MasterTestKey0123456789abcdefXYZ";
// Sixteen characters make one AES block, the length a CBC vector must have; the thirty-two of kKey
// make a 256-bit key. Both are used as raw bytes, so a changed text has to keep its length.
constexpr const char* kIv = "MasterTestIv16Ch";

// MASTER_FIXTURE_DIR is a macro the build has to define. The name may carry a subfolder, as in
// "Local/FlagMasterDataTable.json".
std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(MASTER_FIXTURE_DIR) / name; }

// Fixture with its own save folder, asset folder, engine and data model for each test, so nothing
// installed or saved in one test is seen by the next.
class MasterDataTest : public ::testing::Test {
 public:
  // The password is static and outlives the fixture, so the old value is kept for the destructor.
  // It is set to kIv, the same vector Install gives to openssl; with two different vectors the
  // first block of every enciphered asset would be deciphered wrongly.
  MasterDataTest() : engine(test_support::PersistentDataIn(saves)) {
    previousIv_ = kiv::KivDataApi::DataApiPassword();
    kiv::KivDataApi::SetDataApiPassword(kIv);
  }
  // The body runs while the engine, the store and the models still exist, which these calls need.
  // Assets are unloaded first and the engine gets two frames before the controller is cleared and
  // reset. The password goes back last, for whatever test follows in the same process.
  ~MasterDataTest() override {
    kiv::AddressableController::UnloadAll();
    engine.StepFrames(2);
    kiv::AddressableController::Clear();
    kiv::AddressableController::Reset();
    dispatcher->Dispose();
    models.Dispose();
    kiv::KivDataApi::SetDataApiPassword(previousIv_);
  }

  /// The asset address of a master document ("GameMasterData") in a place ("Local",
  /// "Remote"), in JSON or MessagePack form.
  static std::string AddressOf(const std::string& document, const std::string& place, bool isMessagePack) {
    // AddressOf("GameMasterData", "Local", true) ends in "Local/MasterData/GameMasterData.bytes".
    // The two forms differ only in the extension, so both can lie side by side without replacing
    // each other.
    return "Assets/Project/Runtime/Asset/" + place + "/MasterData/" + document + (isMessagePack ? ".bytes" : ".json");
  }

  /// Puts the fixture `source` ("Local/FlagMasterDataTable") as the asset of `document` in
  /// `place`: the JSON as it is, the MessagePack enciphered by openssl.
  void Install(const std::string& source, const std::string& place, bool isMessagePack) {
    // Only the last part of the source names the asset: "Duplicate/FlagMasterDataTable" is
    // installed as FlagMasterDataTable, which lets a faulty fixture take the place of the regular
    // document.
    const std::string document = std::filesystem::path(source).filename().string();
    const auto target = root() / AddressOf(document, place, isMessagePack);
    std::filesystem::create_directories(target.parent_path());
    if (!isMessagePack) {
      // Tests install the same document more than once; without overwrite_existing the second copy
      // would fail.
      std::filesystem::copy_file(Fixture(source + ".json"), target, std::filesystem::copy_options::overwrite_existing);
      return;
    }
    // With -K and -iv openssl takes key and vector directly, in hex, and derives nothing from a
    // password. The loader therefore has to decipher with exactly these bytes.
    const auto result = RunCommand("openssl enc -aes-256-cbc -K " + plat::ToHexLower(plat::AsBytes(kKey)) + " -iv " +
                                   plat::ToHexLower(plat::AsBytes(kIv)) + " -in " +
                                   Quote(Fixture(source + ".msgpack")) + " -out " + Quote(target));
    // A failed ASSERT leaves Install only; the calling test goes on and will show further failures
    // after this one.
    ASSERT_EQ(result.status, 0) << result.output;
  }
  // Writes the text as it is, without enciphering it, even to a ".bytes" address. Tests use it for
  // damaged documents and for files that merely have to exist.
  void PutText(const std::string& address, const std::string& text) {
    const auto target = root() / address;
    std::filesystem::create_directories(target.parent_path());
    plat::test::WriteFile(target, plat::AsBytes(text));
  }

  // Steps the engine until the task is done and returns its value. An exception thrown in the task
  // comes out of this call, which is what the EXPECT_THROW checks around Run rely on.
  template <class T>
  T Run(plat::Task<T> task) {
    return engine.RunUntilComplete(task);
  }
  void Run(plat::Task<> task) { engine.RunUntilComplete(task); }

  // Also called while the store member is being built, so assetsFolder must stay declared above
  // it. The cache folder lies beside root, not inside it, and survives a removal of root().
  [[nodiscard]] std::filesystem::path root() const { return assetsFolder.path() / "root"; }

  /// The GameFlag file as the openssl command line deciphers it: {id: value}.
  std::map<std::int64_t, bool> StoredFlags() {
    const auto text = kiv::SaveFileSaveLoader::ReadJsonText("GameFlag", nullptr);
    EXPECT_TRUE(text.has_value());
    const json stored = json::parse(text.value_or("{}"));
    EXPECT_EQ(stored["version"], 1);
    std::map<std::int64_t, bool> flags;
    // The dictionary is stored as two lists matched by position: keys [5, 9] with values [true,
    // false] read as {5: true, 9: false}. Lists of unequal length would leave entries without a
    // partner, hence the size check.
    const auto& keys = stored["FlagDictionary"]["keyList"];
    const auto& values = stored["FlagDictionary"]["valueList"];
    EXPECT_EQ(keys.size(), values.size());
    for (std::size_t i = 0; i < keys.size(); ++i) flags[keys[i].get<std::int64_t>()] = values[i].get<bool>();
    return flags;
  }

  // Declaration order matters from here on: the engine is built from saves, the store from
  // assetsFolder and models from container. Destruction runs the other way, so each is gone before
  // what it was built from.
  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder assetsFolder;
  plat::Engine engine;
  test_support::ScopedEncryptKey key{kKey};
  plat::AssetStore store{plat::AssetStoreSettings{root(), assetsFolder.path() / "cache",
                                                  std::make_shared<plat::MemoryContentServer>()}};
  std::shared_ptr<kiv::DataModelContainer> container = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{container};
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<kiv::testing::DisposableOwner> owner = std::make_shared<kiv::testing::DisposableOwner>();

 private:
  std::string previousIv_;
};

// Four passes share one fixture, JSON before MessagePack and Local before Remote in each, and all
// of them must give the same lookups.
TEST_F(MasterDataTest, MasterDataLoadsFromEitherFormLocallyOrFromTheDownloadedCopy) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  for (const bool isMessagePack : {false, true}) {
    for (const std::string place : {"Local", "Remote"}) {
      SCOPED_TRACE(place + (isMessagePack ? " MessagePack" : " JSON"));
      Install(place + "/GameMasterData", place, isMessagePack);
      Install(place + "/FlagMasterDataTable", place, isMessagePack);
      // The tips come from the Local fixture in both places, so the remote pass shows where they
      // are read from, not different content.
      Install("Local/TipsMasterDataTable", place, isMessagePack);
      // Loads the game master and the flag table into the data model. The tips are not part of it
      // and are loaded by their own API further down.
      Run(place == "Local" ? ReadAssetApiExecuter::LoadLocalAsync(isMessagePack, {})
                           : ReadAssetApiExecuter::LoadRemoteAsync(isMessagePack, {}));

      const auto game = kiv::KivDataModel::Get<GameMasterData>();
      const auto flags = kiv::KivDataModel::Get<FlagMasterDataTable>();
      // The expected title changes with each pass, so a load that left the previous record in the
      // data model would be caught here.
      if (place == "Local") {
        EXPECT_EQ(game->AppTitle, "Nerolu");
        EXPECT_EQ(game->Copyright, "\xc2\xa9 Nerolu");
        EXPECT_EQ(game->UserPrivacyUrl, "https://nerolu.test/privacy");
        EXPECT_EQ(game->DiscordUrl, "");
        ASSERT_EQ(flags->All().size(), 3u);
      } else {
        EXPECT_EQ(game->AppTitle, "Nerolu remote");
        EXPECT_EQ(game->Copyright, "") << "null leaves the member empty";
        ASSERT_EQ(flags->All().size(), 4u);
      }
      // The remote table has one more row, yet the row at index 2 is the same in both.
      EXPECT_EQ(flags->All()[2], (FlagMasterDataTableData{"DisplayGameStartTips", "ClientDevice", true, "\xe9\x87\xa3\xe3\x82\x8a"}));

      const FlagMasterDataTableData* row = nullptr;
      EXPECT_TRUE(flags->SearchFlagId("CompleteSignInUp", row));
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(row->DefaultValue);
      // Compares addresses: the index points into the table's own list and copies nothing. Such
      // pointers are good only as long as that list is not changed or replaced.
      EXPECT_EQ(flags->FindById(ProjectFlagConst::DisplayGameStartTips), &flags->All()[2]);
      // The pointer still holds the row found above; a miss must reset it to null, not leave the
      // old row behind.
      EXPECT_FALSE(flags->SearchFlagId("completesigninup", row)) << "names are case-sensitive";
      EXPECT_EQ(row, nullptr);
      std::vector<const FlagMasterDataTableData*> rows;
      // Rows come in table order. CompleteSignInUp stands between these two and is missing because
      // its storage type is another one.
      EXPECT_TRUE(flags->SearchStrageType(EFlagSaveStrageType::ClientDevice, rows));
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(rows[0]->FlagId, "SampleFlag");
      EXPECT_EQ(rows[1]->FlagId, "DisplayGameStartTips");
      // No row names NUM. The vector goes in with two rows and must come back empty, so results
      // are replaced, not appended.
      EXPECT_FALSE(flags->SearchStrageType(EFlagSaveStrageType::NUM, rows));
      EXPECT_TRUE(rows.empty());

      // The arguments are isRemote and isMessagePack, in that order. The table is taken from the
      // API object once it has run.
      TipsMasterDataTableReadAssetApi tipsApi(place == "Remote", isMessagePack);
      Run(tipsApi.ExecuteAsync({}));
      const auto tips = tipsApi.GetResult();
      const TipsMasterDataTableData* tip = nullptr;
      EXPECT_TRUE(tips->SearchId(-7, tip));
      ASSERT_NE(tip, nullptr);
      EXPECT_EQ(tip->AssetName, "tips_reel");
      EXPECT_TRUE(tips->SearchId(2147483647, tip));
      // This is 2^32 - 1, which cut to a signed 32-bit id would turn into -1. It has to miss and
      // to clear the tip found just before.
      EXPECT_FALSE(tips->SearchId(4294967295LL, tip)) << "ids are widened, not hashed or truncated";
      EXPECT_EQ(tip, nullptr);
    }
  }
}

TEST_F(MasterDataTest, StorageTypeIndexKeepsListOrderAmongManyTypeTexts) {
  // Storage types interleaved, with other texts met first, so that the later ones are
  // indexed after the first few; a second build starts over.
  const std::vector<std::string> types = {"A", "B", "C", "D", "E", "ClientDevice", "Server", "F",
                                          "ClientDevice", "A", "Server", "ClientDevice", "G", "Server"};
  FlagMasterDataTable table;
  for (std::size_t i = 0; i < types.size(); ++i) table.DataList.push_back({"Flag" + std::to_string(i), types[i], false, ""});
  // The second round repeats the build on the same rows. If the index were not emptied first, each
  // type would list its three flags twice.
  for (int build = 0; build < 2; ++build) {
    // The rows were pushed straight into DataList, so the indexes have to be built by hand before
    // a search.
    table.InitializeDataModel();
    for (const auto type : {EFlagSaveStrageType::Server, EFlagSaveStrageType::ClientDevice}) {
      const std::string name = type == EFlagSaveStrageType::Server ? "Server" : "ClientDevice";
      std::vector<std::string> expect;
      // The expected order comes from a plain walk over the list: Flag6, Flag10, Flag13 for Server
      // and Flag5, Flag8, Flag11 for ClientDevice.
      for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i] == name) expect.push_back("Flag" + std::to_string(i));
      std::vector<const FlagMasterDataTableData*> rows;
      EXPECT_TRUE(table.SearchStrageType(type, rows));
      std::vector<std::string> got;
      for (const auto* row : rows) got.push_back(row->FlagId);
      EXPECT_EQ(got, expect) << name << ", build " << build;
    }
  }
}

TEST_F(MasterDataTest, RowsNamingAStorageTypeReadItByExactName) {
  FlagMasterDataTableData row;
  // Any text that is not exactly an enumerator's name falls back to Server, whether it differs
  // only in case or is a digit.
  for (const auto& [text, expect] : std::vector<std::pair<std::string, EFlagSaveStrageType>>{
           {"Server", EFlagSaveStrageType::Server}, {"ClientDevice", EFlagSaveStrageType::ClientDevice},
           {"NUM", EFlagSaveStrageType::NUM}, {"clientdevice", EFlagSaveStrageType::Server},
           {"1", EFlagSaveStrageType::Server}, {"", EFlagSaveStrageType::Server}}) {
    row.StrageType = text;
    EXPECT_EQ(row.StrageTypeValue(), expect) << text;
  }
  row.SetStrageTypeValue(EFlagSaveStrageType::ClientDevice);
  EXPECT_EQ(row.StrageType, "ClientDevice");

  // A row without a name is indexed under the empty name; the JSON hook rebuilds indexes.
  FlagMasterDataTable table;
  table.DeserializeJson(R"({"DataList":[{"StrageType":"Server","DefaultValue":true},{"FlagId":"A"}]})");
  const FlagMasterDataTableData* found = nullptr;
  EXPECT_TRUE(table.SearchFlagId("", found));
  EXPECT_TRUE(found->DefaultValue);
  std::vector<const FlagMasterDataTableData*> rows;
  // The index goes by the stored text and not by StrageTypeValue(), which would answer Server for
  // the second row too. Going by the value, this search would find two rows.
  EXPECT_TRUE(table.SearchStrageType(EFlagSaveStrageType::Server, rows));
  EXPECT_EQ(rows.size(), 1u) << "the second row has no storage type: it is under the empty text";
}

TEST_F(MasterDataTest, MissingDuplicateOrDamagedAssetsFailOrReadAsEmpty) {
  // Nothing in the catalogue: everything reads as empty, and the store keeps what it had.
  for (const bool isMessagePack : {false, true}) {
    // A document that is not there is no error: the load completes. This has to come before the
    // first Install, while the asset folder is still empty.
    Run(ReadAssetApiExecuter::LoadLocalAsync(isMessagePack, {}));
    EXPECT_TRUE(kiv::KivDataModel::Get<FlagMasterDataTable>()->All().empty());
    EXPECT_EQ(kiv::KivDataModel::Get<GameMasterData>()->AppTitle, "");
  }

  for (const bool isMessagePack : {false, true}) {
    SCOPED_TRACE(isMessagePack ? "MessagePack" : "JSON");
    Install("Duplicate/FlagMasterDataTable", "Local", isMessagePack);
    // The load reads the game master before the flag table, so a good one is needed for the
    // exception to come from the duplicate table.
    Install("Local/GameMasterData", "Local", isMessagePack);
    EXPECT_THROW(Run(ReadAssetApiExecuter::LoadLocalAsync(isMessagePack, {})), std::invalid_argument);
    Install("Duplicate/TipsMasterDataTable", "Local", isMessagePack);
    TipsMasterDataTableReadAssetApi tips(false, isMessagePack);
    EXPECT_THROW(Run(tips.ExecuteAsync({})), std::invalid_argument);
  }

  // A game master document that does not read stops the load before the flag table.
  kiv::KivDataModel::Clear<FlagMasterDataTable>();
  // With a good JSON flag table in place, its absence after the load shows that the load stopped
  // at the game master and never stored the table.
  Install("Local/FlagMasterDataTable", "Local", false);
  PutText(AddressOf("GameMasterData", "Local", false), R"({"AppTitle": 7})");
  EXPECT_ANY_THROW(Run(ReadAssetApiExecuter::LoadLocalAsync(false, {})));
  EXPECT_FALSE(kiv::KivDataModel::Contains<FlagMasterDataTable>());
  // Twenty-four bytes are not a whole number of sixteen-byte AES blocks, so this cannot be
  // deciphered, whatever the key.
  PutText(AddressOf("GameMasterData", "Local", true), "not a cipher text at all");
  EXPECT_ANY_THROW(Run(ReadAssetApiExecuter::LoadLocalAsync(true, {})));
  EXPECT_FALSE(kiv::KivDataModel::Contains<FlagMasterDataTable>());
}

TEST_F(MasterDataTest, RemoteMasterExistsAsksForTheRemoteAddressOfItsForm) {
  EXPECT_EQ(DataModelJsonAddressConst::RemoteAddress(DataModelJsonAddressConst::GameMasterData),
            "Assets/Project/Runtime/Asset/Remote/MasterData/GameMasterData.json");
  struct Case {
    bool putBytes, putJson, isMessagePack, expect;
  };
  // The fields are putBytes, putJson, isMessagePack and expect. In {true, false, false, false}
  // only the ".bytes" file exists while JSON is asked for, so the answer is no: one form does not
  // stand in for the other.
  for (const Case& c : {Case{false, false, true, false}, Case{true, false, true, true}, Case{true, false, false, false},
                        Case{false, true, false, true}, Case{false, true, true, false}}) {
    // The cases share one root, so the files of the previous case must go first.
    std::filesystem::remove_all(root());
    // One letter is no valid document. That is enough, because the question is whether the address
    // exists, not whether it can be read.
    if (c.putBytes) PutText(AddressOf("GameMasterData", "Remote", true), "x");
    if (c.putJson) PutText(AddressOf("GameMasterData", "Remote", false), "{}");
    PutText(AddressOf("GameMasterData", "Local", c.isMessagePack), "{}");  // the local copy does not count
    EXPECT_EQ(Run(DataModelJsonAddressConst::IsRemoteMasterExist(c.isMessagePack)), c.expect)
        << c.putBytes << c.putJson << c.isMessagePack;
  }
}

// The flag store over the local JSON table unless a case says otherwise.
class FlagStoreTest : public MasterDataTest {
 public:
  // Each call gives a store with nothing loaded over the same "GameFlag" file, so a second store
  // in a test plays the part of the next app start.
  std::shared_ptr<FlagMasterDataTableSaveFileAdapter> NewStore(bool isRemote = false, bool isMessagePack = false) {
    return std::make_shared<FlagMasterDataTableSaveFileAdapter>("GameFlag", 1, isRemote, isMessagePack);
  }
  void SetUp() override {
    Install("Local/FlagMasterDataTable", "Local", false);
    // Other framework events arrive under the same EventAtt, so the handler has to pick out the
    // flag change by its Id.
    changes = kiv::KivEvent::Subscribe(
        owner, kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) {
          if (ep.Id == kiv::KivFrameworkEvent::PostChangeFlagValue) ++published;
        }),
        kiv::KivFrameworkEvent::EventAtt);
  }
  std::filesystem::file_time_type Written() {
    return std::filesystem::last_write_time(kiv::SaveFileSaveLoader::MakePath("GameFlag"));
  }

  // Goes up by one for a load that adds flags, for each flag set and for a clear. A load that adds
  // nothing and a delete leave it alone.
  int published = 0;
  kiv::Handle changes;
};

TEST_F(FlagStoreTest, FirstStartWritesTheDefaultsOnceAndASecondStartWritesNothing) {
  auto first = NewStore();
  // The table's default for this flag is true, yet a store answers false until LoadAsync has run.
  EXPECT_FALSE(first->CheckFlag(ProjectFlagConst::CompleteSignInUp)) << "not loaded yet";
  EXPECT_FALSE(first->IsLoaded());
  Run(first->LoadAsync({}));
  EXPECT_TRUE(first->IsLoaded());
  // Three defaults were added in one load, and that makes one event, not three.
  EXPECT_EQ(published, 1);
  EXPECT_EQ(StoredFlags(), (std::map<std::int64_t, bool>{{ProjectFlagConst::SampleFlag, false},
                                                        {ProjectFlagConst::CompleteSignInUp, true},
                                                        {ProjectFlagConst::DisplayGameStartTips, true}}));
  EXPECT_EQ(first->GetAllFlagNum(), 3);
  EXPECT_EQ(first->GetAllTrueFlagNum(), 2);
  EXPECT_EQ(first->GetAllFalseFlagNum(), 1);
  first->Dispose();

  const auto bytes = plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath("GameFlag"));
  auto second = NewStore();
  Run(second->LoadAsync({}));
  EXPECT_EQ(published, 1) << "nothing was added: no save, no event";
  EXPECT_EQ(plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath("GameFlag")), bytes)
      << "the file is not rewritten (a write would change its vector)";
  EXPECT_TRUE(second->CheckFlag(ProjectFlagConst::CompleteSignInUp));
}

TEST_F(FlagStoreTest, LaterTablesAddTheirNewFlagsAndStoredValuesAndUnknownIdsStay) {
  auto store = NewStore();
  Run(store->LoadAsync({}));
  Run(store->SetFlagAsync(ProjectFlagConst::CompleteSignInUp, false, {}));
  // Ids are hashes of flag names, so an id can be made for a name the table does not have.
  const std::int64_t orphan = kiv::Kiv::H("NoRowForThis");
  Run(store->SetFlagAsync(orphan, true, {}));
  EXPECT_EQ(published, 3);
  EXPECT_TRUE(store->CheckFlag(orphan));
  EXPECT_EQ(store->GetAllFlagNum(), 4) << "counted, though it has no row";
  std::vector<std::string> walked;
  // The walk reports names, and those come from the table's rows. The saved file holds only ids,
  // so the orphan has no name to report.
  store->ForeachFlag([&](std::int64_t id, const std::string& name, bool value) {
    EXPECT_EQ(id, kiv::Kiv::H(name));
    walked.push_back(name + "=" + (value ? "1" : "0"));
  });
  EXPECT_EQ(walked, (std::vector<std::string>{"SampleFlag=0", "CompleteSignInUp=0", "DisplayGameStartTips=1"}))
      << "the table's rows in order; the orphan is not reported";
  store->Dispose();

  // The downloaded table has one more flag; the changed value and the orphan survive.
  Install("Remote/FlagMasterDataTable", "Remote", true);
  auto next = NewStore(/*isRemote=*/true, /*isMessagePack=*/true);
  Run(next->LoadAsync({}));
  // One event for the load above: WalletSwapApprove was the only flag missing from the file.
  EXPECT_EQ(published, 4);
  const auto stored = StoredFlags();
  // Three flags of the local table, the orphan and the one new flag of the downloaded table.
  EXPECT_EQ(stored.size(), 5u);
  EXPECT_FALSE(stored.at(ProjectFlagConst::CompleteSignInUp)) << "a stored value is kept over the default";
  EXPECT_FALSE(stored.at(ProjectFlagConst::WalletSwapApprove));
  EXPECT_TRUE(stored.at(orphan));
  EXPECT_FALSE(next->CheckFlag(kiv::Kiv::H("NeverSet")));
}

TEST_F(FlagStoreTest, ClearRestartsFromTheDefaultsAndDeleteOnlyRemovesTheFile) {
  auto flags = std::make_shared<kiv::FlagController>();
  auto store = NewStore();
  flags->SetAdapter(store);
  Run(flags->LoadAsync({}));
  Run(flags->SetAsync(ProjectFlagConst::SampleFlag, true, {}));
  Run(flags->SetAsync(ProjectFlagConst::DisplayGameStartTips, false, {}));
  EXPECT_TRUE(flags->Is(ProjectFlagConst::SampleFlag));

  Run(flags->ClearAsync({}));
  EXPECT_FALSE(flags->Is(ProjectFlagConst::SampleFlag));
  EXPECT_TRUE(flags->Is(ProjectFlagConst::DisplayGameStartTips));
  EXPECT_EQ(StoredFlags().size(), 3u) << "rewritten at the defaults";
  // One event for the load, one for each of the two changes and one for the clear.
  EXPECT_EQ(published, 4);

  Run(flags->SetAsync(ProjectFlagConst::SampleFlag, true, {}));
  Run(flags->DeleteAsync({}));
  EXPECT_FALSE(kiv::SaveFileSaveLoader::IsSaveFileExist("GameFlag"));
  EXPECT_TRUE(flags->Is(ProjectFlagConst::SampleFlag)) << "the values in memory stay until the next start";
  EXPECT_EQ(published, 5) << "deleting publishes nothing";

  // The next start begins again from the table's defaults.
  auto restart = NewStore();
  // The file is gone, so this load adds all the defaults again, saves them and publishes the sixth
  // event.
  Run(restart->LoadAsync({}));
  EXPECT_FALSE(restart->CheckFlag(ProjectFlagConst::SampleFlag));
  EXPECT_EQ(published, 6);
}

TEST_F(FlagStoreTest, FailedLoadsKeepTheCurrentFlagsAndSettingBeforeLoadingWritesNothing) {
  auto early = NewStore();
  // Refused with an exception instead of being saved: a file written now would hold only this
  // flag, without the table's defaults.
  EXPECT_THROW(Run(early->SetFlagAsync(ProjectFlagConst::SampleFlag, true, {})), std::logic_error);
  EXPECT_FALSE(kiv::SaveFileSaveLoader::IsSaveFileExist("GameFlag"));
  EXPECT_EQ(published, 0);

  auto store = NewStore();
  Run(store->LoadAsync({}));
  const auto loaded = store->CurrentFlagData();
  Install("Duplicate/FlagMasterDataTable", "Local", false);
  // The duplicate table fails the load before the current data is replaced, so the store goes on
  // answering from the earlier load.
  EXPECT_THROW(Run(store->LoadAsync({})), std::invalid_argument);
  EXPECT_EQ(store->CurrentFlagData(), loaded);
  EXPECT_TRUE(store->CheckFlag(ProjectFlagConst::CompleteSignInUp));

  // A damaged flag file is kept aside: the load starts from the table's defaults and saves them.
  Install("Local/FlagMasterDataTable", "Local", false);
  Run(store->SetFlagAsync(ProjectFlagConst::SampleFlag, true, {}));
  // Written through the regular save loader, so the file can be deciphered and parsed; only the
  // shape is wrong, with a text where keyList must be a list.
  kiv::SaveFileSaveLoader::WriteJsonText("GameFlag", R"({"version":1,"FlagDictionary":{"keyList":"x"}})", {});
  Run(store->LoadAsync({}));
  // The flags are back at the same defaults as in loaded, so it is the data object that differs
  // here, not its values.
  EXPECT_NE(store->CurrentFlagData(), loaded);
  EXPECT_FALSE(store->CheckFlag(ProjectFlagConst::SampleFlag)) << "back at its default";
  EXPECT_TRUE(std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath("GameFlag") + ".unreadable"));
  EXPECT_EQ(StoredFlags().size(), 3u) << "the defaults are saved";

  // Dispose may be called twice; the second call has to pass quietly.
  store->Dispose();
  store->Dispose();
  EXPECT_TRUE(store->IsDisposed());
}

TEST_F(MasterDataTest, VersionTableMapsTheAppVersionOrReportsE0003) {
  auto provider = std::make_shared<kiv::ConfigProvider>();
  // The config names its entries by hash, not by text, so the name is worked out here. It sets the
  // running app's version to 2.0.0.
  provider->ParseFile(R"({"all":[{"name":)" + std::to_string(kiv::Kiv::H("App.Version")) + R"(,"value":"2.0.0"}]})");
  kiv::KivConfig config{provider};
  std::vector<std::string> errors;
  auto handle = kiv::KivEvent::Subscribe(
      owner, kiv::KivEvent::Handler([&](const kiv::EventParameter& ep) {
        if (ep.Id != kiv::KivFrameworkEvent::ErrorOccurred) return;
        using P = kiv::KivFrameworkEventParameterId;
        errors.push_back(ep.S(P::ErrorCode) + "|" + ep.S(P::SystemName) + "|" + ep.S(P::Message));
      }),
      kiv::KivFrameworkEvent::EventAtt);

  struct Case {
    std::string text;
    std::string app;
    std::string expect;  // empty: E0003
  };
  const std::string table = R"([{"app":"1.9.0","asset":"1.9.0.3"},{"app":"2.0.0"},{"app":"2.0.0","asset":"9"}])";
  for (const Case& c : {Case{"1.2.3.4", "2.0.0", "2.0.0.0"}, Case{"0.0.0.0", "2.0.0", "2.0.0.0"},
                        Case{"1.2.3.4", "1.2.3.4", ""}, Case{table, "1.9.0", "1.9.0.3"},
                        Case{table, "2.0.0", "0.0.0.0"}, Case{table, "2.0.1", ""}, Case{table, "1.9.0 ", ""},
                        Case{"[]", "2.0.0", ""}}) {
    SCOPED_TRACE(c.text + " / " + c.app);
    AssetVersionApiResult versions(c.text);
    errors.clear();
    if (!c.expect.empty()) {
      EXPECT_EQ(versions.GetAssetVersion(c.app), c.expect);
      EXPECT_TRUE(errors.empty());
    } else {
      EXPECT_THROW((void)versions.GetAssetVersion(c.app), kiv::KivException);
      // A miss is reported twice over, by the exception and by exactly one event.
      EXPECT_EQ(errors, std::vector<std::string>{"E0003|AssetVersionApiResult|server download asset setting not "
                                                 "found. please check the server data."});
    }
  }

  // Only a text shaped as a version is taken as one: other texts are read as the table.
  for (const std::string bad : {"abcdefg", "1.2.3.x", "1..2.34", "{\"a\":1", "{\"app\":\"2.0.0\"}", "[1,2]", ""}) {
    // The constructor itself throws. Some of these are not JSON, such as "1.2.3.x"; others parse
    // but are an object instead of a list, or a list of numbers instead of rows.
    EXPECT_ANY_THROW(AssetVersionApiResult{bad}) << bad;
  }
  AssetVersionApiResult versions(table);
  // Both rows for 2.0.0 are written back in their order, though a lookup reaches only the first,
  // and the missing asset becomes null.
  EXPECT_EQ(json::parse(versions.Serialize()),
            json::parse(R"([{"app":"1.9.0","asset":"1.9.0.3"},{"app":"2.0.0","asset":null},{"app":"2.0.0","asset":"9"}])"));
  versions.Clear();
  EXPECT_EQ(versions.Serialize(), "[]");
  // The handler holds a reference to the local errors list, so it has to be removed before the
  // test returns.
  kiv::KivEvent::UnSubscribe(handle);
}

}  // namespace
}  // namespace nerolu
