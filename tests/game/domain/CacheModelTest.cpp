// A seeded run of random steps through the services against the local game server: reads
// (forced or not), clears, clock jumps past and short of the expiries, tackle upgrades,
// boosts, unlocks and repairs, box openings and mints, craft previews and crafts, and
// grants fetched by id, market listings and withdrawals. After every step each loaded cache equals the server's state, and
// no step that the server applied fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::kFirstSeededId;

// Drives the item, tackle, box and recipe services with randomly chosen steps and, after each one,
// compares the caches with the state read directly from the local server. Step draws one action,
// carries it out and returns a text naming it; ExpectCachesEqualTheServer then checks the caches
// that are loaded at that moment. Both take the truth from the server object and not from a
// service reply, so a wrong cache cannot confirm itself. Client and server clocks must move
// together, and all random choices come from one generator, so that a seed repeats its run.
struct TackleView {
  int level, skillLevel, mintingCount;
  bool listed;
  friend bool operator==(const TackleView&, const TackleView&) = default;
};

// The fixture keeps the services and caches alive across steps; only the random generator is set
// anew for each seed.
class CacheModelTest : public DomainPeerFixture {
 public:
  // The base SetUp has to run first, since the lines after it use the player and the server.
  void SetUp() override {
    DomainPeerFixture::SetUp();
    recipes.Domain()->SetItemInfoService(items);
    // Three tackles are the fewest with which the repair step goes ahead; the middle one, i == 1,
    // is RARE and the others COMMON.
    for (int i = 0; i < 3; ++i) server.AddTackle(player.userId, i == 1 ? "RARE" : "COMMON");
    server.AddTackleBox(player.userId, "EPIC");
    for (int i = 0; i < 2; ++i) server.AddItem(player.userId, "1001", "ZAVO");
    server.AddItem(player.userId, "1002");
  }

  template <class T>
  T Pick(const std::vector<T>& from) {
    // The list must not be empty: size() - 1 would wrap to the largest size_t and the index would
    // run far past the end.
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  }
  bool Coin() { return std::bernoulli_distribution(0.5)(random); }

