/*
 * Checks which log calls reach the engine's log, in what form, and how the level switch and the
 * tag table behave. Messages are captured by a sink and compared as whole lines, including the
 * frame number in the title. The switches and the table are global, so the fixture puts them back
 * after each test, and the tests rely on that starting state.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"
#include "framework/core/thread/ThreadUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace kiv {
namespace {

// Restores the logger's global switches and tag table after each test.
struct KivLogFixture : ::testing::Test {
  plat::Engine engine;
  plat::MemoryLogSink sink;
  // Copied while the members are initialized, before a test body can change the table.
  std::map<std::int64_t, KivLogTag::TagEntry> savedTags = KivLogTag::TagStringMap();

  KivLogFixture() { ThreadUtil::SetMainThreadReference(); }
  ~KivLogFixture() override {
    KivLog::SetIsEnableLog(true);
    KivLog::SetMinimumLevel(KivLogLevel::Verbose);
    // Cleared first, so that tags a test added disappear; re-adding the saved entries alone would
    // leave them in.
    KivLogTag::ClearEnableTag();
    for (auto& [tag, entry] : savedTags) KivLogTag::AddEnableTag(tag, entry);
    ThreadUtil::ResetMainThreadReference();
  }

  [[nodiscard]] std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    // Takes plain log messages only; warnings and errors in the sink would not show up here.
    for (const auto& m : sink.OfType(plat::LogType::Log)) lines.push_back(m.condition);
    return lines;
  }
};

TEST_F(KivLogFixture, ColorLogWritesTheTitledLineWithTheFrameNumber) {
  // 120 steps on a fresh engine give the "FC:120" in the expected title.
  engine.StepFrames(120);
  KivLog::ColorLog("yellow", "Boot", "done");
  EXPECT_EQ(Lines(), std::vector<std::string>{"<color=yellow>FC:120:Boot</color> \ndone"});
}

TEST_F(KivLogFixture, ColorLogOffTheMainThreadShowsFrameMinusOne) {
  engine.StepFrames(3);
  // Joined before the next step, so the message is already waiting when that frame runs. The title
  // carries -1 in place of the 3 frames stepped.
  std::thread([] { KivLog::ColorLog("red", "Worker", "finished"); }).join();
  engine.StepFrame();  // a message logged on another thread reaches the log at the next frame
  EXPECT_EQ(Lines(), std::vector<std::string>{"<color=red>FC:-1:Worker</color> \nfinished"});
}

TEST_F(KivLogFixture, AfterInitializeNothingIsWrittenAndNoLevelIsEnabled) {
  EXPECT_TRUE(KivLog::IsLevelEnabled(KivLogLevel::Verbose));
  KivLog::Initialize();
  KivLog::ColorLog("yellow", "Boot", "done");
  EXPECT_TRUE(Lines().empty());
  // Even Error is off, so this goes beyond raising the minimum level.
  for (KivLogLevel level : {KivLogLevel::Verbose, KivLogLevel::Debug, KivLogLevel::Info, KivLogLevel::Warning,
                            KivLogLevel::Error, KivLogLevel::None}) {
    EXPECT_FALSE(KivLog::IsLevelEnabled(level)) << static_cast<int>(level);
  }
}

TEST_F(KivLogFixture, LevelsAtOrAboveTheMinimumAreEnabled) {
  KivLog::SetMinimumLevel(KivLogLevel::Warning);
  struct Case {
    KivLogLevel level;
    bool enabled;
  };
  // With Warning as the minimum, the minimum itself counts as enabled: Info is off, Warning and
  // Error are on.
  for (const Case c : {Case{KivLogLevel::Verbose, false}, Case{KivLogLevel::Info, false},
                       Case{KivLogLevel::Warning, true}, Case{KivLogLevel::Error, true}}) {
    EXPECT_EQ(KivLog::IsLevelEnabled(c.level), c.enabled) << static_cast<int>(c.level);
  }
}

TEST_F(KivLogFixture, LevelledFormsWriteNothingButCallTheirFactoryOnce) {
  int made = 0;
  const KivLog::MessageFactory factory = [&] {
    ++made;
    return std::string("text");
  };
  KivLog::VerboseLog(factory);
  KivLog::DebugLog(factory);
  KivLog::InfoLog(factory, KivLogTag::FrameworkLogTagHash);
  KivLog::WarningLog(factory);
  KivLog::ErrorLog(factory);
  KivLog::VerboseLog("a");
  KivLog::ErrorLog("b", KivLogTag::ProjectLogTagHash);
  KivLog::Out(KivLogLevel::Error, KivLogTag::DefaultLogTagHash, "c");
  KivLog::ColorLog("blue", "untitled");
  // One call for each of the five factory forms above; the text forms do not touch the counter.
  // Logging is enabled here, and still neither the levelled forms nor ColorLog without a title
  // write a line.
  EXPECT_EQ(made, 5);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(KivLogFixture, TheTagTableStartsWithTheDefaultTagAndKeepsNamesOnSetEnable) {
  using Map = std::map<std::int64_t, KivLogTag::TagEntry>;
  // Holds only if earlier tests in the same process left the table as they found it.
  EXPECT_EQ(KivLogTag::TagStringMap(), (Map{{KivLogTag::DefaultLogTagHash, {"DefaultLogTag", true}}}));

  KivLogTag::SetEnableTag(Kiv::H("NeverAdded"), false);
  EXPECT_EQ(KivLogTag::TagStringMap().size(), 1u) << "an unknown tag is ignored";

  KivLogTag::SetEnableTag(KivLogTag::DefaultLogTagHash, false);
  KivLog::SetFrameworkLogEnable();
  KivLog::SetProjectLogEnable();
  // Adding a tag that is already present replaces its whole entry, name and flag, whereas
  // SetEnableTag above changes the flag and keeps "DefaultLogTag".
  KivLogTag::AddEnableTag(KivLogTag::ProjectLogTagHash, {"Renamed", false});
  EXPECT_EQ(KivLogTag::TagStringMap(), (Map{{KivLogTag::DefaultLogTagHash, {"DefaultLogTag", false}},
                                             {KivLogTag::FrameworkLogTagHash, {"FrameworkLogTag", true}},
                                             {KivLogTag::ProjectLogTagHash, {"Renamed", false}}}));

  KivLogTag::RemoveEnableTag(KivLogTag::ProjectLogTagHash);
  // Three entries less the removed project tag; the default tag counts although it is disabled.
  EXPECT_EQ(KivLogTag::TagStringMap().size(), 2u);
  KivLogTag::ClearEnableTag();
  EXPECT_TRUE(KivLogTag::TagStringMap().empty());
}

}  // namespace
}  // namespace kiv
