// A fishing game played against the local game server on a stepped clock: the server-request
// machine opens, starts, polls at its interval, turns taps on biting cells into one catch per
// hit, and finishes on the first TimeUp; the peer's log proves each step. Test delegates stand
// in for the in-game view model's server calls; a small stand-in plays the tackle-state
// system's part (a bite starts at its hit time, the cell is tapped, the outcome clears it).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/graphql/GraphQLExtraData.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "game/ingame/server/InGameServerRequestIssuer.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "game/protocol/FishingOperations.h"
#include "platform/assets/AssetStore.h"
#include "platform/di/LifetimeScope.h"
#include "tests/game/ingame/InGameTestSupport.h"
#include "tests/game/protocol/NewApi.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace nerolu {
namespace {

using ingame_test::InGameFixture;
using ingame_test::SeenEvent;
using kiv::test::ScriptedHit;

// Frame steps of 100 ms divide the 3 s poll interval and the scripted bite times evenly, so polls
// and bites fall exactly on a frame. A 70 ms step would make the first poll late, at 3.01 s (43
// frames), and the 1e-6 tolerance on the poll times would fail.
constexpr std::int64_t kLoopFrameMs = 100;

// The view model's issuing operations over the issuer, with the client time of each issue.
class LoopViewModel final : public IInGameServerRequestViewModel {
 public:
  explicit LoopViewModel(std::shared_ptr<InGameServerRequestIssuer> issuer) : issuer_(std::move(issuer)) {}
  void OpenGameWidthGenerateCommand() override { Note("open"), issuer_->OpenGameWidthGenerateCommand(); }
  void StartGameWidthGenerateCommand() override { Note("start"), issuer_->StartGameWidthGenerateCommand(); }
  void PollGameWidthGenerateCommand() override { Note("poll"), issuer_->PollGameWidthGenerateCommand(); }
  // Only the cell goes into the note, not the hit id, so a tap on cell 3 is logged as "catch 3".
  // Hit ids are checked in the server's log instead.
  void CatchZavoWidthGenerateCommand(DeckPosition cell, const std::string& hitId) override {
    Note("catch " + std::to_string(cell.Value)), issuer_->CatchZavoWidthGenerateCommand(cell, hitId);
  }
  void FinishGameWidthGenerateCommand() override { Note("finish"), issuer_->FinishGameWidthGenerateCommand(); }

  // Entries stand in issue order and are stamped before the issuer is called, so a time is that of
  // the decision to send, not of the answer.
  std::vector<std::pair<std::string, plat::DateTime>> issued;

 private:
  int Note(std::string what) {
    issued.emplace_back(std::move(what), plat::DateTime::UtcNow());
    return 0;
  }
  std::shared_ptr<InGameServerRequestIssuer> issuer_;
};

class ServerRequestLoopTest : public InGameFixture {
 protected:
  // The member initialisers have already run here, so the server has its URL and can make the
  // player whose access token goes into the sender's headers.
  ServerRequestLoopTest() {
    player = server.CreatePlayer("loop@example.com");
    sender = senderObject->AddComponent<kiv::GraphQLRequestSender>();
    http = senderObject->AddComponent<kiv::GraphQLHttp>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    graphQL = std::make_unique<kiv::KivGraphQL>(sender);
    // The copy lets the lambda below capture the shared state without capturing the fixture.
    // Commands are then injected with the same state object that the system and the tests read.
    auto runtime = state;
    scope = plat::di::LifetimeScope::Create("InGameScope", nullptr, [runtime](plat::di::ContainerBuilder& b) {
      b.RegisterInstance(runtime);
      b.RegisterInstance(std::make_shared<UIInGameStaminaInfoViewModel>());
      b.RegisterInstance(std::make_shared<InGameRandom>());
    });
    // The scope has to be with the command server before the first Run, as the issued commands get
    // their dependencies from it.
    commandServer->SetCommandInjectLifeTimeScope(scope);
    issuer = std::make_shared<InGameServerRequestIssuer>(Calls(), commandCache, commandServer);
    viewModel = std::make_shared<LoopViewModel>(issuer);
  }
  // This body runs before any member is destroyed, so the sender and the server still exist while
  // the GraphQL object is disposed. The hook is reset statically and would otherwise carry over
  // into the next test.
  ~ServerRequestLoopTest() override {
    graphQL->Dispose();
    kiv::DataUiHook::Reset();
  }

