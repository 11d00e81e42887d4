// Markers: nothing before phase two reads "SaveMarker", values kept in the store's record
// and written whole to the save file, read back by the next run; a file of another
// version discarded; a damaged file failing the start.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/data/marker/SaveMarkerApi.h"
#include "framework/data/marker/SaveMarkerDataModel.h"
#include "platform/engine/Engine.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

// Handed to the fixture's ScopedEncryptKey, which lives for the whole test, so a file saved by one
// run can be read by the next.
constexpr const char* kMarkerKey = "MarkerTestKey0123456789abcdefXYZ";
// The name the tests use to reach the save file directly. It has to match the one the controller
// saves under, or WriteFile and FileRecord would work on a different file.
constexpr const char* kSaveName = "SaveMarker";

TEST(SaveMarkerDataModelTest, TheRecordReadsIntegersOfItsFieldsRangesAndRefusesOthers) {
  const std::string prefix = R"({"version":1,"markerDataList":[)";
  SaveMarkerDataModel record;
  // Keys sit at both 64-bit limits and markers at both 32-bit limits. A missing field and an
  // explicit null both read as 0, so {"marker":3} becomes {0, 3} and {"key":5,"marker":null}
  // becomes {5, 0}.
  record.DeserializeJson(prefix + R"({"key":-9223372036854775808,"marker":-2147483648},)" +
                         R"({"key":9223372036854775807,"marker":2147483647},{"marker":3},{"key":5,"marker":null}]})");
  EXPECT_EQ(record.markerDataList,
            (std::vector<SaveMarkerData>{{INT64_MIN, INT32_MIN}, {INT64_MAX, INT32_MAX}, {0, 3}, {5, 0}}));

  // Keys beyond 64 bits, fractions, quoted numbers and markers one past a 32-bit limit are
  // refused, not clamped or converted. 1e3 is whole in value, but JSON parsing yields a
  // floating-point number for it, so it is refused too.
  for (const char* entry : {R"({"key":-48995788865710680734})", R"({"key":9223372036854775808})",
                            R"({"key":1.5})", R"({"key":"42"})", R"({"marker":2147483648})",
                            R"({"marker":-2147483649})", R"({"marker":1e3})", R"(7)"}) {
    SaveMarkerDataModel damaged;
    // The closing brackets make the document well formed, so the exception comes from the entry
    // and not from broken syntax.
    EXPECT_THROW(damaged.DeserializeJson(prefix + entry + "]}"), nlohmann::json::exception) << entry;
  }
}

// Separates what outlives a run (folder, key, engine) from what NewRun replaces (store, facade,
// scope). A test plays a restart by calling NewRun or StartedRun again while the save file stays
// on disk.
class MarkerControllerTest : public ::testing::Test {
 protected:
  // The folder is declared before the engine and is therefore already constructed when the
  // engine's settings are made from it; keep that order.
  MarkerControllerTest() : engine(test_support::PersistentDataIn(folder)) {}
  void TearDown() override {
    // The scope goes first, while the engine and the store are still alive. The hook's static
    // state is reset afterwards so that it does not carry over into the next test.
    scope.reset();
    DataUiHook::Reset();
  }

  /// A new run: a fresh store, and the markers added to a new framework scope (not started).
  std::shared_ptr<MarkerController> NewRun() {
    // Ends the previous run's scope before its store is replaced.
    scope.reset();
    models = std::make_shared<DataModelContainer>();
    modelFacade = std::make_unique<KivDataModel>(models);
    scope = std::make_unique<test_support::FrameworkScope>();
    return scope->AddService(std::make_shared<MarkerController>());
  }
  /// A new run whose markers have gone through both phases.
  std::shared_ptr<MarkerController> StartedRun() {
    auto markers = NewRun();
    scope->Start(engine);
    return markers;
  }
  void Run(plat::Task<> task) { engine.RunUntilComplete(task); }

  /// The marker file's record, read outside the markers (null when there is no file).
  [[nodiscard]] std::shared_ptr<SaveMarkerDataModel> FileRecord() const {
    // Load returns a pair, of which only the record is kept. Version 1 is the one a started
    // controller accepts.
    return SaveFileSaveLoader::Load<SaveMarkerDataModel>(kSaveName, 1).first;
  }
  // Goes past the controller. The version is handed to the save call and not set in the record, so
  // a test can plant a file of version 2 with an ordinary record.
  void WriteFile(std::vector<SaveMarkerData> markers, std::int32_t version) {
    SaveMarkerDataModel record;
    record.markerDataList = std::move(markers);
    auto write = SaveFileSaveLoader::SaveAsync<SaveMarkerDataModel>(kSaveName, version, record, {});
    engine.RunUntilComplete(write);
  }

