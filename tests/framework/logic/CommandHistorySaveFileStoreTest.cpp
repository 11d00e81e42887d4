// The command history kept in save files: the server's save, load and delete through the
// save-file data APIs (with and without the data-API executor), versions, damaged files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/logic/command/CommandHistoryData.h"
#include "framework/logic/command/CommandHistoryServer.h"
#include "framework/logic/command/CommandHistorySaveFileStore.h"
#include "framework/logic/command/CommandServer.h"
#include "platform/engine/Engine.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

constexpr const char* kKey = "HistoryStoreKey0123456789abcdefX";
// The tests compare this text character for character and never parse it; what matters is that it
// differs from the empty default.
constexpr const char* kHistory = R"([{"type":"Catch","frame":5}])";

class CommandHistorySaveFileStoreTest : public ::testing::Test {
 protected:
  CommandHistorySaveFileStoreTest() : engine(test_support::PersistentDataIn(folder)) {}
  void SetUp() override {
    // The hook is static, so one left by another test would migrate old records instead of letting
    // them be discarded.
    SaveFileSaveLoader::OnChangeVersionFunc = nullptr;
    // Opening adds one and closing takes one away, so a test that ends at 0 has seen as many
    // closes as opens.
    DataUiHook::openLoading = [this] { ++overlay; };
    DataUiHook::closeLoading = [this](bool) { --overlay; };
    server.SetHistoryStore(store);
  }
  // The hooks capture this fixture, so they are reset before it goes away; a later call would
  // otherwise reach a dead object.
  void TearDown() override {
    DataUiHook::Reset();
    dataApi.Dispose();
    models.Dispose();
  }

  // Steps the engine until the task completes, with 100 as the bound so that a stuck task fails
  // the test instead of hanging it. Result() rethrows what the task failed with, which is why a
  // cancelled delete can be checked by wrapping Await in EXPECT_THROW.
  template <class T>
  T Await(plat::Task<T>& task) {
    engine.RunUntil([&] { return task.IsCompleted(); }, 100);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }

  /// The record on disk, read outside the store.
  std::shared_ptr<CommandHistorySaveRecord> OnDisk(std::int32_t version = SavaDataConst::SaveFileVersion) {
    return SaveFileSaveLoader::Load<CommandHistorySaveRecord>(SavaDataConst::SaveFileName, version).first;
  }
  [[nodiscard]] std::filesystem::path FilePath() const {
    return SaveFileSaveLoader::MakePath(SavaDataConst::SaveFileName);
  }

  // Declared before the engine because the constructor derives the engine's persistent data
  // location from it; members are built in declaration order.
  test_support::TemporaryFolder folder;
  plat::Engine engine;
  KivDataModel models{std::make_shared<DataModelContainer>()};
  KivDataApi dataApi{std::make_shared<DataApiExecutor>()};
  std::shared_ptr<CommandHistorySaveFileStore> store = std::make_shared<CommandHistorySaveFileStore>();
  CommandServer server;
  int overlay = 0;

 private:
  // Built last and destroyed first, yet in place from SetUp through TearDown, as both run while
  // the fixture object exists.
  test_support::ScopedEncryptKey key_{kKey};
};

// The history read without a file has version 0 and empty text. The record still reaches the disk,
// and with version 1, because the write stamps the requested version on it.
TEST_F(CommandHistorySaveFileStoreTest, SaveWithoutAFileWritesTheDefaults) {
  auto save = server.SaveHistoryAsync(SavaDataConst::SaveFileName, SavaDataConst::SaveFileVersion, {});
  Await(save);
  const auto written = OnDisk();
  ASSERT_NE(written, nullptr) << "the file exists at the required version";
  EXPECT_EQ(written->version, 1);
  EXPECT_EQ(written->CommandListJson, "");
  EXPECT_EQ(overlay, 0) << "each run opened and closed the overlay";
}

