/*
 * Checks the fault schedule and its helpers without a network: seeded draws, rates, refused input,
 * kind names and the labels read from request bodies. The draw tests collect a list from a fresh
 * schedule and then compare or count it. Their seeds are fixed, so the counts do not change from
 * run to run.
 */
#include "tests/peers/faultproxy/FaultSchedule.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

#include "tests/peers/faultproxy/RequestLabel.h"

namespace kiv::test {
namespace {

// Builds a new schedule on each call, so two lists with the same seed both begin at its first
// draw.
std::vector<FaultDraw> Draws(std::uint64_t seed, FaultRates rates, int count) {
  FaultSchedule schedule(seed, rates);
  std::vector<FaultDraw> draws;
  for (int i = 0; i < count; ++i) draws.push_back(schedule.Next());
  return draws;
}

// The sizes are compared first, which keeps the index in range for both lists. The status counts
// too: a 502 and a 503 at the same place make the lists differ.
bool Same(const std::vector<FaultDraw>& a, const std::vector<FaultDraw>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].status != b[i].status) return false;
  return true;
}

TEST(FaultScheduleTest, EqualSeedsGiveEqualSchedulesAndOtherSeedsOthers) {
  const auto rates = FaultRates::All(0.1);
  EXPECT_TRUE(Same(Draws(7, rates, 5000), Draws(7, rates, 5000)));
  EXPECT_FALSE(Same(Draws(7, rates, 5000), Draws(8, rates, 5000)));
}

TEST(FaultScheduleTest, EachKindComesAtItsRateAndStatusesAreBoth502And503) {
  // These add up to 0.5, which leaves the other half of the draws without a fault, as checked
  // further down.
  FaultRates rates;
  rates.resetBeforeForwarding = 0.05;
  rates.resetAfterReply = 0.10;
  rates.errorStatus = 0.15;
  rates.silence = 0.0;
  rates.hold = 0.20;
  constexpr int kDraws = 40000;
  std::map<FaultKind, int> counts;
  std::map<int, int> statuses;
  for (const FaultDraw& d : Draws(42, rates, kDraws)) {
    ++counts[d.kind];
    if (d.kind == FaultKind::ErrorStatus) ++statuses[d.status];
    // A status belongs to error replies; every other kind must leave it at 0.
    if (d.kind != FaultKind::ErrorStatus) EXPECT_EQ(d.status, 0);
  }
  for (const FaultKind kind : {FaultKind::ResetBeforeForwarding, FaultKind::ResetAfterReply, FaultKind::ErrorStatus,
                               FaultKind::Silence, FaultKind::Hold}) {
    const double share = static_cast<double>(counts[kind]) / kDraws;
    // For a rate of 0.10 about 4000 of the 40000 draws are expected, and 3600 to 4400 pass.
    EXPECT_NEAR(share, rates.Of(kind), 0.01) << FaultKindName(kind);
  }
  // The tolerance above would let a few silences through, so a rate of zero is checked exactly.
  EXPECT_EQ(counts[FaultKind::Silence], 0);
  EXPECT_NEAR(static_cast<double>(counts[FaultKind::None]) / kDraws, 0.5, 0.015);
  ASSERT_EQ(statuses.size(), 2u);
  // About 6000 draws are error replies, so each status must come up more than roughly 2000 times.
  EXPECT_GT(statuses[502], counts[FaultKind::ErrorStatus] / 3);
  EXPECT_GT(statuses[503], counts[FaultKind::ErrorStatus] / 3);
}

TEST(FaultScheduleTest, RatesOutsideTheUnitOrAddingUpPastOneAreRefused) {
  FaultRates negative;
  negative.hold = -0.1;
  // Five kinds at 0.25 add up to 1.25. At 0.2 they reach one, which is still allowed.
  FaultRates tooMuch = FaultRates::All(0.25);
  FaultRates notANumber;
  // Every ordered comparison with NaN is false, so a plain test for below zero or above one would
  // let it pass.
  notANumber.silence = std::numeric_limits<double>::quiet_NaN();
  for (const FaultRates& rates : {negative, tooMuch, notANumber})
    EXPECT_THROW(FaultSchedule(1, rates), std::invalid_argument);
  EXPECT_NO_THROW(FaultSchedule(1, FaultRates::All(0.2)));
}

TEST(FaultKindTest, NamesReadBackAndUnknownOnesAreRefused) {
  for (const FaultKind kind : {FaultKind::None, FaultKind::ResetBeforeForwarding, FaultKind::ResetAfterReply,
                               FaultKind::ErrorStatus, FaultKind::Silence, FaultKind::Hold}) {
    FaultKind read{};
    ASSERT_TRUE(ParseFaultKind(FaultKindName(kind), read));
    EXPECT_EQ(read, kind);
  }
  FaultKind read{};
  EXPECT_FALSE(ParseFaultKind("reset", read));
}

struct LabelCase {
  const char* body;
  const char* label;
};

TEST(RequestLabelTest, NamesTheRootFieldOrTheRpcMethod) {
  // The label is the root field's own name, found past variables, directives, aliases, comments
  // and braces inside strings. A batch joins its methods with commas and skips an entry without
  // one; a body that yields no name gives "-".
  const LabelCase cases[] = {
      {R"({"query":"{ me { id } }"})", "me"},
      {R"({"query":"query Me($id: ID!) { me(id: $id) { id } }","variables":{"id":"1"}})", "me"},
      {R"({"query":"mutation StartGame($input: StartGameInput!) @client { startGame(input: $input) { id } }"})",
       "startGame"},
      {R"({"query":"mutation { done: finishGame(note: \"a } b\") { id } }"})", "finishGame"},
      {R"({"query":"# the game's end\nmutation F(\n  $x: String = \"\"\"multi ) line\"\"\"\n) {\n  finishGame { id }\n}"})",
       "finishGame"},
      {R"({"query":"fragment F on T { a }"})", "-"},
      {R"({"jsonrpc":"2.0","id":1,"method":"eth_getBalance","params":["0x0","latest"]})", "eth_getBalance"},
      {R"([{"method":"eth_chainId"},{"id":2},{"method":"eth_blockNumber"}])", "eth_chainId,eth_blockNumber"},
      {"not json", "-"},
      {"", "-"},
  };
  for (const LabelCase& c : cases) EXPECT_EQ(RequestLabel(c.body), c.label) << c.body;
}

}  // namespace
}  // namespace kiv::test
