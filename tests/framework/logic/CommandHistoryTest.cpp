/*
 * Checks how commands are recorded by frame, turned into JSON and back, replayed, and kept in a
 * history store. CommandHistoryList holds the commands and rebuilds them from text through
 * Factory; its Foreach hands those of one frame to ReplayAction, which passes them to
 * CommandHistoryServer::Execute. Saving, loading and deleting go from a server to
 * MemoryHistoryStore, which logs its calls so that their order can be compared. What ran is read
 * from a static log shared by both command classes, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/command/CommandBase.h"
#include "framework/logic/command/CommandHistoryData.h"
#include "framework/logic/command/CommandHistoryList.h"
#include "framework/logic/command/CommandHistoryServer.h"
#include "framework/logic/command/ICommandHistoryStore.h"
#include "framework/logic/command/CommandFactoryBase.h"
#include "framework/logic/command/ICommandFactory.h"
#include "tests/framework/logic/LogicTestSupport.h"

namespace kiv {
namespace {

using Log = std::vector<std::string>;

// A function-local static that outlives each test and is shared by the command objects, which have
// no link to the fixture. Entries read like "catch 1@5": the cell, then the command's own frame
// count.
Log& Executed() {
  static Log log;
  return log;
}

// Two command classes, told apart in JSON by their command type.
class CatchCommand : public CommandBase<CatchCommand> {
 public:
  // The name given to the base is what ends up as "commandType" in JSON, so it has to match the
  // string Factory compares.
  CatchCommand() : CommandBase("CatchCommand") {}
  int cell = 0;
  void Execute(plat::CancellationToken) override {
    Executed().push_back("catch " + std::to_string(cell) + "@" + std::to_string(FrameCount()));
  }
  [[nodiscard]] std::shared_ptr<ICommand> DeepCopy() const override {
    // The base copy knows nothing of cell, so a field added here has to be copied by hand as well.
    // FinishCommand has no fields and returns the base copy as it is.
    auto c = DeepCopyBase();
    c->cell = cell;
    return c;
  }

 protected:
  void WriteJson(nlohmann::json& j) const override { j["cell"] = cell; }
  // The current value serves as the default, so JSON without "cell" leaves it unchanged.
  void ReadJson(const nlohmann::json& j) override { cell = j.value("cell", cell); }
};

class FinishCommand : public CommandBase<FinishCommand> {
 public:
  FinishCommand() : CommandBase("FinishCommand") {}
  void Execute(plat::CancellationToken) override { Executed().push_back("finish@" + std::to_string(FrameCount())); }
  [[nodiscard]] std::shared_ptr<ICommand> DeepCopy() const override { return DeepCopyBase(); }
};

class Factory : public CommandFactoryBase {
 public:
  // Picks the class by "commandType", then lets the new object read its own fields from the same
  // node. A missing or unknown type matches neither branch and gives null, which the history list
  // skips when it deserializes.
  std::shared_ptr<ICommand> Create(const nlohmann::json& node) override {
    const std::string type = node.value("commandType", "");
    std::shared_ptr<ICommand> command;
    if (type == "CatchCommand") command = std::make_shared<CatchCommand>();
    if (type == "FinishCommand") command = std::make_shared<FinishCommand>();
    if (command) command->Deserialize(node);
    return command;
  }
};

// Records kept in memory by save name, as the save-file layer would keep them.
class MemoryHistoryStore : public ICommandHistoryStore {
 public:
  std::map<std::string, CommandHistoryData> files;
  // Entries are added before the operation does its work, so a read that fails is logged too.
  Log calls;
  bool failRead = false;

  // The name is taken by value because a coroutine may outlive the caller's string. A name that
  // was never written gives a default record rather than an error.
  plat::Task<CommandHistoryData> ReadAsync(std::string fileName, std::int32_t version,
                                           plat::CancellationToken) override {
    calls.push_back("read " + fileName + " v" + std::to_string(version));
    if (failRead) throw std::runtime_error("the save file is unreadable");
    const auto it = files.find(fileName);
    co_return it == files.end() ? CommandHistoryData{} : it->second;
  }
  plat::Task<> WriteAsync(std::string fileName, std::int32_t version, CommandHistoryData data,
                          plat::CancellationToken) override {
    calls.push_back("write " + fileName + " v" + std::to_string(version));
    // The version asked for replaces the one in the record: defaults read with version 0 are
    // stored as version 1 when the save asks for 1.
    data.version = version;
    files[fileName] = data;
    co_return;
  }
  plat::Task<> DeleteAsync(std::string fileName, plat::CancellationToken) override {
    calls.push_back("delete " + fileName);
    // Erasing a name that is not there does nothing, so deleting twice is allowed.
    files.erase(fileName);
    co_return;
  }
};

// Sets the frame directly, where a live server would stamp it during its update, so a test can
// build a history without running one.
std::shared_ptr<CatchCommand> Catch(int cell, int frame) {
  auto c = std::make_shared<CatchCommand>();
  c->cell = cell;
  c->SetFrameCount(frame);
  return c;
}

std::shared_ptr<FinishCommand> Finish(int frame) {
  auto c = std::make_shared<FinishCommand>();
  c->SetFrameCount(frame);
  return c;
}

struct CommandHistoryTest : testing::LogicFixture {
  CommandHistoryList history;
  CommandHistoryServer replay;
  std::shared_ptr<MemoryHistoryStore> store = std::make_shared<MemoryHistoryStore>();

  // The factory is needed only for Deserialize; adding and replaying work on command objects that
  // already exist.
  CommandHistoryTest() {
    Executed().clear();
    history.SetCommandFactory(std::make_shared<Factory>());
    replay.SetHistoryStore(store);
  }
  // The returned action holds a pointer to this fixture, so it must not be kept longer than the
  // test.
  CommandAction ReplayAction() {
    return [this](const std::shared_ptr<ICommand>& c, float dt, std::int32_t frame,
                  const plat::CancellationToken& token) { replay.Execute(c, dt, frame, token); };
  }
  void Run(plat::Task<> task) { engine.RunUntilComplete(task); }
};

// Commands added as frames 5, 7, 5 come back as 5, 5, 7, and the two of frame 5 keep their order
// of adding. The null command is dropped, which leaves three.
TEST_F(CommandHistoryTest, CommandsAreKeptByFrameInTheOrderAdded) {
  history.Add(Catch(1, 5));
  history.Add(Finish(7));
  history.Add(Catch(2, 5));
  history.Add(nullptr);
  history.Foreach(ReplayAction(), 0.1f, 5, {});
  EXPECT_EQ(Executed(), (Log{"catch 1@5", "catch 2@5"}));
  // Frame 6 has no commands, so the log stays at the two entries from frame 5.
  history.Foreach(ReplayAction(), 0.1f, 6, {});
  EXPECT_EQ(Executed().size(), 2u);
  const auto all = history.ToCommandList();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->FrameCount(), 5);
  EXPECT_EQ(all[1]->FrameCount(), 5);
  EXPECT_EQ(all[2]->FrameCount(), 7);
}

// The cases share one history, so each Deserialize must replace what the case before left. The
// checks after the loop use what the last case put there: cells 3 and 4 at frame 5.
TEST_F(CommandHistoryTest, TheJsonFormRoundTripsThroughTheFactory) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<ICommand>> commands;
    std::size_t rebuilt;
  };
  const std::vector<Case> cases = {
      {"empty", {}, 0},
      {"two frames", {Catch(3, 5), Finish(7), Catch(4, 5)}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandHistoryList source;
    source.FromCommandList(c.commands);
    const std::string text = source.Serialize();
    if (c.commands.empty()) {
      EXPECT_EQ(text, "[]");
    }
    history.Add(Finish(99));  // replaced by what the text holds
    history.Deserialize(text);
    ASSERT_EQ(history.ToCommandList().size(), c.rebuilt);
    EXPECT_EQ(history.Serialize(), text);
  }
  Executed().clear();
  history.Foreach(ReplayAction(), 0.1f, 5, {});
  EXPECT_EQ(Executed(), (Log{"catch 3@5", "catch 4@5"}));
}

// Null text means nothing to load and keeps the list, while real text replaces it: of the two
// entries given, the unknown one is skipped and the one at frame 4 remains.
TEST_F(CommandHistoryTest, DeserialisingSkipsUnknownCommandsAndKeepsTheStoreOnNull) {
  history.Add(Finish(1));
  history.Deserialize(std::nullopt);
  EXPECT_EQ(history.ToCommandList().size(), 1u);
  history.Deserialize(R"([{"commandType":"Unknown"},{"commandType":"FinishCommand","frameCount":4}])");
  ASSERT_EQ(history.ToCommandList().size(), 1u);
  EXPECT_EQ(history.ToCommandList()[0]->FrameCount(), 4);
  // The list is already empty when the exception arrives, so a failed load does not bring the
  // earlier commands back.
  EXPECT_THROW(history.Deserialize("{\"not\":\"a list\"}"), std::invalid_argument);
  EXPECT_TRUE(history.ToCommandList().empty());
  CommandHistoryList withoutFactory;
  // A missing factory matters only once there is an element to build; the empty list on the next
  // line loads without one.
  EXPECT_THROW(withoutFactory.Deserialize(R"([{"commandType":"FinishCommand"}])"), std::logic_error);
  EXPECT_NO_THROW(withoutFactory.Deserialize("[]"));
}

// Send and SendWidthUpdate leave the log empty here, since a replay takes its commands from the
// history. Only Execute runs a command, and it leaves the recorded frame 3 in place even though 50
// is passed.
TEST_F(CommandHistoryTest, TheReplayServerIgnoresLiveCommandsAndRunsWhatItIsHanded) {
  auto cancelled = Catch(8, 3);
  cancelled->Cancel();
  replay.Send(cancelled);
  replay.UpdateFrame(0.1f, 50, {});
  replay.SendWidthUpdate(Finish(3), 0.1f, 50, {});
  EXPECT_TRUE(Executed().empty());
  replay.Execute(cancelled, 0.1f, 50, {});
  EXPECT_EQ(Executed(), (Log{"catch 8@3"}));  // begun although cancelled; frame count kept
  EXPECT_TRUE(cancelled->IsBegin());
}

TEST_F(CommandHistoryTest, SavingWritesTheStoredRecordBackAndDeletingRemovesIt) {
  Run(replay.SaveHistoryAsync(SavaDataConst::SaveFileName, SavaDataConst::SaveFileVersion, {}));
  // A save reads the record first and then writes that same record back, and the log pins this
  // order.
  EXPECT_EQ(store->calls, (Log{"read CommandHistoryData v1", "write CommandHistoryData v1"}));
  ASSERT_EQ(store->files.count("CommandHistoryData"), 1u);
  EXPECT_EQ(store->files.at("CommandHistoryData").CommandListJson, "");  // the defaults
  // Placed in the store directly, so the load is tested without a save before it.
  store->files["Other"] = CommandHistoryData{1, "[{\"commandType\":\"FinishCommand\"}]"};
  Run(replay.LoadHistoryAsync("Other", 1, std::make_shared<Factory>(), {}));
  EXPECT_EQ(replay.HistoryData().CommandListJson, "[{\"commandType\":\"FinishCommand\"}]");
  Run(replay.DeleteHistoryAsync("Other", {}));
  EXPECT_EQ(store->files.count("Other"), 0u);
}

TEST_F(CommandHistoryTest, StoreFailuresAndAMissingStoreEndTheOperations) {
  store->failRead = true;
  plat::Task<> save = replay.SaveHistoryAsync("CommandHistoryData", 1, {});
  EXPECT_THROW(engine.RunUntilComplete(save), std::runtime_error);
  // The single call is the read; its failure ends the save before a write could replace the stored
  // record with defaults.
  EXPECT_EQ(store->calls.size(), 1u);  // nothing written
  // No store was set on this server. Creating the task does not throw here; the error appears when
  // the task is run.
  CommandServer bare;
  plat::Task<> del = bare.DeleteHistoryAsync("CommandHistoryData", {});
  EXPECT_THROW(engine.RunUntilComplete(del), std::logic_error);
}

TEST_F(CommandHistoryTest, TheRecordHasItsStoredJsonForm) {
  const CommandHistoryData data{1, "[]"};
  const nlohmann::json j = data;
  // Both key names belong to the stored form, so renaming one makes existing records lose that
  // value. The empty object below shows that missing keys fall back to the defaults.
  EXPECT_EQ(j, (nlohmann::json{{"version", 1}, {"CommandListJson", "[]"}}));
  EXPECT_EQ(j.get<CommandHistoryData>(), data);
  EXPECT_EQ(nlohmann::json::object().get<CommandHistoryData>(), CommandHistoryData{});
}

}  // namespace
}  // namespace kiv