TEST_F(CommandHistorySaveFileStoreTest, WrittenRecordIsReadBackByTheReplayServer) {
  // The data says version 0 while the call asks for 1; the load below returns 1, so the argument
  // wins over the field.
  auto write = store->WriteAsync(SavaDataConst::SaveFileName, 1, CommandHistoryData{0, kHistory}, {});
  Await(write);
  EXPECT_EQ(OnDisk()->CommandListJson, kHistory);

  // Empties the in-memory copy, so the load has to take the record from disk.
  KivDataModel::Clear<CommandHistorySaveRecord>();
  CommandHistoryServer replay;
  replay.SetHistoryStore(store);
  auto load = replay.LoadHistoryAsync(SavaDataConst::SaveFileName, 1, nullptr, {});
  Await(load);
  EXPECT_EQ(replay.HistoryData(), (CommandHistoryData{1, kHistory}));
  EXPECT_EQ(KivDataModel::Get<CommandHistorySaveRecord>()->CommandListJson, kHistory)
      << "the record stays in the data model store";

  // This server has loaded nothing itself, so the text can only come from the stored record.
  auto save = server.SaveHistoryAsync(SavaDataConst::SaveFileName, 1, {});
  Await(save);
  EXPECT_EQ(OnDisk()->CommandListJson, kHistory) << "saving writes the record back as it was read";
}

TEST_F(CommandHistorySaveFileStoreTest, OtherVersionGivesTheDefaultsAndDeleteRemovesTheFile) {
  auto write = store->WriteAsync("ReplayOfTournament", 1, CommandHistoryData{1, kHistory}, {});
  Await(write);
  // Written as version 1 and asked for as version 2: the caller gets the defaults, and the
  // mismatched file is gone afterwards.
  auto read = store->ReadAsync("ReplayOfTournament", 2, {});
  EXPECT_EQ(Await(read), (CommandHistoryData{0, ""})) << "no migration hook: the stored record is discarded";
  EXPECT_FALSE(SaveFileSaveLoader::IsSaveFileExist("ReplayOfTournament"));

  auto again = store->WriteAsync(SavaDataConst::SaveFileName, 1, CommandHistoryData{1, kHistory}, {});
  Await(again);
  auto remove = server.DeleteHistoryAsync(SavaDataConst::SaveFileName, {});
  Await(remove);
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  EXPECT_FALSE(KivDataModel::Contains<CommandHistorySaveRecord>());
}

TEST_F(CommandHistorySaveFileStoreTest, DamagedFileIsKeptAsideAndACancelledDeleteKeepsTheFile) {
  // Nothing has been saved yet, and an output stream does not create missing folders.
  std::filesystem::create_directories(FilePath().parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // save starts.
  std::ofstream(FilePath(), std::ios::binary) << "no history in here, only noise";
  auto save = server.SaveHistoryAsync(SavaDataConst::SaveFileName, 1, {});
  Await(save);
  EXPECT_EQ(overlay, 0);
  EXPECT_TRUE(std::filesystem::exists(FilePath().string() + ".unreadable")) << "unreadable contents stay for inspection";
  EXPECT_EQ(OnDisk()->CommandListJson, "") << "the save starts from the empty history";

  plat::CancellationTokenSource cancelled;
  // Cancelled before the delete is even called, so the file must survive and the failure shows up
  // when the task is awaited.
  cancelled.Cancel();
  auto remove = server.DeleteHistoryAsync(SavaDataConst::SaveFileName, cancelled.Token());
  EXPECT_THROW(Await(remove), plat::OperationCanceledException);
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
}

TEST_F(CommandHistorySaveFileStoreTest, WorksWithoutAnExecutor) {
  // From here the store has no executor to go through. TearDown disposes the API a second time, so
  // Dispose has to accept repeated calls.
  dataApi.Dispose();
  auto write = store->WriteAsync(SavaDataConst::SaveFileName, 1, CommandHistoryData{1, kHistory}, {});
  Await(write);
  auto read = store->ReadAsync(SavaDataConst::SaveFileName, 1, {});
  EXPECT_EQ(Await(read), (CommandHistoryData{1, kHistory}));
  EXPECT_EQ(overlay, 0);
}

}  // namespace
}  // namespace kiv
