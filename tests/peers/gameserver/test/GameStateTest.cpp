// The local game server's model: sign-in, the deck, energy, fishing games and the shop hold
// together across requests.

#include <gtest/gtest.h>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/test/OperationTexts.h"
#include "tests/peers/gameserver/test/PeerTestClient.h"

namespace kiv::test {
namespace {

using gameserver::Amount;
using gameserver::ModelState;
using gameserver::TopNewsState;
using gameserver::WhaleState;

// Adds decimal texts exactly, starting from a default Amount that counts as zero. Every text must
// be one that Parse accepts, because the result is dereferenced without a check; an empty list
// gives zero.
Amount Sum(const std::vector<std::string>& texts) {
  Amount total;
  for (const auto& t : texts) total = total + *Amount::Parse(t);
  return total;
}

// Token amounts hold every value of the 96-bit decimal exactly: up to 28 places, up to
// 2^96 - 1 in magnitude.
TEST(AmountTest, KeepsEveryPlaceOfTheDecimalAndRefusesWhatItCannotHold) {
  // The rows pair each limit with the first value past it: 28 places are read and 29 refused, 2^96
  // - 1 is read and 2^96 refused. The others cover a dropped trailing zero, a bare point, an
  // exponent and an empty text.
  const struct {
    const char* text;
    const char* read;  // the shortest text back; null: refused
  } cases[] = {
      {"10.000000000000000001", "10.000000000000000001"},
      {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
      {"-1.50", "-1.5"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"79228162514264337593543950336", nullptr},
      {"0.00000000000000000000000000001", nullptr},
      {"1.", nullptr},
      {"1e3", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = Amount::Parse(c.text);
    // A wrong verdict ends the test here, and the trace names the text that caused it.
    ASSERT_EQ(read.has_value(), c.read != nullptr);
    if (read) {
      EXPECT_EQ(read->Text(), c.read);
    }
  }
  // Binary floating point would leave about 5.6e-17 here; the decimal must leave nothing, and zero
  // must print without a sign or places.
  EXPECT_EQ((Sum({"0.1", "0.2"}) - *Amount::Parse("0.3")).Text(), "0");
  // The sum needs 20 significant digits, more than a double can keep, so its last digit (1 + 8 =
  // 9) shows whether any were lost.
  EXPECT_EQ(Sum({"10.000000000000000001", "0.123456789012345678"}).Text(), "10.123456789012345679");
  // Ceiling rounds towards plus infinity: the smallest fraction above 2 gives 3, while -2.5 gives
  // -2 and not -3.
  const struct {
    const char* text;
    std::int64_t ceiling;
  } ceilings[] = {{"2", 2}, {"2.0000000000000000000000000001", 3}, {"-2.5", -2}, {"0", 0}};
  for (const auto& c : ceilings) EXPECT_EQ(Amount::Parse(c.text)->Ceiling(), c.ceiling) << c.text;
}

// The tests act in two ways: requests go through Send and As like a client's, while calls on
// server set up or read the model directly. Time moves only when a test advances the manual clock,
// so the expected timestamps are exact.
class GameStateTest : public PeerTest {
 protected:
  // The player's first land with its first tackle on cell 1.
  void DeckWithTackle(const PeerPlayer& p) {
    // Sets the cell in the model without a setDeckItems request, so tests about games don't depend
    // on that operation. A player without a land or a tackle makes at(0) throw.
    server.PutOnDeck(p.userId, 1, server.LandIds(p.userId).at(0), server.TackleIds(p.userId).at(0));
  }
  // Reads the deck by request, so the checks see what a client would see.
  json Deck(const PeerPlayer& p) { return As(p, ops::kGetDeckInfo).Data()["deck"]; }
};

// Follows one address through a wrong code, sign-up, a spent code, sign-in and the extra
// authenticator step. The steps build on each other: the later ones need the account that the
// sign-up creates.
TEST_F(GameStateTest, SignsUpAndInWithAMailedCode) {
  const std::string email = "angler@example.com";
  const json sent = Send(ops::kRequestSignInUpEmail, {{"emailAddress", email}}).Data()["requestSignInUpEmail"];
  EXPECT_EQ(sent["sent"], true);
  // The clock stands at 2025-01-01T00:00:00Z, so the next mail is allowed one minute after this
  // one.
  EXPECT_EQ(sent["resendableAt"], "2025-01-01T00:01:00Z");
  const std::string code = server.MailedCode(email).value();

  // A wrong code is answered with an empty token and a reason. It must not use up the mailed code,
  // which the next step still sends successfully.
  json wrong = Send(ops::kSignInUp, {{"signInUpInput", {{"emailAddress", email}, {"verificationCode", "000000x"}}}})
                   .Data()["signInUp"];
  EXPECT_EQ(wrong["accessToken"], "");
  EXPECT_EQ(wrong["reasons"].size(), 1u);

  const json up = Send(ops::kSignInUp, {{"signInUpInput", {{"emailAddress", email}, {"verificationCode", code}}}})
                      .Data()["signInUp"];
  EXPECT_EQ(up["type"], "SIGN_UP");
  // Ids arrive as JSON strings and are turned into numbers for the model's calls; a text that is
  // no number makes stoull throw.
  const PeerPlayer player{std::stoull(up["userId"].get<std::string>()), up["accessToken"]};
  EXPECT_EQ(server.PlayerOfToken(player.accessToken), player.userId);
  EXPECT_EQ(As(player, ops::kGetMe).Data()["me"]["email"], email);

  // A code serves once; a new one signs the same player in.
  EXPECT_EQ(Send(ops::kSignInUp, {{"signInUpInput", {{"emailAddress", email}, {"verificationCode", code}}}})
                .Data()["signInUp"]["accessToken"],
            "");
  (void)Send(ops::kRequestSignInUpEmail, {{"emailAddress", email}});
  // The code is fetched again after the second mail, because the first one was spent by the
  // sign-up.
  const json in = Send(ops::kSignInUp, {{"signInUpInput", {{"emailAddress", email},
                                                           {"verificationCode", *server.MailedCode(email)}}}})
                      .Data()["signInUp"];
  EXPECT_EQ(in["type"], "SIGN_IN");
  EXPECT_EQ(in["userId"], up["userId"]);

  // An account with authenticator codes asks for one before it gives a token.
  server.SetOtpCode(player.userId, "123456");
  (void)Send(ops::kRequestSignInUpEmail, {{"emailAddress", email}});
  // Kept changeable because the same input is sent twice, the second time with the authenticator
  // code added.
  json input = {{"emailAddress", email}, {"verificationCode", *server.MailedCode(email)}};
  const json otp = Send(ops::kSignInUp, {{"signInUpInput", input}}).Data()["signInUp"];
  EXPECT_EQ(otp["type"], "OTP_REQUIRED");
  EXPECT_EQ(otp["authMethods"], json::array({"OTP"}));
  EXPECT_EQ(otp["accessToken"], "");
  // The mailed code is still the one from the first attempt, so an OTP_REQUIRED answer must leave
  // it unspent.
  input["otpToken"] = "123456";
  EXPECT_NE(Send(ops::kSignInUp, {{"signInUpInput", input}}).Data()["signInUp"]["accessToken"], "");

  // An address without an at sign is refused through the sent field of a normal reply.
  EXPECT_EQ(Send(ops::kRequestSignInUpEmail, {{"emailAddress", "no-at-sign"}}).Data()["requestSignInUpEmail"]["sent"],
            false);
}

// A guest gets an account and a token at once but stays uninitialised until a valid initialize
// request. The refused attempt comes first, to show that it leaves the profile open for the
// second.
TEST_F(GameStateTest, AGuestStartsAndInitialisesItsProfile) {
  const json guest = Send(ops::kStartAsGuest).Data()["startAsGuest"];
  const PeerPlayer p{std::stoull(guest["userId"].get<std::string>()), guest["accessToken"]};
  const json me = As(p, ops::kGetMe).Data();
  EXPECT_EQ(me["me"]["guest"], true);
  EXPECT_EQ(me["me"]["initialized"], false);
  EXPECT_EQ(me["inGame"], false);

  // Two inputs are wrong at once, and each must be reported in its own list; a check that stopped
  // at the first would leave invitationCodeReasons empty.
  const json refused = As(p, ops::kInitialize, {{"initializeInput", {{"avatarId", 3}, {"name", ""},
                                                                      {"invitationCode", "NOPE"}}}})
                           .Data()["initialize"];
  EXPECT_EQ(refused["initialized"], false);
  EXPECT_EQ(refused["nameReasons"].size(), 1u);
  EXPECT_EQ(refused["invitationCodeReasons"].size(), 1u);
  EXPECT_EQ(As(p, ops::kGetMe).Data()["me"]["initialized"], false);

  // A null invitation code means none was given and is accepted, unlike the unknown code above.
  const json done = As(p, ops::kInitialize, {{"initializeInput", {{"avatarId", 3}, {"name", "Kai"},
                                                                   {"invitationCode", nullptr}}}})
                        .Data()["initialize"];
  EXPECT_EQ(done["initialized"], true);
  const json after = As(p, ops::kGetMe, {{"size", "W256"}}).Data()["me"];
  EXPECT_EQ(after["name"], "Kai");
  EXPECT_EQ(after["initialized"], true);
  EXPECT_EQ(after["avatar"]["id"], 3);
}

// Covers the whole-deck and the single-cell operation, then a set of inputs that must each be
// refused without changing which cells are in use.
TEST_F(GameStateTest, DeckChangesShowInLaterReadsAndForeignHoldingsAreRefused) {
  const PeerPlayer p = server.CreatePlayer();
  const PeerPlayer other = server.CreatePlayer();
  const std::uint64_t land1 = server.LandIds(p.userId).at(0);
  const std::uint64_t land2 = server.AddLand(p.userId);
  const std::uint64_t tackle = server.TackleIds(p.userId).at(0);
  const std::uint64_t item = server.AddItem(p.userId, "3001");
  EXPECT_TRUE(Deck(p)["items"].empty());

  // The cells complement each other: the first has a tackle and no item, the second an item and no
  // tackle, so both null cases are read back below.
  const json inputs = json::array({{{"itemId", nullptr}, {"landId", land1}, {"position", 1}, {"tackleId", tackle}},
                                   {{"itemId", item}, {"landId", land2}, {"position", 2}, {"tackleId", nullptr}}});
  const json set = As(p, ops::kSetDeckItems, {{"deckItemInputs", inputs}}).Data()["setDeckItems"];
  EXPECT_EQ(set["items"].size(), 2u);
  const json deck = Deck(p);
  ASSERT_EQ(deck["items"].size(), 2u);
  EXPECT_EQ(deck["items"][0]["position"], 1);
  EXPECT_EQ(deck["items"][0]["tackle"]["id"], std::to_string(tackle));
  EXPECT_TRUE(deck["items"][0]["item"].is_null());
  EXPECT_EQ(deck["items"][1]["land"]["id"], std::to_string(land2));
  EXPECT_EQ(deck["items"][1]["item"]["id"], std::to_string(item));
  EXPECT_TRUE(deck["items"][1]["tackle"].is_null());
  // The tackle's skill reaches just the cell it lies on, so cell 2 isn't listed.
  EXPECT_EQ(deck["skills"][0]["tackleSkill"]["positionsInRange"], json::array({1}));

  // One cell changes with setDeckItem; the rest stays.
  const json one = As(p, ops::kSetDeckItem,
                      {{"deckItemInput", {{"itemId", nullptr}, {"landId", land2}, {"position", 2}, {"tackleId", nullptr}}}})
                       .Data()["setDeckItem"];
  // The reply carries the position alone, so the effect on the cell has to be read from the deck.
  EXPECT_EQ(one, (json{{"position", 2}}));
  // A null itemId takes the item off the cell, while the land stays and keeps position 2 in use.
  EXPECT_TRUE(Deck(p)["items"][1]["item"].is_null());
  EXPECT_EQ(server.DeckPositions(p.userId), (std::vector<int>{1, 2}));

  const std::uint64_t foreignTackle = server.TackleIds(other.userId).at(0);
  // Each row breaks one rule: another player's tackle, another player's land, a position off the
  // deck, one tackle on two cells, and two lands on one cell. Everything else in a row is valid,
  // so the refusal has a single cause.
  const json refusals[] = {
      json::array({{{"landId", land1}, {"position", 1}, {"tackleId", foreignTackle}}}),
      json::array({{{"landId", server.LandIds(other.userId).at(0)}, {"position", 1}}}),
      json::array({{{"landId", land1}, {"position", 17}}}),
      json::array({{{"landId", land1}, {"position", 1}, {"tackleId", tackle}},
                   {{"landId", land2}, {"position", 2}, {"tackleId", tackle}}}),
      json::array({{{"landId", land1}, {"position", 1}}, {{"landId", land2}, {"position", 1}}}),
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.dump());
    const PeerReply reply = As(p, ops::kSetDeckItems, {{"deckItemInputs", r}});
    EXPECT_EQ(reply.ErrorCode(), "APP_INVALID_DECK_ITEM");
    EXPECT_TRUE(reply.body["data"]["setDeckItems"].is_null());
    // The positions come from the model after each refusal, so a rejected list that was partly
    // stored, such as position 17, would show up here.
    EXPECT_EQ(server.DeckPositions(p.userId), (std::vector<int>{1, 2}));
  }
}

// Compares the preview of prepareStartingGame with what startGame then does; both must reach the
// same verdict for each combination.
TEST_F(GameStateTest, AGameIsStartableOnlyWithATackleOnTheDeckAndEnergyLeft) {
  // Reasons add up, one for each unmet condition. A start costs 1 energy, so 0.5 isn't enough, and
  // without a tackle the last row has two reasons.
  const struct {
    bool tackleOnDeck;
    const char* energy;
    bool startable;
    std::size_t reasons;
  } cases[] = {{true, "5", true, 0}, {false, "5", false, 1}, {true, "0", false, 1}, {false, "0.5", false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tackleOnDeck ? "tackle " : "no tackle ") + c.energy);
    // Each row needs its own player, because a game started in an earlier row would still be
    // running and block the next start.
    const PeerPlayer p = server.CreatePlayer();
    // The land is placed in every row, so the tackle is the only difference on the deck.
    server.PutOnDeck(p.userId, 1, server.LandIds(p.userId).at(0),
                     c.tackleOnDeck ? std::optional(server.TackleIds(p.userId).at(0)) : std::nullopt);
    server.SetEnergy(p.userId, c.energy, "20");
    const json prepared = As(p, ops::kPrepareStartingGame).Data()["prepareStartingGame"];
    EXPECT_EQ(prepared["startable"], c.startable);
    EXPECT_EQ(prepared["reasons"].size(), c.reasons);
    EXPECT_EQ(prepared["energy"]["current"], Amount::Parse(c.energy)->Text());
    const PeerReply start = As(p, ops::kStartGame, {{"clientTime", "2025-01-01T00:00:00Z"}});
    if (c.startable) {
      EXPECT_FALSE(start.body.contains("errors"));
      EXPECT_TRUE(server.InGame(p.userId));
    } else {
      EXPECT_EQ(start.ErrorCode(), "APP_CANNOT_START_GAME");
      EXPECT_FALSE(server.InGame(p.userId));
      // A refused start must not take the energy it would have cost.
      EXPECT_EQ(server.EnergyNow(p.userId), Amount::Parse(c.energy)->Text());
    }
  }
}

// Energy comes back one point per interval up to the maximum, measured on the manual clock.
TEST_F(GameStateTest, EnergyRefillsOnThePeersClock) {
  const PeerPlayer p = server.CreatePlayer();
  server.SetEnergyRefillIntervalMs(60000);
  server.SetEnergy(p.userId, "0", "2");
  json energy = As(p, "query { energy { current max willBeRefilledAt willBeFullyRefilledAt } }").Data()["energy"];
  // From 0 of 2, with one point a minute, the next point is due after 60 s and the full amount
  // after 120 s.
  EXPECT_EQ(energy, (json{{"current", "0"}, {"max", "2"}, {"willBeRefilledAt", "2025-01-01T00:01:00Z"},
                          {"willBeFullyRefilledAt", "2025-01-01T00:02:00Z"}}));
  // Stops one millisecond short of the interval; the next millisecond must bring the point, which
  // pins the boundary exactly.
  clock->Advance(59999);
  EXPECT_EQ(server.EnergyNow(p.userId), "0");
  clock->Advance(1);
  EXPECT_EQ(server.EnergyNow(p.userId), "1");
  // The clock now stands at 60 s + 600 s = 11 minutes. Eleven intervals have passed, but the
  // energy stops at its maximum of 2.
  clock->Advance(10 * 60000);
  energy = As(p, "query { energy { current willBeFullyRefilledAt } }").Data()["energy"];
  EXPECT_EQ(energy["current"], "2");
  EXPECT_EQ(energy["willBeFullyRefilledAt"], "2025-01-01T00:11:00Z");  // full: now
}

// Plays one game on a fixed script and checks the money at each step. The clock moves to 1 s, 5 s
// and 7 s after the start, and each expected value below depends on those times.
TEST_F(GameStateTest, CatchesPayLiveHitsOnlyAndTheFinishTotalsMatch) {
  const PeerPlayer p = server.CreatePlayer();
  DeckWithTackle(p);
  // Each entry begins with the delay after the game's start and the time the hit lasts, both in
  // milliseconds. The first is live from 1 s to 4 s, weighs 2.25 and pays 2.5; the third would
  // come at 20 s, long after the finish.
  server.ScriptHits(p.userId, {{1000, 3000, 1, "M", "2.25", "2.5", "1002"},
                               {5000, 2000, 1, "S", "0.75", "4", "1001"},
                               {20000, 2000, 1, "L", "9", "8", "1003"}});
  const json started = As(p, ops::kStartGame, {{"clientTime", "2025-01-01T00:00:00Z"}}).Data()["startGame"];
  // The first hit is still a second away, and hits aren't announced early unless a test asks for
  // it.
  EXPECT_TRUE(started["hits"].empty());
  EXPECT_EQ(started["willEndAt"], "2025-01-01T00:01:00Z");
  EXPECT_EQ(server.EnergyNow(p.userId), "19");
  EXPECT_EQ(As(p, ops::kCheckInGame).Data()["inGame"], true);

  // Lands exactly on the first hit's start, so a hit must be live from its first millisecond.
  clock->Advance(1000);
  json hits = As(p, ops::kPollGame).Data()["pollGame"]["hits"];
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["zavoType"], "M");
  EXPECT_EQ(hits[0]["hitAt"], "2025-01-01T00:00:01Z");
  EXPECT_EQ(hits[0]["expiresAt"], "2025-01-01T00:00:04Z");
  const std::string first = hits[0]["id"];
  EXPECT_EQ(As(p, ops::kPollGame).Data()["pollGame"]["hits"][0]["id"], first);  // the same hit while it lasts

