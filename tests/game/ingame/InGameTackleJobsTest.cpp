// The tackle and multi-hit action jobs over graphs of one timed state per kind and a
// "Finish" state: players on the enabled cells only, the first update playing WaitZavo,
// request rules (same kind, several before one update, ending the preceding action by
// finish or stop, a None current keeping its stop flag), the finish and cancel calls, the
// multi-hit job on every cell, and the authored assets loading for every kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

constexpr float kTackleJobStep = 0.1f;
using Kind = InGameTackleActionKind;

/// One timed state named after the kind (`life` seconds), then a 0.5 s "Finish" state.
std::shared_ptr<kiv::ActionStateSettings> TimedTackleGraph(const std::string& name, float life) {
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  nlohmann::json{{"InitStateName", name},
                 {"ActionStateList",
                  {{{"StateName", name}, {"LifeTimeSec", life}, {"ActionList", nlohmann::json::array()}},
                   {{"StateName", "Finish"}, {"LifeTimeSec", 0.5}, {"ActionList", nlohmann::json::array()}}}},
                 {"FilePath", "tackle-test/" + name}}
      .get_to(*settings);
  return settings;
}

class InGameTackleJobsTest : public ingame_test::InGameFixture {
 protected:
  InGameTackleJobsTest() {
    parser->Initialize();
    for (int i = 0; i < InGameRuntimeState::DeckCellCount; ++i) {
      objects.push_back(plat::GameObject::Create("Cell" + std::to_string(i + 1)));
      cells.push_back(objects.back()->AddComponent<FishingDeckCell>());
    }
  }
  ~InGameTackleJobsTest() override { world->TerminateWorld(); }

  InGameTackleJobDeck Deck() {
    InGameTackleJobDeck deck;
    deck.IsEnableDeckCell = [this](DeckPosition position) { return enabled.contains(position.Value); };
    deck.GetCell = [this](DeckPosition position) { return cells[static_cast<std::size_t>(position.Index())]; };
    return deck;
  }
  std::shared_ptr<InGamePlayTackleActionJobSystem> MakeTackleJob() {
    auto loader = [this](Kind kind, plat::CancellationToken) -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
      ++loads;
      if (kind == missingKind) co_return nullptr;
      co_return TimedTackleGraph(std::string(EnumTraits<Kind>::names[static_cast<int>(kind)]), 1.0f);
    };
    return std::make_shared<InGamePlayTackleActionJobSystem>(state, world, loader, Deck());
  }
  /// Initialises and prepares `job`; returns whether the preparation succeeded.
  template <class TJob>
  bool Prepare(const std::shared_ptr<TJob>& job) {
    plat::Task<> init = job->InitializeSystemAsync({});
    engine.RunUntilComplete(init, 10);
    plat::Task<> post = job->OnPostInitGameEventAsync(kiv::EventParameter{}, {});
    try {
      engine.RunUntilComplete(post, 50);
    } catch (const std::runtime_error&) {
      return false;
    }
    return post.IsCompletedSuccessfully();
  }
  /// Frames of the engine, the job (when its update is on) and the action world.
  void Frames(const std::shared_ptr<InGameSystemBase>& job, int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(kTackleJobStep);
      if (job->IsUpdateSwitchOn()) job->UpdateSystem(kTackleJobStep, {});
      world->UpdateFrame(kTackleJobStep, {});
    }
  }

  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  kiv::KivActionState actionState{parser};
  std::shared_ptr<InGameActionWorld> world = std::make_shared<InGameActionWorld>();
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  std::vector<std::shared_ptr<FishingDeckCell>> cells;
  std::set<int> enabled{1, 2, 5};
  Kind missingKind = Kind::None;
  int loads = 0;
};

