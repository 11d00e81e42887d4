// What the game server executable's options set: hits for every game read from JSON, the
// starter deck of new players, and the report of balances, energy and finished games.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/ServerFeatures.h"
#include "tests/peers/gameserver/ServerRunOptions.h"
#include "tests/peers/gameserver/test/OperationTexts.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

TEST(FeatureListTest, ReadsTheNamesOnceInOrderAndNamesAFaultyOne) {
  struct Row {
    const char* text;
    std::vector<std::string> names;  // empty: a fault
    const char* fault = "";
  };
  const std::vector<Row> rows{
      {"wallet", {"wallet"}},
      {"wallet,buy_zavo_button,wallet", {"wallet", "buy_zavo_button"}},
      {"", {}, "an empty feature name"},
      {"wallet,", {}, "an empty feature name"},
      {"wallet,,chat", {}, "an empty feature name"},
      {"Wallet", {}, "\"Wallet\" is not"},
      {"wallet chat", {}, "\"wallet chat\" is not"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    if (row.names.empty()) {
      try {
        (void)gameserver::ParseFeatureList(row.text);
        ADD_FAILURE() << "no fault";
      } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(row.fault), std::string::npos) << e.what();
      }
      continue;
    }
    EXPECT_EQ(gameserver::ParseFeatureList(row.text), row.names);
  }
}

