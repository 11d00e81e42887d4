// The in-game commands under scripted delegates: the common frame (overlay off during the
// call, then on, the end event and the end on every way out), the start, poll and open
// result handling, the finish result, the factory and the seed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/command/InGameResultIngest.h"
#include "game/ingame/command/InGameUtil.h"
#include "framework/logic/system/SystemGroup.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/text/DateTimeFormatter.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

using ingame_test::InGameFixture;
using ingame_test::SeenEvent;

// The format keeps three fraction digits, so anything finer than a millisecond is lost. The exact
// time comparisons in these tests need a clock that stands on whole milliseconds.
std::string CommandTestIso(const plat::DateTime& t) {
  return plat::FormatDateTime(t, "yyyy-MM-ddTHH:mm:ss.fffZ");
}

// Builds a hit whose window runs from hitAt to expiresAt. A tick is 100 ns, so a window of 3 s
// adds 30000000 ticks, and the state later reports it as 3 grace seconds.
std::shared_ptr<GameHit> CommandTestHit(std::string id, int position, const plat::DateTime& hitAt, double windowSec) {
  auto hit = std::make_shared<GameHit>();
  hit->id = std::move(id);
  hit->position = position;
  hit->hitAt = CommandTestIso(hitAt);
  hit->expiresAt = CommandTestIso(hitAt.AddTicks(static_cast<std::int64_t>(windowSec * 1e7)));
  hit->zavoType = "L";
  hit->lineBreakRate = "12.5";
  return hit;
}

class InGameCommandTest : public InGameFixture {
 protected:
  // Runs the command's frame to its end and gives the task back (completed).
  plat::Task<> Run(const std::shared_ptr<kiv::ICommand>& command) {
    // The concrete type decides which cast succeeds, and its task replaces the empty one. A new
    // command class needs its own line here, or its frame is never started.
    plat::Task<> task;
    if (auto c = std::dynamic_pointer_cast<OpenGameCommand>(command)) task = c->ExecuteAsync({});
    if (auto c = std::dynamic_pointer_cast<StartGameCommand>(command)) task = c->ExecuteAsync({});
    if (auto c = std::dynamic_pointer_cast<PollGameCommand>(command)) task = c->ExecuteAsync({});
    if (auto c = std::dynamic_pointer_cast<FinishGameCommand>(command)) task = c->ExecuteAsync({});
    if (auto c = std::dynamic_pointer_cast<SetDeckInfoCommand>(command)) task = c->ExecuteAsync({});
    engine.RunUntil([&] { return task.IsCompleted(); }, 50);
    return task;
  }
  // The test framework builds a new fixture for each test, so these pools start empty and their
  // counts belong to one test.
  InGameCommandCache cache;
};

// How a delegate answers: with a result a frame later, with none, not at all (no
// delegate), or with a failure a frame later.
enum class DelegateAnswer { Result, Null, NoDelegate, Throw };