  // Members are destroyed in reverse order, so the folder and the key are still there while the
  // scope, the store and the engine go.
  test_support::TemporaryFolder folder;
  test_support::ScopedEncryptKey key{kMarkerKey};
  plat::Engine engine;
  std::shared_ptr<DataApiExecutor> executor = std::make_shared<DataApiExecutor>();
  KivDataApi dataApi{executor};
  std::shared_ptr<DataModelContainer> models;
  std::unique_ptr<KivDataModel> modelFacade;
  std::unique_ptr<test_support::FrameworkScope> scope;
};

TEST_F(MarkerControllerTest, BeforePhaseTwoReadsAnswerNothingAndWritesAreIgnored) {
  WriteFile({{Kiv::H("Tackle:1"), 3}}, 1);
  auto markers = NewRun();
  EXPECT_FALSE(markers->IsInitialized());
  EXPECT_FALSE(markers->IsMarker("Tackle:1")) << "the file is not read before phase two";
  EXPECT_EQ(markers->GetMarker("Tackle:1"), 0);
  // Both tasks complete without effect. Had either gone through, the file would hold Tackle:2 or
  // an empty list instead of the planted entry.
  Run(markers->SetMarkerAsync(Kiv::H("Tackle:2"), 4, {}));
  Run(markers->ClearAll({}));
  EXPECT_FALSE(models->Contains<SaveMarkerDataModel>()) << "nothing touched the store";
  EXPECT_EQ(FileRecord()->markerDataList, (std::vector<SaveMarkerData>{{Kiv::H("Tackle:1"), 3}}));

  // The same controller now answers 3, so the earlier 0 came from the phase and not from an
  // unreadable file.
  scope->Start(engine);
  EXPECT_TRUE(markers->IsInitialized());
  EXPECT_EQ(markers->GetMarker("Tackle:1"), 3);
  EXPECT_TRUE(markers->IsMarker(Kiv::H("Tackle:1")));
}

TEST_F(MarkerControllerTest, ValuesAreStoredAsSetAndReadBackByTheNextRun) {
  // useBool picks the overload of SetMarkerAsync, and the value field of the other overload is
  // ignored. stored is the number GetMarker must return.
  struct Case {
    const char* name;
    bool useBool;
    bool boolValue;
    std::int32_t intValue;
    std::int32_t stored;
    bool isMarker;
  };
  // A bool is kept as 1 or 0. IsMarker is true for the positive values alone: -3 is stored and
  // read back as -3, yet does not count as set.
  const Case cases[] = {
      {"Seen:true", true, true, 0, 1, true},  {"Seen:false", true, false, 0, 0, false},
      {"Count:5", false, false, 5, 5, true},  {"Count:0", false, false, 0, 0, false},
      {"Count:-3", false, false, -3, -3, false},
  };
  auto markers = StartedRun();
  EXPECT_FALSE(std::filesystem::exists(SaveFileSaveLoader::MakePath(kSaveName))) << "no file: empty markers";
  for (const Case& c : cases) {
    const std::int64_t hash = Kiv::H(c.name);
    Run(c.useBool ? markers->SetMarkerAsync(hash, c.boolValue, {}) : markers->SetMarkerAsync(hash, c.intValue, {}));
    EXPECT_EQ(markers->GetMarker(hash), c.stored) << c.name;
    EXPECT_EQ(markers->IsMarker(hash), c.isMarker) << c.name;
    EXPECT_EQ(markers->IsMarker(std::string(c.name)), c.isMarker) << c.name << ": text and hash agree";
  }
  // Pins the name on disk. If its derivation from the save name changed, files saved earlier would
  // no longer be found.
  EXPECT_TRUE(SaveFileSaveLoader::MakePath(kSaveName).ends_with("m979977731421361468.bytes"));

  // The second run has a fresh store, so the values it returns must have come from the file.
  auto next = StartedRun();
  for (const Case& c : cases) EXPECT_EQ(next->GetMarker(c.name), c.stored) << c.name << " after the restart";
  // Markers set to 0 or false keep their entries; they are not dropped from the file.
  std::vector<std::int64_t> order;
  const auto file = FileRecord();
  for (const auto& entry : file->markerDataList) order.push_back(entry.key);
  EXPECT_EQ(order, (std::vector<std::int64_t>{Kiv::H("Seen:true"), Kiv::H("Seen:false"), Kiv::H("Count:5"),
                                              Kiv::H("Count:0"), Kiv::H("Count:-3")}))
      << "in the order first touched";
}

