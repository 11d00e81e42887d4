#pragma once
// A whole fishing game over several deck cells against the local game server, as a player
// plays it: a guest signs in, the server holds a deck of several lands and tackles, the
// home page's start preparation is asked, and the in-game page's scope, systems, view
// model and controller run the game on a real deck scene. The player's fingers are
// touches scripted on plat::Input, recognised by the gesture dispatcher on the frame
// dispatcher's update and routed by the in-game input to the land under the finger.
// Frames of 100 ms (or framesPerSecond's) move the installed UTC clock and the server's
// clock together; nothing sleeps. Used by the end-to-end test and by the whole-game bench, so it throws instead
// of asserting.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/update/Updater.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/pages/UIInGameResultPageParameter.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/game/GameInfo.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/event/InGameEventParameter.h"
#include "game/ingame/fishing/InGameTackleStateControlSystem.h"
#include "game/ingame/frame/action/ProjectActionStateSystems.h"
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/input/InGameUserInputEventSystem.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/FishingRecords.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/time/UtcClock.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::fishing_game {

constexpr std::int64_t kGameFrameMs = 100;
/// The cells the server's deck fills, each with a land and a tackle.
constexpr int kDeckCells = 5;

/// The in-game events of cells as seen, with the game time (ms since the page opened).
struct CellEvent {
  std::int64_t atMs = 0;
  std::int64_t id = 0;
  int cell = 0;
};

class CellEventRecorder final : public kiv::IDisposeObject {
 public:
  explicit CellEventRecorder(const std::int64_t* nowMs) : nowMs_(nowMs) {
    handle_ = kiv::KivEvent::Subscribe(
        this,
        kiv::KivEvent::Handler([this](const kiv::EventParameter& ep) {
          const auto* cell = dynamic_cast<const InGameEventParameter*>(&ep);
          seen.push_back({*nowMs_, ep.Id, cell ? cell->DeckPosition.Value : 0});
        }),
        InGameEvent::EventAtt);
  }
  ~CellEventRecorder() override { kiv::KivEvent::UnSubscribe(handle_); }
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}
  [[nodiscard]] int Count(std::int64_t id, int cell = -1) const {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const CellEvent& e) {
      return e.id == id && (cell < 0 || e.cell == cell);
    }));
  }
  std::vector<CellEvent> seen;

 private:
  const std::int64_t* nowMs_;
  kiv::Handle handle_ = kiv::Handle::InvalidHandle;
  kiv::OwnerGuard ownerGuard_{this};
};

/// The authored graph `folder`/`name` under the in-game action assets.
inline plat::Task<std::shared_ptr<kiv::ActionStateSettings>> AuthoredActionGraph(std::filesystem::path assets,
                                                                                std::string folder, std::string name) {
  const std::filesystem::path path =
      assets / "Assets/Project/Runtime/Asset/Local/Page/InGame/Action" / folder / (name + ".asset");
  std::ifstream in(path);
  if (!in) co_return nullptr;
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  nlohmann::json::parse(in).get_to(*settings);
  co_return settings;
}

inline constexpr const char* kGameDeckSettings = R"({
  "landDistanceDefault": 2.0, "baseScale": 1.0, "longTapCheckTimeMilliSeconds": 500, "baseLandImageSize": 512,
  "deckScale": [{"scale": 1.0}]
})";

constexpr std::int64_t kScriptedGameMs = 20000;

struct ScriptRow {
  const char* what;
  kiv::test::ScriptedHit hit;
  bool tapped;
  EGameFinishResultHitResult result;
};

