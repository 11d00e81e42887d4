// One frame of a game-system world shaped like the fishing game's (four event, six job
// and four control systems in three groups under the root) against the same fourteen
// systems updated by plain calls in a loop, and against the work done inline.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/logic/system/GameSystemWorld.h"
#include "platform/async/Task.h"

namespace {

// A system whose per-frame work is a little arithmetic on its own state.
class CountingSystem : public kiv::GameSystemBase {
 public:
  void InitializeBase() override {}
  void TerminateBase() override {}
  void UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) override {
    elapsed_ += deltaTime;
    ++frames_;
  }
  [[nodiscard]] std::int64_t frames() const noexcept { return frames_; }

 private:
  float elapsed_ = 0.0f;
  std::int64_t frames_ = 0;
};

struct FishingWorld {
  kiv::GameSystemWorld world;
  std::vector<std::shared_ptr<CountingSystem>> systems;

  FishingWorld() {
    struct Group {
      const char* name;
      int systems;
    };
    for (const Group& g : {Group{"Event", 4}, Group{"Job", 6}, Group{"Control", 4}}) {
      world.SystemGroup().AddSystemGroup(std::make_shared<kiv::SystemGroup>(kiv::Kiv::H(g.name)));
      for (int i = 0; i < g.systems; ++i) {
        auto s = std::make_shared<CountingSystem>();
        systems.push_back(s);
        world.AddSystemToGroupRecursive(kiv::Kiv::H(g.name), s);
      }
    }
    // Every system's initialisation completes at once, so the passes finish here.
    plat::Task<> init = world.InitializeAsync({});
    plat::Task<> start = world.StartRecursiveAsync({});
    init.Forget();
    start.Forget();
  }
};

void BM_GameSystemWorldFrame(benchmark::State& state) {
  FishingWorld w;
  const plat::CancellationToken token;
  for (auto _ : state) w.world.UpdateRecursive(1.0f / 30.0f, token);
  benchmark::DoNotOptimize(w.systems.front()->frames());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 14);
}
BENCHMARK(BM_GameSystemWorldFrame);

void BM_PlainSystemCalls(benchmark::State& state) {
  FishingWorld w;
  std::vector<kiv::GameSystemBase*> plain;
  for (const auto& s : w.systems) plain.push_back(s.get());
  const plat::CancellationToken token;
  for (auto _ : state) {
    for (kiv::GameSystemBase* s : plain) {
      if (s->IsUpdateEnable()) s->UpdateSystem(1.0f / 30.0f, token);
    }
  }
  benchmark::DoNotOptimize(w.systems.front()->frames());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 14);
}
BENCHMARK(BM_PlainSystemCalls);

}  // namespace
