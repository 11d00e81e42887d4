// The local game server's social seed: a document sets the season, the event switches, the
// link base, replaces the groups and adds players with their catches, which the season
// results then rank; a faulty document names its fault and changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/gameserver/SocialSeed.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;

TEST(RankingSeedTest, ADocumentSeedsSeasonEventGroupsAndPlayers) {
  auto clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server(clock);
  kiv::test::gameserver::SeedSocial(server, R"({
    "season": {"name": "Cup", "targets": ["2001"], "hasPrizes": false, "days": 3},
    "event": {"running": false},
    "linkBase": "http://127.0.0.1:9000",
    "groups": [{"name": "A", "score": "5"}, {"name": "B", "externalUrl": null, "open": false}],
    "players": [{"name": "Heavy", "group": 1, "catches": [{"itemMasterId": "2001", "weight": "7.5"}]},
                {"name": "Solo"}]})",
                                    clock->NowMs());
  server.ReadState([&](const ModelState& s) {
    EXPECT_EQ(s.social.seasonName, "Cup");
    EXPECT_EQ(s.social.seasonTargets, std::vector<std::string>{"2001"});
    EXPECT_FALSE(s.social.ranking.hasPrizes);
    EXPECT_TRUE(s.social.ranking.hasOverallPrizes);
    EXPECT_TRUE(s.social.ranking.seasonRunning);
    EXPECT_FALSE(s.social.ranking.eventRunning);
    EXPECT_EQ(s.social.ranking.linkBase, "http://127.0.0.1:9000");
    EXPECT_LT(s.social.seasonSinceMs, clock->NowMs());
    EXPECT_EQ(s.social.seasonUntilMs, clock->NowMs() + 3 * 86400000LL);
    ASSERT_EQ(s.social.userGroups.size(), 2u);
    const auto& b = s.social.userGroups.at(kiv::test::gameserver::kFirstSeededId + 1);
    EXPECT_EQ(b.name, "B");
    ASSERT_TRUE(b.externalUrl.has_value());
    EXPECT_TRUE(b.externalUrl->empty());
    EXPECT_FALSE(b.acceptsMembers);
    EXPECT_FALSE(s.social.userGroups.at(kiv::test::gameserver::kFirstSeededId).externalUrl.has_value());
    int heavy = 0, solo = 0;
    for (const auto& [id, p] : s.players) {
      if (p.name == "Heavy") {
        ++heavy;
        EXPECT_EQ(p.social.userGroupId, std::optional<std::uint64_t>(kiv::test::gameserver::kFirstSeededId + 1));
        EXPECT_EQ(p.social.userGroupName, "B");
        ASSERT_EQ(p.items.size(), 1u);
        EXPECT_EQ(p.items.begin()->second.weight, "7.5");
        EXPECT_EQ(p.items.begin()->second.kind, "ZAVO");
        EXPECT_EQ(p.items.begin()->second.ownedAtMs, clock->NowMs());
      }
      if (p.name == "Solo") {
        ++solo;
        EXPECT_FALSE(p.social.userGroupId.has_value());
      }
    }
    EXPECT_EQ(heavy, 1);
    EXPECT_EQ(solo, 1);
  });
}

TEST(RankingSeedTest, AFaultyDocumentNamesItsFaultAndChangesNothing) {
  auto clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server(clock);
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"[]", "must be a JSON object"},
      {R"({"season": {"name": 3}})", "season.name must be a text"},
      {R"({"season": {"days": 0}})", "season.days"},
      {R"({"players": [{"group": 3}]})", "players[0].group"},
      {R"({"groups": [{"name": "Only"}], "players": [{"group": 1}]})", "players[0].group"},
      {R"({"event": {"running": "no"}})", "event.running"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      kiv::test::gameserver::SeedSocial(server, c.text, clock->NowMs());
      ADD_FAILURE() << "no fault";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
    server.ReadState([&](const ModelState& s) {
      EXPECT_EQ(s.social.userGroups.size(), 3u);
      EXPECT_EQ(s.social.seasonName, "Season 1");
      EXPECT_TRUE(s.social.ranking.eventRunning);
    });
  }
}

}  // namespace
}  // namespace nerolu::test
