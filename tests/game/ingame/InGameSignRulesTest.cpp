// The hit-sign and seagull decisions under scripted draws: the windows before a bite, the
// thresholds of each state, at most one draw per cell, and the single seagull draw. The
// cases of the model in sign_model.py are decided here too (SignModelCasesTest).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ingame/random/InGameSignRules.h"
#include "tests/game/ingame/InGameSignTestSupport.h"

namespace nerolu {
namespace {

using ingame_test::ScriptedSignDraws;

using Action = InGameTackleActionKind;
using State = InGameHitSignState;
using Step = InGameHitSignStep;

// The rates are percentages compared with a draw times 100, so a draw of 0.04 counts as 4 and
// falls below the shadow rate of 5. The interval of 2 s puts the two-interval border of a real
// sign at 4 s.
constexpr InGameHitSignRates kRates{.Interval = 2.0f,
                                    .ZavoShadowRate = 5.0f,
                                    .ZavoShadowEndRate = 20.0f,
                                    .ZavoPickRate = 10.0f,
                                    .ZavoPickEndRate = 30.0f};

// One row gives a cell, the single value scripted for it and the number of draws it must use up.
// With a count of 0 the scripted value has to stay untaken.
struct HitSignCase {
  const char* name;
  // The initialisers fill state, tackle action, whether a shadow exists, and seconds until the
  // bite; std::nullopt means no hit is waiting.
  InGameHitSignCell cell;
  double draw;
  Step step;
  int draws;
};

TEST(InGameSignRulesTest, AHitSignCheckFollowsTheWindowsAndThresholdsWithOneDrawAtMost) {
  // The one-in-two at 20 s is won by the upper half (0.5 shows, 0.49 does not), while the rate
  // draws are won by low values. For a shadow the two outcomes share one draw: below 10 turns it
  // into a pick, and from 10 up to 5 + 20 = 25 ends it, so the end band is 15 points wide.
  const std::vector<HitSignCase> cases = {
      {"30 s ahead clears a shown shadow", {State::ZavoShadow, Action::WaitZavo, true, 30.0}, 0.0, Step::ClearShadow, 0},
      {"and a fake pick's shadow", {State::ZavoPick, Action::ZavoPick, true, 25.0}, 0.0, Step::ClearShadow, 0},
      {"25 s ahead without a shadow does nothing", {State::NoSign, Action::WaitZavo, false, 25.0}, 0.0, Step::None, 0},
      {"20 s ahead: one in two, shown", {State::NoSign, Action::WaitZavo, false, 20.0}, 0.5, Step::ShowReal, 1},
      {"20 s ahead: one in two, not shown", {State::NoSign, Action::WaitZavo, false, 20.0}, 0.49, Step::None, 1},
      {"10 s ahead is shown for certain", {State::NoSign, Action::WaitZavo, false, 10.0}, 0.0, Step::ShowReal, 0},
      {"during a miss tap a real sign shows", {State::NoSign, Action::MissTap, false, 5.0}, 0.0, Step::ShowReal, 0},
      {"a passed hit counts as none", {State::NoSign, Action::WaitZavo, false, 0.0}, 0.04, Step::ShowFake, 1},
      {"a hit far ahead counts as none", {State::NoSign, Action::WaitZavo, false, 30.5}, 0.05, Step::None, 1},
      {"no fake sign during a miss tap", {State::ZavoShadow, Action::MissTap, true, std::nullopt}, 0.0, Step::None, 0},
      {"a busy tackle costs no draw", {State::NoSign, Action::Fight, false, 5.0}, 0.0, Step::None, 0},
      {"before the game's start no draw", {State::StartGame, Action::WaitZavo, false, std::nullopt}, 0.0, Step::None, 0},
      {"shadow turns into a pick below 10", {State::ZavoShadow, Action::WaitZavo, true, std::nullopt}, 0.099, Step::ToPick, 1},
      {"shadow ends from 10", {State::ZavoShadow, Action::WaitZavo, true, std::nullopt}, 0.10, Step::Finish, 1},
      {"shadow ends below 25 = shadow + end rate", {State::ZavoShadow, Action::WaitZavo, true, std::nullopt}, 0.249, Step::Finish, 1},
      {"shadow stays from 25", {State::ZavoShadow, Action::WaitZavo, true, std::nullopt}, 0.25, Step::None, 1},
      {"pick ends below 30", {State::ZavoPick, Action::ZavoPick, true, std::nullopt}, 0.299, Step::Finish, 1},
      {"pick stays from 30", {State::ZavoPick, Action::ZavoPick, true, std::nullopt}, 0.30, Step::None, 1},
  };
  for (const auto& c : cases) {
    // A new source for each row makes Taken() start at 0 and keeps an unused value from reaching
    // the next row.
    ScriptedSignDraws draws({c.draw});
    EXPECT_EQ(DecideHitSignStep(c.cell, kRates, draws), c.step) << c.name;
    // The count matters as much as the step: where cells share one source, an extra draw would
    // shift the values every later cell gets.
    EXPECT_EQ(draws.Taken(), c.draws) << c.name;
  }
  // A draw of 0 is the lowest possible, so this pins a strict comparison: 0 < 0 is false, whereas
  // "at most" would start a sign.
  InGameHitSignRates noShadow = kRates;
  noShadow.ZavoShadowRate = 0.0f;
  ScriptedSignDraws zero({0.0});
  EXPECT_EQ(DecideHitSignStep({State::NoSign, Action::WaitZavo, false, std::nullopt}, noShadow, zero), Step::None)
      << "a shadow rate of 0 never starts a fake sign, even on a draw of 0";
}

TEST(InGameSignRulesTest, ARealSignIsAShadowUntilTwoIntervalsBeforeTheBite) {
  struct Case {
    State state;
    Action action;
    double remain;
    InGameRealHitSign sign;
  };
  // Two intervals are 4 s: 4.5 s ahead is still a shadow, and exactly 4.0 s is already a pick. A
  // running ZavoPick action gives a pick even at 9 s. The state then picks the kind: with NoSign
  // there is no shadow to build on, so the result is PickUnderTackle.
  const std::vector<Case> cases = {
      {State::NoSign, Action::WaitZavo, 4.5, InGameRealHitSign::Shadow},
      {State::ZavoShadow, Action::MissTap, 4.5, InGameRealHitSign::Shadow},
      {State::ZavoShadow, Action::WaitZavo, 4.0, InGameRealHitSign::Pick},
      {State::NoSign, Action::WaitZavo, 4.0, InGameRealHitSign::PickUnderTackle},
      {State::NoSign, Action::ZavoPick, 9.0, InGameRealHitSign::PickUnderTackle},
      {State::ZavoPick, Action::ZavoPick, 9.0, InGameRealHitSign::Pick},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideRealHitSign(c.state, c.action, c.remain, kRates.Interval), c.sign)
        << static_cast<int>(c.state) << " " << static_cast<int>(c.action) << " " << c.remain;
  }
}

TEST(InGameSignRulesTest, OneSeagullDrawDecidesEntryAndCrossing) {
  struct Case {
    std::int32_t near;
    float hitRate;
    double draw;
    InGameSeagullDraw result;
  };
  // With hits near, entry needs a draw below the hit rate and crossing one below min(near x 10,
  // hit rate). Two near hits give min(20, 50) = 20, so 19 crosses and 20 only enters; eight give
  // min(80, 50) = 50, so every entry crosses. With none near, the other rate of 30 applies and
  // even a draw of 0 does not cross.
  const std::vector<Case> cases = {
      {2, 50.0f, 0.19, {true, true}},   {2, 50.0f, 0.20, {true, false}}, {2, 50.0f, 0.49, {true, false}},
      {2, 50.0f, 0.50, {false, false}}, {8, 50.0f, 0.49, {true, true}},  {8, 50.0f, 0.50, {false, false}},
      {0, 50.0f, 0.0, {true, false}},   {0, 50.0f, 0.30, {false, false}},
  };
  const InGameSeagullRates rates{.Interval = 5.0f, .HitZavoEntryRate = 50.0f, .NotHitZavoEntryRate = 30.0f};
  for (const auto& c : cases) {
    InGameSeagullRates r = rates;
    r.HitZavoEntryRate = c.hitRate;
    ScriptedSignDraws draws({c.draw});
    EXPECT_EQ(DecideSeagullDraw(c.near, r, draws), c.result) << c.near << " near, draw " << c.draw;
    EXPECT_EQ(draws.Taken(), 1);
  }
  EXPECT_FALSE(IsSeagullNearHit(15.0, 5.0f)) << "exactly three intervals ahead is not near";
  EXPECT_TRUE(IsSeagullNearHit(14.99, 5.0f));
  EXPECT_TRUE(IsSeagullNearHit(-3.0, 5.0f)) << "a passed hit whose bite has not started counts";
}

// These strings go into the decisions file, so changing one changes the output format. Without a
// default label, compilers can warn when a new step has no name.
const char* StepName(Step step) {
  switch (step) {
    case Step::None: return "None";
    case Step::ClearShadow: return "ClearShadow";
    case Step::ShowReal: return "ShowReal";
    case Step::ShowFake: return "ShowFake";
    case Step::ToPick: return "ToPick";
    case Step::Finish: return "Finish";
  }
  return "?";
}

const char* RealName(InGameRealHitSign sign) {
  switch (sign) {
    case InGameRealHitSign::Shadow: return "Shadow";
    case InGameRealHitSign::PickUnderTackle: return "PickUnderTackle";
    case InGameRealHitSign::Pick: return "Pick";
  }
  return "?";
}

// Any name not listed gives StartGame instead of an error, so a misspelt state is decided as a
// cell before the game's start.
State StateNamed(const std::string& name) {
  if (name == "NoSign") return State::NoSign;
  if (name == "ZavoShadow") return State::ZavoShadow;
  if (name == "ZavoPick") return State::ZavoPick;
  return State::StartGame;
}

// Run by sign_model.py with the cases it made; skipped otherwise.
TEST(SignModelCasesTest, DecidesTheCasesOfTheModel) {
  const char* in = std::getenv("NEROLU_SIGN_CASES");
  const char* out = std::getenv("NEROLU_SIGN_DECISIONS");
  // The skip leaves the test body here, before a null path could reach the stream constructor.
  if (in == nullptr || out == nullptr) GTEST_SKIP() << "run by sign_model.py";
  std::ifstream input(in);
  // A missing or malformed file makes parse throw, as does at() for a missing key below, so bad
  // input fails the test.
  const nlohmann::json cases = nlohmann::json::parse(input);
  nlohmann::json decisions = nlohmann::json::array();
  for (const auto& c : cases) {
    const auto& r = c.at("rates");
    const InGameHitSignRates rates{.Interval = r.at("interval").get<float>(),
                                   .ZavoShadowRate = r.at("shadow").get<float>(),
                                   .ZavoShadowEndRate = r.at("shadowEnd").get<float>(),
                                   .ZavoPickRate = r.at("pick").get<float>(),
                                   .ZavoPickEndRate = r.at("pickEnd").get<float>()};
    // All cells of a case share this source, so their order in the file decides which draw each
    // one receives.
    ScriptedSignDraws draws(c.at("draws").get<std::vector<double>>());
    nlohmann::json cells = nlohmann::json::array();
    for (const auto& j : c.at("cells")) {
      InGameHitSignCell cell;
      cell.State = StateNamed(j.at("state").get<std::string>());
      // Unlike the state, the action arrives as its enum number and is cast unchecked; renumbering
      // the enum changes what existing cases mean.
      cell.TackleAction = static_cast<Action>(j.at("action").get<int>());
      cell.IsExistZavo = j.at("exist").get<bool>();
      // A null remain leaves the optional empty, which stands for no hit.
      if (!j.at("remain").is_null()) cell.HitRemainSec = j.at("remain").get<double>();
      // Taken() runs on across the cells, so the difference from this value is the cell's own
      // count.
      const int before = draws.Taken();
      const Step step = DecideHitSignStep(cell, rates, draws);
      nlohmann::json real = nullptr;
      // The dereference relies on ShowReal being returned only for a cell with a hit time; for
      // other steps "real" stays null.
      if (step == Step::ShowReal) real = RealName(DecideRealHitSign(cell.State, cell.TackleAction, *cell.HitRemainSec, rates.Interval));
      cells.push_back({{"step", StepName(step)}, {"real", real}, {"draws", draws.Taken() - before}});
    }
    const auto& s = c.at("seagull");
    const InGameSeagullRates seaRates{.Interval = s.at("interval").get<float>(),
                                      .HitZavoEntryRate = s.at("hitRate").get<float>(),
                                      .NotHitZavoEntryRate = s.at("noHitRate").get<float>()};
    std::int32_t near = 0;
    // The hits are counted, not just detected, because the number scales the crossing limit:
    // remains of 14, 14.5 and 15 at an interval of 5 give 2.
    for (const auto& remain : s.at("remains")) near += IsSeagullNearHit(remain.get<double>(), seaRates.Interval) ? 1 : 0;
    // The seagull has its own source, so its draw does not depend on how many the cells used.
    ScriptedSignDraws seaDraw({s.at("draw").get<double>()});
    const InGameSeagullDraw sea = DecideSeagullDraw(near, seaRates, seaDraw);
    decisions.push_back({{"cells", cells}, {"seagull", {{"entry", sea.Entry}, {"cross", sea.Cross}}}});
  }
  // Written once after the loop, so an exception in any case leaves no partial result; the
  // temporary stream flushes and closes at the end of the statement.
  std::ofstream(out) << decisions.dump();
}

}  // namespace
}  // namespace nerolu