  // The view model's server calls, as test delegates.
  InGameServerRequestIssuer::Calls Calls() {
    InGameServerRequestIssuer::Calls calls;
    calls.openGame = [](plat::CancellationToken token) -> plat::Task<std::shared_ptr<GetInGameInfoApiResult>> {
      auto api = test::NewApi<GetInGameInfoGraphQLApi>();
      plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
      co_await run;
      co_return api->GetResult();
    };
    calls.startGame = [](plat::CancellationToken token) -> plat::Task<std::shared_ptr<GamePollResult>> {
      auto api = test::NewApi<StartGameGraphQLApi>();
      // The client time is read when the call is made. Run holds the clocks, so it equals the time
      // at which the test published PreStartGame.
      api->SetClientTime(plat::DateTime::UtcNow());
      plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
      co_await run;
      const auto result = api->GetResult();
      // A missing result is passed on as null instead of being dereferenced; the poll below does
      // the same.
      co_return result ? result->startGame : nullptr;
    };
    calls.pollGame = [](plat::CancellationToken token) -> plat::Task<std::shared_ptr<GamePollResult>> {
      auto api = test::NewApi<PollGameGraphQLApi>();
      plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
      co_await run;
      const auto result = api->GetResult();
      co_return result ? result->pollGame : nullptr;
    };
    auto runtime = state;
    // The cell is left unnamed because the request identifies the catch by hit id alone. The id is
    // taken by value so that the coroutine owns it across the wait; the captured state lives in
    // the lambda object, not in the coroutine, so the delegate must outlive the code that uses it.
    calls.catchZavo = [runtime](DeckPosition, std::string hitId,
                                plat::CancellationToken token) -> plat::Task<std::shared_ptr<CatchZavoApiResult>> {
      auto api = test::NewApi<CatchZavoGraphQLApi>();
      auto extra = std::make_shared<kiv::GraphQLExtraData>();
      // Set before the call is executed, so that a refused catch can come back as an ordinary
      // result and be turned into null below.
      extra->IsDisableFatalError = true;
      api->SetExtraData(extra);
      // The shared state holds the id of the catch being sent before the request goes out.
      runtime->HitId = hitId;
      api->SetHitId(hitId);
      plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
      co_await run;
      // Unlike the other calls, this one looks at the result type: anything but Success becomes
      // null, even if the api holds a result.
      co_return api->ResultType() == kiv::DataApiResultType::Success ? api->GetResult() : nullptr;
    };
    calls.finishGame = [](plat::CancellationToken token) -> plat::Task<std::shared_ptr<FinishGameApiResult>> {
      auto api = test::NewApi<FinishGameGraphQLApi>();
      plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
      co_await run;
      co_return api->GetResult();
    };
    return calls;
  }

  // The game's settings from the game's own assets.
  void LoadSettings() {
    // Call this before StartSystem: a system started without the server state settings makes no
    // state machine. A failed assertion leaves only this helper, so the state keeps its former
    // settings and the test body goes on.
    plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, {});
    auto loaded = engine.RunUntilComplete(load);
    ASSERT_TRUE(loaded && loaded->inGameServerStateSettings);
    state->InGameSettings = loaded;
  }
  void StartSystem() {
    // Initialising and starting are each run to their end before the next step, so the system is
    // ready when this returns.
    system = std::make_shared<InGameServerRequestEventSystem>(state, viewModel);
    plat::Task<> init = system->InitializeSystemAsync({});
    engine.RunUntilComplete(init);
    plat::Task<> start = system->StartSystemAsync({});
    engine.RunUntilComplete(start);
  }
  [[nodiscard]] double Since(const plat::DateTime& t) const { return (clock.UtcNow() - t).TotalSeconds(); }
  [[nodiscard]] std::int64_t NowMs() const {
    // A millisecond is 10000 ticks, so one frame adds 1,000,000 ticks and raises the result by
    // 100.
    return (clock.UtcNow() - plat::DateTime(1970, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc)).Ticks() / 10000;
  }

