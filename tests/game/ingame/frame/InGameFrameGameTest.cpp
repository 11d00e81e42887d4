// Whole fishing games played headless against the local game server: the loop controller,
// the system world with the systems this build has, the phase machine from the game's own
// state settings, and the real view model with the generated operations. Frames are
// stepped on the installed clock (100 ms each); while a server call is on its way the
// clocks stand still. The peer's request log proves the order of the server steps and
// their variables.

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
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/frame/action/ProjectActionStateSystems.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/command/InGameUtil.h"
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/app/pages/UIInGameResultPageParameter.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "game/protocol/FishingOperations.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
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

constexpr std::int64_t kGameFrameMs = 100;

/// A page event the loop fired at the game's end.
struct FiredPageEvent {
  std::string event;
  // Held as the base type; a test casts it to the page's own parameter type to look inside.
  std::shared_ptr<kiv::IPageParameter> parameter;
};

/// The authored graph of a tackle action kind, read from the asset folder.
plat::Task<std::shared_ptr<kiv::ActionStateSettings>> FrameGameTackleGraph(InGameTackleActionKind kind,
                                                                          plat::CancellationToken) {
  // The file is named after the enum value, so WaitZavo is read from WaitZavo.asset. The value
  // serves as an index into the names, which holds only while the enum counts up from 0 without
  // gaps.
  const std::filesystem::path path =
      std::filesystem::path(NEROLU_ASSETS_DIR) / "Assets/Project/Runtime/Asset/Local/Page/InGame/Action/Tackle" /
      (std::string(EnumTraits<InGameTackleActionKind>::names[static_cast<int>(kind)]) + ".asset");
  std::ifstream in(path);
  // A kind without a file yields a null graph instead of an error, while a file with broken JSON
  // throws in the parse below.
  if (!in) co_return nullptr;
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  nlohmann::json::parse(in).get_to(*settings);
  co_return settings;
}

