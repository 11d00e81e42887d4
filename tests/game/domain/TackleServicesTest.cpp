// The tackle and tackle-box services against the local game server: the owned tackles'
// guard and expiry (proved by the server's request counts), queries that leave the owned
// list alone, the highest rarity, and the box cache whose every clear also clears the
// page-common information and announces itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/ServiceBuilder.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "platform/async/CancellationToken.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Exercises the two services on a clock the tests move by hand, so expiry can be checked to the
// millisecond. A read returns a task that tells at once whether it was a cache hit, and the
// server's request count confirms it after the await. The services share one settings object, and
// the box service also holds the page-common and tackle services, so clearing boxes lowers the
// page-common flag and opening or minting patches the tackle list. The fixture counts the box
// list's cache announcements for as long as it is subscribed. The last test replaces this
// hand-made wiring with the container's.
class TackleServicesTest : public DomainPeerFixture {
 public:
  // Subscribes after the base set-up and counts a single event id, so other events arriving on the
  // same subscription do not disturb the numbers.
  void SetUp() override {
    DomainPeerFixture::SetUp();
    announcements = kiv::KivEvent::Subscribe(
        events.get(),
        [this](const kiv::EventParameter& e) {
          if (e.Id == TackleBoxEvent::UpdateTackleBoxListCache) ++boxListAnnouncements;
        },
        kiv::Kiv::H("Project"));
  }
  // Unsubscribes before the base is torn down: the handler writes to this object and must not be
  // called once the fixture is going away.
  void TearDown() override {
    kiv::KivEvent::UnSubscribe(announcements);
    DomainPeerFixture::TearDown();
  }

  // Shared by pointer, so a test can change the expiry on this object and the services' next read
  // follows the new value.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  // Members are constructed in the order they are declared, so this one must stay below the
  // settings and the two services passed to it.
  TackleBoxInfoService boxes{settings, pageCommon, tackles};
  kiv::Handle announcements = kiv::Handle::Invalid;
  int boxListAnnouncements = 0;
};

// Wraps ids in a query; a read given such a query returns a selection instead of the owned list.
std::shared_ptr<TacklesQueryInput> IdsQuery(std::vector<std::uint64_t> ids) {
  auto query = std::make_shared<TacklesQueryInput>();
  query->ids = std::move(ids);
  return query;
}

// --- the owned tackles ------------------------------------------------------------------------