  // One game frame of kLoopFrameMs: both clocks move, the tackle-state stand-in starts the
  // bites whose time has come (and taps them twice), the system and the command server run;
  // then frames pass with the clocks held until no command is left.
  void Frame() {
    // Time moves before the cells are looked at, so a hit due at 2.0 s bites in the frame that
    // reaches 2.0 s, not in the one after.
    clock.AdvanceMilliseconds(kLoopFrameMs);
    // The peer's clock is set to the client's time rather than advanced by a step, so the two
    // agree after every frame whatever the peer's clock read before.
    peerClock->Set(NowMs());
    for (int cell = 1; cell <= 16; ++cell) {
      // A reference, because disabling a hit below must change the state that the system reads.
      InGameLatestPollingResult& hits = state->LatestPollingResult;
      const std::int32_t index = hits.GetHitFinishPositionIndex(DeckPosition(cell));
      // A negative index means that no hit is due on this cell.
      if (index < 0) continue;
      const std::string id(hits.GetHitIdForZavoDataArrayIndex(index));
      // A hit found again in the next frame would be tapped again and its time in bitAt
      // overwritten with a later one, so it is disabled as soon as it bites.
      hits.SetDisableHitFinish(index);
      // The session id has to be in place before the taps are published, since a tap looks for the
      // cell's session first.
      state->SetTapSessionHitId(DeckPosition(cell), id);
      bitAt[id] = clock.UtcNow();
      // The second tap comes while the first one's catch is still under way. It must cause neither
      // another request nor a miss.
      for (int tap = 0; tap < 2; ++tap) kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::TapHitZavoDeck, DeckPosition(cell)));
    }
    Run();
  }
  void Run() {
    // The system goes first, so that commands it issues in this frame are picked up by the command
    // server's update right after it.
    system->UpdateSystem(kLoopFrameMs / 1000.0f, {});
    commandServer->UpdateFrame(kLoopFrameMs / 1000.0f, ++frame, {});
    int guard = 0;
    do {
      int stepped = 0;
      // The predicate answers false once and then true, which lets the engine go round once per
      // pass. The counter is declared inside the loop and so starts anew each time.
      engine.RunUntil([&] { return stepped++ == 1; });
      // Zero elapsed time and an unchanged frame number: commands can finish on their answers, but
      // no game time passes for them.
      commandServer->UpdateFrame(0, frame, {});
    } while (commandServer->CommandQueueCount() > 0 && ++guard < 2000);
    // The guard is raised only while commands are still queued, so it reaches 2000 only if one is
    // left after the 2000th pass. A queue that empties in that last pass leaves it at 1999.
    ASSERT_LT(guard, 2000) << "a command never ended";
    // The tackle-state stand-in: an outcome ends the cell's tap session.
    for (const auto& e : recorder->seen) {
      if (e.cell > 0 && e.id != InGameEvent::TapHitZavoDeck && e.id != InGameEvent::TryCatchZavo) {
        state->ClearTapSessionHitId(DeckPosition(e.cell));
      }
    }
  }
  // One entry per root field, not per request: the opening request alone adds "energy" and "deck".
  [[nodiscard]] std::vector<std::string> RootFields() const {
    std::vector<std::string> out;
    for (const auto& r : server.Log())
      for (const auto& f : r.rootFields) out.push_back(f);
    return out;
  }

  // Declared before the server, whose initialiser uses it; members are initialised in the order of
  // declaration.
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
  std::shared_ptr<InGameCommandCache> commandCache = std::make_shared<InGameCommandCache>();
  std::shared_ptr<InGameCommandServer> commandServer = std::make_shared<InGameCommandServer>();
  std::shared_ptr<plat::di::LifetimeScope> scope;
  std::shared_ptr<InGameServerRequestIssuer> issuer;
  std::shared_ptr<LoopViewModel> viewModel;
  std::shared_ptr<InGameServerRequestEventSystem> system;
  // Keyed by hit id, so its size is the number of different hits that bit.
  std::map<std::string, plat::DateTime> bitAt;
  // Raised before use, so the first Run is frame 1. Runs made without Frame count as well.
  std::int32_t frame = 0;
};

