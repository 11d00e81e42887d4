// A fully loaded frame of the in-game presentation kinds on the action world: the deck's 16
// cells, each with its tackle (a skeleton and a clip player) and tackle player, 8 skill
// players, 512 hit records in the runtime state, and every kind that holds its requests at
// its slot limit (DeckCellOffset, TackleAction, TackleAnim, TackleSpineAnim, TackleEffect
// 48 each and TackleActionWait, Vibration, TackleCutScene 32 each over the cells; Skill,
// SkillDeckCellOffset, SkillMaterial, SkillSpineAnim, SkillAnim and SkillEffect 8 each over
// the skills). The effect kinds play from real effect pools: their template is a file in a
// temporary asset root, loaded through the effect player as the game does. The kinds that
// end within their request hold no slot across frames. Once warm a frame is the world's
// update of every live slot: the frame's mean and p99 are reported, a replaced operator new
// asserts that it allocates nothing, and the same slots run through a plain array loop in
// the same run must be no more than twice as fast.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/logic/actionstate/ActionData.h"
#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/presentation/component/PresentationComponentRegistry.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "game/app/effect/EffectUtil.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/presentation/cell/DeckCellActionStateSystems.h"
#include "game/ingame/presentation/cutscene/TackleCutSceneActionStateSystem.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ingame/presentation/skill/SkillActionStateSystem.h"
#include "game/ingame/presentation/skillanim/SkillAnimActionStateSystems.h"
#include "game/ingame/presentation/tackle/TackleActionStateSystem.h"
#include "game/ingame/presentation/tackle/TackleActionWaitActionStateSystem.h"
#include "game/ingame/presentation/tackleanim/TackleAnimActionStateSystems.h"
#include "game/ingame/presentation/vibration/VibrationActionStateSystem.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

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

using namespace nerolu;

constexpr int kCells = 16;
constexpr int kSkills = 8;
constexpr int kHits = 512;
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kHeld = 1.0e9f;  // life time of the held requests
constexpr int kFramesPerIteration = 64;

// Each tackle's skeleton: the idle and hit animations the skeleton kinds play.
constexpr const char* kBenchSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "tip", "parent": "root", "y": 100}],
  "animations": {"idle1": {"bones": {"tip": {"rotate": [{"time": 2.0}]}}},
                 "hit": {"bones": {"tip": {"rotate": [{"time": 0.5}]}}}}
})";

class PresentationBenchJob final : public IInGameTackleActionRequests {
 public:
  [[nodiscard]] InGameTackleActionKind TackleActionStateKind(DeckPosition) const override {
    return InGameTackleActionKind::Fight;
  }
  [[nodiscard]] InGameTackleActionKind GetPrevAction(DeckPosition) const override {
    return InGameTackleActionKind::WaitZavo;
  }
  void PlayAction(DeckPosition, InGameTackleActionKind, InGameTackleActionParameter, bool, bool, bool) override {
    ++requests;
  }
  void Finish(DeckPosition) override {}
  void FinishActionIfPlaying(DeckPosition, InGameTackleActionKind) override {}
  std::int64_t requests = 0;
};

/// One slot of the plain loop: what a live slot's frame pass reads and writes.
struct PlainPresentationSlot {
  bool used = false;
  bool updateEnd = false;
  bool waitsForQueue = false;
  bool waitsForScene = false;
  int cell = 0;
  float execution = 0.0f;
  float lifeTime = 0.0f;
};

