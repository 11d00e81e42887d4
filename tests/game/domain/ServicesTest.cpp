// The deck, land and item services against the local game server: what each read costs in
// requests (hits, misses, expiry edges, forced and cleared reads, the zavo collection's
// guard), the variables each repository sends, and what failures leave behind.

#include <gtest/gtest.h>

#include <chrono>

#include "framework/core/util/KivException.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/protocol/TackleRecords.h"
#include "platform/async/Task.h"
#include "platform/engine/Time.h"
#include "tests/game/domain/DomainPeerFixture.h"

namespace nerolu::test {
namespace {

using Answer = kiv::GraphQLRequestSenderCheckProjectErrorType;

std::shared_ptr<DeckItemInput> Cell(int position, std::uint64_t land, std::optional<std::uint64_t> tackle = {}) {
  auto input = std::make_shared<DeckItemInput>();
  input->position = position;
  input->landId = land;
  input->tackleId = tackle;
  return input;
}

class ServicesTest : public DomainPeerFixture {
 public:
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  DeckInfoService deck;
  LandInfoService lands;
  ItemInfoService items{settings};
};

// --- conventions and the plain cached read -------------------------------------------------

TEST_F(ServicesTest, PlainReadHitsUntilForcedOrClearedAndHoldersKeepTheirList) {
  EXPECT_TRUE(lands.GetLandInfoUseId(LandId(server.LandIds(player.userId)[0])).IsEmpty());  // never loaded
  EXPECT_EQ(Count("lands"), 0U);

  const LandEntityList first = Await(lands.GetLandInfoAsync(false));
  EXPECT_EQ(Count("lands"), 1U);
  EXPECT_EQ(IdsOf(first), Texts(server.LandIds(player.userId)));
  EXPECT_EQ(LastVariables("lands"), nlohmann::json::object());  // no variables

  auto hit = lands.GetLandInfoAsync(false);
  EXPECT_TRUE(hit.IsHit());  // answered without awaiting anything
  EXPECT_EQ(hit.Result().Lands, first.Lands);
  EXPECT_EQ(Count("lands"), 1U);

  server.AddLand(player.userId);
  const LandEntityList forced = Await(lands.GetLandInfoAsync(true));
  EXPECT_EQ(Count("lands"), 2U);
  EXPECT_NE(forced.Lands, first.Lands);  // a load installs a new list object
  EXPECT_EQ(first.Lands->size(), 1U);    // the old holder keeps the old contents
  EXPECT_EQ(IdsOf(forced), Texts(server.LandIds(player.userId)));

  lands.ClearCache();
  EXPECT_EQ(lands.Domain()->LandEntityList().Lands, forced.Lands);  // clearing keeps the data readable
  (void)Await(lands.GetLandInfoAsync(false));
  EXPECT_EQ(Count("lands"), 3U);
  const auto second = server.LandIds(player.userId)[1];
  EXPECT_EQ(lands.GetLandInfoUseId(LandId(second)).Land->id, std::to_string(second));
  EXPECT_TRUE(lands.GetLandInfoUseId(LandId(std::string("12345"))).IsEmpty());
}

TEST_F(ServicesTest, DisposingEndsTheFrameworkSubscriptionOnce) {
  EXPECT_FALSE(lands.FrameworkEventHandle().IsValid());
  lands.Dispose();  // never started: nothing to end
  EXPECT_TRUE(lands.IsDisposed());

  auto start = deck.OnAllServiceInitializedAsync({});
  ASSERT_TRUE(start.IsCompleted());
  ASSERT_TRUE(deck.FrameworkEventHandle().IsValid());
  deck.Dispose();
  EXPECT_FALSE(deck.FrameworkEventHandle().IsValid());
  deck.Dispose();
  EXPECT_FALSE(deck.FrameworkEventHandle().IsValid());
}

// --- deck ----------------------------------------------------------------------------------

TEST_F(ServicesTest, DeckPlacementsMarkTheCacheStaleAndIncreasesInstallTheServersDeck) {
  const auto land = server.LandIds(player.userId)[0];
  const auto tackle = server.TackleIds(player.userId)[0];
  server.SetMaximumDeckItemsCount(player.userId, 4, 6);
  auto domain = Await(deck.GetDeckInfoAsync(false));
  EXPECT_TRUE(domain->DeckItemEntityList().DeckItems->empty());
  // The deck read selects cells and skills only: no hit rates (an empty list) and no count.
  EXPECT_TRUE(domain->DeckHitRateEntityList().DeckHitRates->empty());
  EXPECT_EQ(domain->MaximumDeckItemsCount, 0);

  Await(deck.SetDeckItems({Cell(2, land, tackle)}));
  EXPECT_EQ(LastVariables("setDeckItems"),
            nlohmann::json::parse(R"({"deckItemInputs":[{"itemId":null,"landId":)" + std::to_string(land) +
                                  R"(,"position":2,"tackleId":)" + std::to_string(tackle) + "}]}"));
  // The cached deck stays readable as it was; the next read brings the server's deck.
  EXPECT_TRUE(domain->DeckItemEntityList().DeckItems->empty());
  EXPECT_FALSE(deck.IsCached());
  (void)Await(deck.GetDeckInfoAsync(false));
  EXPECT_EQ(Count("deck"), 2U);
  ASSERT_EQ(domain->DeckItemEntityList().DeckItems->size(), 1U);
  const auto& cell = *(*domain->DeckItemEntityList().DeckItems)[0].DeckItem;
  EXPECT_EQ(cell.position, 2);
  EXPECT_EQ(cell.tackle->id, std::to_string(tackle));
  EXPECT_EQ(domain->DeckSkillEntityList().DeckSkills->size(), 1U);

  // The home page swaps cells in place: every holder of the domain sees it until the next load.
  auto swapped = std::make_shared<DeckItem>(cell);
  swapped->position = 3;
  (*domain->DeckItemEntityList().DeckItems)[0] = DeckItemEntity(swapped);
  EXPECT_EQ((*Await(deck.GetDeckInfoAsync(false))->DeckItemEntityList().DeckItems)[0].DeckItem->position, 3);
  const auto otherLand = server.AddLand(player.userId);
  Await(deck.SetDeckItem(Cell(1, otherLand)));
  EXPECT_EQ(LastVariables("setDeckItem")["deckItemInput"]["position"], 1);
  EXPECT_FALSE(deck.IsCached());

  const auto preview = Await(deck.PrepareIncreasingMaximumDeckItemsCountAsync());
  EXPECT_EQ(preview.PrepareIncreasingMaximumDeckItemsCount->currentCount, 4);
  EXPECT_EQ(preview.PrepareIncreasingMaximumDeckItemsCount->newCount, 5);
  EXPECT_EQ(domain->PrepareIncreasingMaximumDeckItemsCountEntity().PrepareIncreasingMaximumDeckItemsCount,
            preview.PrepareIncreasingMaximumDeckItemsCount);
  const auto cellsBefore = domain->DeckItemEntityList().DeckItems;  // a preview changes no deck
  (void)Await(deck.IncreaseMaximumDeckItemsCount());
  EXPECT_EQ(domain->MaximumDeckItemsCount, 5);
  EXPECT_NE(domain->DeckItemEntityList().DeckItems, cellsBefore);  // the server's whole deck
  EXPECT_TRUE(deck.GetDeckInfoAsync(false).IsHit());  // the increase left the server's deck cached
  EXPECT_EQ(Count("deck"), 2U);
  EXPECT_EQ(Count("increaseMaximumDeckItemsCount"), 1U);

  server.SetMaximumDeckItemsCount(player.userId, 6, 6);
  const auto full = Await(deck.PrepareIncreasingMaximumDeckItemsCountAsync());
  EXPECT_FALSE(full.PrepareIncreasingMaximumDeckItemsCount->increasable);
  EXPECT_FALSE(full.PrepareIncreasingMaximumDeckItemsCount->newCount.has_value());
  EXPECT_EQ(domain->PrepareIncreasingMaximumDeckItemsCountEntity().PrepareIncreasingMaximumDeckItemsCount,
            full.PrepareIncreasingMaximumDeckItemsCount);  // the second preview replaced the first
}

TEST_F(ServicesTest, ARefusedPlacementFailsAndLeavesTheCacheAsItWas) {
  auto domain = Await(deck.GetDeckInfoAsync(false));
  const auto cells = domain->DeckItemEntityList().DeckItems;
  // Position 17 is never open: the server refuses, the game's hook answers Cancel.
  EXPECT_THROW(Await(deck.SetDeckItems({Cell(17, server.LandIds(player.userId)[0])})), DomainCallException);
  EXPECT_TRUE(deck.IsCached());
  EXPECT_EQ(domain->DeckItemEntityList().DeckItems, cells);
  EXPECT_TRUE(deck.GetDeckInfoAsync(false).IsHit());
}

TEST_F(ServicesTest, ADeckReplyWithoutADeckChangesNothing) {
  auto domain = Await(deck.GetDeckInfoAsync(false));
  const auto cells = domain->DeckItemEntityList().DeckItems;
  // An error the game's hook lets through as a success: the reply's deck is null.
  errorAnswer = Answer::Success;
  server.FailNextWithError("deck", "APP_SOMETHING", "No deck today.");
  EXPECT_THROW((void)Await(deck.GetDeckInfoAsync(true)), DomainCallException);
  EXPECT_FALSE(deck.IsCached());  // cleared by the forced read, not set again
  EXPECT_EQ(domain->DeckItemEntityList().DeckItems, cells);
  (void)Await(deck.GetDeckInfoAsync(false));
  EXPECT_TRUE(deck.IsCached());
}

// --- owned items: the expiring read ---------------------------------------------------------

TEST_F(ServicesTest, OwnedItemsExpireStrictlyAfterTheirExpiryCountedFromTheLastLoad) {
  server.AddItem(player.userId, "3001");
  const auto loaded = Await(items.GetItemInfoAsync(false));
  EXPECT_EQ(IdsOf(loaded), Texts(server.ItemIds(player.userId)));
  EXPECT_EQ(items.ItemInfoCacheUtcDateTime(), plat::DateTime::UtcNow());
  EXPECT_EQ(LastVariables("items"), nlohmann::json::object());

  clock.AdvanceMilliseconds(200000);
  EXPECT_TRUE(items.GetItemInfoAsync(false).IsHit());  // a hit does not move the time stamp
  clock.AdvanceMilliseconds(100000);                   // exactly 300 s after the load
  EXPECT_TRUE(items.GetItemInfoAsync(false).IsHit());
  EXPECT_EQ(Count("items"), 1U);
  clock.AdvanceMilliseconds(1);
  auto reload = items.GetItemInfoAsync(false);
  EXPECT_FALSE(reload.IsHit());
  (void)Await(reload);
  EXPECT_EQ(Count("items"), 2U);

  // A shorter setting applies at the next read.
  settings->collectionCacheExpirationDateSec = 1.5F;
  clock.AdvanceMilliseconds(1500);
  EXPECT_TRUE(items.GetItemInfoAsync(false).IsHit());
  clock.AdvanceMilliseconds(1);
  (void)Await(items.GetItemInfoAsync(false));
  EXPECT_EQ(Count("items"), 3U);
}

TEST_F(ServicesTest, TheStampIsTakenWhenTheLoadCompletesOnTheEnginesClock) {
  plat::ManualUtcClock following(plat::ManualUtcClock::DefaultStart(), [] { return plat::Time::realtimeSinceStartup(); });
  const auto started = plat::DateTime::UtcNow();
  (void)Await(items.GetItemInfoAsync(false));
  EXPECT_GT(items.ItemInfoCacheUtcDateTime(), started);  // frames passed while the request ran
  EXPECT_EQ(items.ItemInfoCacheUtcDateTime(), plat::DateTime::UtcNow());
  engine.FastForward(299.9);
  EXPECT_TRUE(items.GetItemInfoAsync(false).IsHit());
  engine.FastForward(0.2);
  auto reload = items.GetItemInfoAsync(false);
  EXPECT_FALSE(reload.IsHit());
  (void)Await(reload);
}

TEST_F(ServicesTest, SingleItemsAreRefreshedAppendedAndRemoved) {
  const auto a = server.AddItem(player.userId, "3001");
  // Appending before any load makes a list of one, yet the flag still says "load".
  ItemEntity made(std::make_shared<Item>());
  made.Item->id = std::to_string(a);
  items.AddItemEntity(made);
  EXPECT_EQ(IdsOf(items.Domain()->ItemEntityList()), (std::vector<std::string>{std::to_string(a)}));
  const auto loaded = Await(items.GetItemInfoAsync(false));
  EXPECT_EQ(Count("items"), 1U);

  const auto b = server.AddItem(player.userId, "3002");
  const auto added = Await(items.AddOrUpdateItemApiAsync(ItemId(b)));
  EXPECT_EQ(LastVariables("items")["itemsInput"]["ids"], nlohmann::json::array({b}));
  EXPECT_EQ(added.Item->id, std::to_string(b));
  EXPECT_EQ(IdsOf(loaded).back(), std::to_string(b));  // appended to the list the holder has
  const auto again = Await(items.AddOrUpdateItemApiAsync(ItemId(a)));
  EXPECT_EQ((*loaded.Items)[0].Item, again.Item);  // replaced in place
  EXPECT_EQ(items.GetItemInfoUseId(ItemId(a)).Item, again.Item);
  EXPECT_EQ(items.GetItemInfoUseId(ItemId(std::uint64_t{42})).Item, nullptr);

  // A reply without the asked item fails before the list changes.
  const auto before = IdsOf(loaded);
  EXPECT_THROW((void)Await(items.AddOrUpdateItemApiAsync(ItemId(std::uint64_t{42}))), DomainCallException);
  EXPECT_EQ(IdsOf(loaded), before);

  // Removal takes every entry of the id from both lists.
  items.AddItemEntity(added);
  const auto zavo = server.AddItem(player.userId, "5001", "ZAVO");
  (void)Await(items.GetZavoCollectionAsync(false));
  items.AddItemEntity(ItemEntity((*items.Domain()->ZavoCollectionEntityList().Items)[0].Item));
  items.RemoveItemEntity(ItemId(b));
  items.RemoveItemEntity(ItemId(zavo));
  EXPECT_EQ(IdsOf(loaded), Texts({a}));
  EXPECT_TRUE(items.Domain()->ZavoCollectionEntityList().Items->empty());
  EXPECT_TRUE(items.IsItemEntityListCached());  // patches set no flag
}

// --- the zavo collection: the guarded read ------------------------------------------------

TEST_F(ServicesTest, ThreeZavoReadsInOneFrameShareOneLoadAndAForcedWaiterLoadsAgain) {
  const auto older = server.AddItem(player.userId, "5001", "ZAVO");
  peerClock->Advance(1000);
  const auto newer = server.AddItem(player.userId, "5002", "ZAVO");
  server.AddItem(player.userId, "3001");  // not a zavo

  auto first = items.GetZavoCollectionAsync(false);
  auto second = items.GetZavoCollectionAsync(false);
  auto third = items.GetZavoCollectionAsync(false);
  EXPECT_TRUE(items.IsLoadingZavoCollection());
  const auto list = Await(first);
  EXPECT_EQ(Await(second).Items, list.Items);
  EXPECT_EQ(Await(third).Items, list.Items);
  EXPECT_EQ(Count("zavoCollection"), 1U);
  EXPECT_EQ(IdsOf(list), Texts({newer, older}));
  EXPECT_EQ(LastVariables("zavoCollection"),
            nlohmann::json::parse(R"({"size":"W256","zavoCollectionInput":{"orderBy":"CREATED_AT_DESC"}})"));

  auto load = items.GetZavoCollectionAsync(true);
  auto forcedWaiter = items.GetZavoCollectionAsync(true);
  auto plainWaiter = items.GetZavoCollectionAsync(false);
  (void)Await(load);
  (void)Await(forcedWaiter);
  (void)Await(plainWaiter);
  EXPECT_EQ(Count("zavoCollection"), 3U);  // the forced waiter kept its isForce
  EXPECT_FALSE(items.IsLoadingZavoCollection());
  EXPECT_TRUE(items.GetZavoCollectionAsync(false).IsHit());
}

TEST_F(ServicesTest, ACancelledZavoWaiterEndsAloneAndTheLoadStillCaches) {
  server.AddItem(player.userId, "5001", "ZAVO");
  plat::CancellationTokenSource waiterSource;
  auto load = items.GetZavoCollectionAsync(false);
  auto waiter = items.GetZavoCollectionAsync(false, waiterSource.Token());
  waiterSource.Cancel();
  EXPECT_THROW((void)Await(waiter), plat::OperationCanceledException);
  EXPECT_TRUE(items.IsLoadingZavoCollection());  // the flag belongs to the running load
  EXPECT_EQ(Await(load).Items->size(), 1U);
  EXPECT_FALSE(items.IsLoadingZavoCollection());
  EXPECT_TRUE(items.IsZavoCollectionCached());
  EXPECT_EQ(Count("zavoCollection"), 1U);
}

// --- failures ------------------------------------------------------------------------------

struct FailureCase {
  const char* name;
  std::function<void(ServicesTest&, const std::string& rootField)> arrange;
  bool cancelAfterSending;
  std::function<void(std::exception_ptr)> check;
};

template <class E>
void ExpectFailure(std::exception_ptr failure) {
  ASSERT_TRUE(failure);
  EXPECT_THROW(std::rethrow_exception(failure), E);
}

std::vector<FailureCase> FailureCases() {
  return {
      {"handled error reply",
       [](ServicesTest& t, const std::string& root) { t.server.FailNextWithError(root, "APP_BUSY", "Busy."); }, false,
       ExpectFailure<DomainCallException>},
      {"fatal error reply",
       [](ServicesTest& t, const std::string& root) {
         t.errorAnswer = Answer::Error;
         t.server.FailNextWithError(root, "APP_BROKEN", "Broken.");
       },
       false, ExpectFailure<kiv::KivException>},
      {"5xx with the retry declined",
       [](ServicesTest& t, const std::string&) {
         t.server.FailNextWithStatus(503);
         kiv::DataUiHook::openConfirmDialog = [](std::string, plat::CancellationToken) {
           return plat::Task<std::int64_t>::FromResult(kiv::Kiv::H("Cancel"));
         };
       },
       false, ExpectFailure<kiv::KivException>},
      {"5xx without a dialog, retries off", [](ServicesTest& t, const std::string&) { t.server.FailNextWithStatus(500); },
       false, ExpectFailure<kiv::KivException>},
      {"cancelled while the server is silent", [](ServicesTest& t, const std::string&) { t.server.SilenceNext(); }, true,
       ExpectFailure<plat::OperationCanceledException>},
  };
}

TEST_F(ServicesTest, FailedReloadsLeaveCachesFlagsAndStampsAsBefore) {
  sender->SetRetryPolicy(2, 0, 0);  // a short time-out for the silenced request
  // Runs the failing call, cancelling it once its request reached the server when asked to.
  auto fail = [this](const FailureCase& c, const std::string& root, auto start) {
    errorAnswer = Answer::Cancel;
    kiv::DataUiHook::Reset();
    const auto requests = server.Log().size();  // a faulted request is logged without its fields
    c.arrange(*this, root);
    plat::CancellationTokenSource source;
    auto read = start(source.Token());
    if (c.cancelAfterSending) {
      // The request goes out within a few frames; then wait for the peer to log it (a
      // frame runner would block on the in-flight transfer until its wall-clock backstop).
      for (int frame = 0; frame < 10 && !server.WaitForRequests(requests + 1, std::chrono::milliseconds(0)); ++frame)
        engine.StepFrame();
      ASSERT_TRUE(server.WaitForRequests(requests + 1, std::chrono::seconds(5)));
      source.Cancel();
      engine.StepFrame();
      EXPECT_TRUE(read.IsCompleted());  // the caller is released at once
      // The abandoned request times out on the frame clock, not on the wall clock.
      EXPECT_EQ(http->PendingCount(), 1U);
      engine.FastForward(sender->TimeOutSec() + 0.1);
      EXPECT_EQ(http->PendingCount(), 0U);
    }
    std::exception_ptr failure;
    try {
      (void)Await(read);
    } catch (...) {
      failure = std::current_exception();
    }
    c.check(failure);
    EXPECT_EQ(server.Log().size(), requests + 1);
  };
  for (const auto& c : FailureCases()) {
    SCOPED_TRACE(c.name);
    errorAnswer = Answer::Cancel;
    kiv::DataUiHook::Reset();
    ItemInfoService service(settings);
    server.AddItem(player.userId, "3001");
    server.AddItem(player.userId, "5001", "ZAVO");
    const auto loaded = Await(service.GetItemInfoAsync(false));
    const auto zavo = Await(service.GetZavoCollectionAsync(false));
    const auto stamp = service.ItemInfoCacheUtcDateTime();
    const auto ids = IdsOf(loaded);
    const auto zavoIds = IdsOf(zavo);
    clock.AdvanceMilliseconds(10);

    // The expiring read.
    fail(c, "items", [&](plat::CancellationToken token) { return service.GetItemInfoAsync(true, token); });
    EXPECT_EQ(service.Domain()->ItemEntityList().Items, loaded.Items);  // the same list, unchanged
    EXPECT_EQ(IdsOf(loaded), ids);
    EXPECT_FALSE(service.IsItemEntityListCached());  // cleared by isForce, not set again
    EXPECT_EQ(service.ItemInfoCacheUtcDateTime(), stamp);

    // The guarded read: the guard is released too.
    fail(c, "zavoCollection", [&](plat::CancellationToken token) { return service.GetZavoCollectionAsync(true, token); });
    EXPECT_EQ(service.Domain()->ZavoCollectionEntityList().Items, zavo.Items);
    EXPECT_EQ(IdsOf(zavo), zavoIds);
    EXPECT_FALSE(service.IsZavoCollectionCached());
    EXPECT_FALSE(service.IsLoadingZavoCollection());
  }
}

TEST_F(ServicesTest, AFailedGuardedReadReleasesTheGuardAndTheNextWaiterLoads) {
  server.AddItem(player.userId, "5001", "ZAVO");
  server.FailNextWithError("zavoCollection", "APP_BUSY", "Busy.");
  auto failing = items.GetZavoCollectionAsync(false);
  auto waiter = items.GetZavoCollectionAsync(false);
  EXPECT_THROW((void)Await(failing), DomainCallException);
  EXPECT_FALSE(items.Domain()->ZavoCollectionEntityList().IsLoaded());
  EXPECT_EQ(Await(waiter).Items->size(), 1U);  // the first waiter to resume sends its own request
  EXPECT_EQ(Count("zavoCollection"), 2U);
  EXPECT_FALSE(items.IsLoadingZavoCollection());
}

}  // namespace
}  // namespace nerolu::test