// Joins the real client to a local server in the same process. The constructor makes a player and
// the connection, BuildGame wires the game and opens the page, and Frame or PlayUntilLoopEnd moves
// it on. Tests then compare the server's log, the recorded events and the view models. Settings on
// the server, such as the game length, must be made before the game starts.
class InGameFrameGameTest : public InGameFixture {
 protected:
  InGameFrameGameTest() {
    parser->Initialize();
    // The player has to exist before the headers are set, since the access token sent with the
    // requests comes from it.
    player = server.CreatePlayer("frame@example.com");
    sender = senderObject->AddComponent<kiv::GraphQLRequestSender>();
    http = senderObject->AddComponent<kiv::GraphQLHttp>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    graphQL = std::make_unique<kiv::KivGraphQL>(sender);
    // Puts the server on the installed clock's time before the first request, so both sides
    // measure the game from the same moment.
    peerClock->Set(NowMs());
    // Fills cell 1 alone. The tackle job in BuildGame is enabled for that same cell, and the two
    // must agree.
    server.PutOnDeck(player.userId, 1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  }
  ~InGameFrameGameTest() override {
    // The object is null when BuildGame never ran or stopped at its assertion. The controller goes
    // first and gets one more frame, while the GraphQL facade it works through is still there.
    if (controllerObject) plat::Object::Destroy(controllerObject.get());
    engine.StepFrame();
    graphQL->Dispose();
    // The hook is reached through static calls, so anything left in it would carry over into the
    // next test.
    kiv::DataUiHook::Reset();
  }

  [[nodiscard]] std::int64_t NowMs() const {
    // A tick is 100 ns, so 10000 ticks make a millisecond: 1.5 s after the epoch is 15,000,000
    // ticks and gives 1500.
    return (clock.UtcNow() - plat::DateTime(1970, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc)).Ticks() / 10000;
  }

  // The game's scope, systems, view model and controller, as the in-game page builds them.
  void BuildGame(InGameDisplayMode mode) {
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    state->InGameSettings = engine.RunUntilComplete(load);
    // A failed assertion leaves only BuildGame, not the test that called it, so a test should
    // check that the loop runs before it relies on the game.
    ASSERT_TRUE(state->InGameSettings->inGameStateSettings);
    // Local copies let the scope's lambda capture shared pointers by value instead of the fixture
    // itself.
    auto runtime = state;
    auto stamina = staminaViewModel;
    // The page's deck and zavo status, which the open-game command sets up.
    deckService->_viewModel = std::make_shared<FishingDeckViewModel>();
    auto pageDeck = deckService;
    auto zavoStatus = std::make_shared<UIInGameZavoStatusViewModel>();
    // The scope gets the same instances as the view model's services below. If the two were given
    // different objects, a change made through one would not show in the other.
    scope = plat::di::LifetimeScope::Create(
        "InGameScope", nullptr, [runtime, stamina, pageDeck, zavoStatus](plat::di::ContainerBuilder& b) {
          b.RegisterInstance(runtime);
          b.RegisterInstance(stamina);
          b.RegisterInstance(std::make_shared<InGameRandom>());
          b.RegisterInstance(pageDeck);
          b.RegisterInstance(zavoStatus);
        });
    view = plat::GameObject::Create("UIInGame")->AddComponent<UIInGame>();
    UIInGameViewModel::Services services;
    services.runtimeState = state;
    services.commandCache = commandCache;
    services.commandServer = commandServer;
    services.staminaInfoViewModel = staminaViewModel;
    services.zavoStatusViewModel = zavoStatus;
    services.fishingDeckService = deckService;
    services.pointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
    services.uiInGame = view;
    services.setDisplayViewModel = setDisplayViewModel;
    // The tackle job on the one cell the peer's deck fills.
    InGameTackleJobDeck deck;
    deck.IsEnableDeckCell = [](DeckPosition position) { return position.Value == 1; };
    // Returns the one cell object whatever the position, which is right only because no cell but 1
    // is enabled.
    deck.GetCell = [this](DeckPosition) { return deckCell; };
    tackleJob = std::make_shared<InGamePlayTackleActionJobSystem>(state, actionWorld, &FrameGameTackleGraph, deck);
    services.tackleActionJob = tackleJob;
    viewModel = UIInGameViewModel::Create(services, true);

    // The state control system keeps this function, so it holds the view model weakly and does not
    // prolong its life. Once the model is gone the mode reads as GamePlay.
    auto displayMode = [weak = std::weak_ptr<UIInGameViewModel>(viewModel)] {
      auto model = weak.lock();
      return model ? model->DisplayMode : InGameDisplayMode::GamePlay;
    };
    // The services are filled by position, so the order must match the struct; the empty braces
    // leave a service unset.
    stateControl = std::make_shared<InGameStateControlSystem>(
        InGameStateControlSystem::Services{state, displayMode, view, {}, staminaViewModel, {}, {}});
    // InGame's part steps, each with whether PostInitGame was out yet.
    const auto posted = [this] { return recorder->Count(InGameEvent::PostInitGame) > 0 ? ":after" : ":before"; };
    // Each call leaves a text such as "prepare:before", so one list shows how often a step ran, in
    // which order, and on which side of PostInitGame.
    stateControl->SetPartSteps([this, posted] { partSteps.push_back(std::string("prepare") + posted()); },
                               [this, posted] { partSteps.push_back(std::string("show") + posted()); });
    timeSystem = std::make_shared<InGameTimeEventSystem>(state, staminaViewModel, view);
    serverSystem = std::make_shared<InGameServerRequestEventSystem>(state, viewModel);
    // The systems are put into the world before the controller is constructed with it and starts
    // the loop.
    world->SetSystem(ProjectGameSystemWorld::Place::ServerRequestEvent, serverSystem);
    world->SetSystem(ProjectGameSystemWorld::Place::TimeEvent, timeSystem);
    world->SetSystem(ProjectGameSystemWorld::Place::StateControl, stateControl);
    world->SetSystem(ProjectGameSystemWorld::Place::PlayTackleActionJob, tackleJob);
    util = std::make_unique<InGameUtil>(world);

    controllerObject = plat::GameObject::Create("InGameViewController");
    controller = controllerObject->AddComponent<InGameViewController>();
    // Page events end up in a list instead of opening a page, which lets a test see both the
    // event's name and its parameter.
    controller->Construct(InGameViewController::Services{
        state, viewModel, world, actionWorld, commandServer, stateControl, scope,
        [this](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
          fired.push_back({event, std::move(parameter)});
        }});
    std::shared_ptr<kiv::IPageParameter> parameter;
    // A normal game opens without a parameter, so this also covers the default mode; only the
    // other modes need one.
    if (mode != InGameDisplayMode::GamePlay) {
      auto inGame = std::make_shared<InGamePageParameter>();
      inGame->DisplayMode = mode;
      parameter = inGame;
    }
    std::any pageParameter;
    // std::any gives back only the exact type that was put in. The pointer is therefore held as
    // the base type first; storing inGame directly would put the derived pointer type inside.
    if (parameter) pageParameter = parameter;
    plat::Task<> open = controller->InitializeSceneAsync("home", "InGame", pageParameter, pageCancel.Token());
    // Completes the opening of the page only. The loop is left running, and the test steps the
    // frames from here.
    engine.RunUntilComplete(open);
  }

  // Runs frames with the clocks held (time scale 0, so the frames take no game time) until
  // no command is queued or running.
  void DrainCommands() {
    // A server call needs engine frames to finish. With the scale at 0 these frames add no game
    // time, so the result does not depend on how long the call takes.
    plat::Time::set_timeScale(0.0f);
    // The loop's end counts as drained too, because nothing would work off the queue after that.
    // The limit of 2000 turns a stuck command into a failure instead of a hang.
    const bool drained = engine.RunUntil(
        [&] { return commandServer->CommandQueueCount() == 0 || !controller->IsLoopRunning(); }, 2000);
    // Set back before the assertion, which returns on failure and would otherwise leave time
    // standing still.
    plat::Time::set_timeScale(1.0f);
    ASSERT_TRUE(drained) << "a command never ended";
  }
  // One game frame: both clocks move on, the loop runs once, then every call it started ends.
  void Frame() {
    // The order matters: the clocks show the new time before the loop runs, so a request sent in
    // this frame meets a server at the same moment. The server's clock is set from the installed
    // one and not advanced on its own, so the two cannot drift apart.
    clock.AdvanceMilliseconds(kGameFrameMs);
    peerClock->Set(NowMs());
    engine.RunFrame(kGameFrameMs / 1000.0f);
    DrainCommands();
  }
  // Frames until the loop ends (or `limit` frames passed).
  void PlayUntilLoopEnd(int limit) {
    // Reaching the limit is not reported here, so callers assert afterwards that the loop has
    // ended. 200 frames are 20 s of game time.
    for (int i = 0; i < limit && controller->IsLoopRunning(); ++i) Frame();
  }

  [[nodiscard]] std::vector<std::string> RootFields() const {
    std::vector<std::string> out;
    // A request with several root fields adds one entry for each, so the list can be longer than
    // the number of requests.
    for (const auto& r : server.Log())
      for (const auto& f : r.rootFields) out.push_back(f);
    return out;
  }
  [[nodiscard]] std::vector<std::int64_t> FlowEvents() const {
    std::vector<std::int64_t> out;
    // Cell 0 marks the events that belong to the whole game. PollGame and StartMainUI are left out
    // so that the list can be compared with the exact sequence of phases.
    for (const auto& e : recorder->seen)
      if (e.cell == 0 && e.id != InGameEvent::PollGame && e.id != InGameEvent::StartMainUI) out.push_back(e.id);
    return out;
  }
  [[nodiscard]] nlohmann::json VariablesOf(const std::string& rootField) const {
    // Finds the first request whose only root field is this one; a field sent along with others is
    // not found. Without a match the result is a JSON null, so callers check it before reading a
    // variable.
    for (const auto& r : server.Log())
      if (r.rootFields == std::vector<std::string>{rootField}) return nlohmann::json::parse(r.variablesJson);
    return nullptr;
  }

  // Declared before the server, which is built with it; members are initialized in the order of
  // their declaration.
  std::shared_ptr<kiv::test::ManualClock> peerClock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{peerClock};
  kiv::test::PeerPlayer player;
  // Reads the project's assets but writes its cache below the fixture's own folder.
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_ASSETS_DIR, folder.path() / "cache", nullptr}};
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> senderObject = plat::GameObject::Create("GraphQLRequestSender");
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::shared_ptr<kiv::GraphQLHttp> http;
  // Left empty here and made in the constructor, once the sender has its address and headers.
  std::unique_ptr<kiv::KivGraphQL> graphQL;

  plat::CancellationTokenSource pageCancel;
  std::shared_ptr<UIInGameStaminaInfoViewModel> staminaViewModel = std::make_shared<UIInGameStaminaInfoViewModel>();
  std::shared_ptr<InGameCommandCache> commandCache = std::make_shared<InGameCommandCache>();
  std::shared_ptr<InGameCommandServer> commandServer = std::make_shared<InGameCommandServer>();
  std::shared_ptr<ProjectGameSystemWorld> world = std::make_shared<ProjectGameSystemWorld>();
  // Has to stand above actionState, which takes it in its initializer.
  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  kiv::KivActionState actionState{parser};
  std::shared_ptr<InGameActionWorld> actionWorld =
      std::make_shared<InGameActionWorld>(std::make_shared<ProjectActionStateSystemFactory>());
  std::shared_ptr<plat::GameObject> deckCellObject = plat::GameObject::Create("Cell1");
  std::shared_ptr<FishingDeckCell> deckCell = deckCellObject->AddComponent<FishingDeckCell>();
  std::shared_ptr<FishingDeckService> deckService =
      plat::GameObject::Create("FishingDeckService")->AddComponent<FishingDeckService>();
  std::shared_ptr<InGamePlayTackleActionJobSystem> tackleJob;
  std::shared_ptr<plat::di::LifetimeScope> scope;
  std::shared_ptr<UIInGame> view;
  std::shared_ptr<UIInGameViewModel> viewModel;
  std::shared_ptr<UIInGameSetDisplayViewModel> setDisplayViewModel = std::make_shared<UIInGameSetDisplayViewModel>();
  std::shared_ptr<InGameStateControlSystem> stateControl;
  std::shared_ptr<InGameTimeEventSystem> timeSystem;
  std::shared_ptr<InGameServerRequestEventSystem> serverSystem;
  std::unique_ptr<InGameUtil> util;
  std::shared_ptr<plat::GameObject> controllerObject;
  std::shared_ptr<InGameViewController> controller;
  std::vector<FiredPageEvent> fired;
  std::vector<std::string> partSteps;
};

