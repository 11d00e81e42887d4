// The read-asset data API: JSON and encrypted MessagePack master data (made with the
// openssl command line) read from the asset root into the data model store; assets that
// need a download first; documents that do not decrypt or decode.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/model/DataModelBase.h"
#include "framework/data/masterdata/DataModelConst.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/masterdata/ReadAssetDataApi.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/MemoryContentServer.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "platform/engine/Engine.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using plat::test::Quote;
using plat::test::RunCommand;

// Checks how one master-data asset gets from disk into the model store, as plain JSON or as
// MessagePack encrypted with AES-256-CBC. The fixture writes assets below a temporary root, and
// the encrypted ones come from the openssl command, so decryption is tested against another
// implementation. A test then runs a ReadAssetDataApi and compares its result state, the stored
// object and the asset cache. Key and vector are process-wide settings that the fixture installs
// for one test and puts back afterwards. A run that stores nothing leaves the state at Executing;
// the executor is what turns that into Error.
constexpr const char* kKey = "MasterDataKey0123456789abcdefXYZ";
// Sixteen characters fill one AES block, and the 32 characters of the key make 256 bits. Encrypted
// passes both on byte for byte, so a change of length would no longer fit the cipher.
constexpr const char* kIv = "MasterIv16Chars0";
constexpr const char* kLocalJson = "Assets/Project/Runtime/Asset/Local/MasterData/FishMasterData.json";
// Must stay equal to kLocalJson with its .json turned into .bytes, since the API derives the
// second address from the first.
constexpr const char* kLocalBytes = "Assets/Project/Runtime/Asset/Local/MasterData/FishMasterData.bytes";

struct FishRow {
  int Id = 0;
  std::string Name;
  MSGPACK_DEFINE_MAP(Id, Name);
};

void to_json(nlohmann::json& j, const FishRow& row) { j = {{"Id", row.Id}, {"Name", row.Name}}; }
// A value of the wrong type still throws here, which the test of undecodable documents relies on.
void from_json(const nlohmann::json& j, FishRow& row) {
  ReadOptional(j, "Id", row.Id);
  ReadOptional(j, "Name", row.Name);
}

/// A master-data table that builds its lookup when stored.
struct FishTable : JsonDataModel<FishTable> {
  std::vector<FishRow> Rows;
  std::map<int, std::string> byId;
  // Left out of both the JSON and the MessagePack form, so it counts the calls on this one object.
  // A value of 1 after a read means a new object, initialised once.
  int initializeCount = 0;

  // The lookup is not part of the serialised data and has to be rebuilt after decoding. A repeated
  // Id keeps the name of its last row.
  void InitializeDataModel() override {
    ++initializeCount;
    byId.clear();
    for (const auto& row : Rows) byId[row.Id] = row.Name;
  }

  friend void to_json(nlohmann::json& j, const FishTable& t) { j["Rows"] = t.Rows; }
  friend void from_json(const nlohmann::json& j, FishTable& t) { ReadOptional(j, "Rows", t.Rows); }
  MSGPACK_DEFINE_MAP(Rows);
};

/// A table read only as JSON.
struct JsonOnlyTable : DataModelBase {};

std::vector<std::uint8_t> Pack(const FishTable& table) {
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, table);
  // Copies the bytes out, because the buffer's memory ends with this function.
  return {reinterpret_cast<const std::uint8_t*>(buffer.data()),
          reinterpret_cast<const std::uint8_t*>(buffer.data()) + buffer.size()};
}

// Fills Rows without initialising the model, so byId stays empty until the table is stored.
FishTable Table(std::vector<FishRow> rows) {
  FishTable table;
  table.Rows = std::move(rows);
  return table;
}

class ReadAssetApiTest : public ::testing::Test {
 protected:
  // The data API password serves as the cipher's vector. It is static, so the earlier value is
  // kept and restored in TearDown; otherwise it would leak into later tests.
  void SetUp() override {
    previousIv_ = KivDataApi::DataApiPassword();
    KivDataApi::SetDataApiPassword(kIv);
  }
  // Runs while the fixture's members still exist. The two frames between UnloadAll and Clear give
  // the engine a chance to finish what the unloading started before the controller's state is
  // dropped.
  void TearDown() override {
    AddressableController::UnloadAll();
    engine.StepFrames(2);
    AddressableController::Clear();
    AddressableController::Reset();
    DataUiHook::Reset();
    facade.Dispose();
    KivDataApi::SetDataApiPassword(previousIv_);
  }