TEST(ScriptedHitsFileTest, ReadsEveryMemberAndNamesTheFaultyHit) {
  const auto hits = gameserver::ParseScriptedHits(
      R"([{"afterMs": 1000}, {"afterMs": 2500, "durationMs": 1200, "position": 16, "zavoType": "W",
          "weight": "2.25", "yield": "0.5", "itemMasterId": "9001"}])");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].afterMs, 1000);
  EXPECT_EQ(hits[0].durationMs, ScriptedHit{}.durationMs);
  EXPECT_EQ(hits[0].position, 1);
  EXPECT_EQ(hits[0].yield, "1");
  EXPECT_EQ(hits[1].afterMs, 2500);
  EXPECT_EQ(hits[1].durationMs, 1200);
  EXPECT_EQ(hits[1].position, 16);
  EXPECT_EQ(hits[1].zavoType, "W");
  EXPECT_EQ(hits[1].weight, "2.25");
  EXPECT_EQ(hits[1].yield, "0.5");
  EXPECT_EQ(hits[1].itemMasterId, "9001");
  EXPECT_TRUE(gameserver::ParseScriptedHits("[]").empty());

  const struct {
    const char* text;
    const char* fault;  // a part of the message
  } faults[] = {
      {"{", "not JSON"},
      {R"({"afterMs": 1})", "a JSON array"},
      {R"([{"afterMs": 1}, 3])", "hit 1: not an object"},
      {R"([{"durationMs": 5}])", "hit 0: \"afterMs\" is missing"},
      {R"([{"afterMs": -1}])", "hit 0: \"afterMs\" must be a whole number"},
      {R"([{"afterMs": 1.5}])", "hit 0: \"afterMs\" must be a whole number"},
      {R"([{"afterMs": 1, "durationMs": 0}])", "hit 0: \"durationMs\" must be above 0"},
      {R"([{"afterMs": 1, "position": 17}])", "hit 0: \"position\" must be 1 to 16"},
      {R"([{"afterMs": 1, "position": 0}])", "hit 0: \"position\" must be 1 to 16"},
      {R"([{"afterMs": 1, "zavoType": "Q"}])", "hit 0: \"zavoType\" must be S, M, L, X or W"},
      {R"([{"afterMs": 1, "yield": "-2"}])", "hit 0: \"yield\" must be a decimal text"},
      {R"([{"afterMs": 1, "weight": "heavy"}])", "hit 0: \"weight\" must be a decimal text"},
      {R"([{"afterMs": 1, "yield": 3}])", "hit 0: \"yield\" must be a text"},
      {R"([{"afterMs": 1, "itemMasterId": ""}])", "hit 0: \"itemMasterId\" must be a text"},
  };
  for (const auto& c : faults) {
    SCOPED_TRACE(c.text);
    try {
      (void)gameserver::ParseScriptedHits(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

class RunOptionsTest : public PeerTest {
 protected:
  PeerPlayer Guest() {
    const json guest = Send(ops::kStartAsGuest, json::object()).Data()["startAsGuest"];
    return PeerPlayer{std::stoull(guest["userId"].get<std::string>()), guest["accessToken"]};
  }
  json Report() { return json::parse(gameserver::ReportJson(server)); }
  /// Plays one game to its end, catching every hit at its bite; the UT its finish paid.
  std::string PlayCatchingAll(const PeerPlayer& p) {
    (void)As(p, ops::kStartGame, {{"clientTime", "2025-01-01T00:00:00Z"}}).Data();
    for (int step = 0; step < 20; ++step) {
      clock->Advance(500);
      const json hits = As(p, ops::kPollGame).Data()["pollGame"]["hits"];
      for (const auto& hit : hits) (void)As(p, ops::kCatchZavo, {{"hitId", hit["id"]}}).Data();
    }
    return As(p, ops::kFinishGame).Data()["finishGame"]["yields"][0]["amount"];
  }
};

// The server-wide hits come in every game, not once (as a player's own script does), and a
// player's own script still goes first.
TEST_F(RunOptionsTest, EveryGameGetsTheServerWideHitsAndTheReportAddsThemUp) {
  gameserver::SetStarterDeck(server, true);
  server.SetGameLengthMs(8000);
  gameserver::SetEveryGameHits(server, gameserver::ParseScriptedHits(
                                           R"([{"afterMs": 1000, "yield": "3"}, {"afterMs": 4000, "yield": "0.25"}])"));
  const PeerPlayer p = Guest();
  EXPECT_EQ(server.DeckPositions(p.userId), std::vector<int>{1});
  EXPECT_EQ(As(p, ops::kPrepareStartingGame).Data()["prepareStartingGame"]["startable"], true);

  EXPECT_EQ(PlayCatchingAll(p), "3.25");
  EXPECT_EQ(PlayCatchingAll(p), "3.25");
  server.ScriptHits(p.userId, {ScriptedHit{.afterMs = 500, .yield = "10"}});
  EXPECT_EQ(PlayCatchingAll(p), "10");

  const json report = Report();
  ASSERT_EQ(report["players"].size(), 1u);
  const json& player = report["players"][0];
  EXPECT_EQ(player["userId"], std::to_string(p.userId));
  EXPECT_EQ(player["guest"], true);
  EXPECT_EQ(player["balance"]["ut"], "16.5");
  EXPECT_EQ(player["energy"], "17");
  EXPECT_EQ(player["energyMax"], "20");
  ASSERT_EQ(player["finishedGames"].size(), 3u);
  const char* paid[] = {"3.25", "3.25", "10"};
  const int caught[] = {2, 2, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(player["finishedGames"][i]["utYield"], paid[i]);
    EXPECT_EQ(player["finishedGames"][i]["caught"], caught[i]);
    EXPECT_EQ(player["finishedGames"][i]["spentEnergy"], "1");
    EXPECT_EQ(player["finishedGames"][i]["turbo"], false);
  }
}

// Each game started is in the report once with its settlements (one), and the requests a
// client repeats after a lost reply are counted on the game they repeat: a finish after
// the settlement, a catch of a hit already caught. A turbo game is settled at its start.
TEST_F(RunOptionsTest, TheReportCountsEachGamesSettlementsAndTheRepeatsRefused) {
  gameserver::SetStarterDeck(server, true);
  server.SetGameLengthMs(8000);
  gameserver::SetEveryGameHits(server, gameserver::ParseScriptedHits(R"([{"afterMs": 1000, "yield": "2"}])"));
  const PeerPlayer p = Guest();
  (void)As(p, ops::kStartGame, {{"clientTime", "2025-01-01T00:00:00Z"}}).Data();
  const json openGame = Report()["players"][0]["games"];
  ASSERT_EQ(openGame.size(), 1u);
  EXPECT_EQ(openGame[0]["settlements"], 0) << "started, not settled yet";
  clock->Advance(1500);
  const json hits = As(p, ops::kPollGame).Data()["pollGame"]["hits"];
  ASSERT_EQ(hits.size(), 1u);
  (void)As(p, ops::kCatchZavo, {{"hitId", hits[0]["id"]}}).Data();
  (void)As(p, ops::kCatchZavo, {{"hitId", hits[0]["id"]}}).Data();  // the first reply lost
  clock->Advance(9000);
  (void)As(p, ops::kFinishGame).Data();
  EXPECT_EQ(As(p, ops::kFinishGame).ErrorCode(), "APP_NOT_IN_GAME");  // its reply lost too
  EXPECT_EQ(As(p, ops::kFinishGame).ErrorCode(), "APP_NOT_IN_GAME");
  (void)PlayCatchingAll(p);

  const json games = Report()["players"][0]["games"];
  ASSERT_EQ(games.size(), 2u);
  EXPECT_NE(games[0]["gameId"], games[1]["gameId"]);
  for (const auto& g : games) {
    EXPECT_EQ(g["settlements"], 1) << g;
    EXPECT_EQ(g["turbo"], false);
    EXPECT_TRUE(g["startedAtMs"].is_number_integer());
  }
  const auto& first = games[0]["startedAtMs"] < games[1]["startedAtMs"] ? games[0] : games[1];
  const auto& second = &first == &games[0] ? games[1] : games[0];
  EXPECT_EQ(first["catchRepeats"], 1);
  EXPECT_EQ(first["finishRepeats"], 2);
  EXPECT_EQ(second["catchRepeats"], 0);
  EXPECT_EQ(second["finishRepeats"], 0);
}

// The report tells a game still open from a settled one, and lists every request's root
// field in the order the server saw them (what a run's sign-in calls are read from).
TEST_F(RunOptionsTest, TheReportShowsAnOpenGameAndTheRequestsInOrder) {
  gameserver::SetStarterDeck(server, true);
  server.SetGameLengthMs(8000);
  const PeerPlayer p = Guest();
  (void)As(p, ops::kStartGame, {{"clientTime", "2025-01-01T00:00:00Z"}}).Data();
  json report = Report();
  ASSERT_EQ(report["players"].size(), 1u);
  EXPECT_EQ(report["players"][0]["gameOpen"], true);
  ASSERT_GE(report["requests"].size(), 2u);
  EXPECT_EQ(report["requests"][0], "startAsGuest");
  EXPECT_EQ(report["requests"].back(), "startGame");
  clock->Advance(9000);
  (void)As(p, ops::kFinishGame).Data();
  report = Report();
  EXPECT_EQ(report["players"][0]["gameOpen"], false);
  EXPECT_EQ(report["players"][0]["finishedGames"].size(), 1u);
  EXPECT_EQ(report["requests"].back(), "finishGame");
}

// Without the starter deck a new player holds a land and a tackle but has nothing on the
// deck, so no game starts; a turbo game is reported as one.
TEST_F(RunOptionsTest, WithoutTheStarterDeckNothingIsStartableAndTurboGamesAreReported) {
  const PeerPlayer bare = Guest();
  EXPECT_TRUE(server.DeckPositions(bare.userId).empty());
  EXPECT_EQ(As(bare, ops::kPrepareStartingGame).Data()["prepareStartingGame"]["startable"], false);

  gameserver::SetStarterDeck(server, true);
  const PeerPlayer p = Guest();
  server.SetTurboGameAvailable(p.userId, true);
  gameserver::SetEveryGameHits(server, gameserver::ParseScriptedHits(R"([{"afterMs": 100, "yield": "2"}])"));
  (void)As(p, ops::kDoTurboGame).Data();

  const json report = Report();
  ASSERT_EQ(report["players"].size(), 2u);
  EXPECT_TRUE(report["players"][0]["finishedGames"].empty());
  EXPECT_EQ(report["players"][0]["energy"], "20");
  const json& games = report["players"][1]["finishedGames"];
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0]["turbo"], true);
  EXPECT_EQ(games[0]["utYield"], "2");
  EXPECT_EQ(report["players"][1]["balance"]["ut"], "2");
}

// Timed tackle work starts new players with its UT, refuses an amount that is no decimal,
// and the report shows each holding's level, points and listing.
TEST_F(RunOptionsTest, TimedTackleWorkGivesItsUtAndTheReportShowsEveryHolding) {
  EXPECT_THROW(gameserver::SetTimedTackleWork(server, "-1"), std::invalid_argument);
  gameserver::SetTimedTackleWork(server, "10");
  const PeerPlayer p = Guest();
  const auto boxId = server.AddTackleBox(p.userId, "RARE");
  server.EditState([&](gameserver::ModelState& s) {
    auto& t = s.players.at(p.userId).tackles.begin()->second;
    t.level = 4;
    t.remainingPointTenths = 15;
    t.addedPointTenths[2] = 5;
    t.listPrice = "3";
    s.players.at(p.userId).tackleBoxes.at(boxId).listPrice = "1.5";
  });
  const json player = Report()["players"][0];
  EXPECT_EQ(player["balance"]["ut"], "10");
  ASSERT_EQ(player["tackles"].size(), 1u);
  const json& tackle = player["tackles"][0];
  EXPECT_EQ(tackle["id"], player["tackleIds"][0]);
  EXPECT_EQ(tackle["level"], 4);
  EXPECT_EQ(tackle["upgrading"], false);
  EXPECT_EQ(tackle["remainingPointTenths"], 15);
  EXPECT_EQ(tackle["addedPointTenths"], json::array({0, 0, 5, 0}));
  EXPECT_EQ(tackle["listPrice"], "3");
  ASSERT_EQ(player["tackleBoxes"].size(), 1u);
  EXPECT_EQ(player["tackleBoxes"][0]["listPrice"], "1.5");
  EXPECT_TRUE(player["items"].is_array());
}

// The start balance goes to players made after it, over the UT another option gives, and a
// faulty amount is refused before anything changes.
TEST_F(RunOptionsTest, TheStartBalanceGoesToNewPlayersOverTheOtherOptionsUt) {
  const PeerPlayer before = Guest();
  gameserver::SetTimedTackleWork(server, "10");
  for (const PeerBalance& faulty : {PeerBalance{"-1", "0", "0"}, PeerBalance{"1", "many", "0"}, PeerBalance{"1", "0", ""}})
    EXPECT_THROW(gameserver::SetStartBalance(server, faulty), std::invalid_argument) << faulty.nt << " " << faulty.ut;
  gameserver::SetStartBalance(server, {.gt = "3", .nt = "0.5", .ut = "12.25"});
  const PeerPlayer after = Guest();
  const json players = Report()["players"];
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0]["userId"], std::to_string(before.userId));
  EXPECT_EQ(players[0]["balance"], json({{"gt", "0"}, {"nt", "0"}, {"ut", "0"}}));
  EXPECT_EQ(players[1]["userId"], std::to_string(after.userId));
  EXPECT_EQ(players[1]["balance"], json({{"gt", "3"}, {"nt", "0.5"}, {"ut", "12.25"}}));
}