/// The scripted game: six hits over five cells in a game of kScriptedGameMs, and whether
/// the player taps each, with the outcome the server gives it.
inline std::vector<ScriptRow> GameScript() {
  auto hit = [](std::int64_t afterMs, int cell, const char* type, const char* weight, const char* yield) {
    kiv::test::ScriptedHit h;
    h.afterMs = afterMs;
    h.durationMs = 3000;
    h.position = cell;
    h.zavoType = type;
    h.weight = weight;
    h.yield = yield;
    return h;
  };
  std::vector<ScriptRow> rows{
      {"a catch on cell 1", hit(2000, 1, "M", "2.5", "1.5"), true, EGameFinishResultHitResult::SUCCESS},
      {"a second bite on cell 1 during the catch's presentation", hit(3200, 1, "S", "0.75", "0.5"), true,
       EGameFinishResultHitResult::SUCCESS},
      {"a bite on cell 2 left untapped", hit(6000, 2, "S", "1.5", "1"), false, EGameFinishResultHitResult::MISS},
      {"a tackle that breaks on cell 3", hit(9000, 3, "S", "1.5", "1"), true,
       EGameFinishResultHitResult::TACKLE_BROKEN},
      {"a tackle that breaks and is revived on cell 4", hit(12000, 4, "S", "1.5", "1"), true,
       EGameFinishResultHitResult::TACKLE_BROKEN},
      {"a whale on cell 5", hit(15000, 5, "W", "120.5", "25"), true, EGameFinishResultHitResult::SUCCESS},
  };
  rows[2].hit.durationMs = 2000;
  rows[3].hit.tackleBroken = true;
  rows[4].hit.tackleRevived = true;
  return rows;
}

class SeveralCellGame {
 public:
  /// Which bites the player taps: a cell's hit (its id) is tapped when this says so.
  using TapRule = std::function<bool(int cell, const std::string& hitId)>;

  explicit SeveralCellGame(std::filesystem::path assetsDir)
      : assetsDir_(std::move(assetsDir)),
        assets_(plat::AssetStoreSettings{assetsDir_.string(), folder_.path() / "cache", nullptr}) {
    state->InGameSettings = settings_;
    parser_->Initialize();
    sender_ = senderObject_->AddComponent<kiv::GraphQLRequestSender>();
    http_ = senderObject_->AddComponent<kiv::GraphQLHttp>();
    sender_->SetGraphQLHttp(http_);
    sender_->SetEndPointUrl(server.Url());
    sender_->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    graphQL_ = std::make_unique<kiv::KivGraphQL>(sender_);
    peerClock->Set(NowMs());

    // The frame dispatcher and the gesture dispatcher, driven once a frame by hand.
    auto host = plat::GameObject::Create("Framework");
    updater_ = host->AddComponent<kiv::Updater>();
    framework_.AddService(updater_);
    gestures_ = framework_.AddService(std::make_shared<kiv::TouchGestureDispatcher>(std::make_shared<kiv::TouchChecker>()));
    framework_.Start(engine);
    plat::Screen::SetResolution(1080, 1920);
  }
  ~SeveralCellGame() {
    if (controllerObject_) plat::Object::Destroy(controllerObject_.get());
    engine.StepFrame();
    if (deckService_) plat::Object::Destroy(deckService_->gameObject().SharedSelf());
    engine.StepFrames(2);
    graphQL_->Dispose();
    kiv::DataUiHook::Reset();
  }
  SeveralCellGame(const SeveralCellGame&) = delete;
  SeveralCellGame& operator=(const SeveralCellGame&) = delete;

  [[nodiscard]] std::int64_t NowMs() const {
    return (clock.UtcNow() - plat::DateTime(1970, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc)).Ticks() / 10000;
  }

  /// A guest signs in (startAsGuest); the server's deck gets a land and a tackle on each of
  /// cells 1 to kDeckCells; the home page's start preparation is asked (prepareStartingGame).
  void SignInAndPrepare() {
    auto guest = std::make_shared<StartAsGuestGraphQLApi>();
    auto signIn = RunOperation(guest, "StartAsGuestGraphQLApi", {});
    const auto& signedIn = engine.RunUntilComplete(signIn, 3000);
    if (!signedIn || !signedIn->startAsGuest || !signedIn->startAsGuest->accessToken)
      throw std::runtime_error("the guest sign-in gave no token");
    const std::string token = *signedIn->startAsGuest->accessToken;
    const auto user = server.PlayerOfToken(token);
    if (!user) throw std::runtime_error("the server knows no player of the guest's token");
    userId = *user;
    sender_->AddDefaultHeaderValue("X-App-Access-Token", token, true);
    while (static_cast<int>(server.LandIds(userId).size()) < kDeckCells) server.AddLand(userId);
    while (static_cast<int>(server.TackleIds(userId).size()) < kDeckCells) server.AddTackle(userId);
    const auto lands = server.LandIds(userId);
    const auto tackles = server.TackleIds(userId);
    for (int i = 0; i < kDeckCells; ++i)
      server.PutOnDeck(userId, i + 1, lands[static_cast<std::size_t>(i)], tackles[static_cast<std::size_t>(i)]);
    GameInfoService gameInfo;
    auto prepare = gameInfo.PrepareStartingGameAsync({});
    const PrepareStartingGameEntity prepared = engine.RunUntilComplete(prepare, 3000);
    if (!prepared.PrepareStartingGameResult || !prepared.PrepareStartingGameResult->startable)
      throw std::runtime_error("the server says the game cannot start");
  }

