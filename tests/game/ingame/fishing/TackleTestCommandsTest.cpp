// The debug commands of the tackle presentations: the play-all command reloads and plays
// the kind on the enabled cells only (every cell is cancelled first), the plain finish
// command ends the current action of every cell, and each command ends itself; a test-list row
// runs its action, and a row without one does nothing.

#include <gtest/gtest.h>

#ifndef NDEBUG

#include <any>
#include <memory>
#include <vector>

#include "game/ingame/debug/InGameTackleTestCommands.h"
#include "tests/game/ingame/fishing/FishingTestSupport.h"

namespace nerolu {
namespace {

using namespace fishing_test;
using Kind = InGameTackleActionKind;

class TackleTestCommandsTest : public FishingFixture {
 protected:
  InGameTackleTestServices Services() {
    return {tackleJob, state, [this](DeckPosition position) { return enabled.contains(position.Value); }};
  }
};

TEST_F(TackleTestCommandsTest, PlayAllReloadsAndPlaysOnEnabledCellsOnly) {
  Start();
  Frame();
  auto command = std::make_shared<InGamePlayAllTackleAnimTestCommand>();
  command->SetParameter(Kind::Test);
  command->services = Services();
  const auto copy = std::static_pointer_cast<InGamePlayAllTackleAnimTestCommand>(command->DeepCopy());
  EXPECT_EQ(copy->_actionKind, Kind::Test);
  copy->Execute({});
  for (int i = 0; i < 5 && !copy->IsEnd(); ++i) Frame();
  ASSERT_TRUE(copy->IsEnd());
  Frame();
  for (int cell = 1; cell <= 16; ++cell) {
    EXPECT_EQ(tackleJob->IsPlaying(DeckPosition(cell), Kind::Test), enabled.contains(cell)) << cell;
  }
  InGamePlayAllTackleFinishTestCommand finish;
  finish.services = Services();
  finish.Execute({});
  EXPECT_TRUE(finish.IsEnd());
  for (int cell : enabled) {
    EXPECT_EQ(tackleJob->CellData(DeckPosition(cell))->Player(Kind::Test)->CurrentStateName(), "Finish") << cell;
  }
}

// The placeholder graphs have no success or failure branch, so only the commands' own end
// is seen here; the plain finish is checked above.
TEST_F(TackleTestCommandsTest, TheSuccessAndFailureFinishesEndThemselves) {
  Start();
  Frame();
  InGamePlayAllTackleFinishSuccessTestCommand success;
  InGamePlayAllTackleFinishFailedTestCommand failed;
  success.services = Services();
  failed.services = Services();
  for (kiv::ICommand* command : std::vector<kiv::ICommand*>{&success, &failed}) {
    for (int cell : enabled) tackleJob->PlayAction(DeckPosition(cell), Kind::Win, {}, false, true, true);
    command->Execute({});
    EXPECT_TRUE(command->IsEnd());
  }
}

TEST(TackleTestListItemTest, ARowRunsItsActionAndARowWithoutOneDoesNothing) {
  UIInGameTestListItem row;
  std::vector<std::string> clips;
  row.playClip = [&clips](const std::string& clip) { clips.push_back(clip); };
  row.OnClickedExecButton();  // no data yet
  plat::Task<> wrong = row.UpdateItemData(std::any(42), {});
  EXPECT_EQ(row.Data(), nullptr);
  int runs = 0;
  auto data = std::make_shared<ScrollItemData>(ScrollItemData{"Win on all cells", [&runs] { ++runs; }});
  plat::Task<> update = row.UpdateItemData(std::any(data), {});
  EXPECT_TRUE(update.IsCompleted());
  EXPECT_EQ(row.Title(), "Win on all cells");
  EXPECT_TRUE(row.IsActive());
  EXPECT_EQ(clips, (std::vector<std::string>{"Entry", "Entry"}));
  row.OnClickedExecButton();
  EXPECT_EQ(runs, 1);
  row.Hide();
  EXPECT_FALSE(row.IsActive());
  UIInGameTestListItem empty;
  plat::Task<> none = empty.UpdateItemData(std::any(std::make_shared<ScrollItemData>()), {});
  empty.OnClickedExecButton();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace nerolu

#endif  // NDEBUG
