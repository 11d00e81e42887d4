// One frame of an action world: 20 playing players whose states hold 10 live actions
// each (200 request slots spread over seven systems), against the same bookkeeping
// done with plain calls over plain records.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "framework/logic/actionstate/ActionWorld.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kPlayers = 20;
constexpr int kActionsPerPlayer = 10;
constexpr int kSystems = 7;
constexpr float kFrame = 1.0f / 30.0f;

class Owner : public kiv::IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
};

/// A system whose actions stay live until their (long) life time ends.
template <int N>
class HoldSystem : public kiv::ActionStateSystemSlots<HoldSystem<N>, kiv::IAction, kiv::IActionSetup> {
 public:
  using Base = kiv::ActionStateSystemSlots<HoldSystem<N>, kiv::IAction, kiv::IActionSetup>;
  struct Const {
    static constexpr const char* ActionName = "Bench.Hold";
    static constexpr std::int64_t ActionId = 1000 + N;
  };
  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemBase> Create() { return std::make_shared<HoldSystem>(); }
  [[nodiscard]] static std::shared_ptr<kiv::IActionSetup> CreateSetup(const kiv::IActionData&) { return nullptr; }
  void InitializeData(typename Base::Slot&) {}
  void UpdateData(float, typename Base::Slot& slot, plat::CancellationToken) { slot.ExecutionTimeSec += 0.0f; }
};

template <int... N>
std::vector<kiv::ActionSystemFactoryData> Table(std::integer_sequence<int, N...>) {
  return {kiv::ActionSystemFactoryData{1000 + N, &HoldSystem<N>::Create}...};
}

class HoldFactory : public kiv::ActionStateSystemFactoryBase {
 public:
  HoldFactory()
      : ActionStateSystemFactoryBase(typeid(HoldFactory), nullptr, Table(std::make_integer_sequence<int, kSystems>()),
                                     std::nullopt) {}
};

/// An action entry naming a hold system by id, with a life time longer than the run.
class HoldEntry : public kiv::ActionData {
 public:
  explicit HoldEntry(std::int64_t id) : id_(id) { lifeTimeSec = 1.0e9f; }
  [[nodiscard]] std::int64_t ActionId() const override { return id_; }

 private:
  std::int64_t id_;
};

/// One state of kActionsPerPlayer hold actions, the systems taken in turn from `next`.
std::shared_ptr<kiv::ActionStatePlayerData> MakeData(int& next) {
  kiv::ActionStateSettings settings;
  kiv::ActionStateSettingsData state;
  state.StateName = "Play";
  state.LifeTimeSec = 1.0e9f;
  for (int i = 0; i < kActionsPerPlayer; ++i) {
    state.ActionList.push_back(std::make_shared<HoldEntry>(1000 + (next++ % kSystems)));
  }
  settings.ActionStateList.push_back(state);
  auto data = std::make_shared<kiv::ActionStatePlayerData>(32, std::weak_ptr<kiv::IActionStateDataParser>(),
                                                           std::any(), "bench", "");
  kiv::ActionStateSettingsAssetParser::Merge(settings, *data);
  return data;
}

void BM_ActionWorldFrame(benchmark::State& state) {
  plat::Engine engine;
  auto world = std::make_shared<kiv::ActionWorld>(std::make_shared<HoldFactory>());
  std::vector<std::shared_ptr<kiv::ActionStatePlayer<Owner>>> players;
  int next = 0;
  for (int p = 0; p < kPlayers; ++p) {
    auto data = MakeData(next);
    auto player = kiv::ActionStatePlayer<Owner>::Create(std::make_shared<Owner>(), world);
    auto setup = player->SetupAsync(data, {});
    player->Play(nullptr, false);
    players.push_back(player);
  }
  world->UpdateFrame(kFrame, {});  // dispatches the 200 actions
  std::size_t live = 0;
  for (const auto& system : world->Systems()) {
    live += system->IsNoReqData() ? 0 : 1;
  }
  if (live != kSystems) state.SkipWithError("the systems are not all live");
  for (auto _ : state) world->UpdateFrame(kFrame, {});
  state.SetItemsProcessed(state.iterations() * kPlayers * kActionsPerPlayer);
  world->TerminateWorld();
}
BENCHMARK(BM_ActionWorldFrame);

/// The same frame's bookkeeping as plain calls: players' time and counters, then every
/// slot's time and life-time test.
struct PlainSlot {
  bool used = true;
  float execution = 0.0f;
  float lifeTime = 1.0e9f;
};
struct PlainPlayer {
  float execution = 0.0f;
  int running = kActionsPerPlayer;
};

void BM_PlainCallsFrame(benchmark::State& state) {
  std::vector<PlainPlayer> players(kPlayers);
  std::vector<std::vector<PlainSlot>> systems(kSystems, std::vector<PlainSlot>(32));
  int completed = 0;
  for (auto _ : state) {
    for (PlainPlayer& player : players) {
      player.execution += kFrame;
      if (player.running > 0) continue;
    }
    for (auto& slots : systems) {
      for (PlainSlot& slot : slots) {
        if (!slot.used) continue;
        slot.execution += kFrame;
        if (slot.lifeTime > 0.0f && slot.execution >= slot.lifeTime) ++completed;
      }
    }
    benchmark::DoNotOptimize(completed);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPlayers * kActionsPerPlayer);
}
BENCHMARK(BM_PlainCallsFrame);

}  // namespace
