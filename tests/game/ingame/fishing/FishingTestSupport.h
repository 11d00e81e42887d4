#pragma once
// What the fishing-machine tests share: the tackle-state system over the game's own state
// settings, the real tackle and multi-hit jobs with graphs of one timed state per kind
// (1 s) and a short "Finish" state, an action world, and a stepped game of 100 ms frames
// on the installed clock. A script of timed steps stands in for the poll (hits stored in
// the hit store) and for the server-request system (a tap becomes the catch request, a
// result event comes back); the system's own events are recorded with their time.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/fishing/InGameTackleStateControlSystem.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu::fishing_test {

using TackleConst = InGameTackleStateControlSystemStateConst;
using MultiConst = InGameTackleStateControlSystemMultiHitStateConst;

constexpr std::int64_t kFrameMs = 100;

/// The game's state settings asset at `name` under Page/InGame/State.
inline std::shared_ptr<kiv::KivStateSettings> GameStateSettings(const std::string& name) {
  std::ifstream in(std::filesystem::path(NEROLU_ASSETS_DIR) / "Assets/Project/Runtime/Asset/Local/Page/InGame/State" / name);
  auto settings = std::make_shared<kiv::KivStateSettings>();
  nlohmann::json::parse(in).get_to(*settings);
  return settings;
}

/// One timed state named after the kind (`life` seconds), then a 0.25 s "Finish" state.
inline std::shared_ptr<kiv::ActionStateSettings> FishingTimedGraph(const std::string& name, float life) {
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  nlohmann::json{{"InitStateName", name},
                 {"ActionStateList",
                  {{{"StateName", name}, {"LifeTimeSec", life}, {"ActionList", nlohmann::json::array()}},
                   {{"StateName", "Finish"}, {"LifeTimeSec", 0.25}, {"ActionList", nlohmann::json::array()}}}},
                 {"FilePath", "fishing-test/" + name}}
      .get_to(*settings);
  return settings;
}

/// A system event as seen: when (ms since the game started), which, on which cell.
struct FishingSeen {
  std::int64_t atMs = 0;
  std::int64_t id = 0;
  int cell = 0;
  friend bool operator==(const FishingSeen&, const FishingSeen&) = default;
};

class FishingRecorder final : public kiv::IDisposeObject {
 public:
  explicit FishingRecorder(const std::int64_t* nowMs, const bool* muted) : nowMs_(nowMs), muted_(muted) {
    handle_ = kiv::KivEvent::Subscribe(
        this,
        kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) {
          if (*muted_) return;
          const auto* cell = dynamic_cast<const InGameEventParameter*>(&ep);
          seen.push_back({*nowMs_, ep.Id, cell ? cell->DeckPosition.Value : 0});
        }),
        InGameEvent::EventAtt);
  }
  ~FishingRecorder() override { kiv::KivEvent::UnSubscribe(handle_); }
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
  std::vector<FishingSeen> seen;

 private:
  const std::int64_t* nowMs_;
  const bool* muted_;
  kiv::Handle handle_ = kiv::Handle::InvalidHandle;
  kiv::OwnerGuard ownerGuard_{this};
};

class FishingFixture : public ingame_test::InGameFixture {
 public:
  FishingFixture() {
    parser->Initialize();
    settings->inGameTackleStateSettings = GameStateSettings("InGameTackleStateSettings.asset");
    settings->inGameTackleMultiHitStateSettings = GameStateSettings("InGameTackleMultiHitStateSettings.asset");
    state->LatestPollingResult.Reset();
    state->IsAutoFishingOn = false;
    for (int i = 0; i < InGameRuntimeState::DeckCellCount; ++i) {
      objects.push_back(plat::GameObject::Create("FishingCell" + std::to_string(i + 1)));
      cells.push_back(objects.back()->AddComponent<FishingDeckCell>());
      state->TackleStateDataArray[static_cast<std::size_t>(i)].PreDurabilityHearts = 3;
    }
  }
  ~FishingFixture() override {
    if (system) system->TerminateSystem();
    world->TerminateWorld();
  }

  InGameTackleJobDeck Deck() {
    InGameTackleJobDeck deck;
    deck.IsEnableDeckCell = [this](DeckPosition position) { return enabled.contains(position.Value); };
    deck.GetCell = [this](DeckPosition position) { return cells[static_cast<std::size_t>(position.Index())]; };
    return deck;
  }

