// The hit-sign control system and the random-event system under scripted draws, over the
// authored state settings: cells checked in position order with their draws, real signs
// turning from shadow to pick as the bite comes closer, the 20-30 s clearing that leaves a
// fake pick's tackle action running, and the seagull draws from StartGame to TimeUp.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "game/ingame/random/InGameRandomEventSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "platform/assets/AssetStore.h"
#include "tests/game/ingame/InGameSignTestSupport.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

using SignStates = InGameHitSignEffectControlSystemStateConst;
using Action = InGameTackleActionKind;

/// The tackle job as the hit signs see it: each cell's action, and the requests made.
class SignTestTackleJob final : public IInGameTackleActionRequests {
 public:
  [[nodiscard]] InGameTackleActionKind TackleActionStateKind(DeckPosition position) const override {
    return actions[static_cast<std::size_t>(position.Index())];
  }
  [[nodiscard]] InGameTackleActionKind GetPrevAction(DeckPosition /*position*/) const override {
    return InGameTackleActionKind::None;
  }
  void PlayAction(DeckPosition position, InGameTackleActionKind actionKind, InGameTackleActionParameter /*parameter*/,
                  bool isStopPre, bool /*isForceChange*/, bool /*isForceUpdate*/) override {
    log.push_back("play" + std::to_string(position.Value) + ":" + std::to_string(static_cast<int>(actionKind)) +
                  (isStopPre ? "" : "!"));
  }
  void Finish(DeckPosition position) override { log.push_back("finish" + std::to_string(position.Value)); }
  void FinishActionIfPlaying(DeckPosition position, InGameTackleActionKind actionKind) override {
    log.push_back("finishIf" + std::to_string(position.Value) + ":" + std::to_string(static_cast<int>(actionKind)));
  }
  std::array<InGameTackleActionKind, 16> actions = [] {
    std::array<InGameTackleActionKind, 16> all{};
    all.fill(InGameTackleActionKind::WaitZavo);
    return all;
  }();
  std::vector<std::string> log;
};

class InGameSignSystemsTest : public ingame_test::InGameFixture {
 protected:
  InGameSignSystemsTest() {
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    auto loaded = std::make_shared<InGameSettings>(*engine.RunUntilComplete(load));
    loaded->hitSignEffectInterval = 1.0f;
    loaded->hitSignEffectZavoShadowRate = 5.0f;
    loaded->hitSignEffectZavoShadowEndRate = 20.0f;
    loaded->hitSignEffectZavoPickRate = 10.0f;
    loaded->hitSignEffectZavoPickEndRate = 30.0f;
    loaded->seagullRandomEventInterval = 5.0f;
    loaded->hitZavoSeagullEntryRate = 50.0f;
    loaded->notHitZavoSeagullEntryRate = 30.0f;
    state->InGameSettings = loaded;
    state->LatestPollingResult.Reset();
  }
  void AddHit(int cell, double secondsAhead, const std::string& id, EZavoType type = EZavoType::L) {
    const plat::DateTime at = plat::DateTime::UtcNow().AddTicks(static_cast<std::int64_t>(secondsAhead * 1e7));
    state->LatestPollingResult.AddHitZavoData(DeckPosition(cell), at.AddTicks(30'000'000), at, id, type, false, false,
                                              "0", 0);
  }
  void Advance(double seconds) { clock.Advance(plat::TimeSpan(static_cast<std::int64_t>(seconds * 1e7))); }
  [[nodiscard]] std::string Cells(InGameHitSignEffectControlSystem& system, std::initializer_list<int> cells) const {
    std::string text;
    for (const int cell : cells) {
      const InGameHitSignState s = system.CellState(DeckPosition(cell));
      text += s == InGameHitSignState::NoSign       ? "N"
              : s == InGameHitSignState::ZavoShadow ? "S"
              : s == InGameHitSignState::ZavoPick   ? "P"
                                                    : "-";
    }
    return text;
  }

  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_ASSETS_DIR, folder.path() / "cache", nullptr}};
  std::shared_ptr<ingame_test::ScriptedSignDraws> draws = std::make_shared<ingame_test::ScriptedSignDraws>();
};