/// The effect player the effect kinds play through, started as the start sequence does,
/// over a temporary asset root that holds the one effect template they play.
struct PresentationEffects {
  explicit PresentationEffects(plat::Engine& runner) : engine(runner) {
    store = std::make_unique<plat::AssetStore>(plat::AssetStoreSettings{root, root / "cache", nullptr});
    kiv::PresentationComponentRegistry::RegisterAll();
    if (plat::SortingLayer::NameToID("DeckOver") == 0) (void)plat::SortingLayer::Add("DeckOver");
    object = plat::GameObject::Create("KivFramework");
    player = object->AddComponent<kiv::EffectPlayer>();
    auto first = player->InitializeServiceAsync({});
    engine.RunUntilComplete(first);
    auto second = player->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(second);
    // The facade fills its address map as it is made.
    util = std::make_unique<EffectUtil>(player);
    const std::filesystem::path path = root / EffectUtil::EffectAddressMap().at(EffectId::Charge_001);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << nlohmann::json{{"name", "Charge_001"},
                                          {"components",
                                           {{{"$type", "Effect"}}, {{"$type", "ParticleSystem"}, {"duration", 0.5}}}}}
                               .dump();
  }
  ~PresentationEffects() {
    util->Dispose();
    player->Dispose();
    plat::Object::DestroyImmediate(object.get());
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  PresentationEffects(const PresentationEffects&) = delete;
  PresentationEffects& operator=(const PresentationEffects&) = delete;

  plat::Engine& engine;
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("nerolu-bench-presentation-" + std::to_string(::getpid()));
  std::shared_ptr<kiv::EventDispatcher> dispatcher = std::make_shared<kiv::EventDispatcher>();
  std::unique_ptr<plat::AssetStore> store;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<kiv::EffectPlayer> player;
  std::unique_ptr<EffectUtil> util;
};

struct PresentationFrameFixture {
  PresentationFrameFixture() {
    deckService = FishingDeckSceneBuilder::Build(nullptr, {});
    deck = deckService->GetFishingDeck();
    deck->SetEnableCellNum(kCells);
    const auto skeleton = plat::SkeletonData::FromJson(kBenchSkeleton);
    for (int position = 1; position <= kCells; ++position) {
      auto cell = deck->GetCell(DeckPosition(position));
      auto vm = std::make_shared<FishingDeckCellViewModel>();
      vm->DeckPosition = DeckPosition(position);
      vm->TackleId = TackleId(OptionalText("5"));
      cell->SetViewModel(vm, false);
      const auto tackle = cell->GetTackle();
      tackle->tackleAnimation.Get(*tackle)->set_skeletonData(skeleton);
      tackle->SetAnimationState();
      tackle->PlayTackleAnimation(TackleAnimKind::idle1, true, 0.0f, 0.0f);
      tackle->TransAnimation()->AddState("Win", 1.0f);
      cells.push_back(cell);
      auto player = InGameTackleActionPlayer::Create(cell, world, InGameActionWorld::GlobalVariables());
      player->Parameter.CatchZavoParameter = std::make_shared<InGameCatchZavoParameter>();
      tacklePlayers.push_back(player);
    }
    for (int s = 0; s < kSkills; ++s) {
      auto player = InGameSkillEffectActionPlayer::Create(deck, world, InGameActionWorld::GlobalVariables());
      for (int p = 1; p <= kCells; ++p) player->Parameter.EffectDeckCellPositionArray.emplace_back(p);
      player->Parameter.SkillTackleDeckPositionArray.emplace_back(s + 1);
      skillPlayers.push_back(player);
    }
    state->LatestPollingResult.Reset();
    for (int h = 0; h < kHits; ++h) {
      const plat::DateTime at = plat::DateTime::MaxValue();
      (void)state->LatestPollingResult.AddHitZavoData(DeckPosition(h % kCells + 1), at, at, "hit-" + std::to_string(h),
                                                      EZavoType::S, false, false, "10", 0);
    }
    // The cut-scene queue's head is a cell none of the waits belongs to, so they all wait.
    state->TackleCutSceneRequestQueue.emplace_back(DeckPosition(99), InGameTackleActionParameter{});
  }

  ~PresentationFrameFixture() {
    world->TerminateWorld();
    plat::Object::Destroy(&deckService->gameObject());
    engine.RunFrame(0.0f);
  }
  PresentationFrameFixture(const PresentationFrameFixture&) = delete;
  PresentationFrameFixture& operator=(const PresentationFrameFixture&) = delete;

