// The catch command: each server answer to its outcome event and the catch parameters the
// cell's cut scene shows, including the kinds, texts and failures that must not leave the
// cell in its fight.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ingame/command/InGameCommands.h"
#include "game/protocol/AllRecords.h"
#include "platform/text/Format.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

using ingame_test::InGameFixture;
using ingame_test::SeenEvent;

// Deck positions count from 1 and the state's arrays from 0, so this cell is element 5, which is
// why the array accesses subtract 1.
constexpr int kCatchCell = 6;

// Sets up one hit on one cell and runs the real command against a delegate that answers with JSON.
// Tests then read the recorder for the events published and the cell for the parameters the
// command stored.
class CatchZavoCommandTest : public InGameFixture {
 protected:
  CatchZavoCommandTest() {
    state->LatestPollingResult.Reset();
    // The type W and the final 3 come back later as the catch's ZavoType and WhaleHitCount. The
    // replies carry neither, so finding them shows that the command looked up this record by its
    // id.
    state->LatestPollingResult.AddHitZavoData(DeckPosition(kCatchCell), clock.UtcNow().AddSeconds(5), clock.UtcNow(),
                                              "hit-1", EZavoType::W, false, false, "0", 3);
    // Differs from the hearts in the replies, 2.0 and 1.0, so a test can tell the tackle's health
    // before the catch from the health the server reports after it.
    state->TackleStateDataArray[kCatchCell - 1].PreDurabilityHearts = 2.5f;
    state->LandDataArray[kCatchCell - 1].CommissionRate = 7;
  }
  // Runs one catch whose delegate answers `reply` (a CatchZavoApiResult JSON; null: no result).
  plat::Task<> Catch(const nlohmann::json& reply, bool throws = false) {
    auto command = cache.CatchZavoCommandCache->Get();
    command->InjectedRuntimeState = state;
    auto runtime = state;
    // The delegate carries the reply as text of its own, so it does not depend on the caller's
    // JSON after it suspends. A null JSON value dumps as "null", which is how the delegate
    // recognises that it should return no result.
    const std::string text = reply.dump();
    command->SetParameter(DeckPosition(kCatchCell), "hit-1",
                          [runtime, text, throws](DeckPosition, std::string hitId, plat::CancellationToken)
                              -> plat::Task<std::shared_ptr<CatchZavoApiResult>> {
                            runtime->HitId = hitId;  // as the view model's delegate does
                            co_await plat::NextFrame();
                            // The throw comes after a suspended frame and ahead of the null check,
                            // so a failing request is a different path from one that returns no
                            // result.
                            if (throws) throw std::runtime_error("the catch request failed");
                            if (text == "null") co_return nullptr;
                            co_return CatchZavoApiResult::ReadJsonText(text);
                          });
    plat::Task<> task = command->ExecuteAsync({});
    // The wait looks only at whether the task has completed, so a failed task is handed back for
    // the test to inspect instead of throwing here.
    engine.RunUntil([&] { return task.IsCompleted(); }, 20);
    return task;
  }
  [[nodiscard]] const InGameTackleActionParameter& Cell() const {
    return state->TackleStateDataArray[kCatchCell - 1].TackleActionParameter;
  }
  InGameCommandCache cache;
};

nlohmann::json CaughtReply(const std::string& kind) {
  // Only the kind varies between calls; the name, weight, ranks and yields stay the same. The
  // summary has two entries for M and none for S, to show what happens to a repeated size and to
  // an absent one. There is an overall rank but no rank within the type.
  return {{"catchZavo",
           {{"caught", {{"itemMaster", {{"id", "9972559094216680376"}, {"kind", kind}, {"name", "Beluga"},
                                        {"imageUrl", "beluga.png"}}},
                        {"stars", 4}, {"weight", "812.5"}}},
            {"firstCatch", true},
            {"overallRank", 12},
            {"tackle", {{"durabilityHearts", 2.0}, {"imageUrl", "tackle.png"}, {"rarity", "EPIC"}}},
            {"yields", {{{"amount", "3.25"}, {"parameters", {{{"amount", "3"}, {"rate", "1"}, {"type", "BASE"}}}}}}},
            {"summary",
             {{"yields", {{{"amount", "10.5"}}}},
              {"zavoTypeSummaries", {{{"count", 2}, {"zavoType", "M"}, {"yields", {{{"amount", "4"}}}}},
                                     {{"count", 1}, {"zavoType", "W"}, {"yields", {{{"amount", "9"}}}}},
                                     {{"count", 5}, {"zavoType", "M"}, {"yields", nlohmann::json::array()}}}}}}}}};
}

