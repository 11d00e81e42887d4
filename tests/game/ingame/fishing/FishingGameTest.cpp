// A whole fishing game against the local game server with the per-cell machines: the real
// view model and generated operations, the server-request, clock and phase systems, the
// tackle-state system with both tackle jobs and the input system. Scripted hits bite on
// the installed clock; the player's taps reach the input system through the deck view
// model as the deck view delivers them; one catch goes out per tapped hit, an untapped
// hit expires as TapMiss, a broken tackle breaks, and TimeUp leads to one finishGame and
// the result page with the peer's finish result. No sleeping: frames of 100 ms on both
// clocks.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/frame/action/ProjectActionStateSystems.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/fishing/InGameTackleStateControlSystem.h"
#include "game/ingame/input/InGameUserInputEventSystem.h"
#include "tests/game/ingame/fishing/FishingTestSupport.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/command/InGameUtil.h"
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/app/pages/UIInGameResultPageParameter.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "game/protocol/FishingOperations.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Time.h"
#include "tests/game/ingame/InGameTestSupport.h"
#include "tests/game/protocol/NewApi.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace nerolu {
namespace {

using ingame_test::InGameFixture;

// One step of game time. Game lengths divide by it into frame counts: a 16000 ms game takes about
// 160 frames, so the loop limits in the tests leave ample room and are reached only when a game
// fails to end.
constexpr std::int64_t kFishingGameFrameMs = 100;

/// A page event the loop fired at the game's end.
struct FishingGameFiredPage {
  std::string event;
  std::shared_ptr<kiv::IPageParameter> parameter;
};

/// The authored graph of a tackle action kind, read from the asset folder.
plat::Task<std::shared_ptr<kiv::ActionStateSettings>> FishingGameTackleGraph(InGameTackleActionKind kind,
                                                                          plat::CancellationToken) {
  // The asset's file name is the enumerator's name, looked up by the enum's numeric value, so
  // renaming or reordering the action kinds changes which file is opened.
  const std::filesystem::path path =
      std::filesystem::path(NEROLU_ASSETS_DIR) / "Assets/Project/Runtime/Asset/Local/Page/InGame/Action/Tackle" /
      (std::string(EnumTraits<InGameTackleActionKind>::names[static_cast<int>(kind)]) + ".asset");
  std::ifstream in(path);
  // A kind whose asset file can't be opened yields a null graph rather than a failure here, so a
  // wrong asset folder first shows up in how the tackle job plays.
  if (!in) co_return nullptr;
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  nlohmann::json::parse(in).get_to(*settings);
  co_return settings;
}

// The constructor prepares the server, the player and the GraphQL connection. BuildGame then
// assembles and opens one game, and Frame drives it. A test scripts the server before BuildGame,
// since opening the scene already starts the loop.
class FishingGameTest : public InGameFixture {
 protected:
  FishingGameTest() {
    parser->Initialize();
    // The player comes first because the access token it returns goes into the header sent with
    // the requests below, and its user id picks the land and tackle for the deck.
    player = server.CreatePlayer("frame@example.com");
    sender = senderObject->AddComponent<kiv::GraphQLRequestSender>();
    http = senderObject->AddComponent<kiv::GraphQLHttp>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    graphQL = std::make_unique<kiv::KivGraphQL>(sender);
    // The server's clock starts at the same millisecond as the game's clock. Frame keeps the two
    // equal from then on, so a hit scripted at 1000 ms means the same moment on both sides.
    peerClock->Set(NowMs());
    // Position 1 gets the player's first land and first tackle. It has to agree with the only
    // enabled cell in BuildGame and with the position in the scripted hits; changing one alone
    // leaves hits on a cell the jobs ignore.
    server.PutOnDeck(player.userId, 1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  }
  ~FishingGameTest() override {
    // The object is null when BuildGame did not get as far as creating the controller. The engine,
    // owned by the base fixture, is still alive here, and the frame stepped next runs before the
    // GraphQL client is disposed.
    if (controllerObject) plat::Object::Destroy(controllerObject.get());
    engine.StepFrame();
    graphQL->Dispose();
    kiv::DataUiHook::Reset();
  }

  [[nodiscard]] std::int64_t NowMs() const {
    // Ticks are divided by 10000 to give whole milliseconds since 1970 in UTC: one 100 ms frame is
    // 1,000,000 ticks, and 1,000,000 / 10000 = 100.
    return (clock.UtcNow() - plat::DateTime(1970, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc)).Ticks() / 10000;
  }

  // The game's scope, systems, view model and controller, as the in-game page builds them.
  void BuildGame(InGameDisplayMode mode) {
    // Settings are loaded to the end before anything else is built, because the systems below
    // share this state object. The ASSERT after it leaves BuildGame early, with no controller, if
    // the state settings did not load.
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    state->InGameSettings = engine.RunUntilComplete(load);
    ASSERT_TRUE(state->InGameSettings->inGameStateSettings);
    // Local copies let the registration lambda hold its own shared pointers, so it does not depend
    // on the fixture object.
    auto runtime = state;
    auto stamina = staminaViewModel;
    scope = plat::di::LifetimeScope::Create("InGameScope", nullptr, [runtime, stamina](plat::di::ContainerBuilder& b) {
      b.RegisterInstance(runtime);
      b.RegisterInstance(stamina);
      b.RegisterInstance(std::make_shared<InGameRandom>());
    });
    view = plat::GameObject::Create("UIInGame")->AddComponent<UIInGame>();
    UIInGameViewModel::Services services;
    services.runtimeState = state;
    services.commandCache = commandCache;
    services.commandServer = commandServer;
    services.staminaInfoViewModel = staminaViewModel;
    services.zavoStatusViewModel = std::make_shared<UIInGameZavoStatusViewModel>();
    services.pointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
    services.uiInGame = view;
    // The tackle job on the one cell the peer's deck fills.
    InGameTackleJobDeck deck;
    // Only position 1 is enabled, which is why GetCell may ignore its argument and always hand
    // back the one cell. A second enabled position would need a cell of its own, or both would
    // drive the same one.
    deck.IsEnableDeckCell = [](DeckPosition position) { return position.Value == 1; };
    deck.GetCell = [this](DeckPosition) { return deckCell; };
    // This job plays the authored graphs from the asset folder, whereas the multi-hit job further
    // down gets a generated graph of length 1.0 whatever kind it asks for. Both receive the same
    // deck functions.
    tackleJob = std::make_shared<InGamePlayTackleActionJobSystem>(state, actionWorld, &FishingGameTackleGraph, deck);
    services.tackleActionJob = tackleJob;
    viewModel = UIInGameViewModel::Create(services, true);

    // The weak pointer keeps the state system from holding the view model alive. If the view model
    // is already gone, the answer falls back to GamePlay instead of touching a dead object.
    auto displayMode = [weak = std::weak_ptr<UIInGameViewModel>(viewModel)] {
      auto model = weak.lock();
      return model ? model->DisplayMode : InGameDisplayMode::GamePlay;
    };
    stateControl = std::make_shared<InGameStateControlSystem>(
        InGameStateControlSystem::Services{state, displayMode, view, {}, staminaViewModel, {}, {}});
    timeSystem = std::make_shared<InGameTimeEventSystem>(state, staminaViewModel, view);
    serverSystem = std::make_shared<InGameServerRequestEventSystem>(state, viewModel);
    // Systems are registered by place, and all of them must be in the world before the controller
    // opens the scene at the end of this method, because the loop is running by the time that call
    // returns.
    world->SetSystem(ProjectGameSystemWorld::Place::ServerRequestEvent, serverSystem);
    world->SetSystem(ProjectGameSystemWorld::Place::TimeEvent, timeSystem);
    world->SetSystem(ProjectGameSystemWorld::Place::StateControl, stateControl);
    world->SetSystem(ProjectGameSystemWorld::Place::PlayTackleActionJob, tackleJob);
    multiHitJob = std::make_shared<InGameTackleMultiHitActionJobSystem>(
        state, actionWorld,
        [](InGameTackleMultiHitActionKind, plat::CancellationToken) -> plat::Task<std::shared_ptr<kiv::ActionStateSettings>> {
          co_return fishing_test::FishingTimedGraph("MultiHit", 1.0f);
        },
        deck);
    world->SetSystem(ProjectGameSystemWorld::Place::TackleMultiHitActionJob, multiHitJob);
    InGameTackleStateControlSystem::Services tackleServices;
    tackleServices.runtimeState = state;
    tackleServices.tackleActionJob = tackleJob;
    tackleServices.multiHitActionJob = multiHitJob;
    tackleServices.isEnableDeckCell = deck.IsEnableDeckCell;
    // Back button changes are recorded in order rather than applied, as there is no page here. The
    // footer callbacks below are empty but still set, so calling them is valid.
    tackleServices.page.setInteractiveBackButton = [this](bool value) { backButton.push_back(value); };
    tackleServices.page.openFooter = [] {};
    tackleState = std::make_shared<InGameTackleStateControlSystem>(std::move(tackleServices));
    world->SetSystem(ProjectGameSystemWorld::Place::TackleStateControl, tackleState);
    InGameUserInputEventSystem::Services inputServices;
    inputServices.runtimeState = state;
    inputServices.tackleStateControlSystem = tackleState;
    // No deck view or gesture dispatcher is handed over, so touches can't arrive from the screen.
    // A test taps by calling the select action that the input system puts on this view model, or
    // by publishing the tap event itself.
    inputServices.fishingDeckViewModel = deckViewModel;
    inputServices.page.openFooter = [] {};
    inputServices.page.playFooterExit = [] {};
    input = std::make_shared<InGameUserInputEventSystem>(std::move(inputServices));
    world->SetSystem(ProjectGameSystemWorld::Place::UserInputEvent, input);
    util = std::make_unique<InGameUtil>(world);

    controllerObject = plat::GameObject::Create("InGameViewController");
    controller = controllerObject->AddComponent<InGameViewController>();
    // The values are matched to the fields by position, so their order matters. The last one
    // replaces page navigation: an event the loop fires lands in `fired` with its parameter, and
    // no page opens.
    controller->Construct(InGameViewController::Services{
        state, viewModel, world, actionWorld, commandServer, stateControl, scope,
        [this](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
          fired.push_back({event, std::move(parameter)});
        }});
    std::shared_ptr<kiv::IPageParameter> parameter;
    if (mode != InGameDisplayMode::GamePlay) {
      auto inGame = std::make_shared<InGamePageParameter>();
      inGame->DisplayMode = mode;
      parameter = inGame;
    }
    std::any pageParameter;
    // The any must hold the base type shared_ptr<IPageParameter>, because any_cast matches the
    // exact stored type and would not find a derived one. For GamePlay it stays empty, which is
    // how the tests here open the page.
    if (parameter) pageParameter = parameter;
    // The page's token is passed in so that a test can leave the page later by cancelling
    // pageCancel. Running the task to its end means the caller can check the loop straight away.
    plat::Task<> open = controller->InitializeSceneAsync("home", "InGame", pageParameter, pageCancel.Token());
    engine.RunUntilComplete(open);
  }

  // Runs frames with the clocks held (time scale 0, so the frames take no game time) until
  // no command is queued or running.
  void DrainCommands() {
    plat::Time::set_timeScale(0.0f);
    // A stopped loop also ends the wait, so commands left in the queue when the game closes don't
    // count as a hang. Without that condition the last frame of a game could run into the limit.
    const bool drained = engine.RunUntil(
        [&] { return commandServer->CommandQueueCount() == 0 || !controller->IsLoopRunning(); }, 2000);
    // Time is restored before the check, because a failed ASSERT returns at once and would leave
    // the scale at 0 for the frames that follow. It leaves only this helper; the calling test
    // carries on.
    plat::Time::set_timeScale(1.0f);
    ASSERT_TRUE(drained) << "a command never ended";
  }
  // One game frame: both clocks move on, the loop runs once, then every call it started ends.
  void Frame() {
    // The order matters: the game's clock advances first and the server's is then set from it. The
    // other way round, the server would judge hits and the game's end one frame, 100 ms, behind
    // the client.
    clock.AdvanceMilliseconds(kFishingGameFrameMs);
    peerClock->Set(NowMs());
    // The float divisor turns 100 into 0.1 seconds; an integer division would give 0 and the frame
    // would take no time.
    engine.RunFrame(kFishingGameFrameMs / 1000.0f);
    DrainCommands();
  }
  // Frames until the loop ends (or `limit` frames passed).
  void PlayUntilLoopEnd(int limit) {
    for (int i = 0; i < limit && controller->IsLoopRunning(); ++i) Frame();
  }

  [[nodiscard]] std::vector<std::string> RootFields() const {
    // Names are flattened in the order the server logged the requests, so the last entry is the
    // last call made. A request with several root fields adds one entry for each.
    std::vector<std::string> out;
    for (const auto& r : server.Log())
      for (const auto& f : r.rootFields) out.push_back(f);
    return out;
  }
  [[nodiscard]] std::vector<std::int64_t> FlowEvents() const {
    std::vector<std::int64_t> out;
    for (const auto& e : recorder->seen)
      if (e.cell == 0 && e.id != InGameEvent::PollGame && e.id != InGameEvent::StartMainUI) out.push_back(e.id);
    return out;
  }
  [[nodiscard]] nlohmann::json VariablesOf(const std::string& rootField) const {
    for (const auto& r : server.Log())
      if (r.rootFields == std::vector<std::string>{rootField}) return nlohmann::json::parse(r.variablesJson);
    return nullptr;
  }

  // Declared before the server, whose initialiser takes this pointer. Members are built in
  // declaration order, so moving it below would hand over a pointer that does not exist yet.
  std::shared_ptr<kiv::test::ManualClock> peerClock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{peerClock};
  kiv::test::PeerPlayer player;
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_ASSETS_DIR, folder.path() / "cache", nullptr}};
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> senderObject = plat::GameObject::Create("GraphQLRequestSender");
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::unique_ptr<kiv::KivGraphQL> graphQL;