TEST_F(InGameFrameGameTest, AGameWithoutTapsRunsFromOpenToTheResultPage) {
  // Comes before BuildGame because the first frames already start the game, and its length has to
  // be known then.
  server.SetGameLengthMs(6000);
  BuildGame(InGameDisplayMode::GamePlay);
  ASSERT_TRUE(controller->IsLoopRunning());
  EXPECT_FALSE(loading->IsDisplayEnable()) << "the overlay only blocks input while the game runs";

  // The first frames open the game, run the opening phases and start it.
  const plat::DateTime openedAt = clock.UtcNow();
  Frame();
  Frame();
  Frame();
  EXPECT_TRUE(stateControl->CheckState(InGameStateControlSystemStateConst::PlayGame));
  const auto startVariables = VariablesOf("startGame");
  // Also catches a missing request, for which VariablesOf gives null.
  ASSERT_TRUE(startVariables.is_object());
  const plat::DateTime clientTime = plat::DateTime::Parse(startVariables["clientTime"].get<std::string>());
  EXPECT_GE(clientTime.Ticks(), openedAt.Ticks());
  EXPECT_LE(clientTime.Ticks(), clock.UtcNow().Ticks()) << "the client time is the installed clock's";
  EXPECT_EQ(view->TimeText(plat::TimeSpan::FromSeconds(state->GameRemainingTime)), "00:06");
  EXPECT_EQ(partSteps, (std::vector<std::string>{"prepare:before", "show:before"}))
      << "the deck is prepared, then shown, once each, before PostInitGame";
  // The deck shows the game's one cell, its tackle active.
  const auto deckModel = deckService->_viewModel;
  EXPECT_TRUE(deckModel->IsInGame);
  EXPECT_EQ(deckModel->OffsetPosKeyString, "InGame");
  EXPECT_EQ(deckModel->FishingDeckBgType, FishingDeckBgType::Tile);
  ASSERT_EQ(deckModel->DeckCellViewModelList.size(), 1U);
  EXPECT_EQ(deckModel->DeckCellViewModelList[0]->DeckPosition.Value, 1);
  EXPECT_EQ(deckModel->DeckCellViewModelList[0]->DisplayMode, FishingDeckCellDisplayMode::InGameActive);
  EXPECT_EQ(deckModel->DeckCellViewModelList[0]->TackleId, TackleId(server.TackleIds(player.userId).front()));
  ASSERT_TRUE(viewModel->ZavoStatusViewModel->ZavoStatus4);
  EXPECT_EQ(viewModel->ZavoStatusViewModel->ZavoStatus4->ZavoType, EZavoType::X);
  // The filled cell's tackle waits for a bite; the empty cells have no players.
  EXPECT_TRUE(tackleJob->IsPlaying(DeckPosition(1), InGameTackleActionKind::WaitZavo));
  // The job is enabled for cell 1 only, so cell 2 has data but no players.
  EXPECT_FALSE(tackleJob->CellData(DeckPosition(2))->HasPlayerMap());

  PlayUntilLoopEnd(200);
  ASSERT_FALSE(controller->IsLoopRunning());

  // The server saw: the rate, the deck and the game info (open), the start with the
  // tackles' state, polls every 3 s, then one finish.
  const std::vector<std::string> fields = RootFields();
  const std::vector<std::string> opening{"usdAutoRates", "deck", "balance", "energy", "deck", "startGame",
                                         "energy", "deck", "currentGameDeck"};
  // Guards the next comparison, which would read past the end of a shorter list. Only the
  // beginning is compared, as the polls and the finish follow it.
  ASSERT_GE(fields.size(), opening.size());
  EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(opening.size())),
            opening);
  // The 6 s game divided by the 3 s interval gives two polls.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "pollGame"), 2) << "polls at 3 s and 6 s";
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "finishGame"), 1);
  EXPECT_EQ(fields.back(), "finishGame");
  EXPECT_FALSE(server.InGame(player.userId));

  // The phases in their order, one TimeUp and one FinishGame.
  const std::vector<std::int64_t> expected{
      InGameEvent::PreInitGame,        InGameEvent::PostInitGame, InGameEvent::EndLoad,
      InGameEvent::PostFadeIn,         InGameEvent::PreAllSkillEffect, InGameEvent::PostAllSkillEffect,
      InGameEvent::PreStartGame,       InGameEvent::PostPreStartGame,  InGameEvent::StartGame,
      InGameEvent::TimeUp,             InGameEvent::FinishGame};
  // Compares the whole list, so a phase that is missing, repeated or out of place fails, and so
  // does a second TimeUp.
  EXPECT_EQ(FlowEvents(), expected);

  // The loop ended into the result page with the server's finish result.
  ASSERT_EQ(fired.size(), 1U);
  EXPECT_EQ(fired[0].event, "in_game_result");
  // The cast gives null for any other page's parameter, which the assertion turns into a plain
  // failure.
  const auto* result = dynamic_cast<const UIInGameResultPageParameter*>(fired[0].parameter.get());
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->FinishGameApiResult && result->FinishGameApiResult->finishGame);
  // The page receives the result the state holds, so the two cannot disagree.
  EXPECT_EQ(result->FinishGameApiResult, state->FinishGameApiResult);
  EXPECT_TRUE(loading->IsDisplayEnable()) << "the overlay shows again after the game";
  EXPECT_TRUE(serverSystem->IsDisposed());
  EXPECT_TRUE(stateControl->IsDisposed());
}