nlohmann::json MissedReply(bool broken, bool revived, const std::string& kind) {
  // The broken and revived flags vary independently of each other. Both image sizes are given, so
  // the caller can see which one the command picks for the kind, and the whale's rewards are
  // present whatever the kind is.
  return {{"catchZavo",
           {{"caught", nullptr},
            {"missed", {{"itemMaster", {{"kind", kind}, {"name", "Big one"}, {"imageUrl", "big.png"},
                                        {"smallImageUrl", "big-small.png"}}},
                        {"weight", "40"}}},
            {"missedCurrentWhale", {{"currentRewardAmount", "120.5"}, {"addedRewardAmount", "0.5"}}},
            {"tackle", {{"durabilityHearts", 1.0}, {"imageUrl", "tackle.png"}}},
            {"tackleBroken", broken},
            {"tackleRevived", revived}}}};
}

TEST_F(CatchZavoCommandTest, EachAnswerGivesItsOutcome) {
  struct Row {
    const char* name;
    nlohmann::json reply;
    std::int64_t event;
    UIInGameGetCutSceneDisplayMode mode;
  };
  // Any caught answer is a success, and a kind without a cut scene of its own uses GetZavoMode.
  // For a miss, broken takes precedence: with both flags set the event is CatchZavoFailedAndBreak,
  // and only revived without broken gives CatchZavoFailedAndBreakAndRepair.
  const std::vector<Row> rows = {
      {"a zavo", CaughtReply("ZAVO"), InGameEvent::CatchZavoSuccess, UIInGameGetCutSceneDisplayMode::GetZavoMode},
      {"a whale", CaughtReply("WHALE"), InGameEvent::CatchZavoSuccess, UIInGameGetCutSceneDisplayMode::GetWhaleMode},
      {"a squid", CaughtReply("XT1"), InGameEvent::CatchZavoSuccess, UIInGameGetCutSceneDisplayMode::GetSquidMode},
      {"an item kind", CaughtReply("SKILL_ITEM"), InGameEvent::CatchZavoSuccess, UIInGameGetCutSceneDisplayMode::GetZavoMode},
      {"an unknown kind", CaughtReply("DRAGON"), InGameEvent::CatchZavoSuccess, UIInGameGetCutSceneDisplayMode::GetZavoMode},
      {"line broken", MissedReply(false, false, "ZAVO"), InGameEvent::CatchZavoFailed, UIInGameGetCutSceneDisplayMode::LineBreakMode},
      {"tackle broken", MissedReply(true, false, "ZAVO"), InGameEvent::CatchZavoFailedAndBreak, UIInGameGetCutSceneDisplayMode::TackleBrokeMode},
      {"broken and revived", MissedReply(true, true, "ZAVO"), InGameEvent::CatchZavoFailedAndBreak, UIInGameGetCutSceneDisplayMode::TackleBrokeMode},
      {"revived", MissedReply(false, true, "ZAVO"), InGameEvent::CatchZavoFailedAndBreakAndRepair, UIInGameGetCutSceneDisplayMode::TackleBrokeMode},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both the events and the cell's parameters are cleared, so that nothing left by the previous
    // row can satisfy the checks of this one.
    recorder->seen.clear();
    state->TackleStateDataArray[kCatchCell - 1].TackleActionParameter = {};
    ASSERT_TRUE(Catch(row.reply).IsCompletedSuccessfully());
    // Comparing the whole list also proves that the catch published one event and no more.
    EXPECT_EQ(recorder->seen, (std::vector<SeenEvent>{{row.event, kCatchCell}}));
    ASSERT_TRUE(Cell().CatchZavoParameter);
    EXPECT_EQ(Cell().CatchZavoParameter->DisplayMode, row.mode);
    EXPECT_FLOAT_EQ(Cell().CatchZavoParameter->TacklePreHp, 2.5f);
    EXPECT_EQ(Cell().CatchZavoParameter->WhaleHitCount, 3) << "from the hit record of the delegate's id";
  }
  EXPECT_TRUE(LoadingEnabled());
}

