// The home page's per-frame arithmetic at 60 frames a second: the chat and news tickers
// (20 entries each), the stamina tick every 2 s (the refill rule and the full time) and the
// campaign banner's rotation timer. Reports the median and the 99th percentile of one
// frame's work over 6000 frames (aim: p99 under 0.2 ms). The views' drawing and the 16
// deck cells are not in it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/home/parts/HomeStaminaRule.h"
#include "game/home/parts/HomeTicker.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "platform/time/DateTime.h"

namespace {

struct HomeFrameBenchState {
  nerolu::HomeTicker chat;
  nerolu::HomeTicker news;
  std::vector<float> chatWidths;
  std::vector<float> newsWidths;
  nerolu::UIHomeStaminaInfoViewModel stamina;
  std::optional<plat::DateTime> lastTick;
  plat::DateTime now = plat::DateTime(2026, 12, 28, 5, 59, 0, 0, plat::DateTimeKind::Utc);
  float staminaInterval = 1.5f;
  float bannerInterval = 0;
  int bannerIndex = 0;
};

void HomeFrame(HomeFrameBenchState& s, float dt) {
  auto c = s.chat.Advance(dt, 8, s.chatWidths[s.chat.index()], 64, s.chatWidths.size(), 320);
  auto n = s.news.Advance(dt, 8, s.newsWidths[s.news.index()], 64, s.newsWidths.size(), 320);
  benchmark::DoNotOptimize(c);
  benchmark::DoNotOptimize(n);
  s.now = s.now.AddSeconds(dt);
  s.staminaInterval += dt;
  if (s.staminaInterval >= 2.0f) {
    s.staminaInterval = 0;
    nerolu::HomeStaminaRule::ApplyTick(s.stamina, s.lastTick, s.now);
    s.lastTick = s.now;
    benchmark::DoNotOptimize(nerolu::HomeStaminaRule::FillRate(s.stamina));
  }
  s.bannerInterval += dt;
  if (s.bannerInterval >= 8.0f) {
    s.bannerInterval = 0;
    s.bannerIndex = (s.bannerIndex + 1) % 4;
  }
  benchmark::DoNotOptimize(s.bannerIndex);
}

void BM_HomeFrameWork(benchmark::State& state) {
  constexpr int kFrames = 6000;
  std::vector<double> micros;
  micros.reserve(kFrames);
  for (auto _ : state) {
    HomeFrameBenchState s;
    for (int i = 0; i < 20; ++i) {
      s.chatWidths.push_back(200.0f + static_cast<float>(i * 13));
      s.newsWidths.push_back(240.0f + static_cast<float>(i * 7));
    }
    s.chat.Start(0, 320);
    s.news.Start(0, 320);
    s.stamina.DeckNumGaugeValue = nerolu::Stamina(plat::Decimal(10));
    s.stamina.DeckNumGaugeMaxValue = nerolu::Stamina(plat::Decimal(40));
    micros.clear();
    for (int f = 0; f < kFrames; ++f) {
      const auto begin = std::chrono::steady_clock::now();
      HomeFrame(s, 1.0f / 60.0f);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_HomeFrameWork)->Unit(benchmark::kMillisecond);

}  // namespace