// The start secret: players made afterwards have authenticator codes on under it, and
// oathtool's code of the secret passes their check; earlier players keep theirs off.
TEST_F(RunOptionsTest, TheStartSecretSetsUpAuthenticatorCodesForNewPlayersOnly) {
  constexpr const char* kSecret = "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP";
  constexpr const char* kVerify = R"gql(mutation V($t: String!) { verifyOtp(otpToken: $t) })gql";
  constexpr const char* kMe = R"gql(query M { me { otpEnabled } })gql";
  const auto oathtool = [&] {
    const std::string command =
        "oathtool --totp -b -N '@" + std::to_string(clock->NowMs() / 1000) + "' " + std::string(kSecret);
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 64> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  };
  const PeerPlayer before = Guest();
  for (const char* faulty : {"", "JBSWY3DPEHPK3PX", "jbswy3dpehpk3pxp", "JBSWY3DPEHPK3PX1"})
    EXPECT_THROW(gameserver::SetStartOtpSecret(server, faulty), std::invalid_argument) << faulty;
  gameserver::SetStartOtpSecret(server, kSecret);
  const PeerPlayer after = Guest();
  const std::string code = oathtool();
  ASSERT_EQ(code.size(), 6u) << "oathtool gave no code";
  EXPECT_EQ(As(after, kMe).Data()["me"]["otpEnabled"], true);
  EXPECT_EQ(As(after, kVerify, {{"t", code}}).Data()["verifyOtp"], true);
  EXPECT_EQ(As(after, kVerify, {{"t", code == "000000" ? "111111" : "000000"}}).Data()["verifyOtp"], false);
  EXPECT_EQ(As(before, kMe).Data()["me"]["otpEnabled"], false);
  EXPECT_EQ(As(before, kVerify, {{"t", code}}).Data()["verifyOtp"], false);
}

