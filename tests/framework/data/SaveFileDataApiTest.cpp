// The save-file data APIs: records read into the data model store with their defaults and
// version flag, written from the store, deleted from disk and store; failed runs that must
// leave the store and the result state alone, and end as Error through the executor.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/serialize/JsonField.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/SaveFileDataDeleteApi.h"
#include "framework/data/save/SaveFileDataReadApi.h"
#include "framework/data/save/SaveFileDataWriteApi.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

// Checks the three save-file APIs, which move one record between an encrypted file and the model
// store. The store is the meeting point: a read puts its record there, a write takes the record
// from there, and a delete clears both sides. Tests therefore plant a different record or clear
// the store before reading, so that the values they find must come from the file. Direct runs
// rethrow failures and leave the state at Executing, while runs through KivDataApi end as Error.
// The version-change hook is static and has to be cleared around each test.
constexpr const char* kSaveApiKey = "SaveApiTestKey0123456789abcdefXY";
constexpr const char* kName = "FishingProgressSaveFileData";

// The JSON functions cover the two fields declared here; the version member comes from the base.
// The initial values 0 and "harbor" mark a freshly made record, as the tests pass other values in
// their own defaults.
struct ProgressRecord : JsonDataModel<ProgressRecord, SaveFileDataModelBase> {
  std::int32_t coins = 0;
  std::string spot = "harbor";

  friend void to_json(nlohmann::json& j, const ProgressRecord& r) {
    j["coins"] = r.coins;
    j["spot"] = r.spot;
  }
  friend void from_json(const nlohmann::json& j, ProgressRecord& r) {
    ReadOptional(j, "coins", r.coins);
    ReadOptional(j, "spot", r.spot);
  }
};

// Returns a new object on each call, so comparing pointers tells which record the store holds.
std::shared_ptr<ProgressRecord> Progress(std::int32_t coins, std::string spot) {
  auto record = std::make_shared<ProgressRecord>();
  record->coins = coins;
  record->spot = std::move(spot);
  return record;
}

class SaveFileDataApiTest : public ::testing::Test {
 protected:
  // Points the engine's persistent data at the temporary folder, so save files end up there. The
  // folder has to be declared before the engine for this.
  SaveFileDataApiTest() : engine(test_support::PersistentDataIn(folder)) {}
  void SetUp() override {
    // A hook left over from elsewhere would migrate files that a test expects to be discarded.
    SaveFileSaveLoader::OnChangeVersionFunc = nullptr;
  }
  void TearDown() override {
    SaveFileSaveLoader::OnChangeVersionFunc = nullptr;
    DataUiHook::Reset();
    facade.Dispose();
  }

  /// Runs the data API's ExecuteAsync to its end and rethrows its failure.
  void Run(IDataApi& api, plat::CancellationToken token = {}) {
    auto run = api.ExecuteAsync(std::move(token));
    // RunUntil only waits, up to its limit of 100; a failure stays in the task until Result
    // rethrows it. That is what lets callers wrap Run in EXPECT_THROW.
    engine.RunUntil([&] { return run.IsCompleted(); }, 100);
    ASSERT_TRUE(run.IsCompleted());
    run.Result();
  }

  /// Writes `record` at `version` as the file of kName, outside the APIs.
  void WriteFile(ProgressRecord record, std::int32_t version) {
    auto write = SaveFileSaveLoader::SaveAsync<ProgressRecord>(kName, version, record, {});
    engine.RunUntilComplete(write);
  }

  [[nodiscard]] std::filesystem::path FilePath() const { return SaveFileSaveLoader::MakePath(kName); }

  test_support::TemporaryFolder folder;
  plat::Engine engine;
  std::shared_ptr<DataModelContainer> models = std::make_shared<DataModelContainer>();
  KivDataModel facade{models};

 private:
  test_support::ScopedEncryptKey key_{kSaveApiKey};
};