TEST_F(InGameTackleJobsTest, EnabledCellsGetAPlayerPerKindAndTheFirstUpdatePlaysWaitZavo) {
  auto job = MakeTackleJob();
  ASSERT_TRUE(Prepare(job));
  EXPECT_EQ(loads, 3 * 15);
  for (int position = 1; position <= 16; ++position) {
    const auto* cell = job->CellData(DeckPosition(position));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->HasPlayerMap(), enabled.contains(position)) << position;
  }
  // The forced WaitZavo plays although it is already the current kind.
  EXPECT_FALSE(job->IsPlaying(DeckPosition(1), Kind::WaitZavo));
  Frames(job, 1);
  for (int position : {1, 2, 5}) EXPECT_TRUE(job->IsPlaying(DeckPosition(position), Kind::WaitZavo)) << position;
  EXPECT_FALSE(job->IsPlaying(DeckPosition(3), Kind::WaitZavo));
  EXPECT_EQ(job->GetCurrentAction(DeckPosition(1)), Kind::WaitZavo);
  EXPECT_EQ(job->GetPrevAction(DeckPosition(1)), Kind::WaitZavo);
  // A cell without players takes the finish and cancel calls and requests without effect.
  job->Finish(DeckPosition(3));
  job->Cancel(DeckPosition(3));
  job->FinishActionIfPlaying(DeckPosition(3), Kind::WaitZavo);
  job->PlayAction(DeckPosition(3), Kind::Win, {}, true, false, true);
  EXPECT_FALSE(job->IsPlaying(DeckPosition(3), Kind::Win));
}

TEST_F(InGameTackleJobsTest, AMissingGraphFailsThePreparationAndTheUpdateStaysOff) {
  missingKind = Kind::Revival;
  auto job = MakeTackleJob();
  EXPECT_FALSE(Prepare(job));
  EXPECT_FALSE(job->IsUpdateSwitchOn());
}

TEST_F(InGameTackleJobsTest, RequestsApplyByTheirRules) {
  auto job = MakeTackleJob();
  ASSERT_TRUE(Prepare(job));
  Frames(job, 1);
  const DeckPosition cell(2);

  // Several requests before one update: only the last is applied.
  job->PlayAction(cell, Kind::Fight, {}, true, false, false);
  job->PlayAction(cell, Kind::HitZavo, {}, true, false, false);
  Frames(job, 1);
  EXPECT_EQ(job->GetCurrentAction(cell), Kind::HitZavo);
  EXPECT_EQ(job->GetPrevAction(cell), Kind::WaitZavo);
  EXPECT_FALSE(job->IsPlaying(cell, Kind::Fight));
  EXPECT_FALSE(job->IsPlaying(cell, Kind::WaitZavo)) << "leaving WaitZavo stops it";

  // Leaving HitZavo finishes it (its Finish state still plays); leaving Fight stops it.
  job->PlayAction(cell, Kind::Fight, {}, true, false, true);
  EXPECT_TRUE(job->IsPlaying(cell, Kind::HitZavo));
  EXPECT_EQ(job->CellData(cell)->Player(Kind::HitZavo)->CurrentStateName(), "Finish");
  EXPECT_TRUE(job->IsPlaying(cell, Kind::Fight));
  job->PlayAction(cell, Kind::Win, {}, true, false, true);
  EXPECT_FALSE(job->IsPlaying(cell, Kind::Fight));

  // A second Win right after the first does not restart it; its wait ends with the first.
  Frames(job, 6);
  job->PlayAction(cell, Kind::Win, {}, true, false, true);
  plat::Task<> wait = job->WaitPlayEndAsync(cell, Kind::Win, {});
  Frames(job, 5);
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_FALSE(job->IsPlaying(cell, Kind::Win));
  // With force-change the same kind plays again.
  job->PlayAction(cell, Kind::Win, {}, false, true, true);
  EXPECT_TRUE(job->IsPlaying(cell, Kind::Win));

  // With None current the stop flag stays set for the next application.
  job->PlayAction(cell, Kind::None, {}, false, false, true);
  EXPECT_EQ(job->GetCurrentAction(cell), Kind::None);
  job->PlayAction(cell, Kind::Lose, {}, true, false, true);
  EXPECT_EQ(job->GetCurrentAction(cell), Kind::Lose);
  EXPECT_TRUE(job->CellData(cell)->IsStopPreAction);
}