  template <class TKind>
  std::shared_ptr<TKind> Kind() {
    return std::dynamic_pointer_cast<TKind>(world->GetSystem(TKind::Const::ActionId));
  }
  /// Requests `count` held entries of the kind, spread over `players`, once the kind's
  /// setup (with its effect template, for the effect kinds) has run.
  template <class TPlayer>
  void Fill(kiv::ActionStateSystemBase& system, const std::string& text, int count,
            const std::vector<std::shared_ptr<TPlayer>>& players) {
    auto entry = std::make_shared<kiv::ActionData>();
    entry->actionName = system.ActionName();
    entry->stringParam = text;
    entry->lifeTimeSec = kHeld;
    auto setup = system.SetupSystemAsync(entry, {});
    engine.RunUntilComplete(setup);
    for (int i = 0; i < count; ++i) {
      const auto& player = players[static_cast<std::size_t>(i) % players.size()];
      system.RequestSystem(entry, [this] { ++completed; }, player, {});
    }
  }
  void FillEveryKind() {
    auto offset = Kind<DeckCellOffsetActionStateSystem>();
    Fill(*offset, R"({"offset": {"y": 0.5}, "isSetDefaultSortLayer": true})", 48, tacklePlayers);
    auto action = Kind<TackleActionStateSystem>();
    action->_inGamePlayTackleActionJobSystem = job;
    Fill(*action, R"({"tackleActionKind": 4})", 48, tacklePlayers);
    auto wait = Kind<TackleActionWaitActionStateSystem>();
    wait->_inGameRuntimeState = state;
    Fill(*wait, "", 32, tacklePlayers);
    auto vibration = Kind<VibrationActionStateSystem>();
    vibration->_inGameRuntimeState = state;
    Fill(*vibration, R"({"vibrationType": 0})", 32, tacklePlayers);
    auto cutScene = Kind<TackleCutSceneActionStateSystem>();
    cutScene->_inGameGetCutSceneViewModel = cutSceneModel;
    cutScene->PlayCutScene = nullptr;
    cutScene->EndCutScene = nullptr;
    Fill(*cutScene, R"({"cutSceneType": 0})", 32, tacklePlayers);
    auto skill = Kind<SkillActionStateSystem>();
    skill->_inGamePlayTackleActionJobSystem = job;
    Fill(*skill, R"({"tackleActionKind": 8})", kSkills, skillPlayers);
    auto skillOffset = Kind<SkillDeckCellOffsetActionStateSystem>();
    Fill(*skillOffset, R"({"offset": {"y": 0.25}, "isSetDefaultSortLayer": true})", kSkills, skillPlayers);
    Fill(*Kind<TackleAnimActionStateSystem>(), R"({"animName": "Win", "isReturnDefault": true})", 48, tacklePlayers);
    Fill(*Kind<TackleSpineAnimActionStateSystem>(), R"({"animKind": 7})", 48, tacklePlayers);
    Fill(*Kind<SkillMaterialActionStateSystem>(), R"({"IsBlink": false, "IsKeep": false})", kSkills, skillPlayers);
    Fill(*Kind<SkillSpineAnimActionStateSystem>(), R"({"animKind": 7})", kSkills, skillPlayers);
    Fill(*Kind<SkillAnimActionStateSystem>(), R"({"animName": "Win", "isReturnDefault": true})", kSkills,
         skillPlayers);
    // Each plays the charge effect once (on every cell for a skill) and holds it.
    auto tackleEffect = Kind<TackleEffectActionStateSystem>();
    tackleEffect->_fishingDeckService = deckService;
    Fill(*tackleEffect, R"({"effectId": 3, "isForceStop": true})", 48, tacklePlayers);
    Fill(*Kind<SkillEffectActionStateSystem>(), R"({"effectId": 3, "isForceStop": true})", kSkills, skillPlayers);
  }
  /// Effects the effect kinds' live slots hold.
  [[nodiscard]] std::size_t PlayedEffects() {
    std::size_t played = 0;
    for (const auto& slot : Kind<TackleEffectActionStateSystem>()->Slots()) played += slot.PlayedEffect ? 1 : 0;
    for (const auto& slot : Kind<SkillEffectActionStateSystem>()->Slots()) played += slot.PlayedEffectMap.size();
    return played;
  }