  plat::CancellationTokenSource pageCancel;
  std::shared_ptr<UIInGameStaminaInfoViewModel> staminaViewModel = std::make_shared<UIInGameStaminaInfoViewModel>();
  std::shared_ptr<InGameCommandCache> commandCache = std::make_shared<InGameCommandCache>();
  std::shared_ptr<InGameCommandServer> commandServer = std::make_shared<InGameCommandServer>();
  std::shared_ptr<ProjectGameSystemWorld> world = std::make_shared<ProjectGameSystemWorld>();
  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  // Gets the parser before it is initialised, since member initialisers run ahead of the
  // constructor body that calls Initialize. Both work on the same parser object through the shared
  // pointer.
  kiv::KivActionState actionState{parser};
  std::shared_ptr<InGameActionWorld> actionWorld =
      std::make_shared<InGameActionWorld>(std::make_shared<ProjectActionStateSystemFactory>());
  std::shared_ptr<plat::GameObject> deckCellObject = plat::GameObject::Create("Cell1");
  // The single cell returned for position 1. It is a bare component on its own object, not part of
  // a built deck.
  std::shared_ptr<FishingDeckCell> deckCell = deckCellObject->AddComponent<FishingDeckCell>();
  std::shared_ptr<InGamePlayTackleActionJobSystem> tackleJob;
  std::shared_ptr<plat::di::LifetimeScope> scope;
  std::shared_ptr<UIInGame> view;
  std::shared_ptr<UIInGameViewModel> viewModel;
  std::shared_ptr<InGameStateControlSystem> stateControl;
  std::shared_ptr<InGameTimeEventSystem> timeSystem;
  std::shared_ptr<InGameServerRequestEventSystem> serverSystem;
  std::unique_ptr<InGameUtil> util;
  std::shared_ptr<plat::GameObject> controllerObject;
  std::shared_ptr<InGameViewController> controller;
  std::vector<FishingGameFiredPage> fired;
  std::shared_ptr<InGameTackleMultiHitActionJobSystem> multiHitJob;
  std::shared_ptr<InGameTackleStateControlSystem> tackleState;
  std::shared_ptr<InGameUserInputEventSystem> input;
  std::shared_ptr<FishingDeckViewModel> deckViewModel = std::make_shared<FishingDeckViewModel>();
  std::vector<bool> backButton;
};