TEST_F(InGameTackleJobsTest, FinishAndCancelActOnTheCurrentOrTheNamedPlayer) {
  auto job = MakeTackleJob();
  ASSERT_TRUE(Prepare(job));
  Frames(job, 1);
  const DeckPosition cell(5);
  job->FinishActionIfPlaying(cell, Kind::Fight);
  EXPECT_FALSE(job->IsPlaying(cell, Kind::Fight)) << "a kind that does not play is not started";
  job->FinishActionIfPlaying(cell, Kind::WaitZavo);
  EXPECT_EQ(job->CellData(cell)->Player(Kind::WaitZavo)->CurrentStateName(), "Finish");
  Frames(job, 6);
  EXPECT_FALSE(job->IsPlaying(cell, Kind::WaitZavo));

  job->PlayAction(cell, Kind::Fight, {}, false, false, true);
  job->Cancel(cell);
  EXPECT_FALSE(job->IsPlaying(cell, Kind::Fight));
  job->PlayAction(cell, Kind::Win, {}, false, false, true);
  job->Finish(cell);
  EXPECT_EQ(job->CellData(cell)->Player(Kind::Win)->CurrentStateName(), "Finish");
}

TEST_F(InGameTackleJobsTest, TheMultiHitJobServesEveryCellAndNeverRestartsMultiHit) {
  int loaded = 0;
  auto job = std::make_shared<InGameTackleMultiHitActionJobSystem>(
      state, world,
      [&loaded](InGameTackleMultiHitActionKind, plat::CancellationToken)
          -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
        ++loaded;
        co_return TimedTackleGraph("MultiHit", 1.0f);
      },
      Deck());
  ASSERT_TRUE(Prepare(job));
  EXPECT_EQ(loaded, 16);
  Frames(job, 1);
  EXPECT_FALSE(job->IsPlaying(DeckPosition(3), InGameTackleMultiHitActionKind::MultiHit)) << "None stays current";

  const DeckPosition cell(3);
  InGameTackleActionParameter shown;
  shown.CatchZavoParameter = std::make_shared<InGameCatchZavoParameter>();
  job->PlayAction(cell, InGameTackleMultiHitActionKind::MultiHit, shown, true, false, false);
  EXPECT_EQ(state->TackleStateData(cell)->TackleActionParameter.CatchZavoParameter, shown.CatchZavoParameter);
  Frames(job, 6);
  EXPECT_TRUE(job->IsPlaying(cell, InGameTackleMultiHitActionKind::MultiHit));
  job->PlayAction(cell, InGameTackleMultiHitActionKind::MultiHit, {}, true, false, false);
  Frames(job, 5);
  EXPECT_FALSE(job->IsPlaying(cell, InGameTackleMultiHitActionKind::MultiHit)) << "a second request does not restart";
  // Positions outside the deck are ignored.
  for (int outside : {0, 17}) {
    job->PlayAction(DeckPosition(outside), InGameTackleMultiHitActionKind::MultiHit, {}, true, true, true);
    EXPECT_EQ(job->GetCurrentAction(DeckPosition(outside)), InGameTackleMultiHitActionKind::None);
  }
}

TEST_F(InGameTackleJobsTest, EveryKindHasAnAuthoredGraph) {
  const std::filesystem::path folder =
      std::filesystem::path(NEROLU_ASSETS_DIR) / "Assets/Project/Runtime/Asset/Local/Page/InGame/Action";
  std::vector<std::filesystem::path> paths;
  for (int kind = 0; kind < static_cast<int>(Kind::None); ++kind) {
    paths.push_back(folder / "Tackle" / (std::string(EnumTraits<Kind>::names[kind]) + ".asset"));
  }
  paths.push_back(folder / "TackleMultiHit/MultiHit.asset");
  for (const auto& path : paths) {
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    kiv::ActionStateSettings settings;
    nlohmann::json::parse(in).get_to(settings);
    EXPECT_FALSE(settings.ActionStateList.empty()) << path;
    EXPECT_NE(settings.FilePath.find(path.filename().string()), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace nerolu