// Contracts given replace the placeholders in the contracts query, in their order; a faulty
// list is refused whole and leaves the earlier ones.
TEST_F(RunOptionsTest, GivenContractsAreWhatTheContractsQueryReports) {
  constexpr const char* kContracts = R"gql(query C { contracts { kind address abiJson } })gql";
  const PeerPlayer p = Guest();
  ASSERT_EQ(As(p, kContracts).Data()["contracts"].size(), 9u) << "the placeholders";
  gameserver::SetContracts(server, R"([{"kind": "UT", "address": "0x00000000000000000000000000000000000000aa"},
                                      {"kind": "NT", "address": "0x00000000000000000000000000000000000000bb", "abiJson": "[]"}])");
  const json expected = json::array(
      {{{"kind", "UT"}, {"address", "0x00000000000000000000000000000000000000aa"}, {"abiJson", ""}},
       {{"kind", "NT"}, {"address", "0x00000000000000000000000000000000000000bb"}, {"abiJson", "[]"}}});
  EXPECT_EQ(As(p, kContracts).Data()["contracts"], expected);
  for (const char* faulty : {"{}", "[", R"([{"kind": "UT"}])", R"([{"address": "0x1"}])", R"([3])",
                             R"([{"kind": "GT", "address": "0x1"}, {"kind": 1, "address": "0x2"}])"})
    EXPECT_THROW(gameserver::SetContracts(server, faulty), std::invalid_argument) << faulty;
  EXPECT_EQ(As(p, kContracts).Data()["contracts"], expected);
}