TEST_F(TackleServicesTest, OwnedTacklesExpireStrictlyAfterTheCollectionExpiry) {
  struct Case {
    const char* name;
    float expirySec;
    // Time between the load that stamps the cache and the read under test.
    std::int64_t elapsedMs;
    bool loads;
  };
  // The limit itself still counts as fresh: at 300 seconds, 300000 ms is a hit and 300001 ms
  // loads. The 2.5 second setting shows that fractions count; cut down to 2 seconds, the read at
  // 2500 ms would already load.
  const Case cases[] = {
      {"just loaded", 300, 0, false},
      {"exactly the expiry", 300, 300000, false},
      {"one millisecond later", 300, 300001, true},
      {"a shorter setting, exactly", 2.5F, 2500, false},
      {"a shorter setting, past it", 2.5F, 2501, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings->collectionCacheExpirationDateSec = c.expirySec;
    // Forces the next read to load and stamp anew, so the time earlier cases added to the clock
    // has no effect on this one.
    tackles->ClearTackleInfoCache();
    (void)Await(tackles->GetTackleInfoAsync(false));
    const auto before = Count("tackles");
    clock.AdvanceMilliseconds(c.elapsedMs);
    auto read = tackles->GetTackleInfoAsync(false);
    // Asked before the await, since a hit is known as soon as the call returns.
    EXPECT_EQ(read.IsHit(), !c.loads);
    (void)Await(read);
    EXPECT_EQ(Count("tackles"), before + (c.loads ? 1 : 0));
    EXPECT_TRUE(tackles->IsTackleInfoCached());
  }
}

TEST_F(TackleServicesTest, CallersDuringALoadWaitAndAForcedWaiterTakesTheLoadedList) {
  // Nothing is awaited until all three calls have been made, so the second and third find the
  // first one's load still running.
  auto first = tackles->GetTackleInfoAsync(false);
  auto forcedWaiter = tackles->GetTackleInfoAsync(true);
  auto waiter = tackles->GetTackleInfoAsync(false);
  EXPECT_TRUE(tackles->IsLoadingTackleInfo());
  const auto loaded = Await(first);
  // Forcing asks for fresh data, and the load in progress delivers that, so the forced caller
  // receives the same list object and sends no request of its own.
  EXPECT_EQ(Await(forcedWaiter).Tackles, loaded.Tackles);
  EXPECT_EQ(Await(waiter).Tackles, loaded.Tackles);
  EXPECT_EQ(Count("tackles"), 1U);
  EXPECT_FALSE(tackles->IsLoadingTackleInfo());

  // A waiter whose token is cancelled leaves the running call's guard alone.
  auto running = tackles->GetTackleInfoAsync(true);
  // A forced read is running while a second caller waits on it with a token. Cancelling must end
  // that wait alone; if it released the guard as well, the next caller would start a second load
  // beside the first.
  plat::CancellationTokenSource source;
  auto cancelled = tackles->GetTackleInfoAsync(false, source.Token());
  source.Cancel();
  EXPECT_THROW((void)Await(cancelled), plat::OperationCanceledException);
  EXPECT_TRUE(tackles->IsLoadingTackleInfo());
  (void)Await(running);
  EXPECT_FALSE(tackles->IsLoadingTackleInfo());
  // The first load plus the forced one; the cancelled waiter sent nothing.
  EXPECT_EQ(Count("tackles"), 2U);

  // A failed load releases the guard, and its waiter loads for itself.
  server.FailNextWithError("tackles", "APP_BUSY", "Busy.");
  auto failing = tackles->GetTackleInfoAsync(true);
  auto afterFailure = tackles->GetTackleInfoAsync(false);
  // The error goes to the caller whose load failed. The waiter does not inherit it and makes its
  // own attempt.
  EXPECT_THROW((void)Await(failing), DomainCallException);
  EXPECT_FALSE(tackles->IsTackleInfoCached());
  (void)Await(afterFailure);
  // Two from before, the failed load, and the waiter's own load.
  EXPECT_EQ(Count("tackles"), 4U);
  EXPECT_TRUE(tackles->IsTackleInfoCached());
}

TEST_F(TackleServicesTest, AQueryAnswersItsSelectionAndLeavesTheOwnedListItsFlagAndItsTime) {
  const auto first = server.TackleIds(player.userId)[0];
  const auto second = server.AddTackle(player.userId, "EPIC");
  const TackleEntityList owned = Await(tackles->GetTackleInfoAsync(false));
  // Paired with the one-second step below: a query that stamped the cache would move this time by
  // 1000 ms and be noticed.
  const auto stamp = tackles->TackleInfoCacheUtcDateTime();
  clock.AdvanceMilliseconds(1000);

  const auto selected = Await(tackles->GetTackleInfoAsync(IdsQuery({second}), false));
  EXPECT_EQ(IdsOf(selected), Texts({second}));
  EXPECT_EQ(LastVariables("tackles")["tacklesInput"]["ids"], nlohmann::json::array({second}));
  // Same list object as before the query, so the selection was not stored over it.
  EXPECT_EQ(tackles->Domain()->TackleEntityList().Tackles, owned.Tackles);
  EXPECT_EQ(tackles->TackleInfoCacheUtcDateTime(), stamp);
  EXPECT_TRUE(tackles->IsTackleInfoCached());
  // The next plain read is a hit on the owned list, not on the selection.
  auto hit = tackles->GetTackleInfoAsync(false);
  ASSERT_TRUE(hit.IsHit());
  EXPECT_EQ(IdsOf(hit.Result()), Texts({first, second}));
  // One plain load and one query; the read just above added none.
  EXPECT_EQ(Count("tackles"), 2U);
}

TEST_F(TackleServicesTest, MintableTacklesHaveAFlagOnly) {
  (void)Await(tackles->GetMintableTackleInfoAsync(false));
  EXPECT_EQ(LastVariables("tackles")["tacklesInput"]["tackleBoxMintable"], true);
  // 10,000 seconds, far beyond the 300 after which the owned tackles expire in the first test
  // here.
  clock.AdvanceMilliseconds(10'000'000);
  EXPECT_TRUE(tackles->GetMintableTackleInfoAsync(false).IsHit());  // no expiry
  (void)Await(tackles->GetMintableTackleInfoAsync(true));
  tackles->ClearMintableTackleCache();
  (void)Await(tackles->GetMintableTackleInfoAsync(false));
  // The first read, the forced one and the one after the clear each loaded; the read after the
  // long wait did not.
  EXPECT_EQ(Count("tackles"), 3U);
  EXPECT_FALSE(tackles->Domain()->TackleEntityList().IsLoaded());  // the owned list is separate
}

TEST_F(TackleServicesTest, TheHighestRarityReadsMemberNamesOnly) {
  EXPECT_EQ(tackles->GetCurrentHaveTackleMaxRarity(), ETackleRarity::DEFAULT);  // never loaded
  // Emptied on the server before the load, so the service holds a loaded list with nothing in it,
  // a different state from the absent list checked above.
  server.EditState([&](kiv::test::gameserver::ModelState& state) { state.players.at(player.userId).tackles.clear(); });
  (void)Await(tackles->GetTackleInfoAsync(false));
  EXPECT_EQ(tackles->GetCurrentHaveTackleMaxRarity(), ETackleRarity::DEFAULT);  // none held

  struct Case {
    std::vector<std::optional<std::string>> rarities;
    ETackleRarity highest;
  };
  // Any held tackle counts as at least COMMON, even when its rarity names no member, whereas an
  // empty list gives DEFAULT. A missing or unknown name does not hide a better one further along.
  const Case cases[] = {
      {{"COMMON"}, ETackleRarity::COMMON},
      {{"COMMON", "LEGENDARY", "RARE"}, ETackleRarity::LEGENDARY},
      {{"legendary"}, ETackleRarity::COMMON},  // another case names no rarity
      {{"4"}, ETackleRarity::COMMON},          // nor does a number
      {{std::nullopt, "UNCOMMON"}, ETackleRarity::UNCOMMON},
      {{"Unknown", "EPIC"}, ETackleRarity::EPIC},
  };
  for (const auto& c : cases) {
    // The list is built by hand, without the server, so spellings and absent values can be tried
    // freely.
    auto list = std::make_shared<TackleEntityList::Entities>();
    for (const auto& rarity : c.rarities) {
      auto tackle = std::make_shared<Tackle>();
      tackle->rarity = rarity;
      list->emplace_back(tackle);
    }
    TackleEntityList held;
    held.Tackles = list;
    // The message reads the first rarity, so each case needs at least one entry.
    EXPECT_EQ(MaxTackleRarity(held), c.highest) << c.rarities.size() << " tackles, first " << c.rarities[0].value_or("null");
  }
}

TEST_F(TackleServicesTest, MutationsThroughTheServicePatchTheOwnedListAndAddWhatItLacks) {
  const auto first = server.TackleIds(player.userId)[0];
  const TackleEntityList held = Await(tackles->GetTackleInfoAsync(false));
  const auto unseen = server.AddTackle(player.userId, "RARE");  // on the server, not in the list

  const auto upgraded = Await(tackles->UpgradeTackleLevelAsync(TackleId(unseen)));
  // The reply's record is appended after the existing tackle, as in a fetch of an unlisted one.
  EXPECT_EQ(IdsOf(held), Texts({first, unseen}));  // added, not an out-of-range failure
  EXPECT_EQ((*held.Tackles)[1].Tackle, upgraded.Tackle);
  // The lookup searches the cached list by id and returns the stored record itself; for an id that
  // is not there it returns an empty entity.
  EXPECT_EQ(tackles->GetTackleInfoUseId(TackleId(unseen)).Tackle, upgraded.Tackle);
  EXPECT_TRUE(tackles->GetTackleInfoUseId(TackleId(std::uint64_t{12345})).IsEmpty());

  const auto preview = Await(tackles->PrepareUpgradingTackleLevelAsync(TackleId(first)));
  // The service returns the object the domain keeps, not a copy, so both views of the preview are
  // the same.
  EXPECT_EQ(preview, tackles->Domain()->PrepareUpgradingTackleLevelEntity().PrepareUpgradingTackleLevelResult);
  const auto unlock = Await(tackles->UnlockTackleSkillAsync(TackleId(first), std::nullopt));
  EXPECT_EQ(unlock, tackles->Domain()->UnlockTackleSkillEntity().UnlockTackleSkillResult);
  EXPECT_EQ((*held.Tackles)[0].Tackle->skill->level, unlock->newSkillLevel);

  const auto requests = server.Log().size();
  // An id that cannot be sent makes the reload finish quietly, without an exception.
  Await(tackles->ReloadTackleInfoCacheUseIdAsync(TackleId(std::string("-1"))));
  EXPECT_EQ(server.Log().size(), requests);  // nothing sent

  const auto repair = Await(tackles->RepairTackleApiAsync(TackleId(first), TackleId(unseen)));
  EXPECT_EQ(repair->tackle->id, Texts({first})[0]);
  // The tackle added by the upgrade above was consumed by the repair, leaving the list as it was
  // first loaded.
  EXPECT_EQ(IdsOf(held), Texts({first}));
  EXPECT_EQ(held.Tackles->size(), 1U);
}

// --- tackle boxes ---------------------------------------------------------------------------------

TEST_F(TackleServicesTest, EveryBoxCacheClearClearsPageCommonAndAnnouncesItself) {
  struct Case {
    const char* name;
    // Time between the forced read that opens each case and the read under test.
    std::int64_t elapsedMs;
    bool force;
    int clears;  // announcements, each with a page-common clear
    bool loads;
  };
  // The last case clears twice: once because the time has run out and once because the read is
  // forced. The two clears are followed by a single load. The limit is inclusive, as for the
  // tackles: 300000 ms is still fresh.
  const Case cases[] = {
      {"fresh", 0, false, 0, false},
      {"exactly the expiry", 300000, false, 0, false},
      {"expired", 300001, false, 1, true},
      {"fresh and forced", 0, true, 1, true},
      {"expired and forced", 300001, true, 2, true},
  };
  // The first read finds the minimum time: expired, so it clears once and loads.
  (void)Await(boxes.GetTackleBoxInfoAsync(false));
  EXPECT_EQ(boxListAnnouncements, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)Await(boxes.GetTackleBoxInfoAsync(true));
    // The forced read above cleared the page-common flag and announced it. Both have to be reset
    // after that read, or the case would count the preparation's clear as its own.
    pageCommon->ForceEnablePageCommonInfoCache();
    boxListAnnouncements = 0;
    const auto before = Count("tackleBoxes");
    clock.AdvanceMilliseconds(c.elapsedMs);
    (void)Await(boxes.GetTackleBoxInfoAsync(c.force));
    EXPECT_EQ(boxListAnnouncements, c.clears);
    // The flag survives exactly when the read cleared nothing.
    EXPECT_EQ(pageCommon->IsCachedPageCommonInfo(), c.clears == 0);
    EXPECT_EQ(Count("tackleBoxes"), before + (c.loads ? 1 : 0));
  }
  boxListAnnouncements = 0;
  pageCommon->ForceEnablePageCommonInfoCache();
  // A direct call behaves like the clears inside a read: one announcement and one page-common
  // clear.
  boxes.ClearTackleBoxEntityListCache();
  EXPECT_EQ(boxListAnnouncements, 1);
  EXPECT_FALSE(pageCommon->IsCachedPageCommonInfo());
  // Clearing lowers the flag that makes the next read load, but keeps the data, so a holder can go
  // on showing the old list until then.
  EXPECT_FALSE(boxes.IsTackleBoxEntityListCached());
  EXPECT_TRUE(boxes.Domain()->TackleBoxEntityList().IsLoaded());  // the list stays readable
}