TEST_F(InGameSignSystemsTest, HitSignsFollowTheWindowsCellByCellWithTheirDrawsInCellOrder) {
  auto job = std::make_shared<SignTestTackleJob>();
  auto system = std::make_shared<InGameHitSignEffectControlSystem>(state, draws, nullptr, job);
  system->IsEnableDeckCell = [](DeckPosition position) { return position.Value != 4 && position.Value <= 5; };
  job->actions[2] = Action::Fight;
  job->actions[4] = Action::MissTap;
  plat::Task<> init = system->InitializeSystemAsync({});
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  plat::Task<> post = kiv::KivEvent::PublishAsync(InGameEvent::PostInitGameAsync, {}, InGameEvent::EventAtt);
  engine.RunUntilComplete(post);
  EXPECT_EQ(Cells(*system, {1, 2, 3, 4, 5, 6}), "-----" "-") << "machines start in StartGame; 4 and 6 have none";
  ASSERT_NE(state->HitSignEffectStateDataArray[0].HitZavoSignStateMachine, nullptr);
  EXPECT_EQ(state->HitSignEffectStateDataArray[3].HitZavoSignStateMachine, nullptr);

  AddHit(2, 15.0, "h2", EZavoType::M);
  AddHit(5, 5.0, "h5", EZavoType::X);
  kiv::KivEvent::Publish(InGameEvent::StartGame, InGameEvent::EventAtt);
  EXPECT_EQ(Cells(*system, {1, 2, 3, 5}), "NNNN");

  // First check, on the very next update: cell 1 draws a fake shadow (and its zavo type),
  // cell 2 wins its one-in-two, cell 3 fights (no draw), cell 5 is 5 s from its bite.
  draws->Add({0.04, 0.5, 0.7});
  system->UpdateSystem(0.01f, {});
  EXPECT_EQ(draws->Taken(), 3);
  EXPECT_EQ(Cells(*system, {1, 2, 3, 5}), "SSNS");
  EXPECT_EQ(state->HitSignEffectStateDataArray[0].ZavoType, EZavoType::L) << "the fake sign's drawn type";
  EXPECT_EQ(state->HitSignEffectStateDataArray[1].ZavoType, EZavoType::M) << "the real sign's type";
  EXPECT_TRUE(state->HitSignEffectStateDataArray[0].IsExistZavo);

  system->UpdateSystem(0.5f, {});
  EXPECT_EQ(draws->Taken(), 3) << "no check before the interval has passed";

  // 12 s on: cell 1's shadow turns into a pick (draw 5 < 10); cell 2 is 3 s ahead, still
  // more than two intervals: a shadow; cell 5's bite time has passed during a miss tap.
  Advance(12.0);
  draws->Add({0.05});
  system->UpdateSystem(0.6f, {});
  EXPECT_EQ(draws->Taken(), 4);
  EXPECT_EQ(Cells(*system, {1, 2, 5}), "PSS");
  EXPECT_EQ(job->log, std::vector<std::string>{"play1:9"}) << "the pick's tackle action after the approach";
  job->actions[0] = Action::ZavoPick;

  // 1.5 s on: cell 2 is within two intervals: a pick over its shadow; cell 1's pick stays (35 >= 30).
  Advance(1.5);
  draws->Add({0.35});
  system->UpdateSystem(1.1f, {});
  EXPECT_EQ(draws->Taken(), 5);
  EXPECT_EQ(Cells(*system, {1, 2}), "PP");
  EXPECT_EQ(job->log.back(), "play2:9");

  // A hit 25 s ahead on cell 1 clears its fake pick: NoSign, the shadow gone, the tackle
  // still picking (nobody finished it); no draw for the cell.
  AddHit(1, 25.0, "h1");
  const std::size_t requests = job->log.size();
  system->UpdateSystem(1.1f, {});
  EXPECT_EQ(Cells(*system, {1, 2}), "NP");
  EXPECT_FALSE(state->HitSignEffectStateDataArray[0].IsExistZavo);
  EXPECT_EQ(job->log.size(), requests) << "the clearing leaves the fake ZavoPick running";
  EXPECT_EQ(draws->Taken(), 5) << "the clearing and the real signs draw nothing";

  system->FinishHitSignEffectForce(DeckPosition(1), true);
  EXPECT_EQ(job->log.back(), "finishIf1:9");
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  draws->Add({0.0});
  system->ShowFakeHitSignEffect(DeckPosition(3));
  EXPECT_EQ(Cells(*system, {3}), "N") << "after TimeUp no change is made";
  system->TerminateSystem();
}