TEST_F(ServerRequestLoopTest, AGamePlaysAgainstTheServer) {
  const std::uint64_t land2 = server.AddLand(player.userId);
  const std::uint64_t tackle2 = server.AddTackle(player.userId);
  server.PutOnDeck(player.userId, 1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  server.PutOnDeck(player.userId, 2, land2, tackle2);
  server.SetGameLengthMs(20000);
  // Each answer covers the next 5 s. The start brings the hits at 2 s and 4 s; those at 8 s and 9
  // s come with later polls, at the latest the one at 6 s, which reaches to 11 s.
  server.SetHitAnnounceAheadMs(5000);
  // The first number is the bite time in milliseconds from the start and the third is the cell, so
  // this hit bites on cell 1 at 2 s. Hits on one cell are kept apart in time, so each is settled
  // before the next.
  ScriptedHit caught{2000, 4000, 1, "S", "1.5", "2", "1001"};
  ScriptedHit broken{4000, 4000, 2, "M", "3", "1", "1002"};
  broken.tackleBroken = true;
  ScriptedHit revived{8000, 3000, 1, "L", "5", "4", "1003"};
  revived.tackleRevived = true;
  ScriptedHit whale{9000, 3000, 2, "W", "900", "50", "9001"};
  whale.lineBreakRate = "100";
  server.ScriptHits(player.userId, {caught, broken, revived, whale});
  // The last tackle is the one added above and put on cell 2, where the breaking hit is scripted.
  const double heartsBefore = server.Tackles(player.userId).back().durabilityHearts;

  LoadSettings();
  EXPECT_FLOAT_EQ(state->InGameSettings->pollingInterval, 3.0f);
  StartSystem();
  // Run rather than Frame, so the game opens without the clocks moving.
  Run();
  EXPECT_EQ(recorder->Count(InGameEvent::PreInitGame), 1) << "the open command ended";
  ASSERT_EQ(server.Log().size(), 1U);
  EXPECT_EQ(server.Log()[0].rootFields, (std::vector<std::string>{"energy", "deck"}));

  // The phase machine's part: PreStartGame, then StartGame once the start has ended.
  const plat::DateTime startAt = clock.UtcNow();
  kiv::KivEvent::Publish(InGameEvent::PreStartGame, InGameEvent::EventAtt);
  Run();
  EXPECT_EQ(recorder->Count(InGameEvent::PostPreStartGame), 1);
  const auto startRequest = server.Log().back();
  ASSERT_EQ(startRequest.rootFields, std::vector<std::string>{"startGame"});
  const auto variables = nlohmann::json::parse(startRequest.variablesJson);
  // Both sides are cut to whole milliseconds, so a finer part lost in the text form of the time
  // does not matter.
  EXPECT_EQ(plat::DateTime::Parse(variables["clientTime"].get<std::string>()).Ticks() / 10000, startAt.Ticks() / 10000)
      << variables.dump();
  EXPECT_EQ(state->LatestPollingResult.GetHitNum(), 2) << "the start announces the hits due within 5 s";
  kiv::KivEvent::Publish(InGameEvent::StartGame, InGameEvent::EventAtt);

  while (Since(startAt) < 20.0) Frame();
  // The second TimeUp must have no effect; the count of finishGame requests below shows that it
  // has none.
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  Run();
  // One more frame after the finish would bring to light a request sent by a system that had not
  // stopped.
  Frame();

  // Polls at the first frames at or after each interval from the start command, also with
  // catches in between.
  std::vector<double> polls;
  for (const auto& [what, at] : viewModel->issued)
    if (what == "poll") polls.push_back((at - startAt).TotalSeconds());
  // The polls fall at 3, 6, 9, 12, 15 and 18 s; a seventh would be due at 21 s, after the game's
  // 20 s.
  ASSERT_EQ(polls.size(), 6U);
  for (std::size_t i = 0; i < polls.size(); ++i) EXPECT_NEAR(polls[i], 3.0 * (i + 1), 1e-6) << i;
  EXPECT_EQ(state->PollCount, 6);

  // Each announced hit bit at its hit time and was caught once, with its outcome.
  ASSERT_EQ(bitAt.size(), 4U);
  std::vector<double> bites;
  for (const auto& [id, at] : bitAt) bites.push_back((at - startAt).TotalSeconds());
  // The map is ordered by hit id, not by time, so the times are sorted before they are compared.
  std::sort(bites.begin(), bites.end());
  EXPECT_EQ(bites, (std::vector<double>{2, 4, 8, 9}));
  std::vector<std::string> catchIds;
  for (const auto& r : server.Log())
    if (r.rootFields == std::vector<std::string>{"catchZavo"})
      catchIds.push_back(nlohmann::json::parse(r.variablesJson)["hitId"].get<std::string>());
  EXPECT_EQ(catchIds.size(), 4U);
  std::sort(catchIds.begin(), catchIds.end());
  // On a sorted list std::unique returns the end only if no two neighbours are equal, that is, if
  // no id was sent twice.
  EXPECT_EQ(std::unique(catchIds.begin(), catchIds.end()), catchIds.end()) << "one catch per hit id";
  // Eight taps were published, two for each of the four bites.
  EXPECT_EQ(recorder->Count(InGameEvent::TryCatchZavo), 4) << "the second tap of each bite is silent";
  // TapMiss is collected too, so a second tap reported as a miss would add a fifth entry and fail
  // the comparison.
  std::vector<SeenEvent> outcomes;
  for (const auto& e : recorder->seen)
    if (e.id == InGameEvent::CatchZavoSuccess || e.id == InGameEvent::CatchZavoFailed ||
        e.id == InGameEvent::CatchZavoFailedAndBreak || e.id == InGameEvent::CatchZavoFailedAndBreakAndRepair ||
        e.id == InGameEvent::TapMiss)
      outcomes.push_back(e);
  EXPECT_EQ(outcomes, (std::vector<SeenEvent>{{InGameEvent::CatchZavoSuccess, 1},
                                              {InGameEvent::CatchZavoFailedAndBreak, 2},
                                              {InGameEvent::CatchZavoFailedAndBreakAndRepair, 1},
                                              {InGameEvent::CatchZavoFailed, 2}}));
  // The array counts from 0 while cells count from 1, so index 1 is cell 2. The whale at 9 s is
  // that cell's last result, after the break at 4 s.
  const auto& whaleCell = state->TackleStateDataArray[1].TackleActionParameter.CatchZavoParameter;
  ASSERT_TRUE(whaleCell);
  EXPECT_TRUE(whaleCell->IsWhale);
  EXPECT_EQ(whaleCell->TokenValue, plat::Decimal(50)) << "the missed whale's reward";
  EXPECT_DOUBLE_EQ(server.Tackles(player.userId).back().durabilityHearts, heartsBefore - 1) << "the break cost a heart";

  // TimeUp finished the game once, and the finish ended the system.
  const auto fields = RootFields();
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "finishGame"), 1);
  // Finish is the last field in the log, so neither a poll nor a catch followed it.
  EXPECT_EQ(fields.back(), "finishGame");
  EXPECT_EQ(recorder->Count(InGameEvent::FinishGame), 1);
  ASSERT_TRUE(state->FinishGameApiResult && state->FinishGameApiResult->finishGame);
  EXPECT_TRUE(system->IsDisposed());
  EXPECT_FALSE(server.InGame(player.userId));
}

