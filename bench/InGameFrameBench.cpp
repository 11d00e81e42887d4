// One frame of a fishing game in play, through the loop controller, against the same
// frame's calls made in a plain loop, in the same run:
//
//   BM_InGameLoopFrame   one engine frame: the loop controller's late-update step runs the
//                        world (server request, clock, phase machine and a cell system that
//                        asks the hit store, for each of the 16 cells, for the bite that
//                        starts and the hit to catch, over 512 stored hits), the action world
//                        with 16 players playing, and the command server
//   BM_PlainFrame        the world, action world and command server updates called directly
//
// Each frame's time is taken by hand; at the end the program prints the median and the
// 99th percentile of both and their ratio (the loop frame should stay well under 1 ms
// and within 2x of the plain calls).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionsystem/DefaultActionWorld.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"

namespace {

using nerolu::DeckPosition;

class BenchOwner final : public kiv::IDisposeObject {
 public:
  // The answer is fixed and the setter does nothing, so the players' owner counts as live for the
  // whole run.
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}

 private:
  kiv::OwnerGuard ownerGuard_{this};
};

// The per-cell hit queries of the tackle-state system.
class BenchCellSystem final : public nerolu::InGameSystemBase {
 public:
  explicit BenchCellSystem(std::shared_ptr<nerolu::InGameRuntimeState> state) : state_(std::move(state)) {}
  plat::Task<> InitializeSystemAsync(plat::CancellationToken) override {
    SetEventEnable();
    co_return;
  }
  // Neither query is given a time, unlike those in the hit store's own benchmark. A frame makes 32
  // queries, and the running sum is handed to DoNotOptimize so that they cannot be removed.
  void UpdateSystem(float, plat::CancellationToken) override {
    for (int cell = 1; cell <= 16; ++cell) {
      sink_ += state_->LatestPollingResult.GetHitFinishPositionIndex(DeckPosition(cell));
      sink_ += state_->LatestPollingResult.GetHitId(DeckPosition(cell)).Index;
    }
    benchmark::DoNotOptimize(sink_);
  }

 private:
  std::shared_ptr<nerolu::InGameRuntimeState> state_;
  long sink_ = 0;
  kiv::OwnerGuard ownerGuard_{this};
};

// Every command is dropped, so the server request system can run in the world without any request
// cost entering the frame times.
class QuietRequests final : public nerolu::IInGameServerRequestViewModel {
 public:
  void OpenGameWidthGenerateCommand() override {}
  void StartGameWidthGenerateCommand() override {}
  void PollGameWidthGenerateCommand() override {}
  void CatchZavoWidthGenerateCommand(DeckPosition, const std::string&) override {}
  void FinishGameWidthGenerateCommand() override {}
};

// Both benchmarks build their own rig in the same way, so they measure the same load. Members are
// built in declaration order and released in reverse: the clock, engine and event dispatcher exist
// before the systems and players are made, and the rig lets go of them last.
struct FrameRig {
  plat::ManualUtcClock clock;
  plat::Engine engine;
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<nerolu::InGameRuntimeState> state;
  std::shared_ptr<nerolu::ProjectGameSystemWorld> world = std::make_shared<nerolu::ProjectGameSystemWorld>();
  std::shared_ptr<kiv::ActionWorld> actionWorld = std::make_shared<kiv::DefaultActionWorld>();
  std::shared_ptr<nerolu::InGameCommandServer> commandServer = std::make_shared<nerolu::InGameCommandServer>();
  // The rig holds its own reference to each owner, so the owners last as long as the rig whatever
  // the players keep.
  std::vector<std::shared_ptr<BenchOwner>> owners;
  std::vector<std::shared_ptr<kiv::ActionStatePlayer<BenchOwner>>> players;
  std::shared_ptr<plat::GameObject> controllerObject;
  plat::CancellationTokenSource cancel;