// The yield of the catch before, as the server wrote it: beyond a float's 24 bits and with
// eighteen places too.
class InGameFrameResumedGameTest : public InGameFrameGameTest, public ::testing::WithParamInterface<const char*> {};

// 16777217 is 2^24 + 1, the first whole number a float cannot hold; passed through one, it would
// come back as 16777216. The 7 is the plain case that would survive such a detour.
INSTANTIATE_TEST_SUITE_P(Yields, InGameFrameResumedGameTest,
                         ::testing::Values("7", "16777217", "123456789.123", "0.000000000000000001"));

TEST_P(InGameFrameResumedGameTest, AResumedGamePollsInsteadOfStartingAndShowsWhatWasCaught) {
  // Parsed from the same text the server is given, so the expected value never passes through a
  // binary number either.
  const plat::Decimal yield = plat::Decimal::Parse(GetParam());
  server.SetGameLengthMs(4000);
  // The bite opens 500 ms into the game. Announcing hits 5000 ms ahead puts it into the answer of
  // the start call, where the test takes its id from.
  server.SetHitAnnounceAheadMs(5000);
  server.ScriptHits(player.userId, {kiv::test::ScriptedHit{500, 3000, 1, "M", "2.5", GetParam(), "1001"}});
  // The game was started, and a middle zavo caught, before the page opened (an earlier
  // run of the app).
  auto start = test::NewApi<StartGameGraphQLApi>();
  start->SetClientTime(clock.UtcNow());
  plat::Task<> started = kiv::KivDataApi::ExecuteAsync(start, {});
  engine.RunUntilComplete(started);
  ASSERT_TRUE(server.InGame(player.userId));
  ASSERT_TRUE(start->GetResult() && start->GetResult()->startGame && start->GetResult()->startGame->hits);
  ASSERT_EQ(start->GetResult()->startGame->hits->size(), 1U);
  // 1000 lies inside the bite's window of 500 to 3000, so the catch is accepted. It also uses up a
  // second of the 4 s game before the page opens.
  clock.AdvanceMilliseconds(1000);
  peerClock->Set(NowMs());
  auto caught = test::NewApi<CatchZavoGraphQLApi>();
  caught->SetHitId(*start->GetResult()->startGame->hits->front()->id);
  plat::Task<> caughtRun = kiv::KivDataApi::ExecuteAsync(caught, {});
  engine.RunUntilComplete(caughtRun);
  // Without a real catch here the checks of the slot and the points would have nothing to show.
  ASSERT_TRUE(caught->GetResult() && caught->GetResult()->catchZavo && caught->GetResult()->catchZavo->caught);
  // Marks where the game's own requests begin, so the start and the catch sent by the test are not
  // counted as the page's.
  const std::size_t before = server.Log().size();

  BuildGame(InGameDisplayMode::Restart);
  PlayUntilLoopEnd(200);
  ASSERT_FALSE(controller->IsLoopRunning());

  std::vector<std::string> fields;
  const auto log = server.Log();
  for (std::size_t i = before; i < log.size(); ++i)
    for (const auto& f : log[i].rootFields) fields.push_back(f);
  ASSERT_GE(fields.size(), 9U);
  // Skips the five root fields of the opening, the number that also precede startGame in a new
  // game. pollGame then stands at index 5, where startGame would be.
  EXPECT_EQ(std::vector<std::string>(fields.begin() + 5, fields.begin() + 9),
            (std::vector<std::string>{"pollGame", "currentGameSummary", "energy", "deck"}));
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "startGame"), 0);
  EXPECT_EQ(fields.back(), "finishGame");
  // What was caught before shows in the middle-zavo slot and the points.
  EXPECT_EQ(viewModel->ZavoStatusViewModel->ZavoStatus2->ZavoCount, 1);
  EXPECT_EQ(viewModel->ZavoStatusViewModel->ZavoStatus2->PointValue, yield);
  // The catch must count in its own slot only.
  EXPECT_EQ(viewModel->ZavoStatusViewModel->ZavoStatus1->ZavoCount, 0);
  EXPECT_EQ(viewModel->PointIconAndValueViewModel->Value, yield);
  // Its dollar value at the server's rate of 0.05, with no float between.
  ASSERT_TRUE(viewModel->UsdValue.has_value());
  // For a yield of 7 this is 0.35, and for 16777217 it is 838860.85. Exact equality is meant, as
  // the product is made in decimals.
  EXPECT_EQ(*viewModel->UsdValue, yield * plat::Decimal::Parse("0.05"));
  EXPECT_EQ(viewModel->DisplayMode, InGameDisplayMode::Restart);
  ASSERT_EQ(fired.size(), 1U);
  EXPECT_EQ(fired[0].event, "in_game_result");
}