TEST_F(SaveFileDataApiTest, ReadWithoutAFileStoresTheDefaultRecordItself) {
  const auto defaults = Progress(100, "pier");
  SaveFileDataReadApi<ProgressRecord> api(kName, 1, defaults);
  Run(api);
  EXPECT_EQ(api.ResultType(), DataApiResultType::Success);
  // Having no file counts as a version change too, as does a file that cannot be read.
  EXPECT_TRUE(api.IsVersionChanged);
  EXPECT_EQ(models->Get<ProgressRecord>(), defaults) << "the same object, not a copy";
  EXPECT_EQ(api.GetResult(), defaults);
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "a read writes nothing";

  // Without a default record the API makes one of its own with the initial field values.
  SaveFileDataReadApi<ProgressRecord> withoutDefault(kName);
  Run(withoutDefault);
  const auto fresh = models->Get<ProgressRecord>();
  EXPECT_NE(fresh, defaults);
  EXPECT_EQ(fresh->coins, 0);
  EXPECT_EQ(fresh->spot, "harbor");
  EXPECT_TRUE(withoutDefault.IsVersionChanged);
}

TEST_F(SaveFileDataApiTest, WriteThenReadRoundTripsThroughTheStore) {
  // The store is empty here, so the write has to create the record before it can save it.
  SaveFileDataWriteApi<ProgressRecord> write(kName, 3);
  Run(write);
  EXPECT_EQ(write.ResultType(), DataApiResultType::Success);
  const auto written = models->Get<ProgressRecord>();
  EXPECT_EQ(written->version, 3) << "a new record was made, stored and written at the version";
  EXPECT_TRUE(std::filesystem::exists(FilePath()));

  // Changes the stored object in place. The second run of the same API picks this up, because the
  // record is taken from the store at the time of the run.
  written->coins = 42;
  written->spot = "lighthouse";
  Run(write);

  // Neither this record nor the default of -1 matches what was written, so 42 can only come from
  // the file.
  auto earlier = models->Set(Progress(1, "earlier"));
  SaveFileDataReadApi<ProgressRecord> read(kName, 3, Progress(-1, "default"));
  // Set to true beforehand, so finding false afterwards shows that a successful read assigns the
  // flag.
  read.IsVersionChanged = true;
  Run(read);
  const auto stored = models->Get<ProgressRecord>();
  EXPECT_NE(stored, earlier) << "the read record replaces the earlier one";
  EXPECT_EQ(stored->coins, 42);
  EXPECT_EQ(stored->spot, "lighthouse");
  EXPECT_FALSE(read.IsVersionChanged) << "read at the required version";
}

TEST_F(SaveFileDataApiTest, OtherVersionIsMigratedOrReplacedByTheDefault) {
  // The file has version 1 and the read asks for 2, which makes the loader choose between
  // migrating and discarding.
  WriteFile(*Progress(7, "river"), 1);
  SaveFileDataReadApi<ProgressRecord> discard(kName, 2, Progress(0, "default"));
  Run(discard);
  EXPECT_TRUE(discard.IsVersionChanged);
  EXPECT_EQ(models->Get<ProgressRecord>()->spot, "default");
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "no hook: the file is discarded";

  // The first read removed the file, so it is written again for the migration.
  WriteFile(*Progress(7, "river"), 1);
  SaveFileSaveLoader::OnChangeVersionFunc = [](const std::string&, SaveFileDataModelBase& entity, std::int32_t,
                                               std::int32_t) {
    // The cast holds because this test reads no other record type. The coins go from 7 to 70 and
    // the spot is left alone, so "river" shows that the file's record was kept and not the
    // default. Returning false does not stop the migrated record from being stored.
    static_cast<ProgressRecord&>(entity).coins *= 10;
    return false;
  };
  SaveFileDataReadApi<ProgressRecord> migrate(kName, 2, Progress(0, "default"));
  Run(migrate);
  EXPECT_TRUE(migrate.IsVersionChanged);
  EXPECT_EQ(models->Get<ProgressRecord>()->coins, 70);
  EXPECT_EQ(models->Get<ProgressRecord>()->spot, "river");
}