// Minting with timed tackle work: each mint counts on both parents and starts their cool
// time (`mintableAt`, which the MINT availability reads), a parent in its cool time or at its
// rarity's count is refused with the reason, and the clock ends the cool time.
TEST_F(RunOptionsTest, TimedMintsCountOnBothParentsAndWaitTheirCoolTime) {
  constexpr const char* kPrepare = R"gql(mutation P($a: BigId!, $b: BigId!) {
  prepareMintingTackleBox(parentTackleAId: $a, parentTackleBId: $b) { mintable reasons } })gql";
  constexpr const char* kMint = R"gql(mutation M($a: BigId!, $b: BigId!) {
  mintTackleBox(parentTackleAId: $a, parentTackleBId: $b) { id parentTackleAMintingCount parentTackleBMintingCount } })gql";
  constexpr const char* kTackles = R"gql(query T {
  tackles { id mintableAt mintingCount methodAvailabilities { available tackleMethod } } })gql";
  gameserver::SetTimedTackleWork(server, "0");
  const PeerPlayer p = Guest();
  const auto rareA = server.AddTackle(p.userId, "RARE");
  const auto rareB = server.AddTackle(p.userId, "EPIC");
  const auto common = server.AddTackle(p.userId, "COMMON");
  const auto young = server.AddTackle(p.userId, "RARE");
  server.EditState([&](gameserver::ModelState& s) {
    for (const auto id : {rareA, rareB, common}) s.players.at(p.userId).tackles.at(id).level = 5;
  });
  const auto pair = [](std::uint64_t a, std::uint64_t b) { return json{{"a", a}, {"b", b}}; };
  const auto tackle = [&](std::uint64_t id) {
    const json all = As(p, kTackles).Data();
    for (const auto& t : all["tackles"])
      if (t["id"] == std::to_string(id)) return t;
    return json();
  };
  const auto mintAvailable = [](const json& t) {
    for (const auto& a : t["methodAvailabilities"])
      if (a["tackleMethod"] == "MINT") return a["available"].get<bool>();
    return false;
  };
  const auto refusal = [&](std::uint64_t a, std::uint64_t b) {
    const json prepared = As(p, kPrepare, pair(a, b)).Data()["prepareMintingTackleBox"];
    EXPECT_FALSE(prepared["mintable"].get<bool>());
    return prepared["reasons"].dump();
  };

  EXPECT_NE(refusal(rareA, young).find("below level 5"), std::string::npos);
  EXPECT_TRUE(mintAvailable(tackle(rareA)));
  EXPECT_TRUE(As(p, kPrepare, pair(rareA, common)).Data()["prepareMintingTackleBox"]["mintable"].get<bool>());
  const json minted = As(p, kMint, pair(rareA, common)).Data()["mintTackleBox"];
  ASSERT_EQ(minted.size(), 2u);
  EXPECT_EQ(minted[0]["parentTackleAMintingCount"], 1);
  EXPECT_EQ(minted[0]["parentTackleBMintingCount"], 1);
  const std::string coolEnd = gameserver::FormatIsoMs(clock->NowMs() + gameserver::kTackleMintCoolTimeMs);
  for (const auto id : {rareA, common}) {
    SCOPED_TRACE(id);
    const json t = tackle(id);
    EXPECT_EQ(t["mintingCount"], 1);
    EXPECT_EQ(t["mintableAt"], coolEnd);
    EXPECT_FALSE(mintAvailable(t));
  }
  EXPECT_TRUE(tackle(rareB)["mintableAt"].is_null());

  // During the cool time the parent is refused, and so is the mint itself.
  EXPECT_NE(refusal(rareA, rareB).find("mint cool time"), std::string::npos);
  const PeerReply refused = As(p, kMint, pair(rareA, rareB));
  EXPECT_EQ(refused.ErrorCode(), "APP_NOT_MINTABLE");
  EXPECT_EQ(tackle(rareB)["mintingCount"], 0);

  // After it the rare parent mints again; the common one has had its one mint.
  clock->Advance(gameserver::kTackleMintCoolTimeMs);
  EXPECT_TRUE(mintAvailable(tackle(rareA)));
  EXPECT_FALSE(mintAvailable(tackle(common)));
  EXPECT_NE(refusal(common, rareB).find("minted from too often"), std::string::npos);
  (void)As(p, kMint, pair(rareA, rareB)).Data();
  EXPECT_EQ(tackle(rareA)["mintingCount"], 2);
}