TEST_F(TackleServicesTest, OpeningAndMintingChangeTheTackleServicesList) {
  const auto a = server.TackleIds(player.userId)[0];
  const auto b = server.AddTackle(player.userId, "RARE");
  const auto box = server.AddTackleBox(player.userId, "EPIC");
  // Both lists are loaded and held before anything is opened, so the changes below are seen
  // through pointers handed out earlier.
  const TackleEntityList heldTackles = Await(tackles->GetTackleInfoAsync(false));
  const TackleBoxEntityList heldBoxes = Await(boxes.GetTackleBoxInfoAsync(false));
  EXPECT_EQ(boxes.GetTackleBoxInfoUseId(TackleBoxId(box)).TackleBox->id, Texts({box})[0]);

  const auto opened = Await(boxes.OpenTackleBoxAsync(TackleBoxId(box)));
  EXPECT_TRUE(heldBoxes.TackleBoxes->empty());
  EXPECT_EQ(IdsOf(heldTackles).back(), *opened.Tackle->id);
  // The EPIC box delivered an EPIC tackle, which now outranks the RARE one added above. The answer
  // comes from the patched list, with no reload in between.
  EXPECT_EQ(tackles->GetCurrentHaveTackleMaxRarity(), ETackleRarity::EPIC);

  const auto minted = Await(boxes.MintTackleBoxAsync(TackleId(a), TackleId(b)));
  // Opening the box had emptied the held list, so after the mint it contains the minted boxes and
  // nothing else.
  EXPECT_EQ(IdsOf(heldBoxes), IdsOf(minted));
  EXPECT_EQ(IdsOf(minted), Texts(server.TackleBoxIds(player.userId)));
  // Each parent served in one mint. The new counts are read from the service's cached list.
  EXPECT_EQ(tackles->GetTackleInfoUseId(TackleId(a)).Tackle->mintingCount, 1);
  EXPECT_EQ(tackles->GetTackleInfoUseId(TackleId(b)).Tackle->mintingCount, 1);

  // Granted on the server behind the client's back; fetching it by id appends it to the held list.
  const auto granted = server.AddTackleBox(player.userId);
  (void)Await(boxes.AddOrUpdateTackleBoxApiAsync(TackleBoxId(granted)));
  EXPECT_EQ(IdsOf(heldBoxes).back(), Texts({granted})[0]);
  EXPECT_TRUE(boxes.GetTackleBoxInfoUseId(TackleBoxId(std::uint64_t{4242})).IsEmpty());
}