// Runs five commands against four kinds of answer, 20 rounds in all. Each round ends with the same
// checks: the overlay is on, the command has ended, and its event was seen exactly once if it has
// one.
TEST_F(InGameCommandTest, TheClosingStepsRunOnEveryWayOut) {
  struct Row {
    const char* name;
    // Serves as the expected event and also selects the branch that builds the command. Zero
    // stands for the command that raises none.
    std::int64_t endEvent;
  };
  const Row commands[] = {{"open", InGameEvent::PreInitGame},
                          {"start", InGameEvent::PostPreStartGame},
                          {"poll", InGameEvent::PollGame},
                          {"finish", InGameEvent::FinishGame},
                          {"set deck", 0}};
  for (const Row& row : commands) {
    for (const DelegateAnswer answer :
         {DelegateAnswer::Result, DelegateAnswer::Null, DelegateAnswer::NoDelegate, DelegateAnswer::Throw}) {
      SCOPED_TRACE(std::string(row.name) + " answer " + std::to_string(static_cast<int>(answer)));
      // The recorder outlives the round, so events left from the previous one would break the
      // exact comparison at the end.
      recorder->seen.clear();
      // Starts as true so that only a call that really ran with the overlay off can turn it false.
      bool enabledDuringCall = true;
      int calls = 0;
      // Builds a delegate for any result type from a function that makes one. The type of make()
      // fixes the task's result, and the extra parameters are accepted and ignored, so one body
      // serves four commands.
      auto delegate = [&](auto make) {
        return [&, make](auto&&...) -> plat::Task<decltype(make())> {
          ++calls;
          enabledDuringCall = LoadingEnabled();
          // The wait puts the answer and the failure on a later frame. The command is then already
          // suspended, so its closing steps must also run when it is resumed by an exception.
          co_await plat::NextFrame();
          if (answer == DelegateAnswer::Throw) throw std::runtime_error("the server call failed");
          // A value-initialized shared pointer is null, which gives the "no result" answer in the
          // right type.
          co_return answer == DelegateAnswer::Result ? make() : decltype(make())();
        };
      };
      std::shared_ptr<kiv::ICommand> command;
      const bool given = answer != DelegateAnswer::NoDelegate;
      if (row.endEvent == InGameEvent::PreInitGame) {
        auto c = cache.OpenGameCommandCache->Get();
        c->InjectedRuntimeState = state;
        // An empty function object stands for the missing delegate. The command must then skip the
        // call and still go through its closing steps.
        c->SetParameter(7, given ? OpenGameCommand::ApiFunc(delegate([] { return std::make_shared<GetInGameInfoApiResult>(); }))
                                 : OpenGameCommand::ApiFunc());
        command = c;
      } else if (row.endEvent == InGameEvent::PostPreStartGame) {
        auto c = cache.StartGameCommandCache->Get();
        c->InjectedRuntimeState = state;
        c->SetParameter(given ? StartGameCommand::ApiFunc(delegate([] { return std::make_shared<GamePollResult>(); }))
                              : StartGameCommand::ApiFunc());
        command = c;
      } else if (row.endEvent == InGameEvent::PollGame) {
        auto c = cache.PollGameCommandCache->Get();
        c->InjectedRuntimeState = state;
        c->SetParameter(given ? PollGameCommand::ApiFunc(delegate([] { return std::make_shared<GamePollResult>(); }))
                              : PollGameCommand::ApiFunc());
        command = c;
      } else if (row.endEvent == InGameEvent::FinishGame) {
        auto c = cache.FinishGameCommandCache->Get();
        c->InjectedRuntimeState = state;
        c->SetParameter(given ? FinishGameCommand::ApiFunc(delegate([] { return std::make_shared<FinishGameApiResult>(); }))
                              : FinishGameCommand::ApiFunc());
        command = c;
      } else {
        auto c = cache.SetDeckInfoCommandCache->Get();
        SetDeckInfoCommand::ApiFunc f;
        if (given) {
          // Written out because this delegate returns a task without a value, which the generic
          // helper cannot produce. The Result and Null answers are therefore the same round for
          // this command.
          f = [&](DeckPosition, plat::CancellationToken) -> plat::Task<> {
            ++calls;
            enabledDuringCall = LoadingEnabled();
            co_await plat::NextFrame();
            if (answer == DelegateAnswer::Throw) throw std::runtime_error("the server call failed");
          };
        }
        c->SetParameter(DeckPosition(3), std::move(f));
        command = c;
      }
      plat::Task<> task = Run(command);
      ASSERT_TRUE(task.IsCompleted());
      // Only an exception may fault the task. A null result and a missing delegate both count as
      // normal completion.
      EXPECT_EQ(task.IsFaulted(), answer == DelegateAnswer::Throw);
      EXPECT_EQ(calls, given ? 1 : 0);
      if (given) {
        EXPECT_FALSE(enabledDuringCall) << "the overlay is off while the call runs";
      }
      EXPECT_TRUE(LoadingEnabled()) << "and on again after it";
      EXPECT_TRUE(command->IsEnd());
      if (row.endEvent != 0) {
        // Comparing the whole list checks the event and its count together, so a second end event
        // would fail as surely as a missing one.
        EXPECT_EQ(recorder->seen, (std::vector<SeenEvent>{{row.endEvent, 0}})) << "once, whatever the call did";
      } else {
        EXPECT_TRUE(recorder->seen.empty());
      }
    }
  }
  // The four rounds each took a start command and gave it back before the next asked, so one
  // object was reused. A command that was not returned would leave the pool at zero.
  EXPECT_EQ(cache.StartGameCommandCache->CountInactive(), 1U) << "each ended command went back to its pool";
}