TEST_F(FishingGameTest, ScriptedHitsPlayFromOpenToTheResultPage) {
  server.SetGameLengthMs(16000);
  // The lead of 60000 ms is longer than the whole 16000 ms game, so no scripted hit has to wait
  // for a later announcement.
  server.SetHitAnnounceAheadMs(60000);
  // The bites span 1000 to 4000, 6000 to 8000 and 10000 to 13000 ms. The gaps let the cell return
  // to waiting in between, and the last one ends 3000 ms before the game does, leaving time for
  // the break to show.
  server.ScriptHits(player.userId, {
                                       {.afterMs = 1000, .durationMs = 3000, .position = 1, .zavoType = "M"},
                                       {.afterMs = 6000, .durationMs = 2000, .position = 1},
                                       {.afterMs = 10000, .durationMs = 3000, .position = 1, .tackleBroken = true},
                                   });
  BuildGame(InGameDisplayMode::GamePlay);
  ASSERT_TRUE(controller->IsLoopRunning());
  std::vector<std::string> hitsTapped;
  std::vector<std::int64_t> shown;
  bool tapSecond = false;
  for (int i = 0; i < 400 && controller->IsLoopRunning(); ++i) {
    Frame();
    const std::int64_t now = tackleState->ShownState(DeckPosition(1));
    // Only changes are kept, so a state held for many frames appears once. The loop check leaves
    // out whatever the cell shows after the game has ended, which would add an extra entry.
    if (controller->IsLoopRunning() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    if (state->IsDeckHitFinish(DeckPosition(1))) {
      const std::string hitId = state->GetTapSessionHitId(DeckPosition(1));
      // The second bite is left to expire.
      const bool isSecond = hitsTapped.size() == 1 && !tapSecond;
      // With one hit tapped and no miss seen yet, a ready bite is left alone frame after frame.
      // This also skips the check at the foot of the loop, which is reached again once the bite is
      // no longer ready.
      if (isSecond) continue;
      // A bite can stay ready over several frames, so its id is remembered and it is tapped once.
      // A repeated tap would spoil the count of one catch per tapped hit.
      if (std::find(hitsTapped.begin(), hitsTapped.end(), hitId) == hitsTapped.end()) {
        hitsTapped.push_back(hitId);
        deckViewModel->OnSelectDeckCellAction(DeckPosition(1), false);
      }
    }
    // The miss marks the second bite as expired and opens the way for the third. Then
    // hitsTapped.size() is still 1 but tapSecond is true, so the next ready bite is tapped and the
    // size becomes 2.
    if (hitsTapped.size() == 1 && recorder->Count(InGameEvent::TapMiss) == 1) tapSecond = true;
  }
  ASSERT_FALSE(controller->IsLoopRunning());

  using TackleConst = InGameTackleStateControlSystemStateConst;
  // Each catch is answered within its frame, so Fight lasts less than a frame here.
  EXPECT_EQ(shown, (std::vector<std::int64_t>{TackleConst::WaitZavo, TackleConst::HitZavo, TackleConst::Win,
                                              TackleConst::WaitZavo, TackleConst::HitZavo, TackleConst::WaitZavo,
                                              TackleConst::HitZavo, TackleConst::Break}));
  // Two attempts are the first and third bites: one succeeds and the other, scripted with a broken
  // tackle, fails and breaks. The untapped second bite adds only the miss.
  EXPECT_EQ(recorder->Count(InGameEvent::TryCatchZavo), 2);
  EXPECT_EQ(hitsTapped.size(), 2u);
  EXPECT_EQ(recorder->Count(InGameEvent::TapMiss), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::CatchZavoSuccess), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::CatchZavoFailedAndBreak), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::TimeUp), 1);

  // The server saw one catch per tapped hit, then one finish, last.
  const std::vector<std::string> fields = RootFields();
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "catchZavo"), 2);
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "finishGame"), 1);
  ASSERT_FALSE(fields.empty());
  EXPECT_EQ(fields.back(), "finishGame");
  EXPECT_TRUE(state->TackleCutSceneRequestQueue.empty());
  // Position 1 is entry 0 of the array. Both fights are over by now, and the count must not have
  // been taken below zero by ending them.
  EXPECT_GE(state->TackleStateDataArray[0].FightZavoCount, 0);

  ASSERT_EQ(fired.size(), 1U);
  EXPECT_EQ(fired[0].event, "in_game_result");
  // The cast gives null for a missing parameter as well as for one of another type, so the ASSERT
  // below covers both before the result is read.
  const auto* result = dynamic_cast<const UIInGameResultPageParameter*>(fired[0].parameter.get());
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->FinishGameApiResult && result->FinishGameApiResult->finishGame);
  // The page must carry the very result the state holds from the server's finish reply, not one
  // made up separately.
  EXPECT_EQ(result->FinishGameApiResult, state->FinishGameApiResult);
}

