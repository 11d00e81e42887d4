// The client's operations against the local game server: deck writes that later reads show, a
// play-through that moves the balance by exactly the catches' yields, and a turbo game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/AllRecords.h"
#include "game/protocol/DeckOperations.h"
#include "game/protocol/FishingOperations.h"
#include "platform/numeric/Decimal.h"
#include "tests/game/protocol_peer/ProtocolPeerTest.h"

namespace nerolu {
namespace {

using kiv::test::ScriptedHit;
using test::ProtocolPeerTest;
using plat::Decimal;
using test::kTwoTo53;
using test::Text;

// Plays the fishing operations against the local server with scripted hits and a clock moved by
// hand, so that which hits are live, and what they pay, is known in advance. A game needs a tackle
// on the deck, so the play-throughs fill the deck first, then prepare, start, poll, catch and
// finish. A turbo game replaces the steps from start to finish with one call. Amounts are compared
// as Decimal or as text, and the results are checked both in the client's answers and in the
// server's own balance.
const test::ExercisedOperations kFishingRun{
    "CatchZavoGraphQLApi",
    "CheckInGameGraphQLApi",
    "CurrentGameDeckGraphQLApi",
    "CurrentGameSummaryGraphQLApi",
    "DoTurboGameGraphQLApi",
    "FinishGameGraphQLApi",
    "GetDeckGraphQLApi",
    "GetDeckInfoGraphQLApi",
    "GetInGameInfoGraphQLApi",
    "PollGameGraphQLApi",
    "PrepareStartingGameGraphQLApi",
    "SetDeckItemGraphQLApi",
    "SetDeckItemsGraphQLApi",
    "StartGameGraphQLApi"};

// Writes one cell, then replaces the deck, and checks after each write that the separate read
// operations agree with the server.
TEST_F(ProtocolPeerTest, DeckWritesShowInLaterReads) {
  const std::uint64_t land = server.LandIds(player.userId).front();
  // A second land, so that the cell read back can be told from one that merely shows the player's
  // first land.
  const std::uint64_t land2 = server.AddLand(player.userId);
  const std::uint64_t tackle = server.TackleIds(player.userId).front();
  const std::uint64_t item = server.AddItem(player.userId, "1001");

  const auto one = Run<SetDeckItemGraphQLApi>([&](auto& a) {
    auto in = std::make_shared<DeckItemInput>();
    in->position = 2;
    in->landId = land2;
    in->tackleId = tackle;
    in->itemId = item;
    a.SetDeckItemInput(in);
  });
  ASSERT_TRUE(one && one->setDeckItem);
  EXPECT_EQ(one->setDeckItem->position, 2);
  // The write's answer cannot prove what was stored, which is why a separate read follows.
  EXPECT_FALSE(one->setDeckItem->land) << "only the position is selected";
  EXPECT_EQ(server.DeckPositions(player.userId), std::vector<int>{2});
  const auto written = Run<GetDeckInfoGraphQLApi>();
  ASSERT_TRUE(written && written->deck && written->deck->items && written->deck->items->size() == 1);
  const DeckItem& cell = *written->deck->items->front();
  ASSERT_TRUE(cell.land && cell.tackle && cell.item);
  EXPECT_EQ(cell.land->id, Text(land2));
  EXPECT_EQ(cell.tackle->id, Text(tackle));
  EXPECT_EQ(cell.item->id, Text(item));

  // Reduces a deck to pairs of position and land id, so answers that select different members can
  // be compared. A missing deck gives an empty list and a cell without land an empty id.
  const auto cells = [](const std::shared_ptr<Deck>& deck) {
    std::vector<std::pair<int, std::string>> out;
    if (deck && deck->items)
      for (const auto& i : *deck->items) out.emplace_back(i->position, i->land ? i->land->id.value_or("") : "");
    return out;
  };
  const std::vector<std::pair<int, std::string>> expected = {{2, Text(land2)}};
  EXPECT_EQ(cells(Run<GetDeckGraphQLApi>([](auto& a) { a.SetSize(ELandImageSize::W512); })->deck), expected);
  EXPECT_EQ(cells(Run<GetDeckInfoGraphQLApi>()->deck), expected);

  // setDeckItems replaces the whole deck.
  PutOnDeck(5, land, tackle);
  // Position 2 is gone although nothing removed it by name; a merging write would leave {2, 5}.
  EXPECT_EQ(server.DeckPositions(player.userId), std::vector<int>{5});
  const auto inGame = Run<GetInGameInfoGraphQLApi>([](auto& a) { a.SetSize(ELandImageSize::W1024); });
  ASSERT_TRUE(inGame && inGame->energy);
  EXPECT_EQ(cells(inGame->deck), (std::vector<std::pair<int, std::string>>{{5, Text(land)}}));
  EXPECT_EQ(inGame->energy->current, server.EnergyNow(player.userId));
  EXPECT_FALSE(Run<CheckInGameGraphQLApi>()->inGame);
}

// Two hits are caught and one expires. The same sum then has to appear in the summary, the finish
// result and the change of the balance.
TEST_F(ProtocolPeerTest, APlayThroughMovesTheBalanceByExactlyTheCatchesYields) {
  // The last amount has 20 significant digits, more than a double can hold, so any detour through
  // floating point would lose the final 1.
  server.SetBalance(player.userId, {"1", "2", "10.000000000000000001"});
  // Without a tackle on the deck the game is not startable and says why.
  const auto refused = Run<PrepareStartingGameGraphQLApi>();
  ASSERT_TRUE(refused && refused->prepareStartingGame);
  EXPECT_FALSE(refused->prepareStartingGame->startable);
  EXPECT_FALSE(refused->prepareStartingGame->reasons.value_or(std::vector<std::optional<std::string>>{}).empty());

  PutOnDeck(1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a lambda that returns a value. On
  // failure an empty Balance is returned and the comparisons after it fail.
  const auto balanceRead = [&] {
    const auto read = Run<GetDeckGraphQLApi>();
    EXPECT_TRUE(read && read->balance && read->balance->ut);
    return read && read->balance ? *read->balance : Balance{};
  };
  const Balance before = balanceRead();
  EXPECT_EQ(before.ut, "10.000000000000000001");
  const Decimal first = Decimal::Parse("0.123456789012345678");
  const Decimal second = Decimal::Parse("2.5");
  // Each hit gives its start and duration in milliseconds, position, type, weight, yield and item.
  // The live spans are 1000 to 4000, 5000 to 7000 and 9000 to 10000; they do not overlap, so a
  // poll finds one hit at most.
  server.ScriptHits(player.userId, {ScriptedHit{1000, 3000, 1, "S", "1.25", first.ToString(), "1001"},
                                    ScriptedHit{5000, 2000, 1, "M", "3.5", second.ToString(), "1002"},
                                    ScriptedHit{9000, 1000, 1, "L", "7", "40", "1003"}});

  const auto prepared = Run<PrepareStartingGameGraphQLApi>();
  ASSERT_TRUE(prepared && prepared->prepareStartingGame && prepared->prepareStartingGame->energy);
  EXPECT_TRUE(prepared->prepareStartingGame->startable);
  EXPECT_EQ(prepared->prepareStartingGame->energy->current, server.EnergyNow(player.userId));
  // Taken after preparing and before starting, so the drop checked below belongs to the start.
  const std::string energyBefore = server.EnergyNow(player.userId);

  const auto started = Run<StartGameGraphQLApi>([&](auto& a) { a.SetClientTime(plat::DateTime(2025, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc)); });
  ASSERT_TRUE(started && started->startGame);
  // The clock still stands at the beginning and the first hit comes at 1000, so none may be listed
  // yet.
  EXPECT_TRUE(started->startGame->hits.value_or(std::vector<std::shared_ptr<GameHit>>{}).empty());
  EXPECT_TRUE(Run<CheckInGameGraphQLApi>()->inGame);
  EXPECT_LT(Decimal::Parse(server.EnergyNow(player.userId)), Decimal::Parse(energyBefore));

  // Polls show a hit while it is live; its catch pays its yield once.
  const auto pollOne = [&]() -> std::shared_ptr<GameHit> {
    const auto poll = Run<PollGameGraphQLApi>();
    if (!poll || !poll->pollGame || !poll->pollGame->hits || poll->pollGame->hits->size() != 1) return nullptr;
    return poll->pollGame->hits->front();
  };
  const auto catchHit = [&](const std::string& id) {
    return Run<CatchZavoGraphQLApi>([&](auto& a) { a.SetHitId(id); })->catchZavo;
  };
  struct Step {
    std::int64_t atMs;
    EZavoType type;
    Decimal yield;
    std::string weight;
  };
  std::vector<std::string> hitIds;
  // 1500 lies inside the first span. 5000 is the very start of the second, which shows that a hit
  // is live from its first millisecond.
  for (const Step& step : {Step{1500, EZavoType::S, first, "1.25"}, Step{5000, EZavoType::M, second, "3.5"}}) {
    // Set to an absolute time counted from the clock's start, so the steps do not add up.
    clock->Set(kiv::test::ManualClock::kDefaultStartMs + step.atMs);
    const auto hit = pollOne();
    ASSERT_TRUE(hit) << "one live hit at " << step.atMs;
    EXPECT_EQ(hit->position, 1);
    EXPECT_EQ(ParseEnum<EZavoType>(hit->zavoType), step.type);
    ASSERT_TRUE(hit->id && Decimal::TryParse(*hit->id));
    // Ids above 2^53 are not all exact in a double, so a client that read them as floating-point
    // numbers could send back a different id.
    EXPECT_GT(std::stoull(*hit->id), kTwoTo53);
    hitIds.push_back(*hit->id);
    const auto caught = catchHit(*hit->id);
    ASSERT_TRUE(caught && caught->caught && caught->yields && caught->yields->size() == 1);
    EXPECT_EQ(Decimal::Parse(caught->yields->front()->amount.value_or("")), step.yield);
    EXPECT_EQ(caught->caught->weight, step.weight);
    EXPECT_TRUE(caught->tackle);
    // The same hit again misses and pays nothing.
    const auto again = catchHit(*hit->id);
    // The repeated catch is answered normally, without a catch and without yields, and the sums
    // below would show a second payment.
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->caught);
    EXPECT_TRUE(again->yields.value_or(std::vector<std::shared_ptr<Yield>>{}).empty());
  }
  // The third hit expires before its catch.
  clock->Set(kiv::test::ManualClock::kDefaultStartMs + 9500);
  // At 9500 the hit is still live, which gives the test its id; at 10500 the span has ended and
  // the catch comes too late.
  const auto late = pollOne();
  ASSERT_TRUE(late && late->id);
  clock->Set(kiv::test::ManualClock::kDefaultStartMs + 10500);
  const auto missed = catchHit(*late->id);
  ASSERT_TRUE(missed);
  EXPECT_FALSE(missed->caught);
  ASSERT_TRUE(missed->missed && missed->missed->itemMaster);
  // A miss still tells which item got away.
  EXPECT_EQ(missed->missed->itemMaster->id, "1003");

  const auto summary = Run<CurrentGameSummaryGraphQLApi>();
  ASSERT_TRUE(summary && summary->currentGameSummary && summary->currentGameSummary->yields);
  // 0.123456789012345678 + 2.5 = 2.623456789012345678; the 40 of the missed hit must not be in it.
  EXPECT_EQ(Decimal::Parse(summary->currentGameSummary->yields->front()->amount.value_or("")), first + second);
  ASSERT_TRUE(summary->currentGameSummary->zavoTypeSummaries);
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& line : *summary->currentGameSummary->zavoTypeSummaries) {
    EXPECT_NE(ParseEnum<EZavoType>(line->zavoType), EZavoType::Unknown);
    counts.emplace_back(line->zavoType.value_or(""), line->count);
  }
  // Only caught types are counted, so there is no line for L.
  EXPECT_EQ(counts, (std::vector<std::pair<std::string, int>>{{"S", 1}, {"M", 1}}));
  const auto deck = Run<CurrentGameDeckGraphQLApi>();
  ASSERT_TRUE(deck && deck->currentGameDeck && deck->currentGameDeck->items);
  EXPECT_EQ(deck->currentGameDeck->items->size(), 1U);