  [[nodiscard]] std::filesystem::path root() const { return folder.path() / "root"; }

  void PutFile(const std::string& address, std::span<const std::uint8_t> bytes) {
    const auto path = root() / address;
    // Addresses contain folders, and opening a file for writing does not create them.
    std::filesystem::create_directories(path.parent_path());
    plat::test::WriteFile(path, bytes);
  }
  void PutText(const std::string& address, const std::string& text) {
    PutFile(address, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }

  /// `plain` encrypted by `openssl enc` under `key` and `iv` (the asset as the build makes it).
  std::vector<std::uint8_t> Encrypted(std::span<const std::uint8_t> plain, const std::string& key = kKey,
                                      const std::string& iv = kIv) {
    // Both file names are reused by each call, so the result is read back into memory before
    // returning and a later call cannot change it.
    const auto in = folder.File("plain.bin");
    const auto out = folder.File("cipher.bin");
    plat::test::WriteFile(in, plain);
    // With -K and -iv openssl takes the raw key and vector in hex: 32 characters become 64 digits,
    // 16 become 32. No password is derived and no salt header is written, so the output is pure
    // ciphertext with padding.
    const auto result = RunCommand("openssl enc -aes-256-cbc -K " + plat::ToHexLower(plat::AsBytes(key)) + " -iv " +
                                   plat::ToHexLower(plat::AsBytes(iv)) + " -in " + Quote(in) + " -out " + Quote(out));
    // A fatal assertion cannot be used in a function that returns a value, so a failed command is
    // reported and the test goes on.
    EXPECT_EQ(result.status, 0) << result.output;
    return plat::test::ReadFile(out);
  }

  template <class Api>
  void Run(Api& api) {
    // A run that finds no asset on the device also ends normally, so callers have to look at
    // ResultType themselves.
    auto run = api.ExecuteAsync({});
    engine.RunUntilComplete(run);
  }

  // The folder comes first because the store's settings are built from root(), which reads it. It
  // is also destroyed after the engine and the store.
  test_support::TemporaryFolder folder;
  plat::Engine engine;
  std::shared_ptr<plat::MemoryContentServer> server = std::make_shared<plat::MemoryContentServer>();
  plat::AssetStore store{plat::AssetStoreSettings{root(), folder.path() / "cache", server}};
  std::shared_ptr<DataModelContainer> models = std::make_shared<DataModelContainer>();
  // Connects the static KivDataModel::Get to the container above; TearDown disposes it so that the
  // next fixture can install its own.
  KivDataModel facade{models};

 private:
  test_support::ScopedEncryptKey key_{kKey};
  std::string previousIv_;
};

TEST_F(ReadAssetApiTest, EncryptedMessagePackFormIsReadFromTheBytesAddress) {
  ASSERT_EQ(RunCommand("openssl version").status, 0) << "the openssl command line is required";
  PutFile(kLocalBytes, Encrypted(Pack(Table({{1, "Zavo"}, {2, "Rusalka"}}))));
  // A decoy with one row of Id 9. Reading this form by mistake would give one row where two are
  // expected.
  PutText(kLocalJson, R"({"Rows":[{"Id":9,"Name":"json form"}]})");

  ReadAssetDataApi<FishTable> api(kLocalJson, /*isMessagePack=*/true);
  EXPECT_EQ(api.LoadAddress(), kLocalBytes);
  Run(api);

  EXPECT_EQ(api.ResultType(), DataApiResultType::Success);
  const auto table = api.GetResult();
  EXPECT_EQ(table, models->Get<FishTable>());
  ASSERT_EQ(table->Rows.size(), 2U);
  EXPECT_EQ(table->byId.at(2), "Rusalka") << "the lookup was built when the table was stored";
  EXPECT_EQ(table->initializeCount, 1);
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty()) << "the asset is released once decoded";
}

TEST_F(ReadAssetApiTest, JsonFormAndRemoteCopyReplaceTheStoredModel) {
  PutText(kLocalJson, R"({"Rows":[{"Id":1,"Name":"local"}]})");
  std::string remote = kLocalJson;
  // Swaps the first occurrence in the path, giving the same file name under the remote folder. If
  // the text were absent, find would return npos and replace would throw.
  remote.replace(remote.find(DataModelConst::Local), DataModelConst::Local.size(), DataModelConst::Remote);
  PutText(remote, R"({"Rows":[{"Id":1,"Name":"remote"},{"Id":3,"Name":"new"}]})");

  ReadAssetDataApi<FishTable> local(kLocalJson);
  Run(local);
  EXPECT_EQ(local.GetResult()->byId.at(1), "local");

  ReadAssetDataApi<FishTable> remoteApi(remote);
  auto run = remoteApi.ExecuteDoNotRetryAsync({});
  engine.RunUntilComplete(run);
  EXPECT_EQ(remoteApi.ResultType(), DataApiResultType::Success);
  const auto table = KivDataModel::Get<FishTable>();
  EXPECT_EQ(table->byId.at(1), "remote");
  EXPECT_EQ(table->byId.at(3), "new");
  // Refilling the table of the first read would have given 2.
  EXPECT_EQ(table->initializeCount, 1) << "a new object, initialised when stored";
}

