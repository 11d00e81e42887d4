// The ranking, whale, recipe and user-group services against the local game server: the
// variables every query sends, each kind's expiry edge (request counts with the installed
// clock), failed replies that leave every cache as it was, the craft's effects on the item
// caches, and the caches a change of the player's group makes stale.

#include <gtest/gtest.h>

#include <functional>

#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::kFirstSeededId;
using kiv::test::gameserver::ModelState;
using Answer = kiv::GraphQLRequestSenderCheckProjectErrorType;

// The recipe tests expect the server's list to be exactly kUtRecipe followed by kItemRecipe, so
// these offsets have to follow the order in which the server's model seeds its records.
constexpr std::uint64_t kGroupA = kFirstSeededId;
constexpr std::uint64_t kGroupB = kFirstSeededId + 1;
constexpr std::uint64_t kUtRecipe = kFirstSeededId + 30;    // two "1001" items into UT
constexpr std::uint64_t kItemRecipe = kFirstSeededId + 31;  // one "1002" item into an item

// GoogleTest builds a new fixture object for each test, so the services start with empty caches
// and the server with an empty log. That is why the tests can compare absolute request counts. The
// base class supplies the server, the manual clock and Await.
class CacheServicesTest : public DomainPeerFixture {
 public:
  // Declared first because the initializers below read it, and members are initialized in
  // declaration order.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<RankingInfoService> rankings = std::make_shared<RankingInfoService>(settings);
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  WhaleInfoService whales{settings};
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  RecipeInfoService recipes;
  // Holds the same rankings and pageCommon objects that the tests read through, so the caches a
  // join or leave clears are the very ones checked afterwards.
  UserGroupInfoService groups{rankings, pageCommon};
};

// --- rankings ---------------------------------------------------------------------------------

TEST_F(CacheServicesTest, EveryRankingQuerySendsItsVariablesWithAbsentOptionalsAsNull) {
  // One query and the variables it must send. The call waits for its reply, so the request is in
  // the server's log by the time the variables are compared.
  struct Case {
    const char* rootField;
    std::function<void(CacheServicesTest&)> call;
    std::string variables;
  };
  // Spliced into the expected JSON without quotes, because the ranking queries send the group id
  // as a number.
  const std::string a = std::to_string(kGroupA);
  // Root fields that occur twice, such as currentRankingSeasonResults, are forced with true.
  // Without that, a cached answer would send nothing and the comparison would see an earlier
  // request.
  const std::vector<Case> cases = {
      {"currentRankingSeason", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentRankingSeasonAsync()); }, "{}"},
      {"currentRankingSeasonResults", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentRankingSeasonResultsAsync(true, std::nullopt)); },
       R"({"itemMasterId":null,"size":"W256"})"},
      {"currentRankingSeasonResults", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentRankingSeasonResultsAsync(true, 1001)); },
       R"({"itemMasterId":1001,"size":"W256"})"},
      {"currentRankingSeasonPrizes", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentRankingSeasonPrizesAsync(true, std::nullopt)); },
       R"({"itemMasterId":null})"},
      {"currentUserGroupRanking", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentUserGroupRankingAsync()); }, "{}"},
      {"currentUserGroupRankingResults", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentUserGroupRankingResultsAsync(true, 5)); },
       R"({"size":"W256"})"},  // the id is kept, never sent
      {"currentUserGroupRankingResult", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentUserGroupRankingResultAsync(true, kGroupA)); },
       R"({"size":"W256","userGroupId":)" + a + "}"},
      {"currentUserGroupRankingMemberResults",
       [](auto& t) { (void)t.Await(t.rankings->LoadCurrentUserGroupRankingMemberResultsAsync(true, std::nullopt, 10)); },
       R"({"limit":10,"size":"W256","userGroupId":null})"},
      {"currentUserGroupRankingGlobalResults",
       [](auto& t) { (void)t.Await(t.rankings->LoadCurrentUserGroupRankingGlobalResultsAsync(true, std::nullopt)); },
       R"({"limit":null,"size":"W256"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rootField);
    c.call(*this);
    // Both sides are parsed JSON, so key order does not matter, but presence does:
    // {"itemMasterId":null} is not equal to {}. Leaving an absent optional out of the request
    // would fail here.
    EXPECT_EQ(LastVariables(c.rootField), nlohmann::json::parse(c.variables));
  }
  // The 5 passed to the results call above was missing from its variables, yet it is recorded on
  // the stored entity.
  EXPECT_EQ(rankings->Domain()->AllUserGroupRankingResultsEntity().Id, 5U);
  // The two season results loads land in different places: the one for 1001 under its key in the
  // map, the one without an item master in the separate "all" entity, whose Id stays empty.
  EXPECT_EQ(rankings->Domain()->RankingSeasonResultsEntityMap.count(1001), 1U);
  EXPECT_FALSE(rankings->Domain()->AllRankingSeasonResultsEntity().Id.has_value());
  EXPECT_EQ(rankings->Domain()->UserGroupRankingResultEntityMap.at(kGroupA).Id, kGroupA);
  EXPECT_FALSE(rankings->Domain()->IsAllUserGroupRankingResultCached);  // a load never fills the entry without id
}