  FrameRig() {
    auto settings = std::make_shared<nerolu::InGameSettings>();
    // At 1/60 per frame, an interval of 3600 takes 216,000 frames to pass, which keeps polling out
    // of the ordinary frame.
    settings->pollingInterval = 3600.0f;
    settings->inGameStateSettings = std::make_shared<kiv::KivStateSettings>();
    nlohmann::json::parse(R"({"initState": "WaitStart", "stateList": [{"stateName": "WaitStart"},
        {"stateName": "PlayGame"}, {"stateName": "FinishGame"}]})").get_to(*settings->inGameStateSettings);
    state = std::make_shared<nerolu::InGameRuntimeState>(settings);
    // The remaining time is too large to run out during the benchmark. Neighbouring floats near
    // 1e9 are 64 apart, so taking 1/60 from it rounds back to the same value.
    state->GameRemainingTime = state->GameTotalPlayTime = 1e9f;
    const plat::DateTime now = plat::DateTime::UtcNow();
    // Each cell gets 32 hits, the nearest ten minutes ahead of now, so the cell queries search
    // through pending hits. The ids are distinct and not empty.
    for (int i = 0; i < 512; ++i) {
      state->LatestPollingResult.AddHitZavoData(DeckPosition(1 + i % 16), now.AddSeconds(600 + i), now.AddSeconds(600 + i),
                                                "hit" + std::to_string(i), nerolu::EZavoType::S, false, false, "0", 0);
    }
    using Place = nerolu::ProjectGameSystemWorld::Place;
    world->SetSystem(Place::ServerRequestEvent, std::make_shared<nerolu::InGameServerRequestEventSystem>(
                                                    state, std::make_shared<QuietRequests>()));
    // The clock system runs without its second service and with an empty view reference, so no UI
    // has to be built.
    world->SetSystem(Place::TimeEvent, std::make_shared<nerolu::InGameTimeEventSystem>(
                                           state, nullptr, std::weak_ptr<nerolu::UIInGame>()));
    // The phase system is kept in a variable because the world and the controller must both be
    // given the same object. Its services are filled by position, so their order has to follow the
    // struct.
    auto phase = std::make_shared<nerolu::InGameStateControlSystem>(nerolu::InGameStateControlSystem::Services{
        state, [] { return nerolu::InGameDisplayMode::GamePlay; }, {}, {}, nullptr, {}, {}});
    world->SetSystem(Place::StateControl, phase);
    // The benchmark's cell system takes the place of the tackle-state system, leaving just the hit
    // queries as the per-cell work.
    world->SetSystem(Place::TackleStateControl, std::make_shared<BenchCellSystem>(state));

    auto playerSettings = std::make_shared<kiv::ActionStateSettings>();
    // The wait is far longer than the run, so the players' single action is still going in the
    // measured frames. Its parameter is itself JSON inside a string, hence the escaped quotes.
    nlohmann::json::parse(R"({"ActionStateList": [{"StateName": "A", "ActionList": [
        {"actionName": "KivFramework.ActionState.WaitTimeActionStateSystem", "stringParam": "{\"waitTime\": \"1000000\"}"}]}]})")
        .get_to(*playerSettings);
    // One data object is made and merged with the parsed settings once, before the loop, and all
    // 16 players are then set up from it.
    auto data = std::make_shared<kiv::ActionStatePlayerData>(kiv::ActionStateConst::DefaultStateBufferSize,
                                                             std::weak_ptr<kiv::IActionStateDataParser>(),
                                                             std::any(playerSettings), "bench", "");
    kiv::ActionStateSettingsAssetParser::Merge(*playerSettings, *data);
    for (int i = 0; i < 16; ++i) {
      owners.push_back(std::make_shared<BenchOwner>());
      auto player = kiv::ActionStatePlayer<BenchOwner>::Create(owners.back(), actionWorld, nullptr);
      plat::Task<> setup = player->SetupAsync(data, {});
      // The engine is run until the setup task has finished, so Play starts on a player that is
      // ready.
      engine.RunUntilComplete(setup);
      player->Play({}, false);
      players.push_back(player);
    }

    controllerObject = plat::GameObject::Create("InGameViewController");
    auto controller = controllerObject->AddComponent<nerolu::InGameViewController>();
    controller->Construct(nerolu::InGameViewController::Services{
        state, nullptr, world, actionWorld, commandServer, phase, {},
        [](const std::string&, std::shared_ptr<kiv::IPageParameter>) {}});
    // The scene is opened only after the world has its systems and the players are playing. The
    // token comes from a source the rig owns, which therefore lasts beyond this call.
    plat::Task<> open = controller->InitializeSceneAsync("home", "InGame", {}, cancel.Token());
    engine.RunUntilComplete(open);
    // An event reaches only those already listening, so the start is published after the scene has
    // opened.
    kiv::KivEvent::Publish(nerolu::InGameEvent::StartGame, nerolu::InGameEvent::EventAtt);
    // These frames carry the game past its start before anything is timed. BM_InGameLoopFrame
    // takes the same 3 off the frame count, so the two numbers must change together: 1000
    // iterations leave a count of 1003 and report 1.0 per iteration.
    engine.StepFrames(3);
  }
};