// --- market listings ------------------------------------------------------------------------------

/// One kind of holding the two services list on the market, seen through the service alone.
struct ServiceListing {
  const char* kind;
  // The server's operation names, used to count the requests of each kind.
  const char *previewField, *listField, *cancelField, *readField;
  std::function<std::uint64_t(TackleServicesTest&)> add;
  std::function<void(TackleServicesTest&)> load;                        // the owned list, by an unforced read
  std::function<std::vector<std::string>(TackleServicesTest&)> ids;    // of the list that read handed out
  std::function<std::pair<bool, std::int64_t>(TackleServicesTest&)> cache;  // the flag and the load time
  // An unforced read that reports whether the cache answered it.
  std::function<bool(TackleServicesTest&)> readIsHit;
  // Used for identity alone, hence the untyped pointer; null when the list does not hold the id.
  std::function<const void*(TackleServicesTest&, std::uint64_t)> held;  // the record the owned list holds
  std::function<bool(TackleServicesTest&, std::uint64_t)> prepare;      // sellable
  // The returned record and its status.
  std::function<std::pair<const void*, std::string>(TackleServicesTest&, std::uint64_t, std::string)> list;
  std::function<std::pair<const void*, std::string>(TackleServicesTest&, std::uint64_t)> cancel;
};