// Runs a start and then a poll on the same state. The poll differs in its end time, energy, ads
// and hits, which shows what a poll overwrites and what it leaves from the start.
TEST_F(InGameCommandTest, StartAndPollResultsFillTheStateAndStoreEachHitOnce) {
  const plat::DateTime now = clock.UtcNow();
  state->TackleStateDataArray[0].PreDurabilityHearts = 2;
  // A leftover from an earlier session, placed so that the clearing by the start can be seen.
  state->SetTapSessionHitId(DeckPosition(4), "old");
  auto result = std::make_shared<GamePollResult>();
  result->willEndAt = CommandTestIso(now.AddSeconds(60));
  result->preventTapWhileNotHit = true;
  auto ad = std::make_shared<Advertisement>();
  ad->url = "https://ads.example/a";
  result->ads = std::vector<std::shared_ptr<Advertisement>>{ad};
  // Only position 4 lies within the deck's cells. The other two sit just outside the range, one on
  // each side, and must be dropped without stopping the rest.
  result->hits = std::vector<std::shared_ptr<GameHit>>{CommandTestHit("h1", 4, now.AddSeconds(2), 3),
                                                       CommandTestHit("h17", 17, now.AddSeconds(2), 3),
                                                       CommandTestHit("h0", 0, now.AddSeconds(2), 3)};
  auto start = cache.StartGameCommandCache->Get();
  start->InjectedRuntimeState = state;
  start->SetParameter([result](plat::CancellationToken) -> plat::Task<std::shared_ptr<GamePollResult>> { co_return result; });
  ASSERT_TRUE(Run(start).IsCompletedSuccessfully());
  EXPECT_EQ(state->GameEndTime, now.AddSeconds(60));
  // Sixty seconds lie between the clock's present time and willEndAt, and the clock has not moved
  // since the result was built.
  EXPECT_FLOAT_EQ(state->GameTotalPlayTime, 60.0f);
  EXPECT_FLOAT_EQ(state->GameRemainingTime, 60.0f);
  EXPECT_TRUE(state->PreventTapWhileNotHit);
  ASSERT_TRUE(state->AdvertisementDataArray);
  EXPECT_EQ(state->AdvertisementDataArray->size(), 1U);
  EXPECT_TRUE(state->GetTapSessionHitId(DeckPosition(4)).empty()) << "the start clears the tap sessions";
  EXPECT_EQ(state->LatestPollingResult.GetHitNum(), 1) << "positions 0 and 17 name no cell";
  const InGameHitZavoData& stored = state->LatestPollingResult.GetZavoData("h1");
  EXPECT_EQ(stored.ZavoType, EZavoType::L);
  EXPECT_EQ(stored.LineBreakRate, "12.5");
  EXPECT_DOUBLE_EQ(stored.OriginalGraceSeconds, 3.0);

  clock.AdvanceMilliseconds(10000);
  // Copying the record keeps the start's result intact while single fields of the poll are
  // replaced. The hit and ad objects themselves would be shared, so the lists are replaced, not
  // edited.
  auto poll = std::make_shared<GamePollResult>(*result);
  poll->willEndAt.reset();
  poll->currentEnergy = "12.5";
  poll->ads.reset();
  // The known id h1 returns with a hit time 28 s later, next to the new id h2. Hits are matched by
  // id, so the count becomes 2 and not 3.
  poll->hits = std::vector<std::shared_ptr<GameHit>>{CommandTestHit("h1", 4, now.AddSeconds(30), 3),
                                                     CommandTestHit("h2", 5, now.AddSeconds(12), 1)};
  auto pollCommand = cache.PollGameCommandCache->Get();
  pollCommand->InjectedRuntimeState = state;
  pollCommand->SetParameter([poll](plat::CancellationToken) -> plat::Task<std::shared_ptr<GamePollResult>> { co_return poll; });
  ASSERT_TRUE(Run(pollCommand).IsCompletedSuccessfully());
  EXPECT_EQ(state->LatestPollingResult.GetHitNum(), 2);
  EXPECT_EQ(state->LatestPollingResult.GetZavoData("h1").HitTime, now.AddSeconds(2)) << "the first announcement stands";
  EXPECT_FLOAT_EQ(state->GameTotalPlayTime, 0.0f) << "no end time: no time left";
  // The missing end time zeroes the play time but does not touch the stored end, so the two fields
  // no longer agree after such a poll.
  EXPECT_EQ(state->GameEndTime, now.AddSeconds(60)) << "a poll leaves the end time";
  EXPECT_EQ(state->GameStartStaminaValue, Stamina(plat::Decimal::Parse("12.5")));
  // An answer without ads removes the earlier ones; they are not kept as the end time is.
  EXPECT_FALSE(state->AdvertisementDataArray);
}

