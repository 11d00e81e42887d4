// A whole game over five deck cells against the local game server, played through the
// screen: a catch, a second bite during that catch's presentation (a multi hit), a bite
// left untapped, a tackle that breaks, a tackle that breaks and is revived, and a whale.
// Every tap is a touch on plat::Input; the result page's rows and totals are checked
// against the server's finish and the balance change, and the server's log against the
// whole list of operations in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ingame/result/UIInGameResultMainViewModel.h"
#include "game/protocol/FishingOperations.h"
#include "tests/game/ingame/wholegame/SeveralCellGame.h"

namespace nerolu {
namespace {

using fishing_game::GameScript;
using fishing_game::ScriptRow;
using fishing_game::SeveralCellGame;
using TackleConst = InGameTackleStateControlSystemStateConst;

/// The operations as a list where a run of polls is one entry "pollGame×N".
std::vector<std::string> Collapsed(const std::vector<std::string>& operations) {
  std::vector<std::string> out;
  int polls = 0;
  auto flush = [&] {
    if (polls > 0) out.push_back("pollGame×" + std::to_string(polls));
    polls = 0;
  };
  for (const auto& op : operations) {
    if (op == "pollGame") {
      ++polls;
      continue;
    }
    flush();
    out.push_back(op);
  }
  flush();
  return out;
}

class SeveralCellGameTest : public ::testing::Test {
 protected:
  SeveralCellGame game{NEROLU_ASSETS_DIR};
};

TEST_F(SeveralCellGameTest, TapsOnSeveralCellsPlayFromSignInToTheResultPage) {
  const std::vector<ScriptRow> script = GameScript();
  game.server.SetGameLengthMs(fishing_game::kScriptedGameMs);
  game.server.SetHitAnnounceAheadMs(60000);
  game.SignInAndPrepare();
  std::vector<kiv::test::ScriptedHit> hits;
  for (const auto& row : script) hits.push_back(row.hit);
  game.server.ScriptHits(game.userId, hits);
  const std::string utBefore = game.server.Balance(game.userId).ut;

  game.BuildAndOpen();
  game.PlayToTheEnd([](int cell, const std::string&) { return cell != 2; });
  ASSERT_FALSE(game.controller->IsLoopRunning());

  // The server saw the sign-in, the home page's preparation, the page's opening reads,
  // the start, then one catch per tapped bite between the polls, and one finish, last.
  EXPECT_EQ(Collapsed(game.Operations()),
            (std::vector<std::string>{"startAsGuest", "prepareStartingGame", "usdAutoRates", "deck", "balance",
                                      "energy", "deck", "startGame", "energy", "deck", "currentGameDeck",
                                      "catchZavo", "pollGame×1", "catchZavo", "pollGame×2", "catchZavo",
                                      "pollGame×1", "catchZavo", "pollGame×1", "catchZavo", "pollGame×1",
                                      "finishGame"}));
  // Each catch names a bite the player tapped, in the order of the taps.
  std::vector<std::string> caughtIds;
  for (const auto& r : game.server.Log())
    if (r.rootFields == std::vector<std::string>{"catchZavo"})
      caughtIds.push_back(nlohmann::json::parse(r.variablesJson).at("hitId").get<std::string>());
  std::vector<std::string> tappedIds;
  std::vector<std::string> touched;
  for (const auto& [cell, id] : game.tappedHits) {
    tappedIds.push_back(id);
    touched.push_back("tap " + std::to_string(cell));
  }
  EXPECT_EQ(caughtIds, tappedIds);
  // The touches reached the deck as taps on the cells under the finger, nothing else.
  EXPECT_EQ(game.selected, touched);
  EXPECT_EQ(touched, (std::vector<std::string>{"tap 1", "tap 1", "tap 3", "tap 4", "tap 5"}));

  // The cells' events with their frame (ms since the page opened): a bite shows on the
  // frame it is due, the tap is delivered past the double-tap wait.
  struct Seen {
    std::int64_t atMs;
    std::int64_t id;
    int cell;
  };
  const std::vector<Seen> expectedEvents{
      {2100, InGameEvent::HitZavo, 1},
      {2600, InGameEvent::TapHitZavoDeck, 1},
      {2600, InGameEvent::TryCatchZavo, 1},
      {2600, InGameEvent::CatchZavoSuccess, 1},
      {3300, InGameEvent::MultiHitZavo, 1},
      {3800, InGameEvent::TapMultiHitZavoDeck, 1},
      {3800, InGameEvent::TryMultiHitCatchZavo, 1},
      {3800, InGameEvent::CatchZavoSuccess, 1},
      {6100, InGameEvent::HitZavo, 2},
      {8100, InGameEvent::TapMiss, 2},
      {9100, InGameEvent::HitZavo, 3},
      {9600, InGameEvent::TapHitZavoDeck, 3},
      {9600, InGameEvent::TryCatchZavo, 3},
      {9600, InGameEvent::CatchZavoFailedAndBreak, 3},
      {12100, InGameEvent::HitZavo, 4},
      {12600, InGameEvent::TapHitZavoDeck, 4},
      {12600, InGameEvent::TryCatchZavo, 4},
      {12600, InGameEvent::CatchZavoFailedAndBreakAndRepair, 4},
      {15100, InGameEvent::HitZavo, 5},
      {15600, InGameEvent::TapHitZavoDeck, 5},
      {15600, InGameEvent::TryCatchZavo, 5},
      {15600, InGameEvent::CatchZavoSuccess, 5},
  };
  std::vector<Seen> cellEvents;
  for (const auto& e : game.recorder->seen)
    if (e.cell != 0) cellEvents.push_back({e.atMs, e.id, e.cell});
  ASSERT_EQ(cellEvents.size(), expectedEvents.size());
  for (std::size_t i = 0; i < expectedEvents.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cellEvents[i].atMs, expectedEvents[i].atMs);
    EXPECT_EQ(cellEvents[i].id, expectedEvents[i].id);
    EXPECT_EQ(cellEvents[i].cell, expectedEvents[i].cell);
  }
  EXPECT_EQ(game.recorder->Count(InGameEvent::TimeUp), 1);

