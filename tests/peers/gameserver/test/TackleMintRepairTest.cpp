// The mint and repair side of the server as the mint, box acquisition and repair pages use
// it, through the client's own operation texts: the mint information's DSR, the rates of a
// mint preview, scripted mint outcomes and repair rarity-ups, the repair preview's refusals,
// and the costs that the previews list and the commits charge.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ServerRunOptions.h"
#include "tests/peers/gameserver/test/OperationTexts.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

class TackleMintRepairTest : public PeerTest {
 protected:
  PeerPlayer player = server.CreatePlayer();

  static json Parents(std::uint64_t a, std::uint64_t b) { return {{"parentTackleAId", a}, {"parentTackleBId", b}}; }
  static json Repair(std::uint64_t target, std::uint64_t material) {
    return {{"tackleId", target}, {"consumingTackleId", material}};
  }
  json PrepareMint(std::uint64_t a, std::uint64_t b) {
    return As(player, ops::kPrepareMintingTackleBox, Parents(a, b)).Data()["prepareMintingTackleBox"];
  }
  json PrepareRepair(std::uint64_t target, std::uint64_t material) {
    return As(player, ops::kPrepareRepairingTackle, Repair(target, material)).Data()["prepareRepairingTackle"];
  }
  bool Holds(std::uint64_t tackleId) {
    bool held = false;
    server.ReadState([&](const gameserver::ModelState& s) { held = s.players.at(player.userId).tackles.count(tackleId) > 0; });
    return held;
  }
  std::string RarityOf(std::uint64_t tackleId) {
    std::string rarity;
    server.ReadState([&](const gameserver::ModelState& s) { rarity = s.players.at(player.userId).tackles.at(tackleId).rarity; });
    return rarity;
  }
};

TEST_F(TackleMintRepairTest, TheMintInformationAnswersTheDsrATestSetsToSignedInPlayersOnly) {
  EXPECT_EQ(As(player, ops::kTackleBoxMintInfo).Data()["tackleBoxMintInfo"], json({{"dsr", 50}}));
  for (const int dsr : {0, 34, 100}) {
    server.SetTackleBoxMintDsr(dsr);
    EXPECT_EQ(As(player, ops::kTackleBoxMintInfo).Data()["tackleBoxMintInfo"]["dsr"], dsr);
  }
  EXPECT_EQ(Send(ops::kTackleBoxMintInfo).ErrorCode(), "APP_UNAUTHORIZED");
}

// The rates come from the two parents' rarities in either order, lowest rarity first.
TEST_F(TackleMintRepairTest, PreviewRatesFollowTheParentsRarities) {
  struct Row {
    const char* a;
    const char* b;
    json rates;
  };
  const auto rate = [](const char* rarity, const char* percent) { return json{{"rarity", rarity}, {"rate", percent}}; };
  const std::vector<Row> rows{
      {"COMMON", "COMMON", json::array({rate("COMMON", "90"), rate("UNCOMMON", "10")})},
      {"EPIC", "EPIC", json::array({rate("EPIC", "90"), rate("LEGENDARY", "10")})},
      {"LEGENDARY", "LEGENDARY", json::array({rate("LEGENDARY", "100")})},
      {"RARE", "COMMON", json::array({rate("COMMON", "60"), rate("RARE", "40")})},
      {"COMMON", "RARE", json::array({rate("COMMON", "60"), rate("RARE", "40")})},
      {"UNCOMMON", "LEGENDARY", json::array({rate("UNCOMMON", "60"), rate("LEGENDARY", "40")})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " x " + row.b);
    const auto a = server.AddTackle(player.userId, row.a);
    const auto b = server.AddTackle(player.userId, row.b);
    const json preview = PrepareMint(a, b);
    EXPECT_TRUE(preview["mintable"].get<bool>()) << preview.dump();
    EXPECT_EQ(preview["tackleBoxRarityRates"], row.rates);
  }
}