TEST_F(SaveFileDataApiTest, DeleteRemovesFileAndStoredRecord) {
  WriteFile(*Progress(5, "bay"), 1);
  // WriteFile bypasses the store, so the stored half of the record is planted separately.
  models->Set(Progress(5, "bay"));
  SaveFileDataDeleteApi<ProgressRecord> remove(kName);
  Run(remove);
  EXPECT_EQ(remove.ResultType(), DataApiResultType::Success);
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  EXPECT_FALSE(models->Contains<ProgressRecord>());

  SaveFileDataReadApi<ProgressRecord> read(kName, 1, Progress(99, "default"));
  // This API has not run. GetResult goes to the store, which knows nothing of the 99 given as the
  // default.
  EXPECT_EQ(read.GetResult()->coins, 0) << "a fresh default record, not the read API's DefaultData";

  SaveFileDataDeleteApi<ProgressRecord> again(kName);
  Run(again);
  EXPECT_EQ(again.ResultType(), DataApiResultType::Success) << "a missing file is no error";
}

TEST_F(SaveFileDataApiTest, SynchronousAndDoNotRetryReadsMatchTheAsynchronousRead) {
  WriteFile(*Progress(11, "lake"), 1);
  // No version is passed. The flag stays false below, so the default required version agrees with
  // the 1 in the file.
  SaveFileDataReadApi<ProgressRecord> sync(kName);
  sync.Execute();
  EXPECT_EQ(sync.ResultType(), DataApiResultType::Success);
  EXPECT_FALSE(sync.IsVersionChanged);
  EXPECT_EQ(models->Get<ProgressRecord>()->coins, 11);

  // Without this the second read could pass on the record left by the first.
  models->Clear<ProgressRecord>();
  SaveFileDataReadApi<ProgressRecord> once(kName);
  auto run = once.ExecuteDoNotRetryAsync({});
  engine.RunUntilComplete(run);
  EXPECT_EQ(once.ResultType(), DataApiResultType::Success);
  EXPECT_EQ(models->Get<ProgressRecord>()->spot, "lake");
}

TEST_F(SaveFileDataApiTest, UnreadableContentsAreKeptAsideAndTheDefaultRecordIsStored) {
  // Nothing has been saved yet, so the folder may not exist, and an ofstream does not create it.
  std::filesystem::create_directories(FilePath().parent_path());
  for (const bool async : {true, false}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // read. The first pass moves the file away, hence a new one per pass; on the second pass the
    // copy kept aside earlier is already there and must not get in the way.
    std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << "this is not a save file at all";
    models->Set(Progress(3, "earlier"));
    const auto fallback = Progress(0, "default");
    SaveFileDataReadApi<ProgressRecord> read(kName, 1, fallback);
    if (async) {
      Run(read);
    } else {
      read.Execute();
    }
    EXPECT_EQ(read.ResultType(), DataApiResultType::Success) << async;
    EXPECT_EQ(models->Get<ProgressRecord>(), fallback) << async;
    EXPECT_TRUE(read.IsVersionChanged) << async;
    EXPECT_FALSE(std::filesystem::exists(FilePath())) << async;
    EXPECT_TRUE(std::filesystem::exists(FilePath().string() + SaveFileSaveLoader::UnreadableSuffix)) << async;
  }
}