TEST_F(InGameFrameGameTest, ADeckWhoseTacklesAreAllBrokenEndsAtOnce) {
  server.SetGameLengthMs(60000);
  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    // Sets every tackle of the player to 0 hearts on the server before the game opens, so the
    // client learns of it only through its own requests.
    for (auto& [id, tackle] : s.players.at(player.userId).tackles) tackle.durabilityHearts = 0;
  });
  BuildGame(InGameDisplayMode::GamePlay);
  // 50 frames are 5 s, far less than the 60 s game, so the loop cannot have ended by running out
  // of time.
  PlayUntilLoopEnd(50);
  ASSERT_FALSE(controller->IsLoopRunning()) << "no tackle can zavo: the game ends without waiting a minute";
  const std::vector<std::string> fields = RootFields();
  // The first poll would come at 3 s, so none at all also shows how early the game ended.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "pollGame"), 0);
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "finishGame"), 1);
  EXPECT_EQ(recorder->Count(InGameEvent::TimeUp), 1);
  EXPECT_FLOAT_EQ(state->TackleStateDataArray[0].PreDurabilityHearts, 0.0f);
  // The broken cell asks its tackle for Broken, ending what it showed.
  const auto* brokenCell = tackleJob->CellData(DeckPosition(1));
  ASSERT_TRUE(brokenCell && brokenCell->HasPlayerMap());
  EXPECT_EQ(brokenCell->RequestTackleActionStateKind, InGameTackleActionKind::Broken);
  // Broken is requested first and takes over once the action before it has ended. Either half of
  // that change may be the one seen when the loop stops, so both are accepted.
  EXPECT_TRUE(brokenCell->IsStopPreAction || brokenCell->TackleActionStateKind == InGameTackleActionKind::Broken);
  // and shows broken on the deck.
  const auto brokenModel = deckService->_viewModel->GetDeckCellViewModel(DeckPosition(1));
  ASSERT_TRUE(brokenModel);
  EXPECT_EQ(brokenModel->DisplayMode, FishingDeckCellDisplayMode::InGameBreak);
  ASSERT_EQ(fired.size(), 1U);
  EXPECT_EQ(fired[0].event, "in_game_result");
}