// The static inside the function lets the benchmark fill the list and main read it afterwards. The
// library may call a benchmark several times while choosing its iteration count, and the frames of
// those trial runs are gathered here too.
std::vector<double>& LoopTimes() {
  static std::vector<double> times;
  return times;
}
std::vector<double>& PlainTimes() {
  static std::vector<double> times;
  return times;
}

void BM_InGameLoopFrame(benchmark::State& bench) {
  FrameRig rig;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    rig.engine.RunFrame(1.0f / 60.0f);
    // The clock is read before the time is stored, so growth of the list is not charged to the
    // frame.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    bench.SetIterationTime(took.count());
    LoopTimes().push_back(took.count());
  }
  // The frames the loop counted: as many as were run, so the loop ran each one.
  bench.counters["loop_frames_per_iteration"] =
      static_cast<double>(rig.state->InGameFrameCount - 3) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_InGameLoopFrame)->UseManualTime();

// The rig has a controller here too, but its engine is not run in the loop, so the three updates
// happen only through the direct calls.
void BM_PlainFrame(benchmark::State& bench) {
  FrameRig rig;
  std::int32_t frame = 0;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    const float dt = 1.0f / 60.0f;
    rig.world->UpdateRecursive(dt, {});
    rig.actionWorld->UpdateFrame(dt, {});
    // The command server needs a frame number, which the loop controller is not there to supply;
    // this one counts from 0 in each run.
    rig.commandServer->UpdateFrame(dt, frame++, {});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    bench.SetIterationTime(took.count());
    PlainTimes().push_back(took.count());
  }
}
BENCHMARK(BM_PlainFrame)->UseManualTime();

// The list is taken by value because it is sorted, which leaves the caller's order alone. The
// index is rounded down: for 1000 times, p = 0.5 gives 499 and p = 0.99 gives 989. An empty list
// gives 0.
double Percentile(std::vector<double> times, double p) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(times.size() - 1));
  return times[index];
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double loopMedian = Percentile(LoopTimes(), 0.5), loopP99 = Percentile(LoopTimes(), 0.99);
  const double plainMedian = Percentile(PlainTimes(), 0.5), plainP99 = Percentile(PlainTimes(), 0.99);
  std::printf("in-game loop frame: median %.1f us, p99 %.1f us\n", loopMedian * 1e6, loopP99 * 1e6);
  std::printf("plain frame calls:  median %.1f us, p99 %.1f us\n", plainMedian * 1e6, plainP99 * 1e6);
  // When a filter leaves out the plain benchmark its median is 0, and the ratio is not printed
  // rather than divided by zero.
  if (plainMedian > 0) std::printf("loop / plain (median): %.2f\n", loopMedian / plainMedian);
  return 0;
}