// Scripted outcomes are used in order: a plain mint makes one box after parent A, a great
// success two; once they are used up a mint is a great success again. The boxes read back
// by id are those the mint answered.
TEST_F(TackleMintRepairTest, ScriptedMintOutcomesMakeOneBoxOrTwoInOrder) {
  server.ScriptMintOutcomes({PeerMintOutcome::OneBox, PeerMintOutcome::GreatSuccess, PeerMintOutcome::OneBox});
  struct Row {
    const char* a;
    const char* b;
    std::vector<std::string> rarities;  // of the boxes, in order
  };
  const std::vector<Row> rows{
      {"RARE", "COMMON", {"RARE"}},
      {"EPIC", "UNCOMMON", {"EPIC", "UNCOMMON"}},
      {"COMMON", "LEGENDARY", {"COMMON"}},
      {"UNCOMMON", "RARE", {"UNCOMMON", "RARE"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " x " + row.b);
    const auto a = server.AddTackle(player.userId, row.a);
    const auto b = server.AddTackle(player.userId, row.b);
    const auto heldBefore = server.TackleBoxIds(player.userId).size();
    const json minted = As(player, ops::kMintTackleBox, Parents(a, b)).Data()["mintTackleBox"];
    ASSERT_EQ(minted.size(), row.rarities.size());
    EXPECT_EQ(server.TackleBoxIds(player.userId).size(), heldBefore + row.rarities.size());
    json ids = json::array();
    for (std::size_t i = 0; i < minted.size(); ++i) {
      EXPECT_EQ(minted[i]["rarity"], row.rarities[i]);
      EXPECT_EQ(minted[i]["parentTackleA"]["id"], std::to_string(a));
      EXPECT_EQ(minted[i]["parentTackleB"]["id"], std::to_string(b));
      ids.push_back(std::stoull(minted[i]["id"].get<std::string>()));
    }
    const json read = As(player, ops::kGetTackleBoxes, {{"tackleBoxesInput", {{"ids", ids}}}}).Data()["tackleBoxes"];
    EXPECT_EQ(read, minted);
  }
}

// A scripted rarity-up lifts the repaired tackle one step and answers `enhanced`; a
// LEGENDARY tackle has no step above, and an unscripted repair keeps the rarity.
TEST_F(TackleMintRepairTest, ARepairRaisesTheRarityOnlyWhenScripted) {
  server.ScriptRepairRarityUps({true, false, true});
  struct Row {
    const char* rarity;
    bool enhanced;
    const char* after;
  };
  const std::vector<Row> rows{
      {"COMMON", true, "UNCOMMON"},
      {"RARE", false, "RARE"},
      {"LEGENDARY", false, "LEGENDARY"},  // scripted, but nothing is above it
      {"EPIC", false, "EPIC"},            // the script is used up
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rarity);
    const auto target = server.AddTackle(player.userId, row.rarity);
    const auto material = server.AddTackle(player.userId, row.rarity);
    server.EditState([&](gameserver::ModelState& s) { s.players.at(player.userId).tackles.at(target).durabilityHearts = 0; });
    const json repaired = As(player, ops::kRepairTackle, Repair(target, material)).Data()["repairTackle"];
    EXPECT_EQ(repaired["enhanced"], row.enhanced);
    EXPECT_EQ(repaired["tackle"]["rarity"], row.after);
    EXPECT_EQ(repaired["tackle"]["broken"], false);
    EXPECT_EQ(RarityOf(target), row.after);
    EXPECT_FALSE(Holds(material));
  }
}

// The preview refuses a listed, upgrading or deck material (and the tackle itself) with the
// reason, without and with timed tackle work; with timed work the commit refuses them too
// and consumes nothing.
TEST_F(TackleMintRepairTest, TheRepairPreviewRefusesAListedUpgradingOrDeckMaterial) {
  enum class Material { Free, Listed, Upgrading, OnDeck, Itself };
  struct Row {
    Material material;
    const char* reason;  // empty: repairable
  };
  const std::vector<Row> rows{
      {Material::Free, ""},
      {Material::Listed, "listed on the market"},
      {Material::Upgrading, "upgrading its level"},
      {Material::OnDeck, "on the deck"},
      {Material::Itself, "cannot repair itself"},
  };
  const auto land = server.LandIds(player.userId).front();
  for (const bool timed : {false, true}) {
    if (timed) gameserver::SetTimedTackleWork(server, "0");
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(timed ? "timed, " : "") + (*row.reason ? row.reason : "free"));
      const auto target = server.AddTackle(player.userId, "RARE");
      const auto material = row.material == Material::Itself ? target : server.AddTackle(player.userId, "EPIC");
      server.EditState([&](gameserver::ModelState& s) {
        auto& t = s.players.at(player.userId).tackles.at(material);
        if (row.material == Material::Listed) t.listPrice = "3";
        if (row.material == Material::Upgrading) t.levelUpEndsAtMs = clock->NowMs() + 60000;
      });
      if (row.material == Material::OnDeck) server.PutOnDeck(player.userId, 2, land, material);
      const json preview = PrepareRepair(target, material);
      if (!*row.reason) {
        EXPECT_TRUE(preview["repairable"].get<bool>()) << preview.dump();
        EXPECT_EQ(preview["reasons"], json::array());
        continue;
      }
      EXPECT_FALSE(preview["repairable"].get<bool>());
      ASSERT_EQ(preview["reasons"].size(), 1u) << preview.dump();
      EXPECT_NE(preview["reasons"][0].get<std::string>().find(row.reason), std::string::npos) << preview.dump();
      if (!timed) continue;
      EXPECT_EQ(As(player, ops::kRepairTackle, Repair(target, material)).ErrorCode(), "APP_NOT_REPAIRABLE");
      EXPECT_TRUE(Holds(material));
    }
  }
}