// The report names a minted box's parents (none for a bought one) and each repair with the
// hearts before and after; each tackle shows its hearts and mint count.
TEST_F(RunOptionsTest, TheReportShowsMintedBoxesParentsAndEachRepair) {
  const PeerPlayer p = Guest();
  const auto bought = server.AddTackleBox(p.userId, "RARE");
  const auto a = server.AddTackle(p.userId, "EPIC");
  const auto b = server.AddTackle(p.userId, "RARE");
  const auto target = server.AddTackle(p.userId, "RARE");
  const auto material = server.AddTackle(p.userId, "COMMON");
  server.EditState([&](gameserver::ModelState& s) {
    auto& tackles = s.players.at(p.userId).tackles;
    for (const auto id : {a, b}) tackles.at(id).level = 5;
    tackles.at(target).durabilityHearts = 0;
  });
  const json minted =
      As(p, ops::kMintTackleBox, {{"parentTackleAId", a}, {"parentTackleBId", b}}).Data()["mintTackleBox"];
  ASSERT_EQ(minted.size(), 2u);
  (void)As(p, ops::kRepairTackle, {{"tackleId", target}, {"consumingTackleId", material}}).Data();

  const json player = Report()["players"][0];
  const json parents = json::array({std::to_string(a), std::to_string(b)});
  std::size_t mintedBoxes = 0;
  for (const auto& box : player["tackleBoxes"]) {
    SCOPED_TRACE(box.dump());
    if (box["id"] == std::to_string(bought)) {
      EXPECT_EQ(box["parents"], json::array());
    } else {
      EXPECT_EQ(box["parents"], parents);
      ++mintedBoxes;
    }
  }
  EXPECT_EQ(mintedBoxes, 2u);
  for (const auto& t : player["tackles"]) {
    SCOPED_TRACE(t.dump());
    EXPECT_NE(t["id"], std::to_string(material));
    const bool parent = t["id"] == std::to_string(a) || t["id"] == std::to_string(b);
    EXPECT_EQ(t["mintingCount"], parent ? 1 : 0);
    if (t["id"] == std::to_string(target)) {
      EXPECT_EQ(t["hearts"], 3.0);
      EXPECT_EQ(t["rarity"], "RARE");
    }
  }
  ASSERT_EQ(player["repairs"].size(), 1u);
  const json& repair = player["repairs"][0];
  EXPECT_EQ(repair["tackleId"], std::to_string(target));
  EXPECT_EQ(repair["consumedTackleId"], std::to_string(material));
  EXPECT_EQ(repair["heartsBefore"], 0.0);
  EXPECT_EQ(repair["heartsAfter"], 3.0);
  EXPECT_EQ(repair["enhanced"], false);
}