TEST_F(CacheServicesTest, EachRankingKindExpiresStrictlyAfterItsAgeLimit) {
  struct Kind {
    const char* rootField;
    std::function<bool(CacheServicesTest&)> readIsHit;  // an unforced read; true when answered from the cache
  };
  // Each reader notes IsHit before awaiting, then awaits even a miss, so that the reply has filled
  // the cache and set its time stamp before the next read.
  const std::vector<Kind> kinds = {
      {"currentRankingSeason", [](auto& t) { auto r = t.rankings->LoadCurrentRankingSeasonAsync(); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"currentUserGroupRanking", [](auto& t) { auto r = t.rankings->LoadCurrentUserGroupRankingAsync(); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"currentUserGroupRankingResults", [](auto& t) { auto r = t.rankings->LoadCurrentUserGroupRankingResultsAsync(false, std::nullopt); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"currentUserGroupRankingResult", [](auto& t) { auto r = t.rankings->LoadCurrentUserGroupRankingResultAsync(false, kGroupA); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"currentUserGroupRankingGlobalResults", [](auto& t) { auto r = t.rankings->LoadCurrentUserGroupRankingGlobalResultsAsync(false, std::nullopt); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"currentUserGroupRankingMemberResults", [](auto& t) { auto r = t.rankings->LoadCurrentUserGroupRankingMemberResultsAsync(false, kGroupB, std::nullopt); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.rootField);
    EXPECT_FALSE(kind.readIsHit(*this));  // the first read loads
    clock.AdvanceMilliseconds(600000);    // exactly the limit: still fresh
    // A hit must not renew the time stamp. If this read did, the entry would be 1 ms old at the
    // next step, not 600001 ms, and would still hit.
    EXPECT_TRUE(kind.readIsHit(*this));
    clock.AdvanceMilliseconds(1);
    EXPECT_FALSE(kind.readIsHit(*this));
    // The first read and the expired read each sent a request; the read at exactly 600000 ms sent
    // none. Every kind is loaded at the start of its own round, so time advanced for earlier kinds
    // does not count against it.
    EXPECT_EQ(Count(kind.rootField), 2U);
  }
  // Season results never age.
  (void)Await(rankings->LoadCurrentRankingSeasonResultsAsync(false, 1001));
  // About 27.8 hours, far beyond the 600000 ms limit of the kinds above.
  clock.AdvanceMilliseconds(100'000'000);
  EXPECT_TRUE(rankings->LoadCurrentRankingSeasonResultsAsync(false, 1001).IsHit());
}

TEST_F(CacheServicesTest, OneGroupsResultAgesWithTheMapsSingleTimeStamp) {
  (void)Await(rankings->LoadCurrentUserGroupRankingResultAsync(false, kGroupA));
  // Timeline: A loads at 0 and B at 500000, which moves the map's shared stamp to 500000. At
  // 700000 the stamp's age is 200000, so A still hits. At 1101000 its age is 601000, past the
  // limit of 600000, and the next read of either group has to load.
  clock.AdvanceMilliseconds(500000);
  (void)Await(rankings->LoadCurrentUserGroupRankingResultAsync(false, kGroupB));
  clock.AdvanceMilliseconds(200000);  // group A is 700 s old, the map's stamp 200 s
  EXPECT_TRUE(rankings->LoadCurrentUserGroupRankingResultAsync(false, kGroupA).IsHit());
  clock.AdvanceMilliseconds(401000);  // the stamp is 601 s old: every group goes
  auto reload = rankings->LoadCurrentUserGroupRankingResultAsync(false, kGroupA);
  EXPECT_FALSE(reload.IsHit());
  (void)Await(reload);
  // Reading A after expiry dropped the whole map before A was stored again. B is gone too,
  // although nobody asked for it.
  EXPECT_EQ(rankings->Domain()->UserGroupRankingResultEntityMap.count(kGroupB), 0U);
  // Loads of A, B and A again; the hit in between sent nothing.
  EXPECT_EQ(Count("currentUserGroupRankingResult"), 3U);
}

TEST_F(CacheServicesTest, MemberResultsWithoutAGroupAndForcedEmptyTheWholeMap) {
  (void)Await(rankings->LoadCurrentUserGroupRankingMemberResultsAsync(false, kGroupA, std::nullopt));
  (void)Await(rankings->LoadCurrentUserGroupRankingMemberResultsAsync(false, kGroupB, std::nullopt));
  (void)Await(rankings->LoadCurrentUserGroupRankingMemberResultsAsync(true, kGroupA, std::nullopt));
  // Forcing a load for a named group replaces that group's entry and leaves B in place, unlike the
  // forced load without a group that follows.
  EXPECT_EQ(rankings->Domain()->UserGroupRankingMemberResultsEntityMap.size(), 2U);  // only A reloaded
  (void)Await(rankings->LoadCurrentUserGroupRankingMemberResultsAsync(true, std::nullopt, 5));
  EXPECT_TRUE(rankings->Domain()->UserGroupRankingMemberResultsEntityMap.empty());
  // The result without a group is not kept in the map. It has its own entry and its own cached
  // flag, which is set although the map is now empty.
  EXPECT_TRUE(rankings->Domain()->IsAllUserGroupRankingMemberResultsCached);
  // A global ranking loaded without a limit answers a later call with one.
  (void)Await(rankings->LoadCurrentUserGroupRankingGlobalResultsAsync(false, std::nullopt));
  EXPECT_TRUE(rankings->LoadCurrentUserGroupRankingGlobalResultsAsync(false, 3).IsHit());
}

TEST_F(CacheServicesTest, AFailedRankingReplyStoresNothingAndMarksNothingFresh) {
  // The game's hook answers the error reply Cancel: the call completes, storing nothing of its own.
  struct Case {
    const char* rootField;
    std::function<void(CacheServicesTest&)> call;
    // Used in both directions: it must be true after the failed call and false after the
    // successful one. The second check shows that the predicate really notices a store.
    std::function<bool(CacheServicesTest&)> untouched;
  };
  // The order matters for the last two cases. A home load also freshens the current whales, so if
  // it ran first, the unforced currentWhales read would be a hit, send no request and throw
  // nothing.
  const std::vector<Case> cases = {
      {"currentRankingSeason", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentRankingSeasonAsync()); },
       [](auto& t) { return !t.rankings->IsCurrentRankingSeasonCached() && !t.rankings->Domain()->RankingSeasonEntity().RankingSeason; }},
      {"currentRankingSeasonResults", [](auto& t) { (void)t.Await(t.rankings->LoadCurrentRankingSeasonResultsAsync(false, 1001)); },
       [](auto& t) { return t.rankings->Domain()->RankingSeasonResultsEntityMap.empty(); }},
      {"currentUserGroupRankingGlobalResults",
       [](auto& t) { (void)t.Await(t.rankings->LoadCurrentUserGroupRankingGlobalResultsAsync(false, std::nullopt)); },
       [](auto& t) { return !t.rankings->Domain()->IsAllUserGroupRankingGlobalResultsCached; }},
      {"currentWhales", [](auto& t) { (void)t.Await(t.whales.GetWhaleCurrentAsync(false)); },
       [](auto& t) { return !t.whales.IsInfoCached() && !t.whales.Domain()->WhaleInfoEntityList().IsLoaded(); }},
      {"whaleSplashes", [](auto& t) { (void)t.Await(t.whales.GetHomeWhalesInfoAsync(std::nullopt, false)); },
       [](auto& t) { return !t.whales.IsHomeWhalesInfoCached() && !t.whales.IsSplashesCached(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rootField);
    // Applies to the next request of this root field, so the identical call made after the checks
    // gets a normal reply.
    server.FailNextWithError(c.rootField, "APP_BUSY", "Busy.");
    EXPECT_THROW(c.call(*this), DomainCallException);
    EXPECT_TRUE(c.untouched(*this));
    c.call(*this);  // the next read loads
    EXPECT_FALSE(c.untouched(*this));
  }
}

TEST_F(CacheServicesTest, AGroupChangeMakesTheGroupRankingsAndSeasonResultsStale) {
  // Eight unforced loads, each of a different root field. The clock does not move in this test, so
  // a request sent by the second run can come only from a cache that the clear made stale.
  const auto loadAll = [&] {
    (void)Await(rankings->LoadCurrentRankingSeasonAsync());
    (void)Await(rankings->LoadCurrentUserGroupRankingAsync());
    (void)Await(rankings->LoadCurrentRankingSeasonPrizesAsync(false, 1001));
    (void)Await(rankings->LoadCurrentRankingSeasonResultsAsync(false, 1001));
    (void)Await(rankings->LoadCurrentUserGroupRankingResultsAsync(false, std::nullopt));
    (void)Await(rankings->LoadCurrentUserGroupRankingResultAsync(false, kGroupA));
    (void)Await(rankings->LoadCurrentUserGroupRankingGlobalResultsAsync(false, std::nullopt));
    (void)Await(rankings->LoadCurrentUserGroupRankingMemberResultsAsync(false, std::nullopt, std::nullopt));
  };
  loadAll();
  const auto before = server.Log().size();
  rankings->ClearCachesAffectedByUserGroupChange();
  loadAll();
  // Eight reads less the three that still hit gives five new requests. The per-field counts below
  // show which ones they were.
  EXPECT_EQ(server.Log().size(), before + 5);  // season, period and prizes stay cached
  for (const char* kept : {"currentRankingSeason", "currentUserGroupRanking", "currentRankingSeasonPrizes"})
    EXPECT_EQ(Count(kept), 1U) << kept;
  for (const char* reloaded : {"currentRankingSeasonResults", "currentUserGroupRankingResults", "currentUserGroupRankingResult",
                               "currentUserGroupRankingGlobalResults", "currentUserGroupRankingMemberResults"})
    EXPECT_EQ(Count(reloaded), 2U) << reloaded;
}

// --- whales -------------------------------------------------------------------------------------

TEST_F(CacheServicesTest, EachWhaleKindExpiresStrictlyAfterItsAgeLimit) {
  struct Kind {
    const char* rootField;
    std::function<bool(CacheServicesTest&)> readIsHit;
  };
  // Each kind is loaded by its own query here, not by the home load. The home query selects both
  // currentWhales and whaleSplashes, so it would add to both counts and stamp several kinds at
  // once.
  const std::vector<Kind> kinds = {
      {"currentWhales", [](auto& t) { auto r = t.whales.GetWhaleCurrentAsync(false); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"whaleHistory", [](auto& t) { auto r = t.whales.GetWhaleHistoryAsync(std::nullopt, false); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"whaleHistoryWhales", [](auto& t) { auto r = t.whales.GetWhaleHistoryWhalesAsync(false); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
      {"whaleSplashes", [](auto& t) { auto r = t.whales.GetWhaleSplashesAsync(std::nullopt, false); const bool hit = r.IsHit(); (void)t.Await(r); return hit; }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.rootField);
    EXPECT_FALSE(kind.readIsHit(*this));
    // The whale limit is 180000 ms. An entry of exactly that age is still a hit, and one
    // millisecond more makes the read load again.
    clock.AdvanceMilliseconds(180000);
    EXPECT_TRUE(kind.readIsHit(*this));
    clock.AdvanceMilliseconds(1);
    EXPECT_FALSE(kind.readIsHit(*this));
    EXPECT_EQ(Count(kind.rootField), 2U);
  }
}

TEST_F(CacheServicesTest, TheHomeLoadFreshensThreeKindsAndASingleLoadOrClearStalesThePair) {
  const auto home = Await(whales.GetHomeWhalesInfoAsync(std::nullopt, false));
  EXPECT_EQ(Count("currentWhales"), 1U);  // one query for both
  auto current = whales.GetWhaleCurrentAsync(false);
  auto splashes = whales.GetWhaleSplashesAsync(std::nullopt, false);
  // ASSERT rather than EXPECT, because the lines below take Result() without awaiting, which
  // relies on the reads having been answered from the cache.
  ASSERT_TRUE(current.IsHit() && splashes.IsHit());
  EXPECT_EQ(current.Result().WhaleCurrents, home.first.WhaleCurrents);
  EXPECT_EQ(splashes.Result().WhaleSplashes, home.second.WhaleSplashes);
  clock.AdvanceMilliseconds(180000);
  EXPECT_TRUE(whales.GetHomeWhalesInfoAsync(std::nullopt, false).IsHit());
  clock.AdvanceMilliseconds(1);  // the home load stamped all three
  EXPECT_FALSE(whales.GetWhaleSplashesAsync(std::nullopt, false).IsHit());

  struct Case {
    const char* name;
    std::function<void(CacheServicesTest&)> act;
    // Whether a read of the current whales alone still hits after the act. The pair must be stale
    // in every case, whatever this says.
    bool currentStaysHit;
  };
  const std::vector<Case> cases = {
      {"a forced load of current whales", [](auto& t) { (void)t.Await(t.whales.GetWhaleCurrentAsync(true)); }, true},
      {"a load of splashes", [](auto& t) { (void)t.Await(t.whales.GetWhaleSplashesAsync(std::nullopt, true)); }, true},
      {"a clear of splashes", [](auto& t) { t.whales.ClearSplashesCache(); }, true},
      {"a clear of current whales", [](auto& t) { t.whales.ClearInfoCache(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)Await(whales.GetHomeWhalesInfoAsync(std::nullopt, true));
    c.act(*this);
    EXPECT_EQ(whales.GetWhaleCurrentAsync(false).IsHit(), c.currentStaysHit);
    EXPECT_FALSE(whales.IsHomeWhalesInfoCached());
    auto again = whales.GetHomeWhalesInfoAsync(std::nullopt, false);
    // The pair has a freshness of its own. In the first three cases the current whales still hit
    // by themselves, yet the home read loads again, so the two halves cannot come from different
    // moments.
    EXPECT_FALSE(again.IsHit());
    (void)Await(again);
  }
  // The history is one cache, whatever item master was asked.
  (void)Await(whales.GetWhaleHistoryAsync(11, false));
  // Item master 11 was loaded and 12 is asked for, and it still hits: the argument is not part of
  // the cache key.
  EXPECT_TRUE(whales.GetWhaleHistoryAsync(12, false).IsHit());
}

// --- recipes --------------------------------------------------------------------------------------

TEST_F(CacheServicesTest, TheRecipeListIsCachedAndTheGenderFilterNever) {
  const auto list = Await(recipes.GetRecipeInfoAsync(false));
  EXPECT_EQ(IdsOf(list), Texts({kUtRecipe, kItemRecipe}));
  const auto full = LastVariables("recipes");
  EXPECT_EQ(full["size"], "W256");
  // The keys are read from a const object, where nlohmann::json requires them to exist. The unused
  // filters are therefore sent as explicit nulls, not left out.
  EXPECT_TRUE(full["recipesQueryInput"]["avatarGenders"].is_null());
  EXPECT_TRUE(full["recipesQueryInput"]["ids"].is_null());
  EXPECT_TRUE(recipes.GetRecipeInfoAsync(false).IsHit());
  // The same filter is asked twice to show that neither call is answered from a cache.
  for (int i = 0; i < 2; ++i) (void)Await(recipes.GetAvatarGenderFilterRecipeAsync({"MALE", "FEMALE"}));
  EXPECT_EQ(LastVariables("recipes")["recipesQueryInput"]["avatarGenders"], nlohmann::json::array({"MALE", "FEMALE"}));
  // The filtered replies must not replace the full list or clear its cached state, otherwise a
  // later unforced read would return a filtered list.
  EXPECT_EQ(recipes.Domain()->RecipeInfoEntityList().RecipeInfos, list.RecipeInfos);
  EXPECT_TRUE(recipes.IsCached());
  (void)Await(recipes.GetRecipeInfoAsync(true));
  recipes.ClearCache();
  (void)Await(recipes.GetRecipeInfoAsync(false));
  // One first load, two filtered loads, one forced load and one after the clear make five. The
  // unforced read in between was a hit.
  EXPECT_EQ(Count("recipes"), 5U);

  const auto preview = Await(recipes.PreparePerformingRecipeAsync(RecipeId(kItemRecipe)));
  EXPECT_EQ(LastVariables("preparePerformingRecipe"), nlohmann::json::parse(R"({"recipeId":)" + std::to_string(kItemRecipe) + "}"));
  // This test gives the player no items, so the material for the recipe is lacking.
  EXPECT_FALSE(preview.PreparePerformingRecipeResult->performable);
}

TEST_F(CacheServicesTest, ACraftReplacesItsRecipeInPlaceAndKeepsTheItemCachesInStep) {
  // Connects the recipe domain to the item caches. It has to happen before the craft, whose
  // effects on those caches are checked below.
  recipes.Domain()->SetItemInfoService(items);
  const auto a = server.AddItem(player.userId, "1001", "ZAVO");
  const auto b = server.AddItem(player.userId, "1001", "ZAVO");
  const auto c = server.AddItem(player.userId, "1002");
  const auto list = Await(recipes.GetRecipeInfoAsync(false));
  // Keeps the record's pointer, so the later comparison tells an untouched record from one
  // replaced by an equal copy.
  const auto itemRecipeBefore = (*list.RecipeInfos)[1].RecipeInfo;
  // Await returns a copy of the entity, but the copy shares its list with the cache. The checks
  // below read heldItems again without reloading and still see what the crafts changed. The same
  // holds for the recipe list.
  const auto heldItems = Await(items->GetItemInfoAsync(false));
  (void)Await(items->GetZavoCollectionAsync(false));

  const auto crafted = Await(recipes.PerformRecipeAsync(RecipeId(kUtRecipe)));
  ASSERT_EQ(crafted.PerformRecipeResult.size(), 1U);
  EXPECT_EQ(crafted.PerformRecipeResult[0]->result->typename_, "Yield");
  // The craft is followed by a query for the crafted recipe alone, which refreshes its owned
  // quantities without reloading the whole list.
  EXPECT_EQ(LastVariables("recipes")["recipesQueryInput"]["ids"], nlohmann::json::array({kUtRecipe}));
  EXPECT_EQ((*list.RecipeInfos)[0].RecipeInfo->materials->front()->owningQuantity, 0);  // re-read, in place
  EXPECT_EQ((*list.RecipeInfos)[1].RecipeInfo, itemRecipeBefore);                      // the others as they were
  EXPECT_EQ(IdsOf(heldItems), Texts({c}));  // both materials gone, nothing added for a yield
  // The list is emptied, not unloaded: Items is still there to dereference, with no entries in it.
  EXPECT_TRUE(items->Domain()->ZavoCollectionEntityList().Items->empty());
  (void)a, (void)b;

  // Consumes the single "1002" item, c, which the first craft left alone.
  const auto made = Await(recipes.PerformRecipeAsync(RecipeId(kItemRecipe)));
  EXPECT_EQ(made.PerformRecipeResult[0]->result->typename_, "Item");
  EXPECT_EQ(IdsOf(heldItems), Texts(server.ItemIds(player.userId)));  // the product joined the items
  // The product is appended at the end, which also keeps the cached order equal to the server's.
  EXPECT_EQ(heldItems.Items->back().Item->itemMaster->id, "2002");

  // A failed craft changes nothing.
  const auto results = recipes.Domain()->PerformRecipeEntity().PerformRecipeResult;
  // The only "1002" item went into the previous craft, so the server refuses this one. The stored
  // result must remain that of the last successful craft.
  EXPECT_THROW((void)Await(recipes.PerformRecipeAsync(RecipeId(kItemRecipe))), DomainCallException);
  EXPECT_EQ(recipes.Domain()->PerformRecipeEntity().PerformRecipeResult, results);
}

TEST_F(CacheServicesTest, AReReadRecipeMatchesOnlyTheExactIdAndAMissingOneIsNotAdded) {
  const auto list = Await(recipes.GetRecipeInfoAsync(false));
  auto reply = std::make_shared<GetRecipessApiResult>();
  auto lookalike = std::make_shared<Recipe>(*(*list.RecipeInfos)[0].RecipeInfo);
  // The false id ends with the real one, so a match by suffix or substring would wrongly replace
  // the first recipe.
  lookalike->id = "x" + *lookalike->id;
  auto renamed = std::make_shared<Recipe>(*(*list.RecipeInfos)[1].RecipeInfo);
  renamed->name = "Renamed";
  reply->recipes = std::vector<std::shared_ptr<Recipe>>{lookalike, renamed};
  recipes.Domain()->OverrideRecipeInfo(*reply);
  // The lookalike neither replaced a recipe nor was appended, so the list keeps its two ids in
  // their old order.
  EXPECT_EQ(IdsOf(list), Texts({kUtRecipe, kItemRecipe}));
  EXPECT_EQ((*list.RecipeInfos)[1].RecipeInfo, renamed);

  RecipeInfoDomain neverLoaded;
  neverLoaded.OverrideRecipeInfo(*reply);
  // Overriding before any load must not create a list. One holding just the re-read recipes would
  // look loaded and hide the rest.
  EXPECT_FALSE(neverLoaded.RecipeInfoEntityList().IsLoaded());
  // A result without its materials or its item is skipped.
  neverLoaded.SetItemInfoService(items);
  auto broken = std::make_shared<PerformRecipeApiResult>();
  broken->performRecipeV2 = std::vector<std::shared_ptr<PerformRecipeResult>>{std::make_shared<PerformRecipeResult>()};
  neverLoaded.SetPerformRecipe(*broken);
  // The incomplete result is still recorded as the craft's outcome; only the item cache update
  // passes over it, because the entity built from it is empty.
  EXPECT_EQ(neverLoaded.PerformRecipeEntity().PerformRecipeResult.size(), 1U);
  EXPECT_TRUE(ItemEntityFromPerformRecipeResult(*broken->performRecipeV2->front()).IsEmpty());
}

// --- user groups ------------------------------------------------------------------------------------

TEST_F(CacheServicesTest, AJoinOrLeaveThatSucceededClearsTheGroupCachesOnceAndPreviewsNothing) {
  const auto rankingLoads = [&] { return Count("currentUserGroupRankingResults"); };
  // Brings both caches to a fresh state. The ranking load is unforced, so it sends a request only
  // if something cleared that cache since the last call, which makes rankingLoads a counter of
  // clears.
  const auto freshen = [&] {
    (void)Await(rankings->LoadCurrentUserGroupRankingResultsAsync(false, std::nullopt));
    pageCommon->ForceEnablePageCommonInfoCache();
  };
  const auto groupsBefore = Await(groups.LoadUserGroupsAsync());
  (void)Await(groups.LoadUserGroupsAsync());
  EXPECT_TRUE(groupsBefore.IsSuccess);
  EXPECT_EQ(groupsBefore.UserGroups->size(), 3U);
  EXPECT_EQ(Count("userGroups"), 2U);  // never cached

  freshen();
  const auto preview = Await(groups.PrepareJoiningUserGroupAsync(std::to_string(kGroupA)));
  EXPECT_EQ(LastVariables("prepareJoiningUserGroup")["userGroupId"], std::to_string(kGroupA));  // a String
  EXPECT_TRUE(preview.IsSuccess && preview.Joinable);
  // Previewing a join changes nothing on the server, so the page info must still be cached.
  EXPECT_TRUE(pageCommon->IsCachedPageCommonInfo());

  const auto joined = Await(groups.JoinUserGroupAsync(kGroupA));
  EXPECT_TRUE(joined.IsSuccess);
  EXPECT_EQ(joined.UserGroup->id, std::to_string(kGroupA));
  EXPECT_FALSE(pageCommon->IsCachedPageCommonInfo());
  freshen();
  // The first freshen made load one. The join cleared the cache, so this freshen made load two.
  EXPECT_EQ(rankingLoads(), 2U);  // reloaded once after the join

  // A refused join (already in a group): no record, even of the earlier join, and nothing cleared.
  const auto refused = Await(groups.JoinUserGroupAsync(kGroupB));
  // The server's refusal comes back as a value with IsSuccess false, not as an exception.
  EXPECT_FALSE(refused.IsSuccess);
  EXPECT_EQ(refused.UserGroup, nullptr);
  EXPECT_TRUE(pageCommon->IsCachedPageCommonInfo());
  freshen();
  EXPECT_EQ(rankingLoads(), 2U);

  (void)Await(groups.PrepareLeavingUserGroupAsync());
  const auto left = Await(groups.LeaveUserGroupAsync());
  EXPECT_TRUE(left.IsSuccess && left.LeaveUserGroup);
  EXPECT_FALSE(pageCommon->IsCachedPageCommonInfo());
  freshen();
  // A leave the server answers false (in no group) still clears.
  const auto again = Await(groups.LeaveUserGroupAsync());
  // IsSuccess says that the call went through, while LeaveUserGroup carries the server's answer.
  // The clear follows the former, so a false answer still empties the caches.
  EXPECT_TRUE(again.IsSuccess);
  EXPECT_FALSE(again.LeaveUserGroup);
  EXPECT_FALSE(pageCommon->IsCachedPageCommonInfo());
  freshen();
  // Two loads up to the join, none after the refused join, then one after each of the two leaves:
  // 2 + 0 + 1 + 1 = 4.
  EXPECT_EQ(rankingLoads(), 4U);
  EXPECT_FALSE(groups.FrameworkEventHandle().IsValid());  // all of it unstarted
}

}  // namespace
}  // namespace nerolu::test
