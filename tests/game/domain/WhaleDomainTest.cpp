// The whale domain against the local game server: each load replaces only its own lists,
// the combined home query both of its lists from one reply, and the optional variables are
// sent only when given.

#include <gtest/gtest.h>

#include "game/domain/whale/WhaleInfo.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using kiv::test::ManualClock;
using kiv::test::gameserver::ModelState;
using kiv::test::gameserver::WhaleCatchState;
using kiv::test::gameserver::WhaleState;

// Seeds the fixture's server with one current whale and two catches, then drives a whale domain
// through its async loads. Each test awaits a load, then checks both the variables the server
// received and the lists the domain now holds. The lists persist between loads within a test, so
// the order of the loads matters.
class WhaleDomainTest : public DomainPeerFixture {
 public:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    server.EditState([](ModelState& s) {
      // The id is 2^53 + 5, which a double cannot hold (it would round to 9007199254740996), so a
      // numeric detour on the way to the id string would show.
      s.currentWhales = {WhaleState{9007199254740997ULL, "9001", 3, 12, "250.5", ManualClock::kDefaultStartMs}};
      // The catches differ in item master id (9001, 9002) and in catch time (start + 1 s, start +
      // 5 s), so a filter on either one can separate them.
      s.whaleCatches = {
          WhaleCatchState{WhaleState{11, "9001", 1, 30, "100", ManualClock::kDefaultStartMs}, ManualClock::kDefaultStartMs + 1000,
                          "ann", false},
          WhaleCatchState{WhaleState{12, "9002", 2, 40, "200", ManualClock::kDefaultStartMs}, ManualClock::kDefaultStartMs + 5000,
                          "bo", true},
      };
    });
  }
  WhaleInfoDomain whales;
};

TEST_F(WhaleDomainTest, EachLoadReplacesOnlyItsOwnLists) {
  Await(whales.LoadWhaleInfoAsync({}));
  const auto current = whales.WhaleInfoEntityList();
  // Fatal on a mismatch, because the next lines index element 0.
  ASSERT_EQ(current.WhaleCurrents->size(), 1U);
  EXPECT_EQ((*current.WhaleCurrents)[0].WhaleCurrent->id, "9007199254740997");
  EXPECT_EQ((*current.WhaleCurrents)[0].WhaleCurrent->currentRewardAmount, "250.5");
  EXPECT_FALSE(whales.WhaleHistoryEntityList().IsLoaded());

  Await(whales.LoadWhaleHistoryAsync(std::nullopt, {}));
  EXPECT_EQ(LastVariables("whaleHistory"), nlohmann::json::object());  // no item master id: not sent
  // The later catch comes first: 12 at 5 s, then 11 at 1 s.
  EXPECT_EQ(IdsOf(whales.WhaleHistoryEntityList()), (std::vector<std::string>{"12", "11"}));
  Await(whales.LoadWhaleHistoryAsync(std::uint64_t{9001}, {}));
  EXPECT_EQ(LastVariables("whaleHistory"), nlohmann::json::parse(R"({"itemMasterId":9001})"));
  EXPECT_EQ(IdsOf(whales.WhaleHistoryEntityList()), (std::vector<std::string>{"11"}));
  Await(whales.LoadWhaleHistoryWhalesAsync({}));
  // These ids are the item master ids, not the catch ids 11 and 12.
  EXPECT_EQ(IdsOf(whales.WhaleHistoryWhalesEntityList()), (std::vector<std::string>{"9001", "9002"}));
  EXPECT_EQ(whales.WhaleInfoEntityList().WhaleCurrents, current.WhaleCurrents);  // untouched by the others
  EXPECT_FALSE(whales.WhaleSplashesEntityList().IsLoaded());

  // Start + 2 s lies between the two catches, so 11 (1 s) drops out and 12 (5 s) stays.
  Await(whales.LoadWhaleSplashesAsync(plat::DateTime::FromUnixTimeMilliseconds(ManualClock::kDefaultStartMs + 2000), {}));
  EXPECT_EQ(LastVariables("whaleSplashes"), nlohmann::json::parse(R"({"checkSince":"2025-01-01T00:00:02Z"})"));
  EXPECT_EQ(IdsOf(whales.WhaleSplashesEntityList()), (std::vector<std::string>{"12"}));
}

TEST_F(WhaleDomainTest, TheHomeQueryFillsTheCurrentWhalesAndTheSplashesFromOneReply) {
  Await(whales.LoadHomeWhalesInfoAsync(std::nullopt, {}));
  // One request carrying both root fields shows that the two lists share a reply.
  ASSERT_EQ(Count("currentWhales"), 1U);
  EXPECT_EQ(RequestsOf("currentWhales")[0].rootFields, (std::vector<std::string>{"currentWhales", "whaleSplashes"}));
  EXPECT_EQ(LastVariables("whaleSplashes"), nlohmann::json::object());  // no time: not sent
  EXPECT_EQ(whales.WhaleInfoEntityList().WhaleCurrents->size(), 1U);
  EXPECT_EQ(IdsOf(whales.WhaleSplashesEntityList()), (std::vector<std::string>{"12", "11"}));

  // With no current whale left and a time after both catches, the second reply is empty; both
  // lists must end up empty, not keep their earlier entries.
  server.EditState([](ModelState& s) { s.currentWhales.clear(); });
  Await(whales.LoadHomeWhalesInfoAsync(plat::DateTime::FromUnixTimeMilliseconds(ManualClock::kDefaultStartMs + 9000), {}));
  EXPECT_EQ(LastVariables("whaleSplashes")["checkSince"], "2025-01-01T00:00:09Z");
  EXPECT_TRUE(whales.WhaleInfoEntityList().WhaleCurrents->empty());
  EXPECT_TRUE(whales.WhaleSplashesEntityList().WhaleSplashes->empty());
  EXPECT_FALSE(whales.WhaleHistoryEntityList().IsLoaded());
}

}  // namespace
}  // namespace nerolu::test