TEST_F(TackleServicesTest, ListingsPatchTheOwnedListInPlaceAndLeaveItsFlagAndTime) {
  // Filled by the load functions and read by ids and held, which capture them by reference. They
  // stay empty until the load has run.
  std::optional<TackleEntityList> heldTackles;
  std::optional<TackleBoxEntityList> heldBoxes;
  const ServiceListing kinds[] = {
      {"tackle", "prepareListingTackle", "listTackle", "cancelListingTackle", "tackles",
       [](TackleServicesTest& t) { return t.server.AddTackle(t.player.userId, "RARE"); },
       [&](TackleServicesTest& t) { heldTackles = t.Await(t.tackles->GetTackleInfoAsync(false)); },
       [&](TackleServicesTest&) { return IdsOf(*heldTackles); },
       [](TackleServicesTest& t) {
         return std::pair{t.tackles->IsTackleInfoCached(), t.tackles->TackleInfoCacheUtcDateTime().Ticks()};
       },
       [](TackleServicesTest& t) { return t.tackles->GetTackleInfoAsync(false).IsHit(); },
       [&](TackleServicesTest&, std::uint64_t id) -> const void* {
         // A linear search through the held list; ids are compared as text, the form the records
         // keep them in.
         for (const auto& e : *heldTackles->Tackles)
           if (e.Tackle->id == std::to_string(id)) return e.Tackle.get();
         return nullptr;
       },
       [](TackleServicesTest& t, std::uint64_t id) {
         return t.Await(t.tackles->PrepareListingTackleAsync(TackleId(id), "12.50"))->sellable;
       },
       [](TackleServicesTest& t, std::uint64_t id, std::string price) {
         // Listing takes an ObjectId, while the preview and the withdrawal take the id type of the
         // holding.
         const auto e = t.Await(t.tackles->ListTackleAsync(ObjectId(id), std::move(price)));
         return std::pair<const void*, std::string>{e.Tackle.get(), e.Tackle->status.value_or("")};
       },
       [](TackleServicesTest& t, std::uint64_t id) {
         const auto e = t.Await(t.tackles->CancelListingTackleAsync(TackleId(id)));
         return std::pair<const void*, std::string>{e.Tackle.get(), e.Tackle->status.value_or("")};
       }},
      {"box", "prepareListingTackleBox", "listTackleBox", "cancelListingTackleBox", "tackleBoxes",
       [](TackleServicesTest& t) { return t.server.AddTackleBox(t.player.userId, "EPIC"); },
       [&](TackleServicesTest& t) { heldBoxes = t.Await(t.boxes.GetTackleBoxInfoAsync(false)); },
       [&](TackleServicesTest&) { return IdsOf(*heldBoxes); },
       [](TackleServicesTest& t) {
         return std::pair{t.boxes.IsTackleBoxEntityListCached(), t.boxes.TackleBoxInfoCacheUtcDateTime().Ticks()};
       },
       [](TackleServicesTest& t) { return t.boxes.GetTackleBoxInfoAsync(false).IsHit(); },
       [&](TackleServicesTest&, std::uint64_t id) -> const void* {
         for (const auto& e : *heldBoxes->TackleBoxes)
           if (e.TackleBox->id == std::to_string(id)) return e.TackleBox.get();
         return nullptr;
       },
       [](TackleServicesTest& t, std::uint64_t id) {
         return t.Await(t.boxes.PrepareListingTackleBoxAsync(TackleBoxId(id), "12.50"))->sellable;
       },
       [](TackleServicesTest& t, std::uint64_t id, std::string price) {
         const auto e = t.Await(t.boxes.ListTackleBoxAsync(ObjectId(id), std::move(price)));
         return std::pair<const void*, std::string>{e.TackleBox.get(), e.TackleBox->status.value_or("")};
       },
       [](TackleServicesTest& t, std::uint64_t id) {
         const auto e = t.Await(t.boxes.CancelListingTackleBoxAsync(TackleBoxId(id)));
         return std::pair<const void*, std::string>{e.TackleBox.get(), e.TackleBox->status.value_or("")};
       }},
  };
  // Reads the asking price from the server's model, empty when the holding is not listed. The
  // value is copied out because the state is handed over just for the duration of the callback. An
  // unknown player or holding throws from at().
  const auto peerPrice = [this](const std::string& kind, std::uint64_t id) {
    std::optional<std::string> price;
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      const auto& p = s.players.at(player.userId);
      price = kind == "tackle" ? p.tackles.at(id).listPrice : p.tackleBoxes.at(id).listPrice;
    });
    return price;
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    // Added before the load, so the list already contains it and the listing has to replace an
    // entry instead of appending one.
    const auto id = k.add(*this);
    k.load(*this);
    // 60 seconds is inside the 300-second limit, so the cache stays valid, yet a listing that
    // stamped it would show a different load time.
    clock.AdvanceMilliseconds(60'000);  // a listing later in the cache's life
    const auto ids = k.ids(*this);
    const auto cache = k.cache(*this);
    const auto loads = Count(k.readField);
    // Run after each step against the flag, load time and load count taken above; the step name
    // tells which one broke the rule.
    const auto leftAlone = [&](const char* step) {
      EXPECT_EQ(k.cache(*this), cache) << step << ": the flag or the load time changed";
      EXPECT_EQ(Count(k.readField), loads) << step << ": a listing loaded the list";
    };

    EXPECT_TRUE(k.prepare(*this, id));
    EXPECT_EQ(Count(k.previewField), 1U);
    EXPECT_EQ(k.ids(*this), ids);
    leftAlone("preview");

    const void* before = k.held(*this, id);
    // The preview used the same price but stored nothing; this call changes the server and returns
    // its new record.
    const auto [listed, listedStatus] = k.list(*this, id, "12.50");
    EXPECT_EQ(listedStatus, "FOR_SALE");
    // Sent as 12.50 and kept by the server as 12.5: the number is the same, but its text is not
    // preserved.
    EXPECT_EQ(peerPrice(k.kind, id), "12.5");
    EXPECT_NE(listed, before) << "the server's record, not the old one";
    EXPECT_EQ(k.held(*this, id), listed) << "stored at its place in the list the read handed out";
    EXPECT_EQ(k.ids(*this), ids);
    EXPECT_TRUE(k.readIsHit(*this)) << "a listing leaves the cache valid";
    leftAlone("listing");

    const auto [withdrawn, withdrawnStatus] = k.cancel(*this, id);
    EXPECT_NE(withdrawnStatus, "FOR_SALE");
    EXPECT_EQ(peerPrice(k.kind, id), std::nullopt);
    // The withdrawal replaces the stored record again, at the same place, so holders see the new
    // status without a read.
    EXPECT_EQ(k.held(*this, id), withdrawn);
    EXPECT_EQ(k.ids(*this), ids);
    leftAlone("withdrawal");

    // A holding the cached list lacks joins it at the end; an unknown one fails and changes nothing.
    const auto unseen = k.add(*this);
    const auto [added, addedStatus] = k.list(*this, unseen, "3");
    EXPECT_EQ(addedStatus, "FOR_SALE");
    auto grown = ids;
    grown.push_back(std::to_string(unseen));
    EXPECT_EQ(k.ids(*this), grown);
    EXPECT_EQ(k.held(*this, unseen), added);
    // 4242 belongs to no holding. The call fails, and the list keeps the entry just added as well
    // as the older ones.
    EXPECT_THROW((void)k.cancel(*this, 4242), DomainCallException);
    EXPECT_EQ(k.ids(*this), grown);
    leftAlone("failed withdrawal");
    EXPECT_EQ(Count(k.listField), 2U);
    // The successful withdrawal and the refused one both reached the server, so the refusal came
    // from there and not from a check on the client.
    EXPECT_EQ(Count(k.cancelField), 2U);
  }
}