// One JSON answer feeds the deck, the stamina view, the item effects and the skill effects. It is
// tried after an absent answer, which must seed the generator and raise the event but fill
// nothing.
TEST_F(InGameCommandTest, OpenFillsTheDeckTheEnergyAndTheEffectsAndSeedsTheGenerator) {
  // The page's deck (512-wide land images, two detail offsets) and its caught-zavo status.
  const auto deckService = plat::GameObject::Create("FishingDeckService")->AddComponent<FishingDeckService>();
  deckService->_viewModel = std::make_shared<FishingDeckViewModel>();
  deckService->_viewModel->LandImageSize = ELandImageSize::W512;
  auto deckSettings = std::make_shared<FishingDeckSettings>();
  deckSettings->inGameDetailOffsetPosList = {{1, 2, 3}, {4, 5, 6}};
  deckService->_deckSettings = deckSettings;
  const auto& deck = *deckService->_viewModel;
  const auto zavoStatus = std::make_shared<UIInGameZavoStatusViewModel>();
  auto stamina = std::make_shared<UIInGameStaminaInfoViewModel>();
  // Seeded with 1, a value that neither round uses, so finding 42 or 43 later proves that the
  // command set it.
  auto random = std::make_shared<InGameRandom>(1);
  const auto json = nlohmann::json::parse(R"({
    "energy": {"current": "12.5", "max": "20"},
    "deck": {"items": [
        {"position": 1, "land": {"id": "10", "imageUrl512": "s1", "imageUrl1024": "b1"},
         "tackle": {"id": "100", "rarity": "RARE", "reelType": "HYBRID"},
         "item": {"itemMaster": {"imageUrl": "item.png"}}},
        {"position": 2, "land": {"id": "20", "imageUrl512": "s2"}},
        {"position": 3, "land": {"id": "30"}, "tackle": {"id": "300"}}],
      "skills": [
        {"position": 1, "positionsInRange": [1, 2], "tackleSkill": {"effectType": "SHIELD"}},
        {"position": 3, "positionsInRange": [2, 3], "tackleSkill": {"effectType": "SHIELD"}},
        {"position": 3, "positionsInRange": [3], "tackleSkill": {"effectType": "BONUS"}},
        {"position": 2, "positionsInRange": [2]}]}})");
  // Goes through JSON text and the record's own reader, so the field names and the numbers held as
  // strings are checked along with the command.
  const auto info = GetInGameInfoApiResult::ReadJsonText(json.dump());
  // The absent answer must come first. After the real one, the view model would already hold three
  // cells and a status, and the empty expectations could not be met.
  for (const bool absent : {true, false}) {
    SCOPED_TRACE(absent ? "absent result" : "result");
    recorder->seen.clear();
    auto open = cache.OpenGameCommandCache->Get();
    open->InjectedRuntimeState = state;
    open->InjectedStaminaInfoViewModel = stamina;
    open->InjectedRandomGenerator = random;
    open->InjectedFishingDeckService = deckService;
    open->InjectedZavoStatusViewModel = zavoStatus;
    const auto answer = absent ? nullptr : info;
    open->SetParameter(absent ? 42 : 43,
                       [answer](plat::CancellationToken) -> plat::Task<std::shared_ptr<GetInGameInfoApiResult>> { co_return answer; });
    ASSERT_TRUE(Run(open).IsCompletedSuccessfully());
    EXPECT_EQ(random->Seed(), absent ? 42 : 43) << "seeded also without a result";
    EXPECT_EQ(recorder->seen, (std::vector<SeenEvent>{{InGameEvent::PreInitGame, 0}}));
    EXPECT_EQ(deck.DeckCellViewModelList.size(), absent ? 0U : 3U);
    EXPECT_EQ(zavoStatus->ZavoStatus1 != nullptr, !absent) << "the zavo status is reset once, by a result";
  }
  const auto& cells = deck.DeckCellViewModelList;
  EXPECT_EQ(cells[0]->DisplayMode, FishingDeckCellDisplayMode::InGameActive);
  // The first land has a 512 and a 1024 image, so the choice is visible: "b1" here would mean that
  // the deck's image size was ignored.
  EXPECT_EQ(cells[0]->LandImageUrl, "s1") << "512-wide images for a deck that asks for them";
  EXPECT_EQ(cells[0]->Rarity, ETackleRarity::RARE);
  EXPECT_EQ(cells[1]->DisplayMode, FishingDeckCellDisplayMode::InGameLandOnly);
  EXPECT_FALSE(cells[1]->TackleId.Value) << "no tackle: the cell keeps no tackle id";
  // Three cells ask for index 2, but the list has two entries, so index 1 is used and its first
  // number is 4.
  EXPECT_EQ(deck.DetailOffsetPos[0], 4) << "entry (cells - 1), clamped to the list";
  EXPECT_TRUE(deck.IsInGame);
  ASSERT_TRUE(zavoStatus->ZavoStatus4);
  EXPECT_EQ(zavoStatus->ZavoStatus4->ZavoType, EZavoType::X);
  // The deck checks are finished here, and the rest reads only the stamina view and the runtime
  // state. Destroying the object keeps the service from staying in the scene.
  plat::Object::Destroy(deckService->gameObject().SharedSelf());
  EXPECT_EQ(stamina->DeckNumGaugeValue, Stamina(plat::Decimal::Parse("12.5")));
  EXPECT_EQ(stamina->DeckNumGaugeMaxValue, Stamina(plat::Decimal::Parse("20")));
  EXPECT_EQ(state->GameStartStaminaValue, Stamina(plat::Decimal::Parse("12.5")));
  ASSERT_TRUE(state->ItemUseEffectParameter);
  // Only the cell at position 1 carries an item, so the other two add no entry.
  ASSERT_EQ(state->ItemUseEffectParameter->ItemUseEffectDataArray.size(), 1U);
  EXPECT_EQ(state->ItemUseEffectParameter->ItemUseEffectDataArray[0].ImageUrl, "item.png");
  ASSERT_TRUE(state->SkillEffectParameterContainer);
  const auto& skills = *state->SkillEffectParameterContainer;
  // Four skill entries give two types: the two SHIELD entries are merged into one and the entry
  // without a tackleSkill is skipped.
  EXPECT_EQ(skills.SkillEffectTypeArray,
            (std::vector<ETackleSkillEffectType>{ETackleSkillEffectType::SHIELD, ETackleSkillEffectType::BONUS}));
  EXPECT_EQ(skills.InGameSkillEffectParameterArray[0].SkillTackleDeckPositionArray,
            (std::vector<DeckPosition>{DeckPosition(1), DeckPosition(3)}));
  // The ranges [1, 2] and [2, 3] of the merged entries share cell 2, which is listed once.
  EXPECT_EQ(skills.InGameSkillEffectParameterArray[0].EffectDeckCellPositionArray,
            (std::vector<DeckPosition>{DeckPosition(1), DeckPosition(2), DeckPosition(3)}))
      << "a union that keeps first-seen order";
}

