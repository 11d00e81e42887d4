// A seeded run of random reads, tackle mutations, box openings and mints, market listings
// and withdrawals of tackles, boxes and items, grants with their refreshes and clock steps
// against the local game server: after every step each list the client holds equals what
// the server holds, listing prices included, and no step that the server applied fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/domain/tacklebox/TackleBoxInfo.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Each round calls Step, which makes one random move, and then ExpectCachesEqualTheServer, which
// compares the two sides. Step chooses its targets from the server's own state, through the id
// lists and ReadListings, and not from the client's caches, so a stale cache cannot steer the run.
// The check covers the client lists that are loaded and passes over the others. Tackles are
// compared through ModelTackleView, while items and boxes go through their ids and the Listings
// maps. The run ends at the first step that throws or leaves a difference, since later steps would
// build on a state already known to be wrong.
struct ModelTackleView {
  int level, skillLevel, mintingCount;
  std::optional<std::string> listPrice;
  friend bool operator==(const ModelTackleView&, const ModelTackleView&) = default;
};

/// Holding id -> its listing price (none: not listed).
using Listings = std::map<std::string, std::optional<std::string>>;

/// What the server lists of each kind of holding.
struct PeerListings {
  // Keys are the server's numeric ids as decimal text, so that they compare directly with the text
  // ids of the client's records.
  Listings tackles, boxes, items;
};