TEST_F(CatchZavoCommandTest, ACatchFillsTheCutSceneAndTheCounters) {
  ASSERT_TRUE(Catch(CaughtReply("WHALE")).IsCompletedSuccessfully());
  // A reference into the cell's current parameter; it must not be used after another catch has
  // replaced that parameter.
  const InGameCatchZavoParameter& p = *Cell().CatchZavoParameter;
  EXPECT_TRUE(p.IsNew);
  EXPECT_EQ(p.ZavoName, "Beluga");
  EXPECT_EQ(p.ZavoType, EZavoType::W) << "the hit record's type";
  EXPECT_TRUE(p.IsWhale);
  EXPECT_FLOAT_EQ(p.ZavoWeight, 812.5f);
  EXPECT_EQ(p.AllRank, 12);
  // The reply gives only overallRank, so the rank within the type falls back to -1 instead of 0.
  EXPECT_EQ(p.ZavoRank, -1) << "absent rank";
  EXPECT_EQ(p.TokenValue, plat::Decimal::Parse("3.25"));
  EXPECT_EQ(p.CommissionPercent, 7);
  ASSERT_TRUE(p.YieldParameters);
  EXPECT_EQ(p.WhaleType, 2) << "the beluga's id";
  EXPECT_EQ(p.RarityStar, 4);
  EXPECT_EQ(p.TackleRarityStar, static_cast<int>(ETackleRarity::EPIC));
  EXPECT_FLOAT_EQ(p.TackleHp, 2.0f);
  const InGameCatchZavoUIParameter& ui = *Cell().CatchZavoUIParameter;
  EXPECT_EQ(ui.YieldsAmount, plat::Decimal::Parse("3.25"));
  EXPECT_EQ(ui.TotalToken, plat::Decimal::Parse("10.5"));
  // The M entries are read in turn: the first gives count 2 and amount 4, the last gives count 5
  // with no yields. The last one therefore also resets the amount to zero, and nothing is added
  // up. S has no entry and stays 0.
  EXPECT_EQ(ui.MCount, 5) << "a later entry of a size overwrites an earlier one";
  EXPECT_EQ(ui.MToken, plat::Decimal::Zero);
  EXPECT_EQ(ui.SCount, 0);
}

// 16777217 is 2^24 + 1, the first whole number a float cannot hold; it would come back as
// 16777216. The longest amount has the digits of 2^96 - 1 with eighteen decimal places, so losing
// even its last digit would show.
TEST_F(CatchZavoCommandTest, TheCatchsTokensKeepTheServersDigits) {
  // Beyond a float's 24 bits and with eighteen places: each amount is booked as written.
  for (const char* amount : {"16777217", "123456789.123", "0.000000000000000001", "79228162514.264337593543950335"}) {
    SCOPED_TRACE(amount);
    nlohmann::json reply = CaughtReply("ZAVO");
    auto& result = reply["catchZavo"];
    // The same amount goes into the catch's yield, the total and each of the four sizes, so a loss
    // of digits on any one of these paths is found.
    result["yields"][0]["amount"] = amount;
    result["summary"]["yields"][0]["amount"] = amount;
    result["summary"]["zavoTypeSummaries"] = {{{"count", 1}, {"zavoType", "S"}, {"yields", {{{"amount", amount}}}}},
                                              {{"count", 2}, {"zavoType", "M"}, {"yields", {{{"amount", amount}}}}},
                                              {{"count", 3}, {"zavoType", "L"}, {"yields", {{{"amount", amount}}}}},
                                              {{"count", 4}, {"zavoType", "X"}, {"yields", {{{"amount", amount}}}}}};
    ASSERT_TRUE(Catch(reply).IsCompletedSuccessfully());
    const InGameCatchZavoUIParameter& ui = *Cell().CatchZavoUIParameter;
    // Each value is compared as printed text, so a rounded digit or a changed number of decimal
    // places fails even where the values are close. The label names the field that differs.
    for (const auto& [what, value] : {std::pair{"yield", &ui.YieldsAmount}, std::pair{"total", &ui.TotalToken},
                                      std::pair{"S", &ui.SToken}, std::pair{"M", &ui.MToken},
                                      std::pair{"L", &ui.LToken}, std::pair{"X", &ui.XToken}})
      EXPECT_EQ(plat::Format("{0}", *value), amount) << what;
  }
}