  /// The deck scene (16 cells, lands on a grid of screen points), then the in-game page's
  /// scope, systems, view model and controller, and the page opened.
  void BuildAndOpen() {
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    state->InGameSettings = engine.RunUntilComplete(load);
    if (!state->InGameSettings || !state->InGameSettings->inGameStateSettings)
      throw std::runtime_error("no in-game settings");
    BuildDeck();

    auto runtime = state;
    auto stamina = staminaViewModel_;
    scope_ = plat::di::LifetimeScope::Create("InGameScope", nullptr, [runtime, stamina](plat::di::ContainerBuilder& b) {
      b.RegisterInstance(runtime);
      b.RegisterInstance(stamina);
      b.RegisterInstance(std::make_shared<InGameRandom>());
    });
    view_ = plat::GameObject::Create("UIInGame")->AddComponent<UIInGame>();
    UIInGameViewModel::Services services;
    services.runtimeState = state;
    services.commandCache = commandCache_;
    services.commandServer = commandServer_;
    services.staminaInfoViewModel = staminaViewModel_;
    services.zavoStatusViewModel = std::make_shared<UIInGameZavoStatusViewModel>();
    services.pointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
    services.uiInGame = view_;
    InGameTackleJobDeck jobDeck;
    jobDeck.IsEnableDeckCell = [](DeckPosition position) { return position.Value >= 1 && position.Value <= kDeckCells; };
    jobDeck.GetCell = [this](DeckPosition position) { return deck->GetCell(position); };
    const std::filesystem::path assetsDir = assetsDir_;
    tackleJob_ = std::make_shared<InGamePlayTackleActionJobSystem>(
        state, actionWorld_,
        [assetsDir](InGameTackleActionKind kind, plat::CancellationToken) {
          return AuthoredActionGraph(assetsDir, "Tackle",
                                     std::string(EnumTraits<InGameTackleActionKind>::names[static_cast<int>(kind)]));
        },
        jobDeck);
    services.tackleActionJob = tackleJob_;
    viewModel = UIInGameViewModel::Create(services, true);

    auto displayMode = [weak = std::weak_ptr<UIInGameViewModel>(viewModel)] {
      auto model = weak.lock();
      return model ? model->DisplayMode : InGameDisplayMode::GamePlay;
    };
    stateControl_ = std::make_shared<InGameStateControlSystem>(
        InGameStateControlSystem::Services{state, displayMode, view_, {}, staminaViewModel_, {}, {}});
    world_->SetSystem(ProjectGameSystemWorld::Place::ServerRequestEvent,
                      std::make_shared<InGameServerRequestEventSystem>(state, viewModel));
    world_->SetSystem(ProjectGameSystemWorld::Place::TimeEvent,
                      std::make_shared<InGameTimeEventSystem>(state, staminaViewModel_, view_));
    world_->SetSystem(ProjectGameSystemWorld::Place::StateControl, stateControl_);
    world_->SetSystem(ProjectGameSystemWorld::Place::PlayTackleActionJob, tackleJob_);
    auto multiHitJob = std::make_shared<InGameTackleMultiHitActionJobSystem>(
        state, actionWorld_,
        [assetsDir](InGameTackleMultiHitActionKind, plat::CancellationToken) {
          return AuthoredActionGraph(assetsDir, "TackleMultiHit", "MultiHit");
        },
        jobDeck);
    world_->SetSystem(ProjectGameSystemWorld::Place::TackleMultiHitActionJob, multiHitJob);
    InGameTackleStateControlSystem::Services tackleServices;
    tackleServices.runtimeState = state;
    tackleServices.tackleActionJob = tackleJob_;
    tackleServices.multiHitActionJob = multiHitJob;
    tackleServices.isEnableDeckCell = jobDeck.IsEnableDeckCell;
    tackleServices.page.setInteractiveBackButton = [](bool) {};
    tackleServices.page.openFooter = [] {};
    tackleServices.page.showCellBroken = [this](DeckPosition position) { brokenShown.push_back(position.Value); };
    tackleState = std::make_shared<InGameTackleStateControlSystem>(std::move(tackleServices));
    world_->SetSystem(ProjectGameSystemWorld::Place::TackleStateControl, tackleState);
    InGameUserInputEventSystem::Services inputServices;
    inputServices.runtimeState = state;
    inputServices.tackleStateControlSystem = tackleState;
    inputServices.fishingDeckViewModel = deckViewModel_;
    inputServices.fishingDeck = [this] { return deck; };
    inputServices.touchGestureDispatcher = gestures_;
    inputServices.page.openFooter = [] {};
    inputServices.page.playFooterExit = [] {};
    inputServices.page.openCellPanel = [this](DeckPosition position) { panelsOpened.push_back(position.Value); };
    inputServices.page.isCellPanelShown = [] { return false; };
    input = std::make_shared<InGameUserInputEventSystem>(std::move(inputServices));
    world_->SetSystem(ProjectGameSystemWorld::Place::UserInputEvent, input);

    controllerObject_ = plat::GameObject::Create("InGameViewController");
    controller = controllerObject_->AddComponent<InGameViewController>();
    controller->Construct(InGameViewController::Services{
        state, viewModel, world_, actionWorld_, commandServer_, stateControl_, scope_,
        [this](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
          firedEvents.push_back(event);
          firedParameter = std::move(parameter);
        }});
    plat::Task<> open = controller->InitializeSceneAsync("home", "InGame", std::any{}, pageCancel_.Token());
    engine.RunUntilComplete(open);
    if (!controller->IsLoopRunning()) throw std::runtime_error("the game's loop did not start");
    // Seen after the input system's own binding, which stays in place.
    auto bound = deckViewModel_->OnSelectDeckCellAction;
    deckViewModel_->OnSelectDeckCellAction = [this, bound](DeckPosition position, bool isLongTap) {
      selected.push_back((isLongTap ? "long " : "tap ") + std::to_string(position.Value));
      if (bound) bound(position, isLongTap);
    };
  }

