// The whole scripted fishing game in process CPU time, against the game's length. Each
// iteration is the game of the end-to-end test: a guest signs in on the local game server
// (on loopback, in this process), the server's deck has five lands and tackles, the home
// page's preparation is asked, then the in-game page's systems play a game of 20 s on the
// stepped clock at the client's frame rate (config "App.Fps" of the development config,
// the rate the client runs at) with six scripted hits over five cells, tapped through
// plat::Input and the gesture dispatcher, to TimeUp, finishGame and "in_game_result".
// Counters (per iteration):
//   game_cpu_ms        process CPU milliseconds from opening the page to the result (the
//                      server's threads included)
//   game_ms            game time stepped over the same span
//   game_frames        frames stepped
//   frames_per_second  the frame rate stepped at (the client's)
//   cpu_share_of_game  game_cpu_ms / game_ms: the share of one core the game takes
//   cpu_us_per_frame   game_cpu_ms per frame, in microseconds
// The sign-in and preparation before the page opens are left out of the figures.

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "tests/game/ingame/wholegame/SeveralCellGame.h"

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::filesystem::path SourceDir() {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  return source ? source : NEROLU_SOURCE_DIR;
}

/// The client's frame rate: config "App.Fps" of the development config that the client
/// runs with.
int ClientFrameRate() {
  std::ifstream in(SourceDir() / "assets/Config/DevelopConfig.json");
  const nlohmann::json config = nlohmann::json::parse(in);
  for (const auto& entry : config.at("all")) {
    if (entry.at("name").get<std::int64_t>() == kiv::Kiv::H("App.Fps")) return std::stoi(entry.at("value").get<std::string>());
  }
  throw std::runtime_error("the development config has no App.Fps");
}

void BM_WholeFishingGame(benchmark::State& state) {
  using nerolu::fishing_game::SeveralCellGame;
  double cpuMs = 0;
  double gameMs = 0;
  std::int64_t frames = 0;
  const int fps = ClientFrameRate();
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<SeveralCellGame>(SourceDir() / "assets");
    game->framesPerSecond = fps;
    game->server.SetGameLengthMs(nerolu::fishing_game::kScriptedGameMs);
    game->server.SetHitAnnounceAheadMs(60000);
    game->SignInAndPrepare();
    std::vector<kiv::test::ScriptedHit> hits;
    for (const auto& row : nerolu::fishing_game::GameScript()) hits.push_back(row.hit);
    game->server.ScriptHits(game->userId, hits);
    const auto firstFrame = plat::Time::frameCount();
    state.ResumeTiming();

    const double begin = CpuMs();
    game->BuildAndOpen();
    game->PlayToTheEnd([](int cell, const std::string&) { return cell != 2; });
    cpuMs += CpuMs() - begin;

    state.PauseTiming();
    frames += plat::Time::frameCount() - firstFrame;
    gameMs += static_cast<double>(game->gameMs);
    if (game->firedEvents != std::vector<std::string>{"in_game_result"} || game->tappedHits.size() != 5) {
      state.SkipWithError("the game did not play to its result as scripted");
      break;
    }
    game.reset();
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  if (n == 0 || gameMs == 0) return;
  state.counters["game_cpu_ms"] = cpuMs / n;
  state.counters["game_ms"] = gameMs / n;
  state.counters["game_frames"] = static_cast<double>(frames) / n;
  state.counters["cpu_share_of_game"] = cpuMs / gameMs;
  state.counters["cpu_us_per_frame"] = frames > 0 ? cpuMs * 1000.0 / static_cast<double>(frames) : 0;
  state.counters["frames_per_second"] = fps;
}
BENCHMARK(BM_WholeFishingGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