// A poll that has not ended holds the next one back: while a poll's request is out (a
// server out of reach, its request on the retry ladder longer than the interval) no
// further poll queues behind it; once it has ended (PollGame), the next goes out at the
// first check, as the interval has long passed.
TEST_F(ServerRequestLoopTest, APollThatHasNotEndedHoldsTheNextOneBack) {
  // Polls that never end by themselves: nothing is sent, so no PollGame comes.
  class HeldPolls final : public IInGameServerRequestViewModel {
   public:
    void OpenGameWidthGenerateCommand() override {}
    void StartGameWidthGenerateCommand() override {}
    // The call is only counted. With no PollGame event published, the system must take the poll as
    // still running.
    void PollGameWidthGenerateCommand() override { ++polls; }
    void CatchZavoWidthGenerateCommand(DeckPosition, const std::string&) override {}
    void FinishGameWidthGenerateCommand() override {}
    int polls = 0;
  };
  LoadSettings();
  auto held = std::make_shared<HeldPolls>();
  // A system of its own, so that its polls reach the counting model. The fixture's system stays
  // unset here, so Run and Frame, which use it, cannot be called; the lambda below does the
  // stepping.
  auto polling = std::make_shared<InGameServerRequestEventSystem>(state, held);
  plat::Task<> init = polling->InitializeSystemAsync({});
  engine.RunUntilComplete(init);
  plat::Task<> start = polling->StartSystemAsync({});
  engine.RunUntilComplete(start);
  // No command runs in this test to report the end of the start, so both phase events are
  // published by hand.
  kiv::KivEvent::Publish(InGameEvent::PreStartGame, InGameEvent::EventAtt);
  kiv::KivEvent::Publish(InGameEvent::StartGame, InGameEvent::EventAtt);
  const auto seconds = [&](double s) {
    // Ten frames to a second, with any remainder cut off: 3.5 gives 35 frames and 0.25 would give
    // 2.
    for (int i = 0; i < static_cast<int>(s * 10); ++i) {
      clock.AdvanceMilliseconds(100);
      polling->UpdateSystem(0.1f, {});
      engine.StepFrame();
    }
  };
  seconds(3.5);
  EXPECT_EQ(held->polls, 1) << "the first poll one interval after the start";
  seconds(10);
  // At 13.5 s, polls that did not wait would also have gone out at 6, 9 and 12 s, making four.
  EXPECT_EQ(held->polls, 1) << "three intervals later, still the one poll that has not ended";
  kiv::KivEvent::Publish(InGameEvent::PollGame, InGameEvent::EventAtt);
  seconds(0.2);
  EXPECT_EQ(held->polls, 2) << "the next poll once the last one ended";
  EXPECT_EQ(state->PollCount, 2);
  // No TimeUp ends this system, so the test terminates it itself.
  polling->TerminateSystem();
}