TEST_F(FishingGameTest, TwoTapsOnOneBiteInOneFrameSendOneCatchAndNoMiss) {
  server.SetGameLengthMs(8000);
  server.SetHitAnnounceAheadMs(60000);
  // One bite from 1000 to 4000 ms in an 8000 ms game, about 80 frames, so the cell has time to
  // show the catch and go back to waiting before the end.
  server.ScriptHits(player.userId, {{.afterMs = 1000, .durationMs = 3000, .position = 1, .zavoType = "M"}});
  BuildGame(InGameDisplayMode::GamePlay);
  ASSERT_TRUE(controller->IsLoopRunning());
  using TackleConst = InGameTackleStateControlSystemStateConst;
  std::vector<std::int64_t> shown;
  std::shared_ptr<InGameCatchZavoParameter> caught;  // what the cell's catch presentation shows
  bool tapped = false;
  for (int i = 0; i < 200 && controller->IsLoopRunning(); ++i) {
    Frame();
    const std::int64_t now = tackleState->ShownState(DeckPosition(1));
    if (controller->IsLoopRunning() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    // Taken the first time the win is seen, because the cell moves on to waiting afterwards.
    // Holding the shared pointer keeps the parameter readable after the loop, whatever the state
    // then stores in its place.
    if (now == TackleConst::Win && !caught) caught = state->TackleStateDataArray[0].TackleActionParameter.CatchZavoParameter;
    if (!tapped && state->IsDeckHitFinish(DeckPosition(1))) {
      // Set before publishing so that the pair is sent for one frame only, even if the bite is
      // still reported as ready on the next.
      tapped = true;
      // Auto fishing's tap and the player's touch reach the game in the same frame.
      kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::TapHitZavoDeck, DeckPosition(1)));
      // Both events go out before the next Frame call, straight to the event bus rather than
      // through the deck view model. The second one finds the bite already taken and must be
      // neither a new catch nor a miss.
      kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::TapHitZavoDeck, DeckPosition(1)));
      EXPECT_EQ(recorder->Count(InGameEvent::TapMiss), 0) << "the second tap is no miss";
    }
  }
  ASSERT_TRUE(tapped);
  ASSERT_FALSE(controller->IsLoopRunning());

  const std::vector<std::string> fields = RootFields();
  // Checked at the server as well as in the recorded events, since a duplicate request could go
  // out even if the game raised the attempt only once.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "catchZavo"), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::TryCatchZavo), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::TapMiss), 0);
  EXPECT_EQ(recorder->Count(InGameEvent::CatchZavoSuccess), 1);
  // The cell shows its catch and keeps its result's data.
  EXPECT_EQ(shown, (std::vector<std::int64_t>{TackleConst::WaitZavo, TackleConst::HitZavo, TackleConst::Win,
                                              TackleConst::WaitZavo}));
  ASSERT_TRUE(caught);
  // The script's type "M" has to come back as the enum value M, which shows that the second tap
  // did not overwrite the first catch's data.
  EXPECT_EQ(caught->ZavoType, EZavoType::M);
}