TEST_F(ReadAssetApiTest, SynchronousExecuteReadsWithoutWaiting) {
  PutFile(kLocalBytes, Encrypted(Pack(Table({{5, "Koi"}}))));
  ReadAssetDataApi<FishTable> api(kLocalJson, true);
  api.Execute();
  EXPECT_EQ(api.ResultType(), DataApiResultType::Success);
  EXPECT_EQ(api.GetResult()->byId.at(5), "Koi");

  // The API stays in MessagePack mode, so this address is changed to its .bytes form as well, and
  // neither file exists.
  api.ChangeAddress("Assets/Missing/Nothing.json");
  EXPECT_ANY_THROW(api.Execute()) << "no existence test: a missing asset fails the load";
}

TEST_F(ReadAssetApiTest, GetResultBeforeAnyRunIsTheStoresDefault) {
  ReadAssetDataApi<FishTable> api(kLocalJson);
  // GetResult asks the store and not the run. The store makes an empty table and keeps it, as the
  // comparison of pointers below shows.
  const auto table = api.GetResult();
  EXPECT_TRUE(table->Rows.empty());
  EXPECT_EQ(table, models->Get<FishTable>());
}

TEST_F(ReadAssetApiTest, AssetThatIsNotOnTheDeviceStoresNothing) {
  // The remote copy is named by the catalogue but not downloaded yet.
  const std::string domain = "https://cdn.test/";
  // Only this .bytes address enters the catalogue. The loop below therefore covers two situations:
  // the MessagePack asset is known but not downloaded, and the JSON address is not known at all.
  const std::string remoteBytes = ReadAssetData::MessagePackAddress(
      "Assets/Project/Runtime/Asset/Remote/MasterData/FishMasterData.json");
  const auto body = Encrypted(Pack(Table({{7, "remote"}})));
  const std::string url = domain + "asset/Android/1.0/fish";
  server->Put(url, body);
  server->Put(AddressableController::CatalogAddress(domain, "1.0"),
              nlohmann::json{{"locatorId", "Remote 1.0"},
                             {"entries", {{{"address", remoteBytes},
                                           {"url", url},
                                           {"size", body.size()},
                                           {"hash", "h1"},
                                           {"labels", nlohmann::json::array()}}}}}
                  .dump());
  auto catalogue = AddressableController::LoadContentCatalogAsync(domain, "1.0", {});
  ASSERT_TRUE(engine.RunUntilComplete(catalogue).IsValid());

  // Gives the store something to lose, so the pointer check shows that an empty run neither
  // replaces nor clears it.
  auto earlier = models->Set(std::make_shared<FishTable>(Table({{1, "earlier"}})));
  for (const bool isMessagePack : {true, false}) {
    SCOPED_TRACE(isMessagePack ? "MessagePack" : "JSON");
    ReadAssetDataApi<FishTable> api("Assets/Project/Runtime/Asset/Remote/MasterData/FishMasterData.json",
                                    isMessagePack);
    Run(api);
    EXPECT_EQ(api.ResultType(), DataApiResultType::Executing) << "left as it was";
    EXPECT_EQ(models->Get<FishTable>(), earlier);
  }

  // Through the executor the empty run ends as Error instead of waiting for ever.
  int overlay = 0;
  // Counts openings minus closings, so 0 at the end means that no loading overlay is left open.
  DataUiHook::openLoading = [&] { ++overlay; };
  DataUiHook::closeLoading = [&](bool) { --overlay; };
  auto executor = std::make_shared<DataApiExecutor>();
  auto api = std::make_shared<ReadAssetDataApi<FishTable>>(
      "Assets/Project/Runtime/Asset/Remote/MasterData/FishMasterData.json", true);
  auto run = executor->ExecuteAsync(api);
  // The limit of 100 turns a run that hangs into a failed assertion.
  engine.RunUntil([&] { return run.IsCompleted(); }, 100);
  // The task itself succeeds, as nothing was thrown; the failure shows in ResultType alone.
  ASSERT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_EQ(api->ResultType(), DataApiResultType::Error);
  EXPECT_EQ(overlay, 0);
}