TEST_F(InGameSignSystemsTest, FinishingASignStopsTheActionHidesTheShadowAndWaitsAgain) {
  auto job = std::make_shared<SignTestTackleJob>();
  auto system = std::make_shared<InGameHitSignEffectControlSystem>(state, draws, nullptr, job);
  system->IsEnableDeckCell = [](DeckPosition position) { return position.Value == 7; };
  plat::Task<> init = system->InitializeSystemAsync({});
  plat::Task<> post = kiv::KivEvent::PublishAsync(InGameEvent::PostInitGameAsync, {}, InGameEvent::EventAtt);
  engine.RunUntilComplete(post);
  kiv::KivEvent::Publish(InGameEvent::StartGame, InGameEvent::EventAtt);
  draws->Add({0.0, 0.99, 0.20});  // a fake shadow, its type at the top of the range, then its end
  system->UpdateSystem(0.01f, {});
  EXPECT_EQ(state->HitSignEffectStateDataArray[6].ZavoType, EZavoType::X) << "fake signs never draw W";
  EXPECT_EQ(Cells(*system, {7}), "S");
  system->UpdateSystem(1.01f, {});
  EXPECT_EQ(Cells(*system, {7}), "N") << "10 <= 20 < 25 ends the shadow";
  EXPECT_EQ(job->log, (std::vector<std::string>{"finish7", "play7:0"}));
  system->TerminateSystem();
}

TEST_F(InGameSignSystemsTest, SeagullsAreDrawnOncePerIntervalFromStartGameToTimeUp) {
  auto system = std::make_shared<InGameRandomEventSystem>(state, draws);
  plat::Task<> init = system->InitializeSystemAsync({});
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  for (int i = 0; i < 20; ++i) system->UpdateSystem(1.0f, {});
  EXPECT_EQ(draws->Taken(), 0) << "nothing before StartGame";

  AddHit(3, 14.0, "near-a");
  AddHit(4, 14.5, "near-b");
  AddHit(5, 15.0, "three intervals ahead: not near");
  kiv::KivEvent::Publish(InGameEvent::StartGame, InGameEvent::EventAtt);
  draws->Add({0.19, 0.20, 0.50});
  system->UpdateSystem(0.01f, {});
  EXPECT_EQ(draws->Taken(), 1) << "the first draw on the first update after StartGame";
  EXPECT_EQ(recorder->Count(InGameEvent::EntrySeagull), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::CrossSeagull), 1) << "19 < min(2 x 10, 50)";
  for (int i = 0; i < 5; ++i) system->UpdateSystem(1.0f, {});
  EXPECT_EQ(draws->Taken(), 1) << "5 s is not past the interval";
  system->UpdateSystem(0.01f, {});
  EXPECT_EQ(draws->Taken(), 2);
  EXPECT_EQ(recorder->Count(InGameEvent::EntrySeagull), 2);
  EXPECT_EQ(recorder->Count(InGameEvent::CrossSeagull), 1) << "20 enters only";

  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  for (int i = 0; i < 20; ++i) system->UpdateSystem(1.0f, {});
  EXPECT_EQ(draws->Taken(), 2) << "nothing after TimeUp";
  system->TerminateSystem();
}

}  // namespace
}  // namespace nerolu