TEST_F(SaveFileDataApiTest, FailedRunsLeaveStoreFlagAndResultAlone) {
  // A migration that fails: the read fails, the file stays.
  SaveFileDataWriteApi<ProgressRecord> older(kName, 1);
  models->Set(Progress(1, "older"));
  Run(older);
  // The explicit bool return type is needed, as a body that only throws would be deduced as void
  // and not fit the hook.
  SaveFileSaveLoader::OnChangeVersionFunc = [](const std::string&, SaveFileDataModelBase&, std::int32_t,
                                               std::int32_t) -> bool {
    throw std::runtime_error("the migration failed");
  };
  const auto earlier = models->Set(Progress(3, "earlier"));
  SaveFileDataReadApi<ProgressRecord> read(kName, 2, Progress(0, "default"));
  // Moves the flag off the value a new API starts with, so that a failing read that reset it would
  // be noticed.
  read.IsVersionChanged = true;
  EXPECT_ANY_THROW(Run(read));
  EXPECT_ANY_THROW(read.Execute());
  EXPECT_EQ(models->Get<ProgressRecord>(), earlier);
  EXPECT_TRUE(read.IsVersionChanged) << "kept its earlier value";
  EXPECT_EQ(read.ResultType(), DataApiResultType::Executing);
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
  SaveFileSaveLoader::OnChangeVersionFunc = nullptr;

  // Cancelled write and delete: nothing touched.
  plat::CancellationTokenSource cancelled;
  // Cancelled before either run starts, so the operations must give up before touching the file or
  // the store.
  cancelled.Cancel();
  const auto before = std::filesystem::file_size(FilePath());
  SaveFileDataWriteApi<ProgressRecord> write(kName);
  EXPECT_THROW(Run(write, cancelled.Token()), plat::OperationCanceledException);
  EXPECT_EQ(write.ResultType(), DataApiResultType::Executing);
  SaveFileDataDeleteApi<ProgressRecord> remove(kName);
  EXPECT_THROW(Run(remove, cancelled.Token()), plat::OperationCanceledException);
  EXPECT_EQ(remove.ResultType(), DataApiResultType::Executing);
  EXPECT_TRUE(models->Contains<ProgressRecord>()) << "a failed delete keeps the stored record";
  EXPECT_EQ(std::filesystem::file_size(FilePath()), before);
}

TEST_F(SaveFileDataApiTest, ThroughTheFacadeAFailedReadEndsAsErrorAndReachesTheCaller) {
  auto executor = std::make_shared<DataApiExecutor>();
  // Constructing the facade is what makes the static KivDataApi::ExecuteAsync calls below use this
  // executor.
  KivDataApi dataApi{executor};
  int overlay = 0;
  DataUiHook::openLoading = [&] { ++overlay; };
  DataUiHook::closeLoading = [&](bool) { --overlay; };

  // The usual round: read (default), change in place, write, read back.
  auto read = std::make_shared<SaveFileDataReadApi<ProgressRecord>>(kName, 1, Progress(10, "start"));
  auto first = KivDataApi::ExecuteAsync(read);
  engine.RunUntilComplete(first);
  // Raises the default 10 to 15 in the stored object itself; the write then saves that object
  // without being handed it.
  read->GetResult()->coins += 5;
  auto write = std::make_shared<SaveFileDataWriteApi<ProgressRecord>>(kName, 1);
  auto second = KivDataApi::ExecuteAsync(write);
  engine.RunUntilComplete(second);
  // With the store emptied, 15 must come from the file. Falling back to the default would give 15
  // as well, since that object was changed in place, so the false version flag below is what rules
  // it out.
  models->Clear<ProgressRecord>();
  auto third = KivDataApi::ExecuteAsync(read);
  engine.RunUntilComplete(third);
  EXPECT_EQ(read->GetResult()->coins, 15);
  EXPECT_FALSE(read->IsVersionChanged);
  EXPECT_EQ(overlay, 0);

  SaveFileSaveLoader::OnChangeVersionFunc = [](const std::string&, SaveFileDataModelBase&, std::int32_t,
                                               std::int32_t) -> bool {
    throw std::runtime_error("the migration failed");
  };
  // The file is at version 1, so asking for 2 on the same API object brings in the throwing hook.
  read->RequiredVersion = 2;
  auto failed = KivDataApi::ExecuteAsync(read);
  engine.RunUntil([&] { return failed.IsCompleted(); }, 100);
  ASSERT_TRUE(failed.IsCompleted()) << "the caller is released without a token";
  // A thrown failure reaches the caller through the task and also sets the state to Error, where a
  // direct run would leave Executing.
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_EQ(read->ResultType(), DataApiResultType::Error);
  // The loading overlay must be closed after a failed run as well.
  EXPECT_EQ(overlay, 0);
  dataApi.Dispose();
}

}  // namespace
}  // namespace kiv