TEST_F(InGameFrameGameTest, TheCellPanelFindsItsCellByPositionInAServerOrderedDeckWithAGap) {
  // Cells 1 and 3 are filled, 2 is not; the server lists the deck from cell 3 down, so
  // cell 3 is the deck's first entry and the deck's second entry is cell 1.
  server.SetGameLengthMs(60000);
  const std::uint64_t land3 = server.AddLand(player.userId);
  const std::uint64_t tackle3 = server.AddTackle(player.userId);
  const std::uint64_t item3 = server.AddItem(player.userId, "10001");
  // The call names the cell, so the order in which land, tackle and item were added does not
  // decide where they lie.
  server.PutOnDeck(player.userId, 3, land3, tackle3, item3);
  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    auto& p = s.players.at(player.userId);
    // Turns the listing round. With it a lookup by list index gives wrong data: for cell 1 it
    // would find the first entry, which is cell 3, and for cell 3 a third entry that does not
    // exist.
    p.deckListedLastCellFirst = true;
    p.tackles.at(tackle3).durabilityHearts = 3;
  });
  BuildGame(InGameDisplayMode::GamePlay);
  Frame();
  Frame();
  Frame();
  ASSERT_TRUE(stateControl->CheckState(InGameStateControlSystemStateConst::PlayGame));
  // The game has taken a heart since the deck was listed.
  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    // The count was 3 when the deck was listed, so a panel showing 3 would be using the old
    // listing; the case below expects 2.
    s.players.at(player.userId).tackles.at(tackle3).durabilityHearts = 2;
  });

  struct Case {
    int cell;
    std::uint64_t land;
    std::uint64_t tackle;
    bool hasItem;
    float bonus;
    float hearts;
  };
  // Cell 3 comes first on purpose. It fills the item part of the panel, so the case for cell 1,
  // which has no item, also proves that the old item is cleared.
  const Case cases[] = {
      {3, land3, tackle3, true, 2.0f, 2.0f},
      {1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front(), false, 1.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.cell));
    // Taken anew for each case, so the field list below holds this panel's requests alone.
    const std::size_t before = server.Log().size();
    viewModel->GetDeckDetailApi(DeckPosition(c.cell));
    // Lets the panel's requests finish without a game frame, so no poll can mix into the log.
    DrainCommands();
    std::vector<std::string> fields;
    const auto log = server.Log();
    for (std::size_t i = before; i < log.size(); ++i)
      for (const auto& f : log[i].rootFields) fields.push_back(f);
    EXPECT_EQ(fields, (std::vector<std::string>{"deck", "balance", "energy", "deck", "currentGameDeck"}));
    EXPECT_EQ(setDisplayViewModel->DeckPosition.Value, c.cell);
    // The panel data are pointers that may be null, so they are asserted before the checks that
    // read through them.
    ASSERT_TRUE(setDisplayViewModel->LandDetailInfoData && setDisplayViewModel->TackleDetailInfoData);
    EXPECT_EQ(setDisplayViewModel->LandDetailInfoData->LandId, LandId(c.land));
    EXPECT_EQ(setDisplayViewModel->TackleDetailInfoData->TackleId, TackleId(c.tackle));
    EXPECT_EQ(setDisplayViewModel->ItemDetailInfoData != nullptr, c.hasItem);
    if (c.hasItem) {
      EXPECT_EQ(setDisplayViewModel->ItemDetailInfoData->ItemId, ItemId(item3));
    }
    // The two cells expect different bonuses, 2 and 1, so an entry taken from the other cell would
    // show.
    EXPECT_FLOAT_EQ(setDisplayViewModel->BonusValue, c.bonus) << "the skill entry of the same cell";
    EXPECT_FLOAT_EQ(setDisplayViewModel->ShieldValue, 0.0f);
    ASSERT_TRUE(setDisplayViewModel->TackleDetailInfoData->TackleStatusViewModel);
    EXPECT_FLOAT_EQ(setDisplayViewModel->TackleDetailInfoData->TackleStatusViewModel->Hp, c.hearts)
        << "the hearts of the running game";
  }

  // The empty cell in the gap leaves the panel with the last cell's data.
  viewModel->GetDeckDetailApi(DeckPosition(2));
  // The request is worked off before the check; otherwise an unchanged panel would only mean that
  // no answer had come yet.
  DrainCommands();
  EXPECT_EQ(setDisplayViewModel->DeckPosition.Value, 1);
  ASSERT_TRUE(setDisplayViewModel->LandDetailInfoData);
  EXPECT_EQ(setDisplayViewModel->LandDetailInfoData->LandId, LandId(server.LandIds(player.userId).front()));
  // Asking for an empty cell must not end the running game.
  EXPECT_TRUE(controller->IsLoopRunning());
}

}  // namespace
}  // namespace nerolu