TEST_F(MarkerControllerTest, ReadingAnUnsetMarkerListsItAndTheNextWriteStoresIt) {
  auto markers = StartedRun();
  EXPECT_EQ(markers->GetMarker("Never"), 0);
  // Held across the write below and serialized after it. It then contains Other as well, which
  // shows that the controller changes the store's record in place.
  const auto record = KivDataModel::Get<SaveMarkerDataModel>();
  ASSERT_EQ(record->markerDataList.size(), 1U);
  EXPECT_EQ(record->markerDataList[0], (SaveMarkerData{Kiv::H("Never"), 0}));
  EXPECT_EQ(FileRecord(), nullptr) << "a read writes nothing";

  Run(markers->SetMarkerAsync(Kiv::H("Other"), true, {}));
  EXPECT_EQ(FileRecord()->markerDataList,
            (std::vector<SaveMarkerData>{{Kiv::H("Never"), 0}, {Kiv::H("Other"), 1}}));
  // Both sides are parsed before they are compared, so spacing and the order of an object's
  // members do not matter.
  EXPECT_EQ(nlohmann::json::parse(record->SerializeJson(false)),
            nlohmann::json::parse(R"({"version":1,"markerDataList":[{"key":)" + std::to_string(Kiv::H("Never")) +
                                  R"(,"marker":0},{"key":)" + std::to_string(Kiv::H("Other")) + R"(,"marker":1}]})"));
}

TEST_F(MarkerControllerTest, ClearAllEmptiesTheRecordAndTheFile) {
  WriteFile({{Kiv::H("A"), 1}, {Kiv::H("B"), 7}}, 1);
  auto markers = StartedRun();
  // Shows that the file was loaded; without this, the zeros after ClearAll would prove nothing.
  ASSERT_EQ(markers->GetMarker("B"), 7);
  Run(markers->ClearAll({}));
  EXPECT_EQ(markers->GetMarker("A"), 0);
  EXPECT_EQ(markers->GetMarker("B"), 0);
  // The file is read directly because the two reads above have listed A and B in memory again,
  // with 0. Reads do not write, so the file still holds the empty array.
  const auto text = SaveFileSaveLoader::ReadJsonText(kSaveName, nullptr);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(nlohmann::json::parse(*text).at("markerDataList"), nlohmann::json::array());
}

TEST_F(MarkerControllerTest, AFileOfAnotherVersionIsDiscarded) {
  // The file is intact and holds 9, so the 0 read below can only come from the version differing.
  WriteFile({{Kiv::H("Old"), 9}}, 2);
  auto markers = StartedRun();
  EXPECT_TRUE(markers->IsInitialized()) << "another version is no failure";
  EXPECT_EQ(markers->GetMarker("Old"), 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFileSaveLoader::MakePath(kSaveName))) << "the old file is deleted";
}

TEST_F(MarkerControllerTest, ADamagedFileIsKeptAsideAndTheMarkersStartEmpty) {
  // Plain text where an encoded record is expected. The start still succeeds, and a file turns up
  // under the same path with ".unreadable" added.
  std::ofstream(SaveFileSaveLoader::MakePath(kSaveName), std::ios::binary) << "damaged beyond repair";
  auto markers = StartedRun();
  EXPECT_TRUE(markers->IsInitialized());
  EXPECT_EQ(markers->GetMarker("A"), 0);
  EXPECT_TRUE(std::filesystem::exists(SaveFileSaveLoader::MakePath(kSaveName) + ".unreadable"));
  Run(markers->SetMarkerAsync(Kiv::H("A"), true, {}));
  EXPECT_TRUE(markers->IsMarker("A"));
}

TEST_F(MarkerControllerTest, ACancelledWriteKeepsTheNewValueInMemoryAndReachesTheCaller) {
  auto markers = StartedRun();
  plat::CancellationTokenSource cancelled;
  // Cancelled before the call, so the outcome does not depend on timing.
  cancelled.Cancel();
  auto write = markers->SetMarkerAsync(Kiv::H("A"), 2, cancelled.Token());
  // Waits for completion of either kind; whether the task was cancelled is checked separately
  // below.
  engine.RunUntil([&] { return write.IsCompleted(); }, 100);
  ASSERT_TRUE(write.IsCompleted());
  EXPECT_TRUE(write.IsCanceled()) << "the cancellation reaches the caller";
  // Memory is changed before the file is written, and a cancelled write does not roll it back: the
  // marker reads 2 while no file exists.
  EXPECT_EQ(markers->GetMarker("A"), 2);
  EXPECT_EQ(FileRecord(), nullptr);
}

}  // namespace
}  // namespace kiv