// The index is the cell count less one, held within the list. A count of 0 gives -1 and is raised
// to 0, a count of 16 gives 15 and is lowered to 1, and an empty list gives zeros.
TEST_F(InGameCommandTest, TheDetailOffsetIsClampedToItsList) {
  const std::vector<std::array<float, 3>> list{{1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(PickInGameDetailOffset({}, 3), (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(PickInGameDetailOffset(list, 0)[0], 1);
  EXPECT_EQ(PickInGameDetailOffset(list, 1)[0], 1);
  EXPECT_EQ(PickInGameDetailOffset(list, 16)[0], 2);
}

TEST_F(InGameCommandTest, FinishStoresItsResultForTheResultPage) {
  auto finished = std::make_shared<FinishGameApiResult>();
  auto finish = cache.FinishGameCommandCache->Get();
  finish->InjectedRuntimeState = state;
  finish->SetParameter([finished](plat::CancellationToken) -> plat::Task<std::shared_ptr<FinishGameApiResult>> { co_return finished; });
  ASSERT_TRUE(Run(finish).IsCompletedSuccessfully());
  // Shared pointers compare by address, so the state must hold the very object the delegate
  // returned, not an equal copy.
  EXPECT_EQ(state->FinishGameApiResult, finished);
  // The ended command still holds its result, and the deep copy points to the same result object.
  auto copy = std::dynamic_pointer_cast<FinishGameCommand>(finish->DeepCopy());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->finishGameApiResult, finished);
  auto without = cache.FinishGameCommandCache->Get();
  without->InjectedRuntimeState = state;
  without->SetParameter({});
  ASSERT_TRUE(Run(without).IsCompletedSuccessfully());
  EXPECT_EQ(state->FinishGameApiResult, finished) << "no delegate: the state keeps its result";
}

// Each name must give a command whose serialized text contains that name, so a name mapped to the
// wrong class is noticed. Nodes that cannot be matched must give null and not throw.
TEST_F(InGameCommandTest, TheFactoryRebuildsTheSixCommandsByName) {
  InGameCommandFactory factory;
  struct Row {
    const char* name;
    const char* type;
  };
  for (const Row& row : {Row{"StartGameCommand", "StartGameCommand"}, Row{"PollGameCommand", "PollGameCommand"},
                         Row{"CatchZavoCommand", "CatchZavoCommand"}, Row{"FinishGameCommand", "FinishGameCommand"},
                         Row{"SetDeckInfoCommand", "SetDeckInfoCommand"}, Row{"OpenGameCommand", "OpenGameCommand"}}) {
    const auto command = factory.Create(nlohmann::json{{"commandName", row.name}});
    ASSERT_TRUE(command) << row.name;
    EXPECT_NE(command->Serialize().find(row.type), std::string::npos);
  }
  // Four unusable nodes: an unknown name, a name that is a number, an empty array and a JSON null.
  // The last two have no commandName to read at all.
  for (const auto& node : {nlohmann::json{{"commandName", "Other"}}, nlohmann::json{{"commandName", 3}},
                           nlohmann::json::array(), nlohmann::json{}}) {
    EXPECT_FALSE(factory.Create(node)) << node.dump();
  }
}

TEST_F(InGameCommandTest, TheSeedIsTheLowWordOfTheUtcTicks) {
  // A millisecond is 10000 ticks. The third value adds 4294970000 ticks, just over 2^32
  // (4294967296), so the low word wraps round and ends up only 2704 above its value at the start.
  for (const std::int64_t ms : {0LL, 1LL, 429497LL, 123456789LL}) {
    clock.Set(plat::ManualUtcClock::DefaultStart().AddTicks(ms * 10000));
    const std::int64_t ticks = clock.UtcNow().Ticks();
    EXPECT_EQ(CreateInGameSeed(), RandomSeedFromTicks(ticks));
    // Compared as unsigned, so a low word with its top bit set matches even where the seed itself
    // is negative.
    EXPECT_EQ(static_cast<std::uint32_t>(CreateInGameSeed()), static_cast<std::uint32_t>(ticks & 0xffffffff));
  }
}

// The static calls reach an instance only while one is bound. The first part ends the binding by
// leaving a scope, the second by calling Dispose on an object that still exists.
TEST_F(InGameCommandTest, TheFacadesAnswerWhileTheirInstancesLive) {
  auto world = std::make_shared<kiv::GameSystemWorld>();
  auto events = std::make_shared<kiv::SystemGroup>(InGameUtil::EventGroupId);
  world->SystemGroup().AddSystemGroup(events);
  InGameUtil::SetEnableEventSystem(false);
  EXPECT_TRUE(events->IsEnable) << "no world bound: nothing";
  {
    // Constructing the instance binds the world for the static calls, and the closing brace
    // releases it again.
    InGameUtil util(world);
    InGameUtil::SetEnableEventSystem(false);
    EXPECT_FALSE(events->IsEnable);
  }
  InGameUtil::SetEnableEventSystem(true);
  // The group was left disabled inside the scope. It stays so because the call to enable it came
  // after the binding had ended.
  EXPECT_FALSE(events->IsEnable) << "unbound with its instance";

  auto commands = std::make_shared<InGameCommandCache>();
  auto server = std::make_shared<InGameCommandServer>();
  // Asking before any instance exists gives null, so a caller has to check the pointer before
  // using it.
  EXPECT_FALSE(InGameCommandUtil::Cache());
  InGameCommandUtil util(commands, server);
  EXPECT_EQ(InGameCommandUtil::Cache(), commands);
  EXPECT_EQ(InGameCommandUtil::CommandServer(), server);
  util.Dispose();
  EXPECT_FALSE(InGameCommandUtil::CommandServer());
}

}  // namespace
}  // namespace nerolu
