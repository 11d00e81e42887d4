// The versions and features, tickets, game start and turbo games, and the shop service,
// against the local game server: what each read costs in requests, what the facades answer
// with and without a bound service, and the analytics of a finished game.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/KivException.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainAnalytics.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/ItemRecords.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using Answer = kiv::GraphQLRequestSenderCheckProjectErrorType;

// The fixture adds only settings to the peer fixture. Each test builds its own services, so no
// cached flag or held record passes from one test to the next; the versions facade and the
// analytics sender are static, and the tests that use them unbind or reset them.
class FrameServicesTest : public DomainPeerFixture {
 public:
  // Handed to the ticket service. The ticket test relies on these default settings giving a list
  // expiry of 300 seconds.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
};

// --- versions and features -------------------------------------------------------------------

TEST_F(FrameServicesTest, FeatureChecksAnswerFromTheLoadedNamesAndFalseWithoutThem) {
  // Held by a shared pointer because the facade must not keep the service alive: near the end the
  // test drops this reference and expects the facade to answer as if unbound.
  auto service = std::make_shared<VersionInfoService>();
  auto facade = std::make_unique<VersionInfoUtil>(service);
  // Reads the flags through the static facade in the order that the `expect` column of the table
  // uses; the two orders must be changed together.
  auto all = [] {
    return std::vector<bool>{VersionInfoUtil::IsWalletEnable(), VersionInfoUtil::IsChatButtonEnable(),
                             VersionInfoUtil::IsWalletSwapEnable(), VersionInfoUtil::IsDepositFtDisabled(),
                             VersionInfoUtil::IsServiceEndMode(), VersionInfoUtil::IsNewsButtonEnable()};
  };
  // The facade is already bound here, so these answers come from a service with no record, which
  // is a different case from the unbound facade further down.
  EXPECT_EQ(all(), std::vector<bool>(6, false)) << "before any load";
  EXPECT_EQ(VersionInfoUtil::GetEthUsdRate(), plat::Decimal::Zero);
  EXPECT_FALSE(service->Domain()->VersionInfoEntity().IsEnable());

  // Feature names compare as exact text: "Wallet", "CHAT" and "wallet " with its trailing space
  // turn nothing on. The last row has no names and shows that a load replaces the earlier names,
  // since the three flags of the row before it must go back to false.
  struct Case {
    std::vector<std::string> features;
    std::vector<bool> expect;  // wallet, chat, swap, deposit-ft off, service end, news
  } cases[] = {
      {{"wallet", "chat"}, {true, true, false, false, false, false}},
      {{"Wallet", "CHAT", "wallet "}, {false, false, false, false, false, false}},
      {{"disable_deposit_ft", "service_closed", "news"}, {false, false, false, true, true, true}},
      {{}, {false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    server.SetVersions({"2", "3", "{}", c.features});
    // The first argument turns fatal error handling off, the second forces a load. Without the
    // force, the second row would be answered from the first row's cache and its flags would be
    // wrong.
    const auto entity = Await(service->GetVersionInfoAsync(false, true));
    EXPECT_TRUE(entity.IsEnable());
    EXPECT_EQ(all(), c.expect) << ::testing::PrintToString(c.features);
  }
  EXPECT_EQ(VersionInfoUtil::GetEthUsdRate(), plat::Decimal::Parse("0.01")) << "the peer's rate";
  // Four rows, four forced loads: reading flags and the rate costs no request.
  EXPECT_EQ(Count("versions"), 4U);
  EXPECT_TRUE(service->GetVersionInfoAsync(true, false).IsHit()) << "an unforced read after a load";

  // A rate text as the server may send it, and none.
  auto info = std::make_shared<GetVersionApiResult>(*service->Domain()->VersionInfoEntity().VersionInfo);
  // The record was copied before this edit, so the one stored by the last load is not changed. The
  // rate is set as text and parsed by the facade.
  info->usdRates = std::make_shared<UsdRates>();
  info->usdRates->nt = "2500.75";
  service->Domain()->SetVersionInfo(info);
  EXPECT_EQ(VersionInfoUtil::GetEthUsdRate(), plat::Decimal::Parse("2500.75"));
  // There is no second SetVersionInfo. The domain shares this record and the rate is worked out at
  // each read, so the answer goes from 2500.75 to 0 at once.
  info->usdRates = nullptr;
  EXPECT_EQ(VersionInfoUtil::GetEthUsdRate(), plat::Decimal::Zero);

  // Unbound: false and 0, whatever the service held.
  server.SetVersions({"1", "1", "{}", {"wallet"}});
  (void)Await(service->GetVersionInfoAsync(false, true));
  // Must hold before the facade is disposed; otherwise the false answer after it would prove
  // nothing.
  ASSERT_TRUE(VersionInfoUtil::IsWalletEnable());
  facade->Dispose();
  EXPECT_FALSE(VersionInfoUtil::IsWalletEnable());
  VersionInfoUtil::ClearCache();
  EXPECT_TRUE(service->IsCached()) << "no bound service: nothing to clear";
  // The new facade is built and bound before the assignment destroys the old one, so the next
  // check also shows that destroying a disposed facade does not unbind its successor.
  facade = std::make_unique<VersionInfoUtil>(service);
  EXPECT_TRUE(VersionInfoUtil::IsWalletEnable());
  // The facade object still lives, but its service is gone, and it must answer false and 0 instead
  // of reaching through a dead reference.
  service.reset();  // the scope disposed the service first
  EXPECT_FALSE(VersionInfoUtil::IsWalletEnable());
  EXPECT_EQ(VersionInfoUtil::GetEthUsdRate(), plat::Decimal::Zero);
}

// With fatal handling off, a failed load completes with whatever entity the domain holds, while
// the cached flag is dropped so that the next unforced read asks again. The test covers a held
// record, no record at all, and then the same kind of failure with fatal handling on.
TEST_F(FrameServicesTest, AVersionReadWithFatalErrorsDisabledCompletesWithTheHeldEntityUncached) {
  VersionInfoService service;
  server.SetVersions({"1", "1", "{}", {"wallet"}});
  const auto loaded = Await(service.GetVersionInfoAsync(false, false));
  server.FailNextWithStatus(503);
  // The force is needed: the load above left the service cached, and an unforced read would be a
  // hit that never meets the 503.
  const auto held = Await(service.GetVersionInfoAsync(true, true));
  EXPECT_EQ(held.VersionInfo, loaded.VersionInfo) << "the earlier record, not an empty one";
  EXPECT_FALSE(service.IsCached()) << "the next read asks again";
  EXPECT_TRUE(service.HasFeature("wallet"));

  // Before any load the held entity is empty: the title page sees IsEnable false.
  VersionInfoService fresh;
  // The failure serves one request only, which is why the second unforced read of `fresh` succeeds
  // and sets its cached flag.
  server.FailNextWithStatus(503);
  EXPECT_FALSE(Await(fresh.GetVersionInfoAsync(true, false)).IsEnable());
  EXPECT_FALSE(fresh.IsCached());
  (void)Await(fresh.GetVersionInfoAsync(true, false));
  EXPECT_TRUE(fresh.IsCached());

  // With fatal handling on, the failure reaches the caller and the cache stays unset.
  server.FailNextWithStatus(500);
  // The first argument is now false, so the 500 is thrown to the caller. The record from the first
  // load still survives in the domain, as the last check shows.
  EXPECT_THROW((void)Await(service.GetVersionInfoAsync(false, true)), kiv::KivException);
  EXPECT_FALSE(service.IsCached());
  EXPECT_EQ(service.Domain()->VersionInfoEntity().VersionInfo, loaded.VersionInfo);
}

// --- tickets ---------------------------------------------------------------------------------

TEST_F(FrameServicesTest, TicketsExpireWithTheCollectionsAndAppendsLeaveTheCacheAlone) {
  TicketInfoService tickets(settings);
  // A ticket with no fields set is enough, because only the length of the list matters for the
  // appends.
  TicketEntity added(std::make_shared<UserTicket>());
  tickets.AddTicketEntity(added);
  EXPECT_EQ(tickets.Domain()->TicketEntityList().Tickets->size(), 1U) << "a list made for the append";

  // The append made a list but did not mark it as cached, so this unforced read still goes to the
  // server. It is the first of the four requests counted at the end.
  const auto empty = Await(tickets.GetTicketInfoAsync(false));
  ASSERT_TRUE(empty.IsLoaded()) << "no tickets: an empty list, not an absent one";
  EXPECT_TRUE(empty.Tickets->empty()) << "the load replaced the appended list";
  // The whole variables object is compared, so an extra variable would fail as well as a wrong
  // size.
  EXPECT_EQ(LastVariables("tickets"), (nlohmann::json{{"size", "W256"}}));

  server.EditState([&](kiv::test::gameserver::ModelState& s) {
    s.players.at(player.userId).tickets = {{42, "Gold Ticket", 2, 1}, {7, "Capsule Ticket", 0, 3}};
  });
  // The list's age counts from the load above. At 300,000 ms it equals the expiry and is still
  // fresh; the single millisecond added later makes 300,001, the first stale age.
  clock.AdvanceMilliseconds(300000);
  EXPECT_TRUE(tickets.GetTicketInfoAsync(false).IsHit()) << "exactly the expiry";
  // This append must neither clear the cached flag nor renew the time stamp: the read right after
  // it is a hit, and one millisecond later the list is stale all the same.
  tickets.AddTicketEntity(added);
  EXPECT_TRUE(tickets.GetTicketInfoAsync(false).IsHit()) << "an append does not make the next read load";
  clock.AdvanceMilliseconds(1);
  const auto loaded = Await(tickets.GetTicketInfoAsync(false));
  ASSERT_EQ(loaded.Tickets->size(), 2U);
  // The first ticket's 2 and 1 in the server's model arrive as one amount of 3.
  EXPECT_EQ((*loaded.Tickets)[0].Ticket->amount, 3);
  EXPECT_EQ((*loaded.Tickets)[1].Ticket->ticket->name, "Capsule Ticket");
  EXPECT_EQ(loaded.Tickets->capacity(), 2U);
  // Clearing makes the unforced read below load although the list is fresh, and the forced read
  // after it loads although the list is cached. With the first load and the expired one, that
  // makes four requests.
  tickets.ClearTicketEntityListCache();
  (void)Await(tickets.GetTicketInfoAsync(false));
  (void)Await(tickets.GetTicketInfoAsync(true));
  EXPECT_EQ(Count("tickets"), 4U);
}

// --- game start and turbo games ----------------------------------------------------------------

TEST_F(FrameServicesTest, TheStartPreparationIsHeldUntilClearedAndAFailureIsNotCached) {
  GameInfoService games;
  // Gives the player a land and a tackle on deck before the preparation is asked for; the server
  // then answers that the game is startable.
  server.PutOnDeck(player.userId, 1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  const auto first = Await(games.PrepareStartingGameAsync());
  ASSERT_TRUE(first.PrepareStartingGameResult);
  EXPECT_TRUE(first.PrepareStartingGameResult->startable);
  // Compares the record pointers, so the second answer must be the held object itself and not an
  // equal one from a new request.
  EXPECT_EQ(Await(games.PrepareStartingGameAsync()).PrepareStartingGameResult, first.PrepareStartingGameResult);
  EXPECT_EQ(Count("prepareStartingGame"), 1U);
  // Without this clear, the next call would return the held result and never meet the failure set
  // for it.
  games.ClearPrepareStartingGameCache();
  server.FailNextWithError("prepareStartingGame", "APP_BUSY", "Busy.");
  EXPECT_THROW((void)Await(games.PrepareStartingGameAsync()), DomainCallException);
  EXPECT_FALSE(games.IsPrepareStartingGameCached());
  // Another pointer comparison: after the failure a new record is fetched, even though nothing
  // changed on the server. The count of 3 includes the failed request.
  EXPECT_NE(Await(games.PrepareStartingGameAsync()).PrepareStartingGameResult, first.PrepareStartingGameResult);
  EXPECT_EQ(Count("prepareStartingGame"), 3U);
}

// Each case holds the server's reply at a gate, moves the engine's time on, and only then lets the
// reply out, so the result depends on simulated time and not on the speed of the machine.
TEST_F(FrameServicesTest, ATurboGameMayTakeUpToThirtySecondsWhateverTheUsualTimeOut) {
  // The rows depend on this value: 25 seconds is past the usual 10 but within 30, and 30.5 is past
  // both.
  ASSERT_EQ(sender->TimeOutSec(), 10);
  server.SetTurboGameAvailable(player.userId, true);
  server.PutOnDeck(player.userId, 1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  struct Case {
    double answeredAfterSec;
    bool completes;
  } cases[] = {{25, true}, {30.5, false}};
  GameInfoService games;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answeredAfterSec);
    // A new gate for each case, because the one before it has already been opened.
    auto gate = std::make_shared<kiv::test::gameserver::ReplyGate>();
    server.EditState([&](kiv::test::gameserver::ModelState& s) { s.turboReplyGate = gate; });
    // Taken before the call, so that waiting for one more entry means waiting for this turbo
    // request and not an earlier one.
    const auto requests = server.Log().size();
    auto turbo = games.DoTurboGameAsync();
    // The clock may pass the time-out only once the server holds the request.
    for (int i = 0; i < 10 && engine.loop().PendingPoolJobs() == 0; ++i) engine.StepFrame();
    ASSERT_TRUE(gate->WaitArrived(std::chrono::seconds(10)));
    // The reply is still held while the whole delay passes, so it cannot arrive before the
    // time-out has had its chance.
    engine.FastForward(c.answeredAfterSec);
    // Read before the gate opens; afterwards a completed task could no longer tell whether the
    // call had outlived the usual time-out.
    const bool pending = !turbo.IsCompleted();
    // Opened in the failing case too, so that the server can finish the held request before the
    // next step.
    gate->Open();
    ASSERT_TRUE(server.WaitForRequests(requests + 1));
    if (c.completes) {
      EXPECT_TRUE(pending) << "still waiting past the usual time-out";
      const auto entity = Await(turbo);
      ASSERT_TRUE(entity.DoTurboGameResult);
      EXPECT_TRUE(entity.DoTurboGameResult->turbo);
      EXPECT_EQ(games.Domain()->DoTurboGameEntity().DoTurboGameResult, entity.DoTurboGameResult);
    } else {
      EXPECT_ANY_THROW((void)Await(turbo));
    }
  }
}

TEST_F(FrameServicesTest, TheEndOfGameEventCountsHitsAndSendsTheServersTexts) {
  struct Sent {
    std::string name;
    DomainAnalyticsParameters parameters;
  };
  // Filled by the sender below, which refers to this local vector; the sender must therefore be
  // reset before the test ends.
  std::vector<Sent> sent;
  DomainAnalytics::SetEventCountSender([&](const std::string& name, const DomainAnalyticsParameters& p) {
    sent.push_back({name, p});
  });
  auto game = [](std::optional<std::vector<const char*>> hits, std::vector<const char*> yields) {
    FinishGameApiResult result;
    result.finishGame = std::make_shared<GameFinishResult>();
    result.finishGame->playSeconds = 60;
    result.finishGame->spentEnergyAmount = "20";
    // An absent argument leaves the record without a hit list, while an empty vector gives it an
    // empty one. The event is sent for the second and not for the first.
    if (hits) {
      result.finishGame->hits.emplace();
      for (const char* h : *hits) {
        auto hit = std::make_shared<GameFinishResultHit>();
        hit->result = h;
        result.finishGame->hits->push_back(hit);
      }
    }
    if (!yields.empty()) {
      result.finishGame->yields.emplace();
      for (const char* y : yields) {
        auto yield = std::make_shared<Yield>();
        yield->amount = y;
        result.finishGame->yields->push_back(yield);
      }
    }
    return result;
  };
  // "SUCCESS" is the only result counted as caught; the first row has two of those and two others,
  // so 2 and 2. The total yield is taken from one entry: "12.5" and "3" give 12.5, not 15.5. With
  // no yields it is 0, and "1,000.5" is read with its thousands separator as 1000.5.
  struct Case {
    const char* name;
    FinishGameApiResult result;
    bool sends;
    std::int32_t caught, missed;
    float totalYield;
  } cases[] = {
      {"mixed results", game({{"SUCCESS", "MISS", "SUCCESS", "LINE_BROKEN"}}, {"12.5", "3"}), true, 2, 2, 12.5F},
      {"a newer server's result counts as missed", game({{"TACKLE_BROKEN", "ESCAPED"}}, {}), true, 0, 2, 0.0F},
      {"no hits", game({{}}, {"1,000.5"}), true, 0, 0, 1000.5F},
      {"no hit list", game(std::nullopt, {"1"}), false, 0, 0, 0.0F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The vector outlives each row, and the last row passes only if nothing is left over from the
    // row before it.
    sent.clear();
    GameInfoService::SendInGameResultAnalytics(c.result);
    if (!c.sends) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].name, "FishingEnd");
    // The energy goes out as the server's text "20", while the play time and counts are 32-bit
    // integers and the yield is a float.
    const DomainAnalyticsParameters expect{{"cp_play_seconds", std::int32_t{60}},
                                           {"cp_spend_energy", std::string("20")},
                                           {"cp_caught_zavo_count", c.caught},
                                           {"cp_missed_zavo_count", c.missed},
                                           {"cp_total_yield", c.totalYield}};
    EXPECT_EQ(sent[0].parameters, expect);
  }
  // The sender is static and would otherwise keep a reference to `sent` after this test has
  // returned.
  DomainAnalytics::SetEventCountSender({});
}

// --- the shop --------------------------------------------------------------------------------

TEST_F(FrameServicesTest, TheShopListIsCachedUntilForcedOrClearedAndPurchasesLeaveItAlone) {
  ShopInfoService shop;
  server.SetBalance(player.userId, {"5", "0", "10"});
  const auto listed = Await(shop.GetShopInfoAsync(false));
  ASSERT_EQ(listed.ShopItems->size(), 2U);
  EXPECT_EQ((*listed.ShopItems)[1].ShopItem->stockQuantity, 3);
  EXPECT_TRUE(shop.GetShopInfoAsync(false).IsHit());

  const auto bought = Await(shop.GetBuyShopItemAsync(ShopItemId(2), false));
  ASSERT_TRUE(bought.BuyShopItemResult);
  // Both kinds of purchase answer with one entity of two parts. A purchase fills its own part and
  // empties the other, so the part that is set tells which kind was made last.
  EXPECT_FALSE(bought.BuyShopItemIapResult);
  EXPECT_EQ(LastVariables("buyShopItem"), (nlohmann::json{{"shopItemId", 2}, {"useTicket", false}}));
  // The server's stock falls from 3 to 2, while the cached list read next still says 3.
  EXPECT_EQ(server.ShopStock(2), 2);
  auto after = shop.GetShopInfoAsync(false);
  EXPECT_TRUE(after.IsHit()) << "a purchase does not clear the list";
  EXPECT_EQ((*after.Result().ShopItems)[1].ShopItem->stockQuantity, 3) << "the list from before it";

  auto receipt = std::make_shared<IapReceiptInput>();
  receipt->store = "GooglePlay";
  receipt->transactionId = "T-1";
  receipt->payload = "signed";
  const auto byStore = Await(shop.GetBuyShopItemIapAsync(ShopItemId(1), receipt));
  EXPECT_FALSE(byStore.BuyShopItemResult) << "the other kind's part is emptied";
  ASSERT_TRUE(byStore.BuyShopItemIapResult);
  EXPECT_EQ(LastVariables("buyShopItemIap")["iapReceiptInput"]["transactionId"], "T-1");
  // The first purchase could not show this direction, because no store result was held then; now
  // one is, and it has to be emptied.
  const auto again = Await(shop.GetBuyShopItemAsync(ShopItemId(1), true));
  EXPECT_TRUE(again.BuyShopItemResult);
  EXPECT_FALSE(again.BuyShopItemIapResult);

  const auto preview = Await(shop.GetPrepareBuyingShopItemAsync(ShopItemId(1), true));
  ASSERT_TRUE(preview.PrepareBuyingShopItemResult);
  EXPECT_EQ(LastVariables("prepareBuyingShopItem"), (nlohmann::json{{"shopItemId", 1}, {"useTicket", true}}));

  // Three purchases and a preview later, the list has still been requested once.
  EXPECT_EQ(Count("shopItems"), 1U);
  shop.ClearShopItemEntityListCache();
  // The second entry is the item bought once above, so the reload shows the 2 that the cached list
  // did not.
  EXPECT_EQ((*Await(shop.GetShopInfoAsync(false)).ShopItems)[1].ShopItem->stockQuantity, 2);
  (void)Await(shop.GetShopInfoAsync(true));
  EXPECT_EQ(Count("shopItems"), 3U);

  // A failed load keeps the list and leaves the cache unset.
  const auto held = shop.Domain()->ShopItemEntityList().ShopItems;
  server.FailNextWithError("shopItems", "APP_BUSY", "Busy.");
  // Forced, because the list is cached at this point and an unforced read would not reach the
  // failure.
  EXPECT_THROW((void)Await(shop.GetShopInfoAsync(true)), DomainCallException);
  EXPECT_FALSE(shop.IsShopItemEntityListCached());
  // Compares the list pointers: the failed load neither emptied nor rebuilt the list, though the
  // next read will ask the server again.
  EXPECT_EQ(shop.Domain()->ShopItemEntityList().ShopItems, held);
}

TEST(ShopInfoUtilTest, TheBadgeCountsTicketsAndFreeItemsNotStorePurchases) {
  // A negative ticket amount builds an item with no ticket at all, while 0 builds one with a
  // used-up ticket; neither makes a priced item count.
  auto item = [](bool iap, std::optional<std::string> price, int ticketAmount = -1) {
    auto record = std::make_shared<ShopItem>();
    record->iap = iap;
    record->price = std::move(price);
    if (ticketAmount >= 0) {
      record->availableTicket = std::make_shared<UserTicket>();
      record->availableTicket->amount = ticketAmount;
    }
    return ShopItemEntity(record);
  };
  // Store items are left out first, whatever their price or ticket. Of the rest, an item counts
  // with a ticket amount above 0 or a price that parses to zero, so "0,000+" and " -0.00 " are
  // free. Text that is not a number, empty text and an absent price do not count as zero.
  struct Case {
    const char* name;
    std::vector<ShopItemEntity> list;
    bool expect;
  } cases[] = {
      {"empty", {}, false},
      {"a store item at 0", {item(true, "0")}, false},
      {"a store item with a ticket", {item(true, "10", 1)}, false},
      {"a usable ticket, whatever the price", {item(false, "10", 1)}, true},
      {"a used-up ticket at a price", {item(false, "10", 0)}, false},
      {"0", {item(false, "0")}, true},
      {"0.0", {item(false, "0.0")}, true},
      {"0.00 with white space and a sign", {item(false, " -0.00 ")}, true},
      {"a trailing sign and a thousands separator", {item(false, "0,000+")}, true},
      {"0.01", {item(false, "0.01")}, false},
      {"not a number", {item(false, "free")}, false},
      {"empty text", {item(false, "")}, false},
      {"no price", {item(false, std::nullopt)}, false},
      {"a later item passes", {item(false, "5"), item(true, "0"), item(false, "0")}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(ShopInfoUtil::HasTicketOrFreeShopItem(c.list), c.expect) << c.name;
}

}  // namespace
}  // namespace nerolu::test