  /// One game frame: both clocks move on, the frame dispatcher's update (the gestures),
  /// the loop once, then every call it started ends.
  void Frame() {
    // Whole milliseconds that add up to the frame rate's second exactly (16, 17, 17, ... at 60).
    const std::int64_t stepMs = (framesStepped_ + 1) * 1000 / framesPerSecond - framesStepped_ * 1000 / framesPerSecond;
    ++framesStepped_;
    clock.AdvanceMilliseconds(stepMs);
    gameMs += stepMs;
    peerClock->Set(NowMs());
    engine.RunFrame(static_cast<float>(stepMs) / 1000.0f);
    updater_->UpdateRoot();
    DrainCommands();
    if (!tackleState || !controller || !controller->IsLoopRunning()) return;
    for (int cell = 1; cell <= kDeckCells; ++cell) {
      auto& seen = shownStates[static_cast<std::size_t>(cell - 1)];
      const std::int64_t now = tackleState->ShownState(DeckPosition(cell));
      if (seen.empty() || seen.back() != now) {
        seen.push_back(now);
        shownAtMs[static_cast<std::size_t>(cell - 1)].push_back(gameMs);
      }
    }
  }

  /// Plays until the loop ends (at most `limit` frames), putting a finger on the land of
  /// each biting cell whose bite `tap` chooses, one finger at a time, each bite once.
  void PlayToTheEnd(const TapRule& tap, int limit = -1) {
    if (limit < 0) limit = 60 * framesPerSecond;  // a minute of game time
    std::set<std::string> tapped;
    int touchFrame = -1;  // frames since the finger went down; -1: no finger
    for (int i = 0; i < limit && controller->IsLoopRunning(); ++i) {
      Frame();
      if (touchFrame >= 0) {
        ++touchFrame;
        if (touchFrame == 1) plat::Input::EndTouch(0);
        if (touchFrame >= FramesOf(400)) touchFrame = -1;  // past the double-tap wait: the tap was delivered
        continue;
      }
      for (int cell = 1; cell <= kDeckCells; ++cell) {
        const DeckPosition position(cell);
        if (!state->IsDeckHitFinish(position) && !state->IsDeckMultiHitFinish(position)) continue;
        const std::string hitId = state->GetTapSessionHitId(position);
        if (hitId.empty() || tapped.contains(hitId) || !tap(cell, hitId)) continue;
        tapped.insert(hitId);
        tappedHits.push_back({cell, hitId});
        plat::Input::BeginTouch(0, LandPoint(cell));
        touchFrame = 0;
        break;
      }
    }
  }

