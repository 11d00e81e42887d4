// One frame of the in-game action world with a counting kind at its slot limit: 16 cell
// players make 3 requests each (48, every slot of the kind), the world's frame updates
// the players and the kind, and every request ends by its life time within the frame.
// Against it, the same request, update and complete rules as a plain loop over a fixed
// array. Both report their heap allocations per frame (a replaced operator new counts).

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/logic/actionstate/ActionData.h"
#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "platform/engine/Engine.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

// Out of line, so that the compiler does not pair the replaced operator new with free().
[[gnu::noinline]] void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr int kCells = 16;
constexpr int kRequestsPerCell = 3;
constexpr int kSlots = kCells * kRequestsPerCell;
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kLifeTime = kFrame * 0.5f;

class BenchCell : public kiv::IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
};

/// A kind of 48 fixed slots that counts its updates.
class BenchCountingSystem : public kiv::ActionStateSystemSlots<BenchCountingSystem, kiv::IAction, kiv::IActionSetup> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = kSlots;
    static constexpr bool IsFixedActionBuffer = true;
    static constexpr const char* ActionName = "Bench.CountingActionStateSystem";
    static constexpr std::int64_t ActionId = kiv::Kiv::H("Bench.CountingActionStateSystem");
  };
  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create() {
    return std::make_shared<BenchCountingSystem>();
  }
  [[nodiscard]] static std::shared_ptr<kiv::IActionSetup> CreateSetup(const kiv::IActionData&) { return nullptr; }
  void InitializeData(Slot&) {}
  void UpdateData(float, Slot&, plat::CancellationToken) { ++updates; }
  std::int64_t updates = 0;
};

class BenchParentFactory : public kiv::ActionStateSystemFactoryBase {
 public:
  BenchParentFactory()
      : ActionStateSystemFactoryBase(
            typeid(BenchParentFactory), nullptr,
            {kiv::ActionSystemFactoryData{BenchCountingSystem::Const::ActionId, &BenchCountingSystem::Create}},
            std::nullopt) {}
};

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
}

void BM_InGameActionWorldFrameAtSlotLimit(benchmark::State& state) {
  plat::Engine engine;
  auto world = std::make_shared<nerolu::InGameActionWorld>(std::make_shared<BenchParentFactory>());
  auto system = std::dynamic_pointer_cast<BenchCountingSystem>(world->GetSystem(BenchCountingSystem::Const::ActionId));
  kiv::ActionStateSettings settings;
  kiv::ActionStateSettingsData idle;
  idle.StateName = "Idle";
  idle.LifeTimeSec = 1.0e9f;
  settings.ActionStateList.push_back(idle);
  auto data = std::make_shared<kiv::ActionStatePlayerData>(32, std::weak_ptr<kiv::IActionStateDataParser>(),
                                                           std::any(), "bench", "");
  kiv::ActionStateSettingsAssetParser::Merge(settings, *data);
  std::vector<std::shared_ptr<kiv::IActionStatePlayer>> players;
  for (int c = 0; c < kCells; ++c) {
    auto player = kiv::ActionStatePlayer<BenchCell>::Create(std::make_shared<BenchCell>(), world,
                                                            nerolu::InGameActionWorld::GlobalVariables());
    auto setup = player->SetupAsync(data, {});
    player->Play(kiv::IActionStatePlayer::CompleteCallback{}, false);
    players.push_back(player);
  }
  auto entry = std::make_shared<kiv::ActionData>();
  entry->lifeTimeSec = kLifeTime;
  std::int64_t completed = 0;
  const auto frame = [&] {
    for (const auto& player : players) {
      for (int r = 0; r < kRequestsPerCell; ++r) system->RequestSystem(entry, [&completed] { ++completed; }, player, {});
    }
    world->UpdateFrame(kFrame, {});
  };
  for (int i = 0; i < 4; ++i) frame();  // warm
  if (completed != 4 * kSlots) state.SkipWithError("not every request ended within its frame");
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(completed);
  }
  ReportAllocations(state, before);
  state.counters["requests/frame"] = kSlots;
  if (completed != (4 + static_cast<std::int64_t>(state.iterations())) * kSlots) {
    state.SkipWithError("a request did not end exactly once");
  }
  world->TerminateWorld();
}
BENCHMARK(BM_InGameActionWorldFrameAtSlotLimit);

/// The same rules over a fixed array of plain records: the first free slot, a zero-time
/// pass after each request, then the frame's pass with its life-time test.
struct PlainSlot {
  bool used = false;
  int player = 0;
  float execution = 0.0f;
  float lifeTime = 0.0f;
  void (*onComplete)(std::int64_t&) = nullptr;
};

void PlainComplete(std::int64_t& completed) { ++completed; }

void BM_PlainLoopFrameAtSlotLimit(benchmark::State& state) {
  std::array<PlainSlot, kSlots> slots{};
  std::array<float, kCells> playerTimes{};
  std::int64_t completed = 0;
  std::int64_t updates = 0;
  const auto pass = [&](float deltaTime) {
    for (PlainSlot& slot : slots) {
      if (!slot.used) continue;
      slot.execution += deltaTime;
      ++updates;
      if (slot.lifeTime > 0.0f && slot.execution >= slot.lifeTime) {
        slot.used = false;
        slot.onComplete(completed);
      }
    }
  };
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    for (int p = 0; p < kCells; ++p) {
      for (int r = 0; r < kRequestsPerCell; ++r) {
        for (PlainSlot& slot : slots) {
          if (slot.used) continue;
          slot = PlainSlot{true, p, 0.0f, kLifeTime, &PlainComplete};
          break;
        }
        pass(0.0f);
      }
    }
    for (float& time : playerTimes) time += kFrame;
    pass(kFrame);
    benchmark::DoNotOptimize(completed);
    benchmark::DoNotOptimize(updates);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  state.counters["requests/frame"] = kSlots;
}
BENCHMARK(BM_PlainLoopFrameAtSlotLimit);

}  // namespace