  // Each cell's machine: the second bite's result waits for the first presentation and
  // plays after it; the broken tackle stays broken; the revived one fishes on.
  using V = std::vector<std::int64_t>;
  const V caught{TackleConst::WaitZavo, TackleConst::HitZavo, TackleConst::Win, TackleConst::WaitZavo};
  EXPECT_EQ(game.shownStates[0], caught);
  EXPECT_EQ(game.shownStates[1], (V{TackleConst::WaitZavo, TackleConst::HitZavo, TackleConst::WaitZavo}));
  EXPECT_EQ(game.shownStates[2], (V{TackleConst::WaitZavo, TackleConst::HitZavo, TackleConst::Break}));
  EXPECT_EQ(game.shownStates[3], (V{TackleConst::WaitZavo, TackleConst::HitZavo, TackleConst::Revival,
                                    TackleConst::WaitZavo}));
  EXPECT_EQ(game.shownStates[4], caught);
  // When each change showed: cell 1's two catches play two presentations back to back
  // (3.1 s of Win from 2.6 s; a second result of the same kind once found Win current
  // and ended at once, back to WaitZavo at 4.3 s); the revival and the whale play one.
  EXPECT_EQ(game.shownAtMs[0], (V{100, 2100, 2600, 5700}));
  EXPECT_EQ(game.shownAtMs[1], (V{100, 6100, 8100}));
  EXPECT_EQ(game.shownAtMs[2], (V{100, 9100, 9600}));
  EXPECT_EQ(game.shownAtMs[3], (V{100, 12100, 12600, 14200}));
  EXPECT_EQ(game.shownAtMs[4], (V{100, 15100, 15600, 17200}));
  EXPECT_EQ(game.brokenShown, std::vector<int>{3});
  for (int cell = 1; cell <= fishing_game::kDeckCells; ++cell) {
    const auto& data = game.state->TackleStateDataArray[static_cast<std::size_t>(cell - 1)];
    EXPECT_EQ(data.FightZavoCount, 0) << cell;
    EXPECT_TRUE(data.FightResultDataQueue.empty()) << cell;
  }
  EXPECT_TRUE(game.state->TackleCutSceneRequestQueue.empty());