TEST_F(ServerRequestLoopTest, TapsWithoutAHitAreMissesAndNoMachineIssuesNothing) {
  server.PutOnDeck(player.userId, 1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  LoadSettings();
  StartSystem();
  Run();
  kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::TapHitZavoDeck, DeckPosition(5)));
  // Read with no Run in between, so the miss must be published while the tap is being handled.
  EXPECT_EQ(recorder->seen.back(), (SeenEvent{InGameEvent::TapMiss, 5}));
  // A tap session wins over the polling result's hit for the cell.
  state->LatestPollingResult.Reset();
  state->LatestPollingResult.AddHitZavoData(DeckPosition(3), clock.UtcNow().AddSeconds(9), clock.UtcNow(), "polled",
                                            EZavoType::S, false, false, "0", 0);
  state->LatestPollingResult.AddHitZavoData(DeckPosition(3), clock.UtcNow().AddSeconds(9), clock.UtcNow(), "session",
                                            EZavoType::S, false, false, "0", 0);
  // Index 0 is the "polled" record, as records keep the order in which they were added.
  state->LatestPollingResult.SetDisableHitFinish(0);
  state->SetTapSessionHitId(DeckPosition(3), "session");
  kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::TapHitZavoDeck, DeckPosition(3)));
  EXPECT_EQ(viewModel->issued.back().first, "catch 3");
  // The tap uses up the record whose id matches the session, at index 1, and leaves the other
  // record for the same cell alone.
  EXPECT_TRUE(state->LatestPollingResult.Records()[1].IsExpires);
  EXPECT_FALSE(state->LatestPollingResult.Records()[0].IsExpires);
  EXPECT_TRUE(system->CheckState(InGameServerRequestEventSystemStateConst::PollGame)) << "back in PollGame at once";

  // Without the state settings nothing is made and nothing issued.
  auto bare = std::make_shared<InGameSettings>();
  auto quietState = std::make_shared<InGameRuntimeState>(bare);
  // It shares the issuer but has its own list, so whatever the first system issues on the TimeUp
  // below is not counted here.
  auto quietModel = std::make_shared<LoopViewModel>(issuer);
  auto quiet = std::make_shared<InGameServerRequestEventSystem>(quietState, quietModel);
  plat::Task<> init = quiet->InitializeSystemAsync({});
  engine.RunUntilComplete(init);
  plat::Task<> start = quiet->StartSystemAsync({});
  engine.RunUntilComplete(start);
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
  EXPECT_FALSE(quiet->StateMachine());
  EXPECT_TRUE(quietModel->issued.empty());
}

}  // namespace
}  // namespace nerolu