TEST_F(ReadAssetApiTest, DocumentsThatDoNotDecryptOrDecodeFailAndStoreNothing) {
  const auto good = Pack(Table({{1, "Zavo"}}));
  msgpack::sbuffer notATable;
  // Well-formed MessagePack, but a string where the table needs a map.
  msgpack::pack(notATable, std::string("just a text"));
  const std::vector<std::uint8_t> notATableBytes(
      reinterpret_cast<const std::uint8_t*>(notATable.data()),
      reinterpret_cast<const std::uint8_t*>(notATable.data()) + notATable.size());
  // The packed table is 22 bytes, which padding extends to 32. Cutting 3 leaves 29, no multiple of
  // the 16-byte block.
  auto truncated = Encrypted(good);
  truncated.resize(truncated.size() - 3);
  std::vector<std::uint8_t> trailing = good;
  // 0xC0 is a complete nil value. The table before it decodes, so the reader must also insist that
  // nothing follows.
  trailing.push_back(0xC0);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // A wrong vector garbles only the first block in CBC mode and leaves the padding at the end
  // intact, so that case has to fail while decoding: the first byte 0x81, a map of one entry,
  // comes back as 0x8D, a map of thirteen. The unencrypted case has 22 bytes and so is not made of
  // whole blocks either.
  const Case cases[] = {
      {"another key", Encrypted(good, "AnotherKey0123456789abcdefXYZ012")},
      {"another vector", Encrypted(good, kKey, "AnotherIv16Char0")},
      {"not whole blocks", truncated},
      {"plain MessagePack", good},
      {"not a table", Encrypted(notATableBytes)},
      {"a second value after the table", Encrypted(trailing)},
  };
  auto earlier = models->Set(std::make_shared<FishTable>(Table({{1, "earlier"}})));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(kLocalBytes, c.bytes);
    ReadAssetDataApi<FishTable> api(kLocalJson, true);
    auto run = api.ExecuteAsync({});
    // Waits without rethrowing, so the faulted task can be inspected. The synchronous form then
    // has to fail on the same file.
    engine.RunUntil([&] { return run.IsCompleted(); }, 100);
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_ANY_THROW(api.Execute());
    EXPECT_EQ(api.ResultType(), DataApiResultType::Executing);
    EXPECT_EQ(models->Get<FishTable>(), earlier);
    EXPECT_TRUE(AddressableController::HandleAssetCache().empty()) << "released after a failed decode too";
  }

  PutText(kLocalJson, R"({"Rows":[{"Id":"not a number"}]})");
  ReadAssetDataApi<FishTable> json(kLocalJson);
  EXPECT_ANY_THROW(json.Execute());
  PutText(kLocalJson, "{\"Rows\":[");
  EXPECT_ANY_THROW(json.Execute());
  EXPECT_EQ(models->Get<FishTable>(), earlier);

  PutText("Assets/Json/Only.json", "{}");
  ReadAssetDataApi<JsonOnlyTable> jsonOnly("Assets/Json/Only.json", true);
  // The file exists and decrypts, so the logic_error comes from the table type and not from a
  // missing or damaged asset.
  PutFile("Assets/Json/Only.bytes", Encrypted(good));
  EXPECT_THROW(jsonOnly.Execute(), std::logic_error) << "a table without a MessagePack form says so";
  // The flag is honoured on the next run of the same object, which now reads the JSON file.
  jsonOnly.IsMessagePack = false;
  jsonOnly.Execute();
  EXPECT_EQ(jsonOnly.ResultType(), DataApiResultType::Success);
}

TEST(ReadAssetDataTest, EveryJsonSuffixBecomesBytes) {
  EXPECT_EQ(ReadAssetData::MessagePackAddress("A/B.json"), "A/B.bytes");
  // The replacement covers the whole address and not just its end, so a folder with .json in its
  // name changes too.
  EXPECT_EQ(ReadAssetData::MessagePackAddress("A.json/B.json"), "A.bytes/B.bytes");
  EXPECT_EQ(ReadAssetData::MessagePackAddress("A/B.txt"), "A/B.txt");
  EXPECT_EQ(ReadAssetData::MessagePackAddress(""), "");
}

}  // namespace
}  // namespace kiv