  const auto finished = Run<FinishGameGraphQLApi>();
  ASSERT_TRUE(finished && finished->finishGame && finished->finishGame->yields && finished->finishGame->hits);
  const GameFinishResult& result = *finished->finishGame;
  EXPECT_FALSE(result.turbo);
  EXPECT_GT(std::stoull(result.gameId.value_or("0")), kTwoTo53);
  EXPECT_EQ(Decimal::Parse(result.yields->front()->amount.value_or("")), first + second);
  // 1.25 + 3.5 = 4.75, without the 7 of the missed hit.
  EXPECT_EQ(Decimal::Parse(result.totalWeight.value_or("")), Decimal::Parse("4.75"));
  std::vector<EGameFinishResultHitResult> outcomes;
  for (const auto& h : *result.hits) outcomes.push_back(h->resultValue());
  // The finish result lists all three hits in the order of their start, the missed one included.
  EXPECT_EQ(outcomes, (std::vector<EGameFinishResultHitResult>{EGameFinishResultHitResult::SUCCESS, EGameFinishResultHitResult::SUCCESS, EGameFinishResultHitResult::MISS}));

  const Balance after = balanceRead();
  EXPECT_EQ(Decimal::Parse(after.ut.value_or("")) - Decimal::Parse(before.ut.value_or("")), first + second);
  // Checked on the server as well: 10.000000000000000001 + 2.623456789012345678 =
  // 12.623456789012345679, exact to the last digit.
  EXPECT_EQ(Decimal::Parse(server.Balance(player.userId).ut), Decimal::Parse("10.000000000000000001") + first + second);
  // Catches pay into ut alone, so the other two amounts keep their starting text.
  EXPECT_EQ(after.gt, "1");
  EXPECT_EQ(after.nt, "2");
  EXPECT_FALSE(Run<CheckInGameGraphQLApi>()->inGame);
  EXPECT_EQ(server.ItemIds(player.userId).size(), 2U) << "the two catches are held";
}

// The clock is never moved and nothing is caught by hand, so both hits must be settled by the one
// call.
TEST_F(ProtocolPeerTest, ATurboGameLandsEveryHitAndPaysTheirYields) {
  // Starting from zero makes the final balance equal to the yields.
  server.SetBalance(player.userId, {"0", "0", "0"});
  server.SetTurboGameAvailable(player.userId, true);
  PutOnDeck(1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  // The spans overlap from 2000 to 4000, unlike in the game above, and both hits still have to
  // land.
  server.ScriptHits(player.userId, {ScriptedHit{1000, 3000, 1, "S", "1", "0.1", "1001"},
                                    ScriptedHit{2000, 3000, 1, "X", "2", "0.2", "1004"}});
  const auto prepared = Run<PrepareStartingGameGraphQLApi>();
  ASSERT_TRUE(prepared && prepared->prepareStartingGame);
  EXPECT_TRUE(prepared->prepareStartingGame->turboGameAvailable);

  const auto turbo = Run<DoTurboGameGraphQLApi>();
  ASSERT_TRUE(turbo && turbo->doTurboGame && turbo->doTurboGame->yields && turbo->doTurboGame->hits);
  EXPECT_TRUE(turbo->doTurboGame->turbo);
  EXPECT_EQ(turbo->doTurboGame->hits->size(), 2U);
  // The yields are summed in one entry: 0.1 + 0.2 is exactly 0.3 in Decimal, while doubles would
  // give slightly more.
  EXPECT_EQ(Decimal::Parse(turbo->doTurboGame->yields->front()->amount.value_or("")), Decimal::Parse("0.3"));
  EXPECT_EQ(Decimal::Parse(server.Balance(player.userId).ut), Decimal::Parse("0.3"));
  // A turbo game leaves no running game behind, so no finish call is needed.
  EXPECT_FALSE(Run<CheckInGameGraphQLApi>()->inGame);
}

}  // namespace
}  // namespace nerolu