  const std::size_t itemsBefore = server.ItemIds(p.userId).size();
  const json caught = As(p, ops::kCatchZavo, {{"hitId", first}}).Data()["catchZavo"];
  EXPECT_EQ(caught["caught"]["weight"], "2.25");
  EXPECT_EQ(caught["caught"]["itemMaster"]["kind"], "ZAVO");
  EXPECT_EQ(caught["firstCatch"], true);
  EXPECT_TRUE(caught["missed"].is_null());
  EXPECT_EQ(caught["yields"][0]["amount"], "2.5");
  EXPECT_EQ(caught["yields"][0]["parameters"][0]["type"], "BASE");
  EXPECT_EQ(caught["summary"]["yields"][0]["amount"], "2.5");
  EXPECT_EQ(caught["summary"]["zavoTypeSummaries"][0]["count"], 1);
  // The catch also becomes an item the player owns, besides the payment into the balance.
  EXPECT_EQ(server.ItemIds(p.userId).size(), itemsBefore + 1);
  EXPECT_EQ(server.Balance(p.userId).ut, "2.5");
  EXPECT_TRUE(As(p, ops::kPollGame).Data()["pollGame"]["hits"].empty());

  // A caught, an expired and an unknown hit all miss and pay nothing.
  clock->Advance(4000);
  // The clock is at 5 s, where the second hit starts; the first has been caught, so the second is
  // at index 0.
  const std::string second = As(p, ops::kPollGame).Data()["pollGame"]["hits"][0]["id"];
  // Reaches 7 s, the exact end of the second hit (5 s + 2 s). The poll must be empty, so the end
  // itself no longer counts as live.
  clock->Advance(2000);
  EXPECT_TRUE(As(p, ops::kPollGame).Data()["pollGame"]["hits"].empty());
  for (const std::string& id : {first, second, std::string("12345")}) {
    SCOPED_TRACE(id);
    const json missed = As(p, ops::kCatchZavo, {{"hitId", id}}).Data()["catchZavo"];
    EXPECT_TRUE(missed["caught"].is_null());
    EXPECT_TRUE(missed["yields"].empty());
    // A hit of this game that can't be caught any more is described in missed; an unknown id has
    // nothing to describe, so both fields are null.
    EXPECT_EQ(missed["missed"].is_null(), id == "12345");
  }
  EXPECT_EQ(server.Balance(p.userId).ut, "2.5");
  const json summary = As(p, ops::kCurrentGameSummary).Data()["currentGameSummary"];
  EXPECT_EQ(summary["yields"], json::array({{{"amount", "2.5"}, {"type", "UT"}}}));
  EXPECT_EQ(As(p, ops::kCurrentGameDeck).Data()["currentGameDeck"]["items"][0]["tackle"]["durabilityHearts"], 3.0);