class ModelTest : public DomainPeerFixture {
 public:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    // The patches wrap the same tackle domain that the steps use, so what the box service changes
    // through them lands in the list that the check compares.
    boxes->SetTackleInfoService(std::make_shared<TackleDomainPatches>(tackles));
    // Three tackles are the least that the repair step accepts. The upgrade, boost and unlock
    // steps pick a tackle without testing for an empty list, so the player must own one from the
    // start.
    for (int i = 0; i < 3; ++i) server.AddTackle(player.userId);
    server.AddTackleBox(player.userId, "RARE");
    server.AddItem(player.userId, "3001");
    server.AddItem(player.userId, "5001", "ZAVO");
  }

  template <class T>
  T Pick(const std::vector<T>& from) {
    // Both bounds are inclusive, hence size() - 1: three elements give an index from 0 to 2. The
    // list must not be empty, because 0 - 1 wraps to the largest size_t and the index would run
    // past the end.
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  }
  bool Coin() { return std::bernoulli_distribution(0.5)(random); }

  [[nodiscard]] PeerListings ReadListings() const {
    PeerListings out;
    // The prices are copied inside the callback, so the result holds no reference into the
    // server's state once ReadState returns.
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      const auto& p = s.players.at(player.userId);
      for (const auto& [id, t] : p.tackles) out.tackles[std::to_string(id)] = t.listPrice;
      for (const auto& [id, b] : p.tackleBoxes) out.boxes[std::to_string(id)] = b.listPrice;
      for (const auto& [id, i] : p.items) out.items[std::to_string(id)] = i.listPrice;
    });
    return out;
  }
  /// A price as a player types it: the server keeps its shortest text.
  std::string Price() { return Pick(std::vector<std::string>{"1", "2.50", "10.0", "0.75"}); }
  /// A holding to list, or (half of the time, when one is listed) one to withdraw; no id
  /// when there is no holding of the kind.
  std::pair<std::string, bool> ListingChoice(const Listings& listings) {
    std::vector<std::string> listed, unlisted;
    // The conditional yields one of the two vectors itself, not a copy, so the id is added to the
    // chosen list.
    for (const auto& [id, price] : listings) (price ? listed : unlisted).push_back(id);
    // When everything is listed the answer is a withdrawal without a coin toss; the coin decides
    // when both kinds exist. With "4" unlisted and "9" listed at "2.50", the result is {"9", true}
    // or {"4", false}.
    if (!listed.empty() && (unlisted.empty() || Coin())) return {Pick(listed), true};
    if (unlisted.empty()) return {"", false};
    return {Pick(unlisted), false};
  }
  template <class Cached>
  static Listings CachedListings(const Cached& list) {
    Listings out;
    // Two records with the same id would merge into one map entry here. The comparison of the
    // sorted id lists beside each use is what can show such a duplicate.
    for (const auto& e : *list.List()) out[*e.Record()->id] = e.Record()->listPrice;
    return out;
  }

  /// One random step; returns what it did, for the failure message.
  std::string Step() {
    const auto peerTackles = server.TackleIds(player.userId);
    // Both ends are included, so there are seventeen equally likely steps: 0 to 15 have their own
    // case and 16 falls to the default, where time passes.
    switch (std::uniform_int_distribution<int>(0, 16)(random)) {
      case 0: {
        // The results of the calls in these steps are dropped: a failing call throws out of Await,
        // and the test body reports that as a failed step.
        const bool force = Coin();
        (void)Await(items.GetItemInfoAsync(force));
        return force ? "forced item read" : "item read";
      }
      case 1: {
        const bool force = Coin();
        (void)Await(items.GetZavoCollectionAsync(force));
        return force ? "forced zavo read" : "zavo read";
      }
      case 2:
        (void)Await(tackles->LoadTackleInfoAsync(nullptr, {}));
        return "tackle load";
      case 3:
        (void)Await(boxes->LoadTackleBoxInfoAsync({}));
        return "box load";
      case 4:
        (void)Await(tackles->UpgradeTackleLevelAsync(TackleId(Pick(peerTackles)), {}));
        return "upgrade";
      case 5:
        (void)Await(tackles->BoostTackleLevelUpgradeAsync(TackleId(Pick(peerTackles)), {}));
        return "boost";
      case 6:
        (void)Await(tackles->UnlockTackleSkillAsync(TackleId(Pick(peerTackles)), std::nullopt, {}));
        return "unlock";
      case 7: {
        // One tackle is repaired and another is given up for it, so a minimum of three leaves two
        // for the steps that pick without a check.
        if (peerTackles.size() < 3) return "no repair (too few tackles)";
        const auto repaired = Pick(peerTackles);
        // Starting with the same id makes the loop draw at least once, and it redraws until the
        // two differ.
        auto consumed = repaired;
        while (consumed == repaired) consumed = Pick(peerTackles);
        (void)Await(tackles->RepairTackleApiAsync(TackleId(repaired), TackleId(consumed), {}));
        return "repair";
      }
      case 8: {
        std::vector<std::uint64_t> closed;  // a listed box does not open
        for (const auto& [id, price] : ReadListings().boxes)
          if (!price) closed.push_back(std::stoull(id));
        if (closed.empty()) return "no opening (no unlisted box)";
        (void)Await(boxes->OpenTackleBoxAsync(TackleBoxId(Pick(closed)), {}));
        return "open";
      }
      case 9: {
        std::vector<std::uint64_t> mintable;
        for (const auto& t : server.Tackles(player.userId))
          if (t.mintingCount < 2) mintable.push_back(t.id);
        if (mintable.size() < 2) return "no mint (too few mintable tackles)";
        // Taking the first two after a shuffle gives two different tackles without a redraw loop.
        std::shuffle(mintable.begin(), mintable.end(), random);
        Await(boxes->MintTackleBoxAsync(TackleId(mintable[0]), TackleId(mintable[1]), {}));
        return "mint";
      }
      case 10: {
        // The grant changes the server alone. Without the fetch by id that follows, a loaded
        // client list would lack the new tackle and the check would fail.
        const auto granted = server.AddTackle(player.userId);
        (void)Await(tackles->AddOrUpdateTackleApiAsync(TackleId(granted), {}));
        return "tackle granted and fetched";
      }
      case 11: {
        const auto granted = server.AddTackleBox(player.userId);
        (void)Await(boxes->AddOrUpdateTackleBoxApiAsync(TackleBoxId(granted), {}));
        return "box granted and fetched";
      }
      case 12: {
        const bool zavo = Coin();
        const auto granted = server.AddItem(player.userId, zavo ? "5002" : "3002", zavo ? "ZAVO" : "SKILL_ITEM");
        (void)Await(items.AddOrUpdateItemApiAsync(ItemId(granted)));
        // The collection is compared on its own when loaded, so a new ZAVO item must reach it too.
        // Clearing first makes the unforced read load again.
        if (zavo) {
          items.ClearZavoCollectionCache();
          (void)Await(items.GetZavoCollectionAsync(false));
        }
        return zavo ? "zavo granted and refreshed" : "item granted and fetched";
      }
      case 13: {
        const auto [id, withdraw] = ListingChoice(ReadListings().tackles);
        if (id.empty()) return "no tackle to list";
        if (withdraw) {
          (void)Await(tackles->CancelListingTackleAsync(TackleId(id), {}));
          return "tackle withdrawn";
        }
        // Preparing happens about half of the time, so listing runs both with and without it. Each
        // call draws its own price, so the prepared price may be "1" and the listed one "0.75".
        if (Coin()) (void)Await(tackles->PrepareListingTackleAsync(TackleId(id), Price(), {}));
        (void)Await(tackles->ListTackleAsync(ObjectId(id), Price(), {}));
        return "tackle listed";
      }
      case 14: {
        // A box listed here is no candidate for the opening step until it is withdrawn.
        const auto [id, withdraw] = ListingChoice(ReadListings().boxes);
        if (id.empty()) return "no box to list";
        if (withdraw) {
          (void)Await(boxes->CancelListingTackleBoxAsync(TackleBoxId(id), {}));
          return "box withdrawn";
        }
        if (Coin()) (void)Await(boxes->PrepareListingTackleBoxApiAsync(TackleBoxId(id), Price(), {}));
        (void)Await(boxes->ListTackleBoxApiAsync(ObjectId(id), Price(), {}));
        return "box listed";
      }
      case 15: {
        const auto [id, withdraw] = ListingChoice(ReadListings().items);
        if (id.empty()) return "no item to list";
        if (withdraw) {
          (void)Await(items.CancelListingItemAsync(ItemId(id)));
          return "item withdrawn";
        }
        if (Coin()) (void)Await(items.PrepareListingItemAsync(ItemId(id), Price()));
        (void)Await(items.ListItemAsync(ObjectId(id), Price()));
        return "item listed";
      }
      default: {
        // At most 400 seconds pass in one step. Both clocks move by the same amount, or the two
        // sides would disagree about anything that depends on time.
        const auto ms = std::uniform_int_distribution<std::int64_t>(0, 400000)(random);
        clock.AdvanceMilliseconds(ms);
        peerClock->Advance(ms);
        return "time passes";
      }
    }
  }

  void ExpectCachesEqualTheServer() {
    // The parameter is a copy, so sorting leaves the caller's list alone. Items and boxes may come
    // in any order, while the zavo ids below must match in order too.
    auto sorted = [](std::vector<std::string> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    const PeerListings listings = ReadListings();
    if (const auto& owned = items.Domain()->ItemEntityList(); owned.IsLoaded()) {
      EXPECT_EQ(sorted(IdsOf(owned)), sorted(Texts(server.ItemIds(player.userId))));
      // Prices compare as text, so "2.50" against "2.5" is a difference, and an unlisted item must
      // have no price on both sides.
      EXPECT_EQ(CachedListings(owned), listings.items);
    }
    if (const auto& zavo = items.Domain()->ZavoCollectionEntityList(); zavo.IsLoaded()) {
      EXPECT_EQ(IdsOf(zavo), Texts(server.ZavoIds(player.userId)));
    }
    if (const auto& owned = tackles->TackleEntityList(); owned.IsLoaded()) {
      std::map<std::string, ModelTackleView> cached, held;
      for (const auto& e : *owned.Tackles)
        EXPECT_TRUE(cached
                        .emplace(*e.Tackle->id, ModelTackleView{e.Tackle->level, e.Tackle->skill->level,
                                                           e.Tackle->mintingCount, e.Tackle->listPrice})
                        .second)
            << "listed twice: " << *e.Tackle->id;
      // The listings were read at the start of this check and nothing changes the server in
      // between, so at() finds each id; a missing one would throw.
      for (const auto& t : server.Tackles(player.userId))
        held[std::to_string(t.id)] =
            ModelTackleView{t.level, t.skillLevel, t.mintingCount, listings.tackles.at(std::to_string(t.id))};
      EXPECT_EQ(cached, held);
    }
    if (const auto& owned = boxes->TackleBoxEntityList(); owned.IsLoaded()) {
      EXPECT_EQ(sorted(IdsOf(owned)), sorted(Texts(server.TackleBoxIds(player.userId))));
      EXPECT_EQ(CachedListings(owned), listings.boxes);
    }
  }

  // All random choices of the steps draw from this one generator. The distributions and
  // std::shuffle may differ between standard libraries, so a seed repeats its steps only with the
  // same one.
  std::mt19937 random;
  // Must stay above items, which is built from it: members are initialised in the order of their
  // declaration.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  ItemInfoService items{settings};
  std::shared_ptr<TackleInfoDomain> tackles = std::make_shared<TackleInfoDomain>();
  std::shared_ptr<TackleBoxInfoDomain> boxes = std::make_shared<TackleBoxInfoDomain>();
};

TEST_F(ModelTest, EveryLoadedCacheFollowsTheServerThroughRandomSteps) {
  for (const std::uint32_t seed : {1U, 7U, 2024U}) {
    // Only the generator starts anew. Holdings, caches and clocks carry over, so repeating a
    // failure under seed 7 means running seed 1 before it.
    random.seed(seed);
    for (int step = 0; step < 60; ++step) {
      std::string what;
      try {
        what = Step();
      } catch (const std::exception& e) {
        FAIL() << "seed " << seed << ", step " << step << " failed: " << e.what();
      }
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + what);
      ExpectCachesEqualTheServer();
      // EXPECT macros record a failure and go on, so all differences of one step are reported
      // before the test stops here.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace nerolu::test