  // "in_game_result" with the server's finish: one row per hit in the script's order,
  // with its outcome and weight; the total weight of the catches; the zavo points are
  // the yields of the catches, which is what the balance gained.
  ASSERT_EQ(game.firedEvents, std::vector<std::string>{"in_game_result"});
  const auto finish = game.Finish();
  ASSERT_TRUE(finish && finish->finishGame);
  UIInGameResultMainViewModel result;
  result.Parameter = finish;
  result.SetResultData();
  ASSERT_EQ(result.ResultContentViewModelList.size(), script.size());
  double caughtWeight = 0;
  double caughtYield = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    SCOPED_TRACE(script[i].what);
    const auto& row = *result.ResultContentViewModelList[i];
    EXPECT_EQ(row.State, script[i].result);
    EXPECT_EQ(row.Weight, script[i].hit.weight);
    if (script[i].result == EGameFinishResultHitResult::SUCCESS) {
      caughtWeight += std::stod(script[i].hit.weight);
      caughtYield += std::stod(script[i].hit.yield);
    }
  }
  EXPECT_DOUBLE_EQ(std::stod(result.TotalWeight), caughtWeight);
  EXPECT_DOUBLE_EQ(caughtWeight, 2.5 + 0.75 + 120.5);
  const double gained = std::stod(game.server.Balance(game.userId).ut) - std::stod(utBefore);
  EXPECT_DOUBLE_EQ(gained, caughtYield);
  EXPECT_FLOAT_EQ(result.ZavoPoints().ToSingle(), static_cast<float>(gained));
  EXPECT_EQ(result.GameId, finish->finishGame->gameId.value_or(""));
  EXPECT_FLOAT_EQ(result.EnergyPointIconAndValueViewModel ? result.EnergyPointIconAndValueViewModel->Value.ToSingle() : 1.0f,
                  -std::stof(finish->finishGame->spentEnergyAmount.value_or("nan")));
}

// At the client's frame rate (60 a second, frames of 16 and 17 ms that add up to the
// second), as the whole-game bench steps it, the same taps play the same game: every
// tapped bite is caught or lost as at 10 frames a second, and the game ends on its
// result after its 20 s.
TEST_F(SeveralCellGameTest, AtTheClientsFrameRateTheSameTapsPlayTheSameGame) {
  game.framesPerSecond = 60;
  game.server.SetGameLengthMs(fishing_game::kScriptedGameMs);
  game.server.SetHitAnnounceAheadMs(60000);
  game.SignInAndPrepare();
  std::vector<kiv::test::ScriptedHit> hits;
  for (const auto& row : GameScript()) hits.push_back(row.hit);
  game.server.ScriptHits(game.userId, hits);
  const auto firstFrame = plat::Time::frameCount();
  game.BuildAndOpen();
  game.PlayToTheEnd([](int cell, const std::string&) { return cell != 2; });
  ASSERT_FALSE(game.controller->IsLoopRunning());
  EXPECT_EQ(game.firedEvents, std::vector<std::string>{"in_game_result"});
  std::vector<std::string> touched;
  for (const auto& [cell, id] : game.tappedHits) touched.push_back("tap " + std::to_string(cell));
  EXPECT_EQ(touched, (std::vector<std::string>{"tap 1", "tap 1", "tap 3", "tap 4", "tap 5"}));
  EXPECT_EQ(game.selected, touched);
  // 60 game frames for each second of game time, and a few more with the clocks held
  // while the server's calls end.
  const double seconds = static_cast<double>(game.gameMs) / 1000.0;
  EXPECT_GE(seconds, fishing_game::kScriptedGameMs / 1000.0);
  const double perSecond = static_cast<double>(plat::Time::frameCount() - firstFrame) / seconds;
  EXPECT_GE(perSecond, 60.0);
  EXPECT_LE(perSecond, 70.0);
}

TEST_F(SeveralCellGameTest, AFingerHeldStillOnAQuietCellOpensItsPanelOnce) {
  game.server.SetGameLengthMs(60000);
  game.SignInAndPrepare();
  game.server.ScriptHits(game.userId, {});
  game.BuildAndOpen();
  for (int i = 0; i < 50 && !game.input->IsEnableInput(); ++i) game.Frame();
  ASSERT_TRUE(game.input->IsEnableInput()) << "the game never started";

  // The deck's long-tap time is 500 ms; a frame is 100 ms.
  struct Row {
    const char* name;
    int cell;
    int frames;
    glm::vec2 slide;
    std::vector<std::string> selected;
    std::vector<int> panels;
  };
  const std::vector<Row> rows{
      {"held past the long-tap time", 2, 8, {}, {"long 2"}, {2}},
      {"held far past it: still one long tap", 5, 30, {}, {"long 5"}, {5}},
      {"lifted before it", 4, 3, {}, {"tap 4"}, {}},
      {"held as long but slid off", 3, 8, {0.0f, 400.0f}, {}, {}},
      {"slid a pixel: still held still", 1, 8, {1.0f, 0.0f}, {"long 1"}, {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    game.selected.clear();
    game.panelsOpened.clear();
    game.Hold(row.cell, row.frames, row.slide);
    EXPECT_EQ(game.selected, row.selected);
    EXPECT_EQ(game.panelsOpened, row.panels);
  }

  // With input off (a cut scene) a held finger does nothing.
  game.input->SetEnableInput(false);
  game.selected.clear();
  game.Hold(2, 8);
  EXPECT_TRUE(game.selected.empty());
}

}  // namespace
}  // namespace nerolu