  // The third hit has not come yet when the game finishes.
  const json finished = As(p, ops::kFinishGame).Data()["finishGame"];
  // Only hits that had come by the finish are listed, so the one due at 20 s is absent.
  ASSERT_EQ(finished["hits"].size(), 2u);
  EXPECT_EQ(finished["hits"][0]["result"], "SUCCESS");
  EXPECT_EQ(finished["hits"][0]["firstCatch"], true);
  EXPECT_EQ(finished["hits"][1]["result"], "MISS");
  EXPECT_EQ(finished["yields"], json::array({{{"amount", "2.5"}}}));
  EXPECT_EQ(finished["totalWeight"], "2.25");
  EXPECT_EQ(finished["spentEnergyAmount"], "1");
  // The clock advanced 1000 + 4000 + 2000 ms since the start.
  EXPECT_EQ(finished["playSeconds"], 7);
  EXPECT_EQ(finished["turbo"], false);
  EXPECT_FALSE(server.InGame(p.userId));
  // The first finish closed the game, so a repeated one is an error and can't settle it twice.
  EXPECT_EQ(As(p, ops::kFinishGame).ErrorCode(), "APP_NOT_IN_GAME");
}

// The game's end cuts off hits whatever their own times say, yet the game stays open until the
// player finishes it.
TEST_F(GameStateTest, NoHitComesOrCanBeCaughtAfterTheGameEnds) {
  const PeerPlayer p = server.CreatePlayer();
  DeckWithTackle(p);
  // The first hit would last from 59 s to 62 s, across the end at 60 s; the second would start at
  // 61 s, after it.
  server.ScriptHits(p.userId, {{59000, 3000, 1, "S", "1", "1", "1001"}, {61000, 3000, 1, "S", "1", "1", "1001"}});
  (void)As(p, ops::kStartGame, json::object()).Data();
  clock->Advance(59500);
  const std::string id = As(p, ops::kPollGame).Data()["pollGame"]["hits"].at(0)["id"];
  // At 61.5 s both hits would be live by their own times, so an empty poll can only come from the
  // end of the game.
  clock->Advance(2000);  // the game ended at 60 s
  EXPECT_TRUE(As(p, ops::kPollGame).Data()["pollGame"]["hits"].empty());
  EXPECT_TRUE(As(p, ops::kCatchZavo, {{"hitId", id}}).Data()["catchZavo"]["caught"].is_null());
  EXPECT_TRUE(server.InGame(p.userId));  // until it is finished
  const json finished = As(p, ops::kFinishGame).Data()["finishGame"];
  ASSERT_EQ(finished["hits"].size(), 1u);
  EXPECT_EQ(finished["hits"][0]["result"], "MISS");
  // The time played stops at the game's length, although 61.5 s have passed.
  EXPECT_EQ(finished["playSeconds"], 60);
  EXPECT_EQ(server.Balance(p.userId).ut, "0");
}

// Runs one hit for each outcome through a single game and compares the results in script order.
TEST_F(GameStateTest, TheFinishNamesHowEachLostHitGotAway) {
  const PeerPlayer p = server.CreatePlayer();
  DeckWithTackle(p);
  // Rates of 0 and 100 leave nothing to chance. The last row sets both a certain line break and a
  // broken tackle but expects MISS, because these count only when the player taps the hit.
  struct Case {
    const char* name;
    std::string lineBreakRate;
    bool tackleBroken;
    bool tackleRevived;
    bool tapped;
    const char* result;
  };
  const Case cases[] = {{"caught", "0", false, false, true, "SUCCESS"},
                        {"the line broke", "100", false, false, true, "LINE_BROKEN"},
                        {"the tackle broke", "0", true, false, true, "TACKLE_BROKEN"},
                        {"the tackle broke and was revived", "0", false, true, true, "TACKLE_BROKEN"},
                        {"never tapped", "100", true, false, false, "MISS"}};
  std::vector<kiv::test::ScriptedHit> script;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    kiv::test::ScriptedHit hit;
    // Hits start at 1, 5, 9, 13 and 17 s, so each is over before the next begins.
    hit.afterMs = 1000 + 4000 * static_cast<std::int64_t>(i);
    hit.lineBreakRate = cases[i].lineBreakRate;
    hit.tackleBroken = cases[i].tackleBroken;
    hit.tackleRevived = cases[i].tackleRevived;
    script.push_back(hit);
  }
  server.ScriptHits(p.userId, script);
  // A minute of notice covers the whole script, so the start's reply already holds every id and
  // the loop needs no polls.
  server.SetHitAnnounceAheadMs(60000);
  const json announced = As(p, ops::kStartGame, json::object()).Data()["startGame"]["hits"];
  ASSERT_EQ(announced.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The taps fall at 1.5, 5.5, 9.5, 13.5 and 17.5 s, half a second into each hit. The clock has
    // to move before an untapped hit is skipped, or later taps would come too early.
    clock->Advance(i == 0 ? 1500 : 4000);  // inside the hit's three seconds
    if (!cases[i].tapped) continue;
    const json reply = As(p, ops::kCatchZavo, {{"hitId", announced[i]["id"]}}).Data()["catchZavo"];
    EXPECT_EQ(reply["caught"].is_null(), std::string(cases[i].result) != "SUCCESS") << cases[i].name;
  }
  // Moves to 21.5 s, past the end of the last hit at 20 s, so the untapped one has run out before
  // the finish.
  clock->Advance(4000);
  const json finished = As(p, ops::kFinishGame).Data()["finishGame"];
  ASSERT_EQ(finished["hits"].size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(finished["hits"][i]["result"], cases[i].result) << cases[i].name;
}

// While a game runs, its deck is fixed and neither a start nor its preview is allowed.
TEST_F(GameStateTest, ARunningGameRefusesDeckChangesAndASecondStart) {
  const PeerPlayer p = server.CreatePlayer();
  DeckWithTackle(p);
  (void)As(p, ops::kStartGame, json::object()).Data();
  EXPECT_EQ(As(p, ops::kStartGame, json::object()).ErrorCode(), "APP_IN_GAME");
  EXPECT_EQ(As(p, ops::kPrepareStartingGame).ErrorCode(), "APP_IN_GAME");
  const json input = json::array({{{"landId", server.LandIds(p.userId).at(0)}, {"position", 2}}});
  EXPECT_EQ(As(p, ops::kSetDeckItems, {{"deckItemInputs", input}}).ErrorCode(), "APP_IN_GAME");
  // The refused change asked for cell 2, so only the cell set up before the game may be in use.
  EXPECT_EQ(server.DeckPositions(p.userId), std::vector<int>{1});
}

TEST_F(GameStateTest, SeededGamesRepeatForTheSameSeed) {
  // Two servers with the same seed and the same steps see the same hits at the same times.
  auto clockA = std::make_shared<ManualClock>();
  // Each server has its own clock, because the loop plays one game to its end before the other
  // begins. On a shared clock the second game's timestamps would be a minute later and never
  // match.
  auto clockB = std::make_shared<ManualClock>();
  LocalGameServer a(clockA), b(clockB);
  std::vector<std::string> seen[2];
  int k = 0;
  for (const auto& pair : {std::pair{&a, clockA.get()}, std::pair{&b, clockB.get()}}) {
    LocalGameServer& s = *pair.first;
    // The seed is set before the player and the game exist, so both runs take every step from the
    // same starting point.
    s.SetSeed(42);
    const PeerPlayer p = s.CreatePlayer();
    s.PutOnDeck(p.userId, 1, s.LandIds(p.userId).at(0), s.TackleIds(p.userId).at(0));
    s.PutOnDeck(p.userId, 2, s.AddLand(p.userId), s.AddTackle(p.userId));
    // These requests go to the two local servers and not to the fixture's, so port and token are
    // given by hand.
    SendOptions o;
    o.token = p.accessToken;
    (void)SendTo(s.Port(), ops::kStartGame, json::object(), o);
    // Sixty steps of one second cover the whole game. A hit that lasts over several polls is
    // recorded each time, which also compares how long it stays.
    for (int step = 0; step < 60; ++step) {
      pair.second->Advance(1000);
      const json hits = SendTo(s.Port(), ops::kPollGame, json::object(), o).Data()["pollGame"]["hits"];
      for (const auto& h : hits)
        seen[k].push_back(h["hitAt"].get<std::string>() + "@" + std::to_string(h["position"].get<int>()) +
                          h["zavoType"].get<std::string>());
    }
    ++k;
  }
  // Two games without hits would be equal too, so the comparison needs at least one hit to mean
  // anything.
  EXPECT_FALSE(seen[0].empty());
  EXPECT_EQ(seen[0], seen[1]);
}

// A turbo game pays all its hits in one request, without a start, polls or catches, and must leave
// no running game behind.
TEST_F(GameStateTest, ATurboGameSettlesAWholeGameAtOnce) {
  const PeerPlayer p = server.CreatePlayer();
  DeckWithTackle(p);
  EXPECT_EQ(As(p, ops::kDoTurboGame).ErrorCode(), "APP_TURBO_GAME_UNAVAILABLE");
  server.SetTurboGameAvailable(p.userId, true);
  EXPECT_EQ(As(p, ops::kPrepareStartingGame).Data()["prepareStartingGame"]["turboGameAvailable"], true);
  // The clock isn't moved, yet the hit at 9 s counts as well: 1.5 + 6 gives the 7.5 expected
  // below.
  server.ScriptHits(p.userId, {{1000, 2000, 1, "S", "1", "1.5", "1001"}, {9000, 2000, 1, "L", "3", "6", "1003"}});
  const json result = As(p, ops::kDoTurboGame).Data()["doTurboGame"];
  EXPECT_EQ(result["turbo"], true);
  EXPECT_EQ(result["yields"][0]["amount"], "7.5");
  EXPECT_EQ(result["hits"].size(), 2u);
  EXPECT_EQ(server.Balance(p.userId).ut, "7.5");
  // A turbo game costs the same single point of energy as a played one.
  EXPECT_EQ(server.EnergyNow(p.userId), "19");
  EXPECT_FALSE(server.InGame(p.userId));
}

// Goes through a price out of reach, an unknown item, two purchases and an item that is sold out.
// A refusal must leave the balance as it was.
TEST_F(GameStateTest, TheShopTakesThePriceOrRefusesAndThePurchaseShowsLater) {
  const PeerPlayer p = server.CreatePlayer();
  // The rod has no stock limit (nullopt) and yields a tackle; the lure has one piece left and
  // yields an item of master 4001.
  server.SetShopItems({{7, "Rod", "UT", "12.5", std::nullopt, "Tackle", ""},
                       {8, "Lure", "GT", "5", 1, "Item", "4001"}});
  const json shop = As(p, ops::kGetShopInfo).Data()["shopItems"];
  ASSERT_EQ(shop.size(), 2u);
  EXPECT_EQ(shop[0]["costs"][0], (json{{"amount", "12.5"}, {"payable", false}, {"type", "UT"}}));
  EXPECT_EQ(shop[1]["stockQuantity"], 1);

  // The first amount is GT and the third UT. With 12 UT the player is 0.5 short of the rod's 12.5.
  server.SetBalance(p.userId, {"5", "0", "12"});
  const json prepared = As(p, ops::kPrepareBuyingShopItem, {{"shopItemId", 7}, {"useTicket", nullptr}})
                            .Data()["prepareBuyingShopItem"];
  EXPECT_EQ(prepared["buyable"], false);
  EXPECT_EQ(prepared["paymentMethod"], "SPENDING");
  EXPECT_EQ(prepared["reasons"].size(), 1u);
  const PeerReply refused = As(p, ops::kBuyShopItem, {{"shopItemId", 7}});
  EXPECT_EQ(refused.ErrorCode(), "APP_NOT_BUYABLE");
  EXPECT_EQ(server.Balance(p.userId).ut, "12");
  EXPECT_EQ(As(p, ops::kBuyShopItem, {{"shopItemId", 99}}).ErrorCode(), "APP_NOT_FOUND");

  server.SetBalance(p.userId, {"5", "0", "20"});
  EXPECT_EQ(As(p, ops::kPrepareBuyingShopItem, {{"shopItemId", 7}}).Data()["prepareBuyingShopItem"]["buyable"], true);
  const json tackle = As(p, ops::kBuyShopItem, {{"shopItemId", 7}}).Data()["buyShopItem"];
  EXPECT_EQ(tackle["__typename"], "Tackle");
  // 20 - 12.5 leaves 7.5, which also shows that the GT amount isn't touched by a price in UT.
  EXPECT_EQ(server.Balance(p.userId).ut, "7.5");
  bool listed = false;
  // Looks the tackle up with a separate query, so the purchase must be stored and not just
  // returned.
  const json owned = As(p, "query { tackles { id } }").Data()["tackles"];
  for (const auto& t : owned) listed = listed || t["id"] == tackle["id"];
  EXPECT_TRUE(listed);

  const json item = As(p, ops::kBuyShopItem, {{"shopItemId", 8}}).Data()["buyShopItem"];
  EXPECT_EQ(item["__typename"], "Item");
  EXPECT_EQ(item["itemMaster"], (json{{"id", "4001"}, {"kind", "SKILL_ITEM"}}));
  // The lure costs exactly the 5 GT the player has, so a balance equal to the price is enough.
  EXPECT_EQ(server.Balance(p.userId).gt, "0");
  EXPECT_EQ(server.ShopStock(8), 0);
  EXPECT_EQ(As(p, ops::kGetItemInfo, {{"itemsInput", {{"ids", json::array({std::stoull(item["id"].get<std::string>())})}}}})
                .Data()["items"]
                .size(),
            1u);
  // 50 GT is ample for the lure, so the missing stock is the only reason left to refuse it.
  server.SetBalance(p.userId, {"50", "0", "0"});
  const json soldOut = As(p, ops::kPrepareBuyingShopItem, {{"shopItemId", 8}}).Data()["prepareBuyingShopItem"];
  EXPECT_EQ(soldOut["buyable"], false);
  EXPECT_EQ(soldOut["reasons"], json::array({"The item is sold out."}));
}

// Guest sign-in, deck, prepare, start, polls, two catches, finish and the page-common read,
// in MessagePack like the client: the balance moves by exactly the catches' yields.
TEST_F(GameStateTest, APlayThroughMovesTheBalanceByTheCatchesYields) {
  SendOptions mp;
  mp.msgpack = true;
  const json guest = Send(ops::kStartAsGuest, json::object(), mp).Data()["startAsGuest"];
  const PeerPlayer p{std::stoull(guest["userId"].get<std::string>()), guest["accessToken"]};
  const json before = As(p, ops::kGetPageCommonInfo, json::object(), true).Data();
  // The starting balance is read and not assumed, because the last check is about the change.
  const Amount utBefore = *Amount::Parse(before["balance"]["ut"].get<std::string>());

  const json lands = As(p, ops::kGetLandInfo, json::object(), true).Data()["lands"];
  const json tackles = As(p, "query { tackles { id } }", json::object(), true).Data()["tackles"];
  // The ids were read as strings but are sent as numbers.
  const json input = json::array({{{"itemId", nullptr},
                                   {"landId", std::stoull(lands[0]["id"].get<std::string>())},
                                   {"position", 1},
                                   {"tackleId", std::stoull(tackles[0]["id"].get<std::string>())}}});
  (void)As(p, ops::kSetDeckItems, {{"deckItemInputs", input}}, true).Data();
  EXPECT_EQ(As(p, ops::kGetDeckInfo, json::object(), true).Data()["deck"]["items"].size(), 1u);
  // Everything after this needs a running game, so the test stops here if the deck or the energy
  // doesn't allow one.
  ASSERT_EQ(As(p, ops::kPrepareStartingGame, json::object(), true).Data()["prepareStartingGame"]["startable"], true);
  (void)As(p, ops::kStartGame, {{"clientTime", "2025-01-01T00:00:00Z"}}, true).Data();
  (void)As(p, ops::kCurrentGameDeck, json::object(), true).Data();

  std::vector<std::string> yields;
  // The hits aren't scripted here, so the test polls every 500 ms until it has two catches, for at
  // most 30 s, half of the game's minute.
  for (int step = 0; step < 60 && yields.size() < 2; ++step) {
    clock->Advance(500);
    const json hits = As(p, ops::kPollGame, json::object(), true).Data()["pollGame"]["hits"];
    for (const auto& hit : hits) {
      // One poll can return several hits; without this check a third catch could slip in and the
      // count of two below would fail.
      if (yields.size() == 2) break;
      const json c = As(p, ops::kCatchZavo, {{"hitId", hit["id"]}}, true).Data()["catchZavo"];
      ASSERT_FALSE(c["caught"].is_null());
      yields.push_back(c["yields"][0]["amount"]);
    }
  }
  ASSERT_EQ(yields.size(), 2u);
  const json finished = As(p, ops::kFinishGame, json::object(), true).Data()["finishGame"];
  // The finish must report the exact decimal sum of the single catches, in its shortest text.
  EXPECT_EQ(finished["yields"][0]["amount"], Sum(yields).Text());

  const json after = As(p, ops::kGetPageCommonInfo, json::object(), true).Data();
  EXPECT_EQ(*Amount::Parse(after["balance"]["ut"].get<std::string>()), utBefore + Sum(yields));
  EXPECT_EQ(after["energy"]["current"], "19");
  EXPECT_EQ(As(p, ops::kGetInventoryStats, json::object(), true).Data()["inventoryStats"]["zavoCollectionCount"], 2);
}

// A caught hit is matched to the whale that is out by its item master, so the test first catches
// something else and then the whale itself.
TEST_F(GameStateTest, AWhaleCaughtInAGameBecomesASplashOfTheWhaleThatIsOut) {
  const PeerPlayer p = server.CreatePlayer();
  DeckWithTackle(p);
  server.EditState([&](ModelState& state) {
    WhaleState whale;
    whale.id = 77;
    // The same master id as the second scripted hit; it ties the catch to this whale.
    whale.itemMasterId = "9002";
    whale.reward = "1234.5";
    state.currentWhales.push_back(whale);
  });
  server.ScriptHits(p.userId, {{1000, 3000, 1, "S", "1", "1", "1001"}, {5000, 3000, 1, "W", "50", "3", "9002"}});
  // Asks for both lists in one query, so the whale's move from one to the other is seen in a
  // single reply.
  const char* const whales = "query { currentWhales { id } whaleSplashes { actualRewardAmount itemMaster { id } user { name } } }";
  (void)As(p, ops::kStartGame, {{"clientTime", "2025-01-01T00:00:00Z"}});
  clock->Advance(1000);
  const std::string small = As(p, ops::kPollGame).Data()["pollGame"]["hits"][0]["id"];
  (void)As(p, ops::kCatchZavo, {{"hitId", small}});
  json seen = As(p, whales).Data();
  EXPECT_EQ(seen["currentWhales"].size(), 1u) << "a catch of another kind leaves the whale out";
  EXPECT_TRUE(seen["whaleSplashes"].empty());

  // The clock reaches 5 s, when the whale's hit starts; the small one is already caught, so the
  // whale is at index 0.
  clock->Advance(4000);
  const std::string whale = As(p, ops::kPollGame).Data()["pollGame"]["hits"][0]["id"];
  ASSERT_FALSE(As(p, ops::kCatchZavo, {{"hitId", whale}}).Data()["catchZavo"]["caught"].is_null());
  seen = As(p, whales).Data();
  EXPECT_TRUE(seen["currentWhales"].empty());
  ASSERT_EQ(seen["whaleSplashes"].size(), 1u);
  // The splash carries the whale's own reward and not the 3 that the hit pays.
  EXPECT_EQ(seen["whaleSplashes"][0]["actualRewardAmount"], "1234.5");
  EXPECT_EQ(seen["whaleSplashes"][0]["itemMaster"]["id"], "9002");
  // The player's name was given by the server, so the expected value is read from the model.
  std::string name;
  server.EditState([&](ModelState& state) { name = state.players.at(p.userId).name; });
  EXPECT_EQ(seen["whaleSplashes"][0]["user"]["name"], name);
}

// Walks the news through its states: the default entry, a replaced one, one without a date, and
// none.
TEST_F(GameStateTest, TheTopNewsIsWhatTheTestSetsOrNull) {
  const PeerPlayer p = server.CreatePlayer();
  const char* const news = "query { topNews { title url publishedAt } }";
  EXPECT_EQ(As(p, news).Data()["topNews"]["title"], "Welcome to Nerolu");
  server.EditState([](ModelState& state) {
    // 43200000 ms are 12 hours, which puts the date at noon of the clock's first day.
    state.topNews = TopNewsState{"Spring cup", "https://nerolu.invalid/news/2", ManualClock::kDefaultStartMs + 43200000};
  });
  EXPECT_EQ(As(p, news).Data()["topNews"],
            json({{"title", "Spring cup"}, {"url", "https://nerolu.invalid/news/2"}, {"publishedAt", "2025-01-01T12:00:00Z"}}));
  // A missing date is sent as an empty text and not as null. This has to run while an entry is
  // set, because it reaches through the optional that the next edit clears.
  server.EditState([](ModelState& state) { state.topNews->publishedAtMs.reset(); });
  EXPECT_EQ(As(p, news).Data()["topNews"]["publishedAt"], "");
  server.EditState([](ModelState& state) { state.topNews.reset(); });
  EXPECT_TRUE(As(p, news).Data()["topNews"].is_null());
}

}  // namespace
}  // namespace kiv::test