// With costs set, the mint preview lists the UT and squid costs with whether each is
// payable, the commits charge them (the squids are consumed, oldest first), and a balance
// short of a cost is refused with the reason in the preview and at the commit, which then
// changes nothing.
TEST_F(TackleMintRepairTest, MintAndRepairChargeThePreviewsCostsAndRefuseAShortfall) {
  for (const auto& [mintUt, squids, repairUt] : {std::tuple{"-1", 0, "0"}, std::tuple{"1", -1, "0"}, std::tuple{"1", 0, "x"}})
    EXPECT_THROW(gameserver::SetTackleCosts(server, mintUt, squids, repairUt), std::invalid_argument) << mintUt << repairUt;
  gameserver::SetTackleCosts(server, "20", 2, "4.5");
  server.SetBalance(player.userId, {.ut = "25"});
  const auto oldSquid = server.AddItem(player.userId, "3001", "XT1");
  clock->Advance(1000);
  const auto newSquid = server.AddItem(player.userId, "3001", "XT1");
  clock->Advance(1000);
  const auto newestSquid = server.AddItem(player.userId, "3001", "XT1");
  const auto a = server.AddTackle(player.userId, "RARE");
  const auto b = server.AddTackle(player.userId, "RARE");
  const auto cost = [](const char* type, const char* amount, bool payable) {
    return json{{"amount", amount}, {"payable", payable}, {"type", type}};
  };

  json preview = PrepareMint(a, b);
  EXPECT_TRUE(preview["mintable"].get<bool>()) << preview.dump();
  EXPECT_EQ(preview["costs"], json::array({cost("UT", "20", true), cost("XT1", "2", true)}));
  (void)As(player, ops::kMintTackleBox, Parents(a, b)).Data();
  EXPECT_EQ(server.Balance(player.userId).ut, "5");
  EXPECT_EQ(server.ItemIds(player.userId), std::vector<std::uint64_t>{newestSquid}) << oldSquid << " " << newSquid;

  // Short of both: the preview says so, the commit refuses, nothing is spent or counted.
  const auto c = server.AddTackle(player.userId, "EPIC");
  const auto d = server.AddTackle(player.userId, "EPIC");
  preview = PrepareMint(c, d);
  EXPECT_FALSE(preview["mintable"].get<bool>());
  EXPECT_EQ(preview["costs"], json::array({cost("UT", "20", false), cost("XT1", "2", false)}));
  EXPECT_NE(preview["reasons"].dump().find("UT balance is not enough"), std::string::npos) << preview.dump();
  EXPECT_NE(preview["reasons"].dump().find("Not enough squids"), std::string::npos) << preview.dump();
  const auto boxes = server.TackleBoxIds(player.userId);
  const PeerReply refused = As(player, ops::kMintTackleBox, Parents(c, d));
  EXPECT_EQ(refused.ErrorCode(), "APP_NOT_MINTABLE");
  EXPECT_NE(refused.ErrorMessage().find("UT balance is not enough"), std::string::npos) << refused.ErrorMessage();
  EXPECT_EQ(server.TackleBoxIds(player.userId), boxes);
  EXPECT_EQ(server.Balance(player.userId).ut, "5");
  for (const auto& t : server.Tackles(player.userId))
    if (t.id == c || t.id == d) EXPECT_EQ(t.mintingCount, 0);

  // A repair: 5 UT cover the 4.5; the next one is short by the 0.5 left.
  EXPECT_TRUE(PrepareRepair(a, c)["repairable"].get<bool>());
  (void)As(player, ops::kRepairTackle, Repair(a, c)).Data();
  EXPECT_EQ(server.Balance(player.userId).ut, "0.5");
  preview = PrepareRepair(b, d);
  EXPECT_FALSE(preview["repairable"].get<bool>());
  EXPECT_EQ(preview["reasons"], json::array({"The UT balance is not enough: 4.5 UT are needed."}));
  const PeerReply shortRepair = As(player, ops::kRepairTackle, Repair(b, d));
  EXPECT_EQ(shortRepair.ErrorCode(), "APP_NOT_REPAIRABLE");
  EXPECT_TRUE(Holds(d));
  EXPECT_EQ(server.Balance(player.userId).ut, "0.5");
}

}  // namespace
}  // namespace kiv::test