TEST_F(CatchZavoCommandTest, EmptyYieldsAndMalformedNumbersReadZero) {
  nlohmann::json reply = CaughtReply("ZAVO");
  reply["catchZavo"]["yields"] = nlohmann::json::array();
  reply["catchZavo"]["summary"]["yields"] = nlohmann::json::array();
  // Text that is not a number reads as 0 and does not fail the catch, so the success event is
  // still published.
  reply["catchZavo"]["caught"]["weight"] = "heavy";
  ASSERT_TRUE(Catch(reply).IsCompletedSuccessfully());
  EXPECT_EQ(Cell().CatchZavoParameter->TokenValue, plat::Decimal::Zero);
  // With an empty list there is no yield entry to take parameters from, so the pointer stays null
  // and readers have to check it.
  EXPECT_FALSE(Cell().CatchZavoParameter->YieldParameters);
  EXPECT_FLOAT_EQ(Cell().CatchZavoParameter->ZavoWeight, 0.0f);
  EXPECT_EQ(Cell().CatchZavoUIParameter->TotalToken, plat::Decimal::Zero);
  EXPECT_EQ(recorder->Count(InGameEvent::CatchZavoSuccess), 1);
}

TEST_F(CatchZavoCommandTest, AMissedWhaleShowsItsSmallImageAndItsReward) {
  ASSERT_TRUE(Catch(MissedReply(false, false, "WHALE")).IsCompletedSuccessfully());
  const InGameCatchZavoParameter& p = *Cell().CatchZavoParameter;
  EXPECT_TRUE(p.IsWhale);
  EXPECT_EQ(p.ZavoImageURL, "big-small.png");
  // A missed whale's amounts come from missedCurrentWhale: the current reward becomes the token
  // value and the added reward the increase.
  EXPECT_EQ(p.TokenValue, plat::Decimal::Parse("120.5"));
  EXPECT_EQ(p.TokenIncreaseAmount, plat::Decimal::Parse("0.5"));
  // The cell starts without these parameters and a miss does not create them; the catch tests show
  // that a catch does.
  EXPECT_FALSE(Cell().CatchZavoUIParameter);
  ASSERT_TRUE(Catch(MissedReply(false, false, "ZAVO")).IsCompletedSuccessfully());
  // Read through Cell() again, since `p` refers to the parameter of the first catch. Only the kind
  // differs between the two replies, so the kind alone decides which image is used.
  EXPECT_EQ(Cell().CatchZavoParameter->ZavoImageURL, "big.png");
}

TEST_F(CatchZavoCommandTest, NoResultAFailureOrAnEmptyAnswerNeverLeaveTheCellFighting) {
  ASSERT_TRUE(Catch(CaughtReply("ZAVO")).IsCompletedSuccessfully());
  // Holds the pointer itself, so the later comparison shows that the failures neither replaced nor
  // cleared the parameter object.
  const auto before = Cell().CatchZavoParameter;
  recorder->seen.clear();
  ASSERT_TRUE(Catch(nlohmann::json::object()).IsCompletedSuccessfully()) << "no catchZavo";
  ASSERT_TRUE(Catch(nullptr).IsCompletedSuccessfully()) << "an error reply";
  const plat::Task<> failed = Catch(nullptr, true);
  EXPECT_TRUE(failed.IsFaulted()) << "the failure goes on";
  // An answer without catchZavo counts as a failed catch, while no result and a thrown error both
  // give TapMiss. The thrown error publishes its event as well as leaving the task faulted.
  EXPECT_EQ(recorder->seen, (std::vector<SeenEvent>{{InGameEvent::CatchZavoFailed, kCatchCell},
                                                    {InGameEvent::TapMiss, kCatchCell},
                                                    {InGameEvent::TapMiss, kCatchCell}}));
  EXPECT_EQ(Cell().CatchZavoParameter, before) << "the earlier catch stays on the cell";
  EXPECT_TRUE(LoadingEnabled());
}

}  // namespace
}  // namespace nerolu