  /// Holds a finger on `cell`'s land for `frames` frames (slid by `slide` after the first),
  /// then lifts it and waits past the double-tap wait.
  void Hold(int cell, int frames, glm::vec2 slide = glm::vec2(0.0f)) {
    plat::Input::BeginTouch(0, LandPoint(cell));
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (i == 0 && slide != glm::vec2(0.0f)) plat::Input::MoveTouch(0, LandPoint(cell) + slide);
    }
    plat::Input::EndTouch(0);
    for (int i = 0; i < FramesOf(400); ++i) Frame();
  }

  /// The frames that last at least `ms` milliseconds at the frame rate (4 for 400 ms at 10).
  [[nodiscard]] int FramesOf(std::int64_t ms) const {
    return static_cast<int>((ms * framesPerSecond + 999) / 1000);
  }

  [[nodiscard]] glm::vec2 LandPoint(int position) const {
    const auto cell = deck->GetCell(DeckPosition(position));
    const glm::vec3 world = cell->land.Get(*cell)->position();
    return {world.x, world.y};
  }

  /// The operations the server was asked, in order.
  [[nodiscard]] std::vector<std::string> Operations() const {
    std::vector<std::string> out;
    for (const auto& r : server.Log())
      for (const auto& f : r.rootFields) out.push_back(f);
    return out;
  }
  [[nodiscard]] std::shared_ptr<FinishGameApiResult> Finish() const {
    const auto* result = dynamic_cast<const UIInGameResultPageParameter*>(firedParameter.get());
    return result ? result->FinishGameApiResult : nullptr;
  }

 private:
  void BuildDeck() {
    deckSettings_ = FishingDeckSettings::FromJson(kGameDeckSettings);
    deckViewModel_->deckSettings = deckSettings_;
    deckViewModel_->IsInGame = true;
    deckService_ = FishingDeckSceneBuilder::Build();
    deckService_->_viewModel = deckViewModel_;
    deckService_->_deckSettings = deckSettings_;
    deckService_->_touchGestureDispatcher = gestures_;
    deckService_->InjectChild();
    deck = deckService_->GetFishingDeck();
    plat::Task<> bind = deckService_->InitializeDeckAsync({});
    engine.RunUntilComplete(bind);
    // The lands spread on a grid; without a camera their world x, y are screen points.
    int index = 0;
    for (const auto& link : deck->deckCellList) {
      const auto cell = link.Get(*deck);
      if (!cell) throw std::runtime_error("a deck cell is missing");
      cell->deckSettings = deckSettings_;
      const auto land = cell->land.Get(*cell);
      land->gameObject().SetActive(true);
      land->set_position(glm::vec3(200.0f + 200.0f * static_cast<float>(index % 4),
                                   400.0f + 300.0f * static_cast<float>(index / 4), 0.0f));
      ++index;
    }
    deck->UpdateToucheEventTrigger(true);
  }

  // Frames with the clocks held (time scale 0, so they take no game time) until no command
  // is queued or running.
  void DrainCommands() {
    plat::Time::set_timeScale(0.0f);
    const bool drained = engine.RunUntil(
        [&] { return commandServer_->CommandQueueCount() == 0 || !controller->IsLoopRunning(); }, 2000);
    plat::Time::set_timeScale(1.0f);
    if (!drained) throw std::runtime_error("a command never ended");
  }

  std::filesystem::path assetsDir_;
  test_support::TemporaryFolder folder_;

 public:
  plat::ManualUtcClock clock;
  plat::Engine engine{test_support::PersistentDataIn(folder_)};

 private:
  std::shared_ptr<kiv::EventDispatcher> events_ = std::make_shared<kiv::EventDispatcher>();
  std::unique_ptr<kiv::KivUI> ui_ = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{});
  std::shared_ptr<InGameSettings> settings_ = std::make_shared<InGameSettings>();
  std::int64_t framesStepped_ = 0;

 public:
  std::shared_ptr<InGameRuntimeState> state = std::make_shared<InGameRuntimeState>();
  std::int64_t gameMs = 0;
  /// The frames stepped each game second (10: frames of kGameFrameMs); set before playing.
  int framesPerSecond = static_cast<int>(1000 / kGameFrameMs);
  std::shared_ptr<CellEventRecorder> recorder = std::make_shared<CellEventRecorder>(&gameMs);
  std::shared_ptr<kiv::test::ManualClock> peerClock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{peerClock};
  std::uint64_t userId = 0;

 private:
  plat::AssetStore assets_;
  kiv::KivDataModel models_{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis_{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> senderObject_ = plat::GameObject::Create("GraphQLRequestSender");
  std::shared_ptr<kiv::GraphQLRequestSender> sender_;
  std::shared_ptr<kiv::GraphQLHttp> http_;
  std::unique_ptr<kiv::KivGraphQL> graphQL_;
  test_support::FrameworkScope framework_;
  std::shared_ptr<kiv::Updater> updater_;
  std::shared_ptr<kiv::TouchGestureDispatcher> gestures_;
  std::shared_ptr<FishingDeckSettings> deckSettings_;
  std::shared_ptr<FishingDeckViewModel> deckViewModel_ = std::make_shared<FishingDeckViewModel>();
  std::shared_ptr<FishingDeckService> deckService_;

  plat::CancellationTokenSource pageCancel_;
  std::shared_ptr<UIInGameStaminaInfoViewModel> staminaViewModel_ = std::make_shared<UIInGameStaminaInfoViewModel>();
  std::shared_ptr<InGameCommandCache> commandCache_ = std::make_shared<InGameCommandCache>();
  std::shared_ptr<InGameCommandServer> commandServer_ = std::make_shared<InGameCommandServer>();
  std::shared_ptr<ProjectGameSystemWorld> world_ = std::make_shared<ProjectGameSystemWorld>();
  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser_ = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  kiv::KivActionState actionState_{parser_};
  std::shared_ptr<InGameActionWorld> actionWorld_ =
      std::make_shared<InGameActionWorld>(std::make_shared<ProjectActionStateSystemFactory>());
  std::shared_ptr<InGamePlayTackleActionJobSystem> tackleJob_;
  std::shared_ptr<plat::di::LifetimeScope> scope_;
  std::shared_ptr<UIInGame> view_;
  std::shared_ptr<InGameStateControlSystem> stateControl_;
  std::shared_ptr<plat::GameObject> controllerObject_;

 public:
  std::shared_ptr<FishingDeck> deck;
  std::shared_ptr<UIInGameViewModel> viewModel;
  std::shared_ptr<InGameViewController> controller;
  std::shared_ptr<InGameTackleStateControlSystem> tackleState;
  std::shared_ptr<InGameUserInputEventSystem> input;
  std::vector<std::string> firedEvents;
  std::shared_ptr<kiv::IPageParameter> firedParameter;
  std::vector<std::pair<int, std::string>> tappedHits;
  std::vector<int> brokenShown;
  std::vector<int> panelsOpened;
  std::vector<std::string> selected;
  /// Each deck cell's tackle state as shown frame by frame, a change at a time.
  std::array<std::vector<std::int64_t>, kDeckCells> shownStates;
  /// The frame (ms since the page opened) of each of those changes.
  std::array<std::vector<std::int64_t>, kDeckCells> shownAtMs;
};

}  // namespace nerolu::fishing_game