TEST_F(FishingGameTest, LeavingThePageMidGameEndsTheSystemsWithoutAPageChange) {
  server.SetGameLengthMs(16000);
  BuildGame(InGameDisplayMode::GamePlay);
  ASSERT_TRUE(controller->IsLoopRunning());
  // Ten frames bring the game to about 1000 of its 16000 ms, so an end seen after the cancel can't
  // be the time running out. No hits are scripted, so no catch is under way either.
  for (int i = 0; i < 10; ++i) Frame();
  // The machines hold their systems, which hold the game's state, until the systems end.
  ASSERT_TRUE(state->UserInputStateMachine);
  pageCancel.Cancel();
  // Plain engine frames are used instead of Frame, so neither the game's clock nor the server's
  // moves while the loop notices the cancel and winds down.
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.1f);
  EXPECT_FALSE(controller->IsLoopRunning());
  // The pointer was set just before the cancel, so finding it empty shows that the input system's
  // end ran and let go of the machine. If it stayed, the machine and the state would keep each
  // other alive.
  EXPECT_FALSE(state->UserInputStateMachine);
  EXPECT_TRUE(fired.empty());
  const std::vector<std::string> fields = RootFields();
  // Leaving the page is not the same as finishing: no finish request goes out and, as the empty
  // `fired` shows, no result page is asked for.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "finishGame"), 0);
}

}  // namespace
}  // namespace nerolu