  /// The player's tackles and boxes on the server, each split by whether they are on the market.
  using Split = std::pair<std::vector<std::uint64_t>, std::vector<std::uint64_t>>;
  Split PeerTackles() const {
    Split ids;
    // Reads the model inside the callback and copies out only ids, so nothing refers to the
    // server's state once the callback has returned.
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      for (const auto& [id, tackle] : s.players.at(player.userId).tackles)
        (tackle.listPrice ? ids.second : ids.first).push_back(id);
    });
    return ids;
  }
  Split PeerBoxes() const {
    Split ids;
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      for (const auto& [id, box] : s.players.at(player.userId).tackleBoxes)
        (box.listPrice ? ids.second : ids.first).push_back(id);
    });
    return ids;
  }

  // Carries out one random action and returns its description for the failure trace. A step whose
  // conditions are not met returns a text saying so, which is not an error. Adding, removing or
  // reordering a draw changes what a seed does from that point on.
  std::string Step() {
    // Listed holdings take part in nothing but their withdrawal.
    const auto [peerTackles, listedTackles] = PeerTackles();
    // Both bounds are included, so there are 18 values. 15 has no case of its own and falls to
    // default, which makes time pass in about one step of 18.
    switch (std::uniform_int_distribution<int>(0, 17)(random)) {
      case 0: {
        const bool force = Coin();
        (void)Await(tackles->GetTackleInfoAsync(force));
        return force ? "forced tackle read" : "tackle read";
      }
      case 1: {
        const bool force = Coin();
        (void)Await(boxes.GetTackleBoxInfoAsync(force));
        return force ? "forced box read" : "box read";
      }
      case 2: {
        const bool force = Coin();
        (void)Await(items->GetItemInfoAsync(force));
        (void)Await(items->GetZavoCollectionAsync(force));
        return force ? "forced item reads" : "item reads";
      }
      case 3:
        // Clears one service's caches without reading again, so the next comparison skips them
        // until some step loads them.
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
          case 0: tackles->ClearTackleInfoCache(); return "tackle clear";
          case 1: boxes.ClearTackleBoxEntityListCache(); return "box clear";
          default: items->ClearItemEntityListCache(); items->ClearZavoCollectionCache(); return "item clears";
        }
      case 4:
        (void)Await(tackles->UpgradeTackleLevelAsync(TackleId(Pick(peerTackles))));
        return "upgrade";
      case 5:
        (void)Await(tackles->BoostTackleLevelUpgradeAsync(TackleId(Pick(peerTackles))));
        return "boost";
      case 6:
        (void)Await(tackles->UnlockTackleSkillAsync(TackleId(Pick(peerTackles)), std::nullopt));
        return "unlock";
      case 7: {
        // The repaired and the consumed tackle must differ, and stopping below three keeps tackles
        // over for the upgrade, boost and unlock steps, which pick without checking for an empty
        // list.
        if (peerTackles.size() < 3) return "no repair (too few tackles)";
        const auto repaired = Pick(peerTackles);
        // Starting equal forces at least one draw; the ids are distinct and there are three or
        // more, so the loop finds another one.
        auto consumed = repaired;
        while (consumed == repaired) consumed = Pick(peerTackles);
        (void)Await(tackles->RepairTackleApiAsync(TackleId(repaired), TackleId(consumed)));
        return "repair";
      }
      case 8: {
        const auto peerBoxes = PeerBoxes().first;
        if (peerBoxes.empty()) return "no opening (no box)";
        (void)Await(boxes.OpenTackleBoxAsync(TackleBoxId(Pick(peerBoxes))));
        return "open";
      }
      case 9: {
        // Candidates are tackles minted fewer than two times and not on the market. Shuffling and
        // taking the first two gives a random pair that cannot be the same tackle twice.
        std::vector<std::uint64_t> mintable;
        for (const auto& t : server.Tackles(player.userId))
          if (t.mintingCount < 2 && std::find(listedTackles.begin(), listedTackles.end(), t.id) == listedTackles.end())
            mintable.push_back(t.id);
        if (mintable.size() < 2) return "no mint (too few mintable tackles)";
        std::shuffle(mintable.begin(), mintable.end(), random);
        (void)Await(boxes.MintTackleBoxAsync(TackleId(mintable[0]), TackleId(mintable[1])));
        return "mint";
      }
      case 10:
      // Two labels share this body, so crafting is drawn twice as often as a step with a single
      // label.
      case 11: {
        (void)Await(recipes.GetRecipeInfoAsync(false));
        const auto recipe = RecipeId(kFirstSeededId + (Coin() ? 30 : 31));
        const auto preview = Await(recipes.PreparePerformingRecipeAsync(recipe));
        // Running short of materials is a normal outcome here, and performing the recipe anyway
        // would end the run with an exception.
        if (!preview.PreparePerformingRecipeResult->performable) return "craft previewed, not performable";
        (void)Await(recipes.PerformRecipeAsync(recipe));
        // The crafted recipe was re-read: its owned count is the server's.
        const auto peer = Await(recipes.GetAvatarGenderFilterRecipeAsync({}));
        for (const auto& e : *peer.RecipeInfos)
          if (e.RecipeInfo->id == recipe.Value) {
            // Looks at the entry held in the domain's cache, without another read through the
            // service, and compares the first material only.
            const auto cached = FindById(recipes.Domain()->RecipeInfoEntityList().RecipeInfos, recipe.Value);
            EXPECT_EQ(cached.RecipeInfo->materials->front()->owningQuantity, e.RecipeInfo->materials->front()->owningQuantity);
          }
        return "craft";
      }
      case 12: {
        // The grant is made on the server behind the client's back, so a loaded cache is out of
        // date until the fetch by id adds the new tackle. The comparison runs only after both.
        const auto granted = server.AddTackle(player.userId);
        (void)Await(tackles->AddOrUpdateTackleApiAsync(TackleId(granted)));
        return "tackle granted and fetched";
      }
      case 13: {
        const auto granted = server.AddTackleBox(player.userId);
        (void)Await(boxes.AddOrUpdateTackleBoxApiAsync(TackleBoxId(granted)));
        return "box granted and fetched";
      }
      case 14: {
        const bool zavo = Coin();
        const auto granted = server.AddItem(player.userId, zavo ? "1001" : "1002", zavo ? "ZAVO" : "SKILL_ITEM");
        (void)Await(items->AddOrUpdateItemApiAsync(ItemId(granted)));
        // The ZAVO collection is a cache separate from the item list. It is dropped before the
        // read, so an unforced read cannot answer from the old list.
        if (zavo) {
          items->ClearZavoCollectionCache();
          (void)Await(items->GetZavoCollectionAsync(false));
        }
        return "material granted and fetched";
      }
      case 16: {
        if (Coin()) {
          // Listing needs at least four unlisted tackles, so three remain for the other steps:
          // with 4 one is listed, with 3 none.
          if (peerTackles.size() <= 3) return "no tackle listing (too few tackles)";
          const auto id = Pick(peerTackles);
          if (!Await(tackles->PrepareListingTackleAsync(TackleId(id), "5"))->sellable)
            return "tackle listing previewed, not sellable";
          (void)Await(tackles->ListTackleAsync(ObjectId(id), "5"));
          return "tackle listed";
        }
        const auto peerBoxes = PeerBoxes().first;
        if (peerBoxes.empty()) return "no box listing (no box)";
        const auto id = Pick(peerBoxes);
        if (!Await(boxes.PrepareListingTackleBoxAsync(TackleBoxId(id), "5"))->sellable)
          return "box listing previewed, not sellable";
        (void)Await(boxes.ListTackleBoxAsync(ObjectId(id), "5"));
        return "box listed";
      }
      case 17: {
        const auto listedBoxes = PeerBoxes().second;
        // The coin is drawn before the list is looked at, so the number of draws up to here does
        // not depend on what is listed. Tails, or no listed tackle, leads on to the boxes.
        if (Coin() && !listedTackles.empty()) {
          (void)Await(tackles->CancelListingTackleAsync(TackleId(Pick(listedTackles))));
          return "tackle withdrawn";
        }
        if (listedBoxes.empty()) return "no withdrawal (nothing listed)";
        (void)Await(boxes.CancelListingTackleBoxAsync(TackleBoxId(Pick(listedBoxes))));
        return "box withdrawn";
      }
      default: {
        // Around the 300 s expiry: short steps, steps just past it, and long ones.
        const std::int64_t choices[] = {1, 1000, 299999, 300001, 600000};
        const auto ms = choices[std::uniform_int_distribution<std::size_t>(0, std::size(choices) - 1)(random)];
        // Both clocks advance by the same amount; moving only one would let the client's expiry
        // and the server's time drift apart.
        clock.AdvanceMilliseconds(ms);
        peerClock->Advance(ms);
        return "time passes";
      }
    }
  }

  // A cache that is not loaded makes no claim and is skipped, so clearing cannot fail the
  // comparison.
  void ExpectCachesEqualTheServer() {
    // Takes its argument by value, so sorting leaves the caller's list alone. It is used where
    // order does not matter; the ZAVO collection below is compared unsorted, so its order counts.
    auto sorted = [](std::vector<std::string> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    if (const auto& owned = items->Domain()->ItemEntityList(); owned.IsLoaded()) {
      EXPECT_EQ(sorted(IdsOf(owned)), sorted(Texts(server.ItemIds(player.userId))));
    }
    if (const auto& zavo = items->Domain()->ZavoCollectionEntityList(); zavo.IsLoaded()) {
      EXPECT_EQ(IdsOf(zavo), Texts(server.ZavoIds(player.userId)));
    }
    if (const auto& owned = tackles->Domain()->TackleEntityList(); owned.IsLoaded()) {
      // Keyed by id, so order plays no part. A map would also hide duplicates, which is why the
      // insertion below must report success for each cached tackle.
      std::map<std::string, TackleView> cached, held;
      for (const auto& e : *owned.Tackles)
        EXPECT_TRUE(cached
                        .emplace(*e.Tackle->id, TackleView{e.Tackle->level, e.Tackle->skill->level,
                                                           e.Tackle->mintingCount, e.Tackle->status == "FOR_SALE"})
                        .second)
            << "listed twice: " << *e.Tackle->id;
      // The server's tackle list is joined with the ids that have a list price, to match the
      // cached status FOR_SALE.
      const auto listed = PeerTackles().second;
      for (const auto& t : server.Tackles(player.userId))
        held[std::to_string(t.id)] = TackleView{t.level, t.skillLevel, t.mintingCount,
                                                std::find(listed.begin(), listed.end(), t.id) != listed.end()};
      EXPECT_EQ(cached, held);
    }
    if (const auto& owned = boxes.Domain()->TackleBoxEntityList(); owned.IsLoaded()) {
      EXPECT_EQ(sorted(IdsOf(owned)), sorted(Texts(server.TackleBoxIds(player.userId))));
      // Equal ids do not show that the market status is right, so the boxes marked for sale are
      // compared separately.
      std::vector<std::string> cachedListed;
      for (const auto& e : *owned.TackleBoxes)
        if (e.TackleBox->status == "FOR_SALE") cachedListed.push_back(*e.TackleBox->id);
      EXPECT_EQ(sorted(cachedListed), sorted(Texts(PeerBoxes().second)));
    }
  }

  std::mt19937 random;
  // Members are initialised in the order they are declared: settings must precede the services
  // built from it, and boxes must follow pageCommon and tackles.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  TackleBoxInfoService boxes{settings, pageCommon, tackles};
  RecipeInfoService recipes;
};

TEST_F(CacheModelTest, EveryLoadedCacheFollowsTheServerThroughRandomServiceSteps) {
  // Three seeds of 60 steps give 180 in all. Server and caches are not reset in between, so a
  // later seed starts from the state the earlier one left, and running it alone is a different
  // run.
  for (const std::uint32_t seed : {3U, 11U, 4096U}) {
    random.seed(seed);
    for (int step = 0; step < 60; ++step) {
      std::string what;
      // An exception from a service call ends the test with the seed and step needed to find it
      // again.
      try {
        what = Step();
      } catch (const std::exception& e) {
        FAIL() << "seed " << seed << ", step " << step << " failed: " << e.what();
      }
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + what);
      ExpectCachesEqualTheServer();
      // Stops at the first mismatch, because the following steps would mostly report the same
      // difference again.
      if (HasFailure()) return;
    }
  }
  // The seeds reach the steps that change two caches at once.
  for (const char* field : {"performRecipeV2", "mintTackleBox", "openTackleBox", "repairTackle", "listTackle",
                            "listTackleBox", "cancelListingTackle", "cancelListingTackleBox"})
    EXPECT_GT(Count(field), 0U) << field;
}

}  // namespace
}  // namespace nerolu::test