// The mintable tackles' list follows the same count rule as the mint: two mints at most
// without timed tackle work, the rarity's limit with it (COMMON once, the others seven times).
TEST_F(RunOptionsTest, TheMintableListCountsMintsAsTheMintDoes) {
  constexpr const char* kMintable = R"gql(query T { tackles(query: {tackleBoxMintable: true}) { id } })gql";
  struct Row {
    const char* rarity;
    int minted;
    bool plain, timed;  // listed without and with timed tackle work
  };
  const std::vector<Row> rows{
      {"COMMON", 0, true, true},   {"COMMON", 1, true, false}, {"RARE", 1, true, true},
      {"RARE", 2, false, true},    {"EPIC", 6, false, true},   {"EPIC", 7, false, false},
  };
  for (const bool timed : {false, true}) {
    SCOPED_TRACE(timed);
    if (timed) gameserver::SetTimedTackleWork(server, "0");
    const PeerPlayer p = Guest();
    std::vector<std::uint64_t> ids;
    for (const Row& row : rows) {
      ids.push_back(server.AddTackle(p.userId, row.rarity));
      server.EditState([&](gameserver::ModelState& s) { s.players.at(p.userId).tackles.at(ids.back()).mintingCount = row.minted; });
    }
    const json listed = As(p, kMintable).Data()["tackles"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(std::string(rows[i].rarity) + " minted " + std::to_string(rows[i].minted));
      const bool shown = std::any_of(listed.begin(), listed.end(), [&](const json& t) { return t["id"] == std::to_string(ids[i]); });
      EXPECT_EQ(shown, timed ? rows[i].timed : rows[i].plain);
    }
  }
}

// The report names the community each player is in, after a join and again after a leave.
TEST_F(RunOptionsTest, TheReportShowsEachPlayersCommunity) {
  const PeerPlayer joiner = Guest();
  const PeerPlayer loner = Guest();
  std::uint64_t groupId = 0;
  std::string groupName;
  server.ReadState([&](const gameserver::ModelState& s) {
    ASSERT_FALSE(s.social.userGroups.empty());
    groupId = s.social.userGroups.begin()->first;
    groupName = s.social.userGroups.begin()->second.name;
  });
  (void)As(joiner, "mutation($g: BigId!) { joinUserGroup(userGroupId: $g) { id } }", {{"g", std::to_string(groupId)}}).Data();
  const auto groupOf = [&](const json& report, const PeerPlayer& p) {
    for (const auto& player : report["players"])
      if (player["userId"] == std::to_string(p.userId)) return player["userGroup"];
    ADD_FAILURE() << "no player " << p.userId;
    return json();
  };
  json report = Report();
  EXPECT_EQ(groupOf(report, joiner), json({{"id", std::to_string(groupId)}, {"name", groupName}}));
  EXPECT_TRUE(groupOf(report, loner).is_null());
  (void)As(joiner, "mutation { leaveUserGroup }").Data();
  EXPECT_TRUE(groupOf(Report(), joiner).is_null());
}

}  // namespace
}  // namespace kiv::test

namespace kiv::test {
namespace {

// The report names each player's chosen name and avatar; `me` names the web pages under the
// base a test set (a loopback web server), and on the unreachable host without one.
TEST_F(RunOptionsTest, TheReportShowsNamesAndAvatarsAndMeNamesTheWebPagesUnderTheBase) {
  const PeerPlayer named = Guest();
  const PeerPlayer plain = Guest();
  (void)As(named, "mutation($n: String!) { updateMyName(name: $n) { updated } }", {{"n", "Pêcheur"}}).Data();
  (void)As(named, "mutation { updateMyAvatar(avatarId: 4) { updated } }").Data();
  const auto entryOf = [](const json& report, const PeerPlayer& p) {
    for (const auto& player : report["players"])
      if (player["userId"] == std::to_string(p.userId)) return player;
    ADD_FAILURE() << "no player " << p.userId;
    return json();
  };
  const json report = Report();
  EXPECT_EQ(entryOf(report, named)["name"], "Pêcheur");
  EXPECT_EQ(entryOf(report, named)["avatarId"], 4);
  EXPECT_TRUE(entryOf(report, plain)["name"].is_null());
  EXPECT_EQ(entryOf(report, plain)["avatarId"], 1);

  const char* query = "query { me { webProfileUrl invitationDashboardUrl } }";
  json me = As(plain, query).Data()["me"];
  EXPECT_EQ(me["webProfileUrl"], "https://nerolu.invalid/profile");
  server.SetWebPageBaseUrl("https://127.0.0.1:8443/page/");
  me = As(plain, query).Data()["me"];
  EXPECT_EQ(me["webProfileUrl"], "https://127.0.0.1:8443/page/profile");
  EXPECT_EQ(me["invitationDashboardUrl"], "https://127.0.0.1:8443/page/invitations");
}

}  // namespace
}  // namespace kiv::test