// --- the root scope ------------------------------------------------------------------------------

TEST_F(TackleServicesTest, TheServiceBuilderWiresTheCollectionServicesToOneAnother) {
  plat::di::ContainerBuilder builder;
  builder.RegisterInstance<ProjectSettings>(settings);
  // The settings are registered before this call, and the services are resolved from the container
  // built afterwards.
  ServiceBuilder::ContainerBuild(nullptr, builder);
  auto scope = builder.Build();
  // After the build, none of these names may still be listed among the open places.
  for (const char* place : {"TackleInfoService", "TackleBoxInfoService", "WhaleInfoService", "RecipeInfoService",
                            "RankingInfoService", "UserGroupInfoService"}) {
    const auto open = ServiceBuilder::OpenPlaces();
    EXPECT_EQ(std::find(open.begin(), open.end(), place), open.end()) << place;
  }
  auto tackleService = scope->Resolve<TackleInfoService>();
  // The interface must lead to the same instance as the concrete type, otherwise the box service
  // would patch a list nobody reads. The cast comes first because a base pointer can differ in
  // address from the object's own.
  EXPECT_EQ(scope->Resolve<ITackleInfoService>().get(), static_cast<ITackleInfoService*>(tackleService.get()));
  (void)scope->Resolve<WhaleInfoService>();

  // The box service patches the scope's tackle service without being started.
  auto boxService = scope->Resolve<TackleBoxInfoService>();
  const auto box = server.AddTackleBox(player.userId);
  // Loaded before the box is opened, so the new tackle can be seen arriving in a list already
  // handed out.
  const TackleEntityList held = Await(tackleService->GetTackleInfoAsync(false));
  const auto opened = Await(boxService->OpenTackleBoxAsync(TackleBoxId(box)));
  EXPECT_EQ(IdsOf(held).back(), *opened.Tackle->id);

  // The recipe service's first start phase hands its domain the scope's item service.
  auto recipeService = scope->Resolve<RecipeInfoService>();
  auto start = recipeService->InitializeServiceAsync({});
  // The first phase finishes within the call, with nothing to wait for.
  ASSERT_TRUE(start.IsCompleted());
  server.AddItem(player.userId, "1002");
  // Taken before the recipe runs. Its later match with the server's items shows that the recipe
  // patched this scope's item list, not a separate one.
  const auto owned = Await(scope->Resolve<ItemInfoService>()->GetItemInfoAsync(false));
  (void)Await(recipeService->GetRecipeInfoAsync(false));
  (void)Await(recipeService->PerformRecipeAsync(RecipeId(kiv::test::gameserver::kFirstSeededId + 31)));
  EXPECT_EQ(IdsOf(owned), Texts(server.ItemIds(player.userId)));

  // The user-group service clears the scope's page-common cache.
  auto pageCommonService = scope->Resolve<PageCommonInfoService>();
  // Raised first so that its fall after leaving the group can be seen; an unset flag would pass
  // the check without proving anything.
  pageCommonService->ForceEnablePageCommonInfoCache();
  (void)Await(scope->Resolve<UserGroupInfoService>()->LeaveUserGroupAsync());
  EXPECT_FALSE(pageCommonService->IsCachedPageCommonInfo());
}

}  // namespace
}  // namespace nerolu::test