  plat::Engine engine;
  PresentationEffects effects{engine};
  std::shared_ptr<InGameActionWorld> world = std::make_shared<InGameActionWorld>();
  std::shared_ptr<InGameRuntimeState> state = std::make_shared<InGameRuntimeState>();
  std::shared_ptr<PresentationBenchJob> job = std::make_shared<PresentationBenchJob>();
  std::shared_ptr<UIInGameGetCutSceneViewModel> cutSceneModel = std::make_shared<UIInGameGetCutSceneViewModel>();
  std::shared_ptr<FishingDeckService> deckService;
  std::shared_ptr<FishingDeck> deck;
  std::vector<std::shared_ptr<FishingDeckCell>> cells;
  std::vector<std::shared_ptr<InGameTackleActionPlayer>> tacklePlayers;
  std::vector<std::shared_ptr<InGameSkillEffectActionPlayer>> skillPlayers;
  std::int64_t completed = 0;
};

/// The same live slots as the loaded world (384) as plain records: each frame adds the
/// frame time, tests the life time, and re-checks the queue (waits) or the close flag
/// (cut scenes); the rest have reached their update end.
std::vector<PlainPresentationSlot> PlainSlots() {
  std::vector<PlainPresentationSlot> slots;
  const auto add = [&slots](int count, bool updateEnd, bool queue, bool scene) {
    for (int i = 0; i < count; ++i) slots.push_back({true, updateEnd, queue, scene, i % kCells + 1, 0.0f, kHeld});
  };
  add(48, true, false, false);  // DeckCellOffset
  add(48, true, false, false);  // TackleAction
  add(32, false, true, false);  // TackleActionWait
  add(32, true, false, false);  // Vibration
  add(32, false, false, true);  // TackleCutScene
  add(kSkills, true, false, false);  // Skill
  add(kSkills, true, false, false);  // SkillDeckCellOffset
  add(48, true, false, false);       // TackleAnim
  add(48, true, false, false);       // TackleSpineAnim
  add(kSkills, true, false, false);  // SkillMaterial
  add(kSkills, true, false, false);  // SkillSpineAnim
  add(kSkills, true, false, false);  // SkillAnim
  add(48, true, false, false);       // TackleEffect
  add(kSkills, true, false, false);  // SkillEffect
  return slots;
}

/// One frame of the plain loop (out of line, so that its cost can be counted alone).
[[gnu::noinline]] void PlainFrame(std::vector<PlainPresentationSlot>& plain,
                                  const std::deque<std::pair<DeckPosition, InGameTackleActionParameter>>& queue,
                                  const UIInGameGetCutSceneViewModel& cutSceneModel, std::int64_t& plainUpdates) {
  for (PlainPresentationSlot& slot : plain) {
    if (!slot.used) continue;
    slot.execution += kFrame;
    if (slot.lifeTime > 0.0f && slot.execution >= slot.lifeTime) slot.used = false;
    if (slot.updateEnd) continue;
    ++plainUpdates;
    if (slot.waitsForQueue && (queue.empty() || queue.front().first.Value == slot.cell)) slot.used = false;
    if (slot.waitsForScene && cutSceneModel.IsSkipEnd) slot.used = false;
  }
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[index];
}

void BM_InGamePresentationLoadedFrame(benchmark::State& benchState) {
  PresentationFrameFixture fixture;
  fixture.FillEveryKind();
  const std::int64_t endedWhileFilling = fixture.completed;
  const auto frame = [&fixture] { fixture.world->UpdateFrame(kFrame, {}); };
  for (int i = 0; i < 8; ++i) frame();  // warm
  // One effect per tackle request and one per cell for each skill request.
  const std::size_t effects = fixture.PlayedEffects();
  constexpr std::size_t kEffects = 48 + static_cast<std::size_t>(kSkills * kCells);

  std::vector<PlainPresentationSlot> plain = PlainSlots();
  const std::deque<std::pair<DeckPosition, InGameTackleActionParameter>>& queue =
      fixture.state->TackleCutSceneRequestQueue;
  std::int64_t plainUpdates = 0;
  const auto plainFrame = [&] { PlainFrame(plain, queue, *fixture.cutSceneModel, plainUpdates); };

  std::vector<double> frameNs;
  frameNs.reserve(1 << 16);
  double worldNs = 0.0;
  double plainNs = 0.0;
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : benchState) {
    const std::size_t before = g_allocations.load();
    for (int i = 0; i < kFramesPerIteration; ++i) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
      worldNs += ns;
      if (frameNs.size() < frameNs.capacity()) frameNs.push_back(ns);
    }
    allocations += g_allocations.load() - before;
    const auto plainStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerIteration; ++i) {
      plainFrame();
      benchmark::ClobberMemory();
    }
    plainNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - plainStart).count();
    frames += kFramesPerIteration;
    benchmark::DoNotOptimize(plainUpdates);
  }
  const double mean = worldNs / static_cast<double>(frames);
  const double plainMean = plainNs / static_cast<double>(frames);
  benchState.counters["frame_mean_ns"] = mean;
  benchState.counters["frame_p99_ns"] = Percentile(frameNs, 0.99);
  benchState.counters["plain_mean_ns"] = plainMean;
  benchState.counters["world/plain"] = plainMean > 0.0 ? mean / plainMean : 0.0;
  benchState.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  benchState.counters["live_slots"] = static_cast<double>(plain.size());
  benchState.counters["hits"] = fixture.state->LatestPollingResult.GetHitNum();
  benchState.counters["effects"] = static_cast<double>(effects);
  const std::string figures = " (frame mean " + std::to_string(mean) + " ns, p99 " +
                              std::to_string(Percentile(frameNs, 0.99)) + " ns, plain " + std::to_string(plainMean) +
                              " ns, allocations/frame " +
                              std::to_string(static_cast<double>(allocations) / static_cast<double>(frames)) + ")";
  if (effects != kEffects) {
    benchState.SkipWithError(("the effect kinds hold " + std::to_string(effects) + " effects, not " +
                              std::to_string(kEffects) + figures)
                                 .c_str());
  } else if (endedWhileFilling != 0 || fixture.completed != 0) {
    benchState.SkipWithError(("a held request ended: the kinds are not at their slot limits" + figures).c_str());
  } else if (allocations != 0) {
    benchState.SkipWithError(("a warm loaded frame allocated" + figures).c_str());
  } else if (plainMean > 0.0 && mean > 2.0 * plainMean) {
    benchState.SkipWithError(("the loaded frame took more than twice the plain loop's time" + figures).c_str());
  }
  fixture.world->TerminateWorld();
}
BENCHMARK(BM_InGamePresentationLoadedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