  /// Builds and prepares the jobs and the system, as PostInitGameAsync does.
  void Start() {
    tackleJob = std::make_shared<InGamePlayTackleActionJobSystem>(
        state, world,
        [this](InGameTackleActionKind kind, plat::CancellationToken) -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
          co_return FishingTimedGraph(std::string(EnumTraits<InGameTackleActionKind>::names[static_cast<int>(kind)]),
                                      kind == hangingKind ? 1000.0f : 1.0f);
        },
        Deck());
    multiHitJob = std::make_shared<InGameTackleMultiHitActionJobSystem>(
        state, world,
        [](InGameTackleMultiHitActionKind, plat::CancellationToken) -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
          co_return FishingTimedGraph("MultiHit", 1.0f);
        },
        Deck());
    InGameTackleStateControlSystem::Services services;
    services.runtimeState = state;
    services.tackleActionJob = tackleJob;
    services.multiHitActionJob = multiHitJob;
    services.isEnableDeckCell = [this](DeckPosition position) { return enabled.contains(position.Value); };
    services.page.setInteractiveBackButton = [this](bool value) { backButton.push_back(value); };
    services.page.openFooter = [] {};
    services.page.playFooterExit = [] {};
    services.page.playPopup = [this] { ++popups; };
    services.page.showCellBroken = [this](DeckPosition position) { broken.push_back(position.Value); };
    system = std::make_shared<InGameTackleStateControlSystem>(std::move(services));
    for (const std::shared_ptr<InGameSystemBase>& s : std::vector<std::shared_ptr<InGameSystemBase>>{tackleJob, multiHitJob, system}) {
      plat::Task<> init = s->InitializeSystemAsync({});
      engine.RunUntilComplete(init, 10);
    }
    for (const std::shared_ptr<InGameSystemBase>& s : std::vector<std::shared_ptr<InGameSystemBase>>{tackleJob, multiHitJob, system}) {
      plat::Task<> post = s->OnPostInitGameEventAsync(kiv::EventParameter{}, {});
      engine.RunUntilComplete(post, 50);
      ASSERT_TRUE(post.IsCompletedSuccessfully());
    }
  }

  /// One 100 ms frame: the clock, the engine's tasks, then Control, Job and the action world.
  void Frame() {
    clock.AdvanceMilliseconds(kFrameMs);
    nowMs += kFrameMs;
    const float step = static_cast<float>(kFrameMs) / 1000.0f;
    engine.RunFrame(step);
    if (system->IsUpdateSwitchOn() && !system->IsDisposed()) system->UpdateSystem(step, {});
    if (tackleJob->IsUpdateSwitchOn()) tackleJob->UpdateSystem(step, {});
    if (multiHitJob->IsUpdateSwitchOn()) multiHitJob->UpdateSystem(step, {});
    world->UpdateFrame(step, {});
  }
  void FramesUntil(std::int64_t atMs) {
    while (nowMs < atMs) Frame();
  }

  /// A hit stored as a poll stores it: it bites `hitInMs` and may be tapped until `expiresInMs` from now.
  void AddHit(int cell, const std::string& id, std::int64_t hitInMs, std::int64_t expiresInMs, bool broken = false,
              bool revived = false, const std::string& lineBreakRate = {}, EZavoType type = EZavoType::S) {
    const plat::DateTime now = plat::DateTime::UtcNow();
    state->LatestPollingResult.AddHitZavoData(DeckPosition(cell),
                                              now + plat::TimeSpan::FromSeconds(static_cast<double>(expiresInMs) / 1000),
                                              now + plat::TimeSpan::FromSeconds(static_cast<double>(hitInMs) / 1000), id,
                                              type, broken, revived, lineBreakRate, 0);
  }
  /// Published as the test, not recorded.
  void PublishAsTest(const InGameEventParameter& ep) {
    muted = true;
    kiv::KivEvent::Publish(ep);
    muted = false;
  }
  /// A tap on a biting cell as the server-request system turns it into a catch request.
  void Tap(int cell) {
    PublishAsTest(InGameEventParameter(InGameEvent::TapHitZavoDeck, DeckPosition(cell)));
    PublishAsTest(InGameEventParameter(InGameEvent::TryCatchZavo, DeckPosition(cell)));
  }
  void TapMultiHit(int cell) {
    PublishAsTest(InGameEventParameter(InGameEvent::TapMultiHitZavoDeck, DeckPosition(cell)));
    PublishAsTest(InGameEventParameter(InGameEvent::TryMultiHitCatchZavo, DeckPosition(cell)));
  }
  /// A catch result, with the catch stored in the cell's parameter first (as the catch command does).
  void Result(int cell, std::int64_t eventId, float tackleHp = 3, const std::string& name = {}) {
    auto catchParameter = std::make_shared<InGameCatchZavoParameter>();
    catchParameter->TackleHp = tackleHp;
    catchParameter->ZavoName = name;
    state->TackleStateDataArray[static_cast<std::size_t>(cell - 1)].TackleActionParameter.CatchZavoParameter =
        catchParameter;
    PublishAsTest(InGameEventParameter(eventId, DeckPosition(cell)));
  }
  [[nodiscard]] std::int64_t Shown(int cell) const { return system->ShownState(DeckPosition(cell)); }
  [[nodiscard]] const InGameTackleStateData& CellData(int cell) const {
    return state->TackleStateDataArray[static_cast<std::size_t>(cell - 1)];
  }
  /// The recorded events of these ids, in order.
  [[nodiscard]] std::vector<FishingSeen> Seen(const std::set<std::int64_t>& ids) const {
    std::vector<FishingSeen> out;
    for (const auto& e : recorder2->seen) {
      if (ids.contains(e.id)) out.push_back(e);
    }
    return out;
  }

  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  kiv::KivActionState actionState{parser};
  std::shared_ptr<InGameActionWorld> world = std::make_shared<InGameActionWorld>();
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  std::vector<std::shared_ptr<FishingDeckCell>> cells;
  std::set<int> enabled{1, 2, 3, 5};
  /// A kind whose graph plays for 1000 s (a presentation that does not end by itself).
  InGameTackleActionKind hangingKind = InGameTackleActionKind::None;
  std::shared_ptr<InGamePlayTackleActionJobSystem> tackleJob;
  std::shared_ptr<InGameTackleMultiHitActionJobSystem> multiHitJob;
  std::shared_ptr<InGameTackleStateControlSystem> system;
  std::int64_t nowMs = 0;
  bool muted = false;
  std::shared_ptr<FishingRecorder> recorder2 = std::make_shared<FishingRecorder>(&nowMs, &muted);
  std::vector<bool> backButton;
  std::vector<int> broken;
  int popups = 0;
};

}  // namespace nerolu::fishing_test
