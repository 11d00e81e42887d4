// Market listings of items, tackles and boxes against the local game server: the price goes
// out as the entered text, the server's record is stored over the cached holding with its
// id (or added), a list never loaded stays absent, and a call the server refused fails and
// changes nothing, even when an earlier listing's record is still in the data store.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/domain/ProjectSettings.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/domain/tacklebox/TackleBoxInfo.h"
#include "game/protocol/ShopOperations.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::ModelState;

// Holds one service or domain for each kind of holding, none of them loaded at the start of a
// test. The tests compare three views after each call: the variables sent, the cached lists, and
// the server's own state.
class ListingDomainsTest : public DomainPeerFixture {
 public:
  void SetUp() override {
    // The override replaces the base's set-up, so it has to be called here before anything uses
    // the server or the player.
    DomainPeerFixture::SetUp();
    // Lets the box domain patch the same tackle list that `tackles` holds, since opening a box
    // concerns both lists.
    boxes->SetTackleInfoService(std::make_shared<TackleDomainPatches>(tackles));
  }

  /// The price the server keeps for a holding (none: not listed).
  std::optional<std::string> PeerPrice(const char* kind, std::uint64_t id) const {
    // Read from the server's model and not from a cache, so a test can tell a stored record from a
    // real listing. An unknown player or id makes `at` throw, and is therefore not mistaken for a
    // holding that is not listed.
    std::optional<std::string> price;
    server.ReadState([&](const ModelState& s) {
      const auto& p = s.players.at(player.userId);
      if (std::string(kind) == "item") price = p.items.at(id).listPrice;
      if (std::string(kind) == "tackle") price = p.tackles.at(id).listPrice;
      if (std::string(kind) == "box") price = p.tackleBoxes.at(id).listPrice;
    });
    return price;
  }

  // Must stay declared before `items`: members are initialized in this order, and the item service
  // is built from this pointer.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  ItemInfoService items{settings};
  // Shared, because the box domain's patches are given the same tackle domain.
  std::shared_ptr<TackleInfoDomain> tackles = std::make_shared<TackleInfoDomain>();
  std::shared_ptr<TackleBoxInfoDomain> boxes = std::make_shared<TackleBoxInfoDomain>();
};

// Gives the form that the records' ids have. In the expected variables it is inserted without
// quotes, so there the id is a JSON number while the price is a string.
std::string Id(std::uint64_t id) { return std::to_string(id); }

TEST_F(ListingDomainsTest, AnItemListingIsStoredInPlaceWithoutTouchingTheCacheFlags) {
  const auto skill = server.AddItem(player.userId, "3001");
  const auto other = server.AddItem(player.userId, "3002");
  // This copy shares its list with the domain, so a record replaced in place shows up here without
  // another read.
  const ItemEntityList held = Await(items.GetItemInfoAsync(false));
  const auto stamp = items.ItemInfoCacheUtcDateTime();
  // Moves time on after the stamp was taken; without this step, a listing that wrongly renewed the
  // stamp could still leave it equal.
  clock.AdvanceMilliseconds(1000);

  const auto preview = Await(items.PrepareListingItemAsync(ItemId(skill), "12.50"));
  // The entered text "12.50" must go out unchanged, though the server answers with "12.5". Parsed
  // JSON is compared, so the order of the members does not matter.
  EXPECT_EQ(LastVariables("prepareListingItem"), nlohmann::json::parse(R"({"itemId":)" + Id(skill) + R"(,"listPrice":"12.50"})"));
  ASSERT_FALSE(preview.IsEmpty());
  EXPECT_TRUE(preview.PrepareListingItemResult->sellable);
  EXPECT_EQ(preview.PrepareListingItemResult->listPrice, "12.5");
  // The domain keeps the very record that the call returned, so a page can read the preview later
  // without asking again.
  EXPECT_EQ(items.Domain()->PrepareListingItemEntity().PrepareListingItemResult, preview.PrepareListingItemResult);
  EXPECT_EQ(PeerPrice("item", skill), std::nullopt) << "a preview lists nothing";

  const auto listed = Await(items.ListItemAsync(ObjectId(skill), "12.50"));
  EXPECT_EQ(LastVariables("listItem"), nlohmann::json::parse(R"({"itemId":)" + Id(skill) + R"(,"listPrice":"12.50"})"));
  EXPECT_EQ(listed.Item->statusValue(), EItemStatus::FOR_SALE);
  EXPECT_EQ(listed.Item->listPrice, "12.5");
  EXPECT_EQ(PeerPrice("item", skill), "12.5");
  // Two ids in the old order: the listing replaced an entry and did not append a second one for
  // the same id.
  ASSERT_EQ(IdsOf(held), Texts({skill, other}));
  EXPECT_EQ((*held.Items)[0].Item, listed.Item) << "stored in place, seen by the holder";
  EXPECT_EQ(items.GetItemInfoUseId(ItemId(skill)).Item, listed.Item);

  const auto withdrawn = Await(items.CancelListingItemAsync(ItemId(skill)));
  EXPECT_EQ(LastVariables("cancelListingItem"), nlohmann::json::parse(R"({"itemId":)" + Id(skill) + "}"));
  // Withdrawing goes the same way as listing: the server's new record, now without a price,
  // replaces the cached one.
  EXPECT_EQ(withdrawn.Item->statusValue(), EItemStatus::USABLE);
  EXPECT_FALSE(withdrawn.Item->listPrice);
  EXPECT_EQ((*held.Items)[0].Item, withdrawn.Item);
  EXPECT_EQ(PeerPrice("item", skill), std::nullopt);

  // None of it reloaded the list or moved the flag or its time stamp.
  EXPECT_EQ(Count("items"), 1U);
  EXPECT_TRUE(items.IsItemEntityListCached());
  // Equal in spite of the second that passed, so listing does not make the list look newer than
  // its last load.
  EXPECT_EQ(items.ItemInfoCacheUtcDateTime(), stamp);
  EXPECT_EQ(items.Domain()->ItemEntityList().Items, held.Items);
}

TEST_F(ListingDomainsTest, TackleAndBoxListingsReachTheServerAndTheOwnedLists) {
  const auto tackle = server.TackleIds(player.userId).front();
  const auto box = server.AddTackleBox(player.userId, "EPIC");
  const TackleEntityList heldTackles = Await(tackles->LoadTackleInfoAsync(nullptr, {}));
  Await(tackles->LoadMintableTackleInfoAsync({}));
  // The list and its first record are kept separately: comparing the list shows that it was not
  // replaced, and comparing the record shows that it was not patched in place.
  const auto mintable = tackles->MintableTackleEntityList().Tackles;
  const auto mintableRecord = (*mintable)[0].Tackle;
  Await(boxes->LoadTackleBoxInfoAsync({}));
  const TackleBoxEntityList heldBoxes = boxes->TackleBoxEntityList();

  Await(tackles->PrepareListingTackleAsync(TackleId(tackle), "7", {}));
  EXPECT_EQ(LastVariables("prepareListingTackle"), nlohmann::json::parse(R"({"listPrice":"7","tackleId":)" + Id(tackle) + "}"));
  ASSERT_FALSE(tackles->PrepareListingTackleEntity().IsEmpty());
  EXPECT_TRUE(tackles->PrepareListingTackleEntity().PrepareListingTackleResult->sellable);
  const auto listedTackle = Await(tackles->ListTackleAsync(ObjectId(tackle), "7", {}));
  EXPECT_EQ(LastVariables("listTackle"), nlohmann::json::parse(R"({"listPrice":"7","tackleId":)" + Id(tackle) + "}"));
  EXPECT_EQ(listedTackle.Tackle->statusValue(), ETackleStatus::FOR_SALE);
  // Checked through the copy taken before the listing, so the owned list was patched and not
  // rebuilt.
  EXPECT_EQ((*heldTackles.Tackles)[0].Tackle, listedTackle.Tackle);
  EXPECT_EQ(tackles->MintableTackleEntityList().Tackles, mintable) << "only a mintable load changes that list";
  EXPECT_EQ((*mintable)[0].Tackle, mintableRecord);

  Await(boxes->PrepareListingTackleBoxApiAsync(TackleBoxId(box), "0", {}));
  EXPECT_EQ(LastVariables("prepareListingTackleBox"), nlohmann::json::parse(R"({"listPrice":"0","tackleBoxId":)" + Id(box) + "}"));
  ASSERT_FALSE(boxes->PrepareListingTackleBoxEntity().IsEmpty());
  // A price of "0" does not make the preview call fail; the refusal comes back as a result that is
  // not sellable.
  EXPECT_FALSE(boxes->PrepareListingTackleBoxEntity().PrepareListingTackleBoxResult->sellable);
  const auto listedBox = Await(boxes->ListTackleBoxApiAsync(ObjectId(box), "40.00", {}));
  // Sent as "40.00" and kept by the server as "40", as the price check below shows.
  EXPECT_EQ(LastVariables("listTackleBox")["listPrice"], "40.00");
  EXPECT_EQ(listedBox.TackleBox->statusValue(), ETackleBoxStatus::FOR_SALE);
  EXPECT_EQ((*heldBoxes.TackleBoxes)[0].TackleBox, listedBox.TackleBox);
  EXPECT_EQ(PeerPrice("box", box), "40");

  // A listed box does not open: the server refuses, and neither list changes.
  const auto tacklesBefore = IdsOf(heldTackles);
  // The refusal has to come before either list is patched. Otherwise the box would vanish from the
  // cache while the server still has it.
  EXPECT_THROW(Await(boxes->OpenTackleBoxAsync(TackleBoxId(box), {})), DomainCallException);
  EXPECT_EQ(IdsOf(heldBoxes), Texts({box}));
  EXPECT_EQ(IdsOf(heldTackles), tacklesBefore);

  // Withdrawing makes the box usable again, which is what lets the same open call succeed at the
  // end of the test.
  const auto withdrawnBox = Await(boxes->CancelListingTackleBoxAsync(TackleBoxId(box), {}));
  EXPECT_EQ(LastVariables("cancelListingTackleBox"), nlohmann::json::parse(R"({"tackleBoxId":)" + Id(box) + "}"));
  EXPECT_EQ(withdrawnBox.TackleBox->statusValue(), ETackleBoxStatus::USABLE);
  const auto withdrawnTackle = Await(tackles->CancelListingTackleAsync(TackleId(tackle), {}));
  EXPECT_EQ(LastVariables("cancelListingTackle"), nlohmann::json::parse(R"({"tackleId":)" + Id(tackle) + "}"));
  EXPECT_EQ((*heldTackles.Tackles)[0].Tackle, withdrawnTackle.Tackle);
  EXPECT_EQ(PeerPrice("tackle", tackle), std::nullopt);
  EXPECT_EQ(PeerPrice("box", box), std::nullopt);
  (void)Await(boxes->OpenTackleBoxAsync(TackleBoxId(box), {}));
  // The successful open removes the box, and `heldBoxes` sees it because it still shares the list.
  EXPECT_TRUE(IdsOf(heldBoxes).empty());
}

// Each kind, through the same three situations.
struct ListingKind {
  // Also passed to PeerPrice, so it must be one of the names which that method knows; another name
  // would read as not listed.
  const char* name;
  // The operation's field in the server's reply, used to make the next call of this kind fail.
  const char* listField;
  std::function<std::uint64_t(ListingDomainsTest&)> add;                        // a new holding on the server
  std::function<void(ListingDomainsTest&)> load;                                 // load the owned list
  std::function<std::vector<std::string>(ListingDomainsTest&)> cached;          // its ids ("absent" when never loaded)
  std::function<std::string(ListingDomainsTest&, std::uint64_t)> list;          // list it; the returned record's id
};

// A marker for a list that was never loaded, so that it cannot be confused with a loaded list that
// is empty. The real ids are numbers, so it matches none of them.
std::vector<std::string> Absent() { return {"absent"}; }

// Built once and kept for the whole run. Each function takes the fixture as an argument and
// captures nothing, because the table outlives the fixture of any single test.
const std::vector<ListingKind>& Kinds() {
  static const std::vector<ListingKind> kinds = {
      {"item", "listItem", [](ListingDomainsTest& t) { return t.server.AddItem(t.player.userId, "3001"); },
       [](ListingDomainsTest& t) { (void)t.Await(t.items.GetItemInfoAsync(true)); },
       [](ListingDomainsTest& t) {
         const auto& l = t.items.Domain()->ItemEntityList();
         return l.IsLoaded() ? IdsOf(l) : Absent();
       },
       [](ListingDomainsTest& t, std::uint64_t id) { return *t.Await(t.items.ListItemAsync(ObjectId(id), "5")).Item->id; }},
      {"tackle", "listTackle", [](ListingDomainsTest& t) { return t.server.AddTackle(t.player.userId); },
       [](ListingDomainsTest& t) { (void)t.Await(t.tackles->LoadTackleInfoAsync(nullptr, {})); },
       [](ListingDomainsTest& t) {
         const auto& l = t.tackles->TackleEntityList();
         return l.IsLoaded() ? IdsOf(l) : Absent();
       },
       [](ListingDomainsTest& t, std::uint64_t id) {
         return *t.Await(t.tackles->ListTackleAsync(ObjectId(id), "5", {})).Tackle->id;
       }},
      {"box", "listTackleBox", [](ListingDomainsTest& t) { return t.server.AddTackleBox(t.player.userId); },
       [](ListingDomainsTest& t) { t.Await(t.boxes->LoadTackleBoxInfoAsync({})); },
       [](ListingDomainsTest& t) {
         const auto& l = t.boxes->TackleBoxEntityList();
         return l.IsLoaded() ? IdsOf(l) : Absent();
       },
       [](ListingDomainsTest& t, std::uint64_t id) {
         return *t.Await(t.boxes->ListTackleBoxApiAsync(ObjectId(id), "5", {})).TackleBox->id;
       }},
  };
  return kinds;
}

// The kinds run one after another on one fixture, but each uses its own list, so the first step
// finds that list unloaded for every kind.
TEST_F(ListingDomainsTest, AListingStoresTheServersRecordOrFailsLeavingTheListAsItWas) {
  for (const auto& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // Never loaded: the list stays absent, and the server's record still comes back.
    const auto first = kind.add(*this);
    // The id must come from the server's reply, since there is no cached list to find it in.
    EXPECT_EQ(kind.list(*this, first), Id(first));
    EXPECT_EQ(kind.cached(*this), Absent());

    // A holding the cache does not have yet is added at the end.
    kind.load(*this);
    // Already contains the first holding, because the list is loaded after that one was added and
    // listed.
    const auto before = kind.cached(*this);
    // Added after the load, so the server knows this holding and the cached list does not.
    const auto second = kind.add(*this);
    EXPECT_EQ(kind.list(*this, second), Id(second));
    auto expected = before;
    expected.push_back(Id(second));
    EXPECT_EQ(kind.cached(*this), expected);

    // Refused by the server (listed already), or answered with an error: the call fails by
    // its operation's name, the earlier listing's stored record is not applied, and the
    // list keeps its entries and records.
    const auto third = kind.add(*this);
    // Loads again so that the third holding is in the cached list before its listing fails.
    kind.load(*this);
    const auto loaded = kind.cached(*this);
    // The second holding was listed in the step before, so the server refuses by its own rule. The
    // third is not listed, so only the error set for the next call can make it fail.
    EXPECT_THROW((void)kind.list(*this, second), DomainCallException);
    server.FailNextWithError(kind.listField, "APP_BUSY", "Busy.");
    EXPECT_THROW((void)kind.list(*this, third), DomainCallException);
    EXPECT_EQ(kind.cached(*this), loaded);
    // The error was answered without the server having listed the holding, so the cache and the
    // server still agree.
    EXPECT_EQ(PeerPrice(kind.name, third), std::nullopt);
  }
}

TEST_F(ListingDomainsTest, AFailedListingKeepsTheCachedRecordsAndTheLastPreview) {
  const auto skill = server.AddItem(player.userId, "3001");
  const ItemEntityList held = Await(items.GetItemInfoAsync(false));
  // Kept as a pointer, so the later checks notice a replaced record even if its contents were
  // equal.
  const auto record = (*held.Items)[0].Item;
  (void)Await(items.PrepareListingItemAsync(ItemId(skill), "2"));
  const auto preview = items.Domain()->PrepareListingItemEntity().PrepareListingItemResult;

  server.FailNextWithError("prepareListingItem", "APP_BUSY", "Busy.");
  EXPECT_THROW((void)Await(items.PrepareListingItemAsync(ItemId(skill), "3")), DomainCallException);
  // Still the preview for the price "2": the failed request for "3" neither replaced nor emptied
  // it.
  EXPECT_EQ(items.Domain()->PrepareListingItemEntity().PrepareListingItemResult, preview);
  server.FailNextWithError("cancelListingItem", "APP_BUSY", "Busy.");
  EXPECT_THROW((void)Await(items.CancelListingItemAsync(ItemId(skill))), DomainCallException);
  EXPECT_EQ((*held.Items)[0].Item, record);

  // A reply that lacks the item (an empty record in place of the reply) fails unchanged.
  EXPECT_THROW((void)items.Domain()->SetListItem(ListItemApiResult{}), DomainCallException);
  // The results are handed straight to the domains, with no server involved. Each one must throw
  // before it touches its list, since storing a missing record would put an empty entry among the
  // holdings.
  EXPECT_THROW((void)tackles->SetListTackle(ListTackleApiResult{}), DomainCallException);
  EXPECT_THROW((void)boxes->SetCancelListingTackleBox(CancelListingTackleBoxApiResult{}), DomainCallException);
  EXPECT_EQ((*held.Items)[0].Item, record);
}

TEST_F(ListingDomainsTest, ACraftedItemBecomesAnOwnedItemAsTheServerHoldsIt) {
  // This lure is the material that the craft uses up; both cached lists are loaded while it is
  // still owned, so its removal can be seen in each.
  const auto lure = server.AddItem(player.userId, "1002", "ZAVO");
  (void)Await(items.GetItemInfoAsync(false));
  (void)Await(items.GetZavoCollectionAsync(false));

  // The recipe service's steps after a craft: remove the materials, add the crafted item.
  auto api = std::make_shared<PerformRecipeGraphQLApi>();
  api->SetRecipeId(kiv::test::gameserver::kFirstSeededId + 31);
  // Runs the bare operation, which patches no cached list; the removal and the addition below are
  // separate steps that the caller must take.
  const auto crafted = Await(RunOperation(api, "PerformRecipeGraphQLApi", {}));
  ASSERT_TRUE(crafted->performRecipeV2 && crafted->performRecipeV2->size() == 1U);
  const PerformRecipeResult& result = *crafted->performRecipeV2->front();
  // A craft's result names its own type, and only one that says "Item" may be turned into an item
  // entity.
  ASSERT_EQ(result.result->typename_, "Item");
  // Removes a material from the owned items and from the Zavo collection alike, as the two checks
  // below show.
  for (const auto& id : *result.materialItemIds) items.RemoveItemEntity(ItemId(id));
  const ItemEntity made(result);
  // Added at the end, which gives the same ids in the same order as the server's own list.
  items.AddItemEntity(made);
  EXPECT_EQ(IdsOf(items.Domain()->ItemEntityList()), Texts(server.ItemIds(player.userId)));
  EXPECT_TRUE(items.Domain()->ZavoCollectionEntityList().Items->empty()) << "the material " << lure << " left";

  // The made record equals the server's own record of the item, apart from what a craft
  // does not tell (the method availabilities).
  const auto fetched = Await(items.AddOrUpdateItemApiAsync(ItemId(made.Item->id)));
  // Copied by value, so that resetting a member below does not change the fetched record.
  auto expected = *fetched.Item;
  expected.methodAvailabilities.reset();
  EXPECT_EQ(*made.Item, expected);
  // Compares pointers: the new item record refers to the master record of the craft's result.
  EXPECT_EQ(made.Item->itemMaster, result.result->itemMaster) << "the master record is shared, not copied";
}

// The expected item is written out by hand and compared as a whole, so a member that the
// conversion forgets, mixes up or adds makes the test fail.
TEST(CraftedItemEntityTest, CopiesEachItemMemberOfTheResultAndNothingElse) {
  PerformRecipeResult crafted;
  crafted.result = std::make_shared<CraftMaterial>();
  // A reference into `crafted`, so later changes to `r` change the result that the entity was made
  // from.
  CraftMaterial& r = *crafted.result;
  r.typename_ = "Item";
  // An odd number above 2 to the 53rd, which a double cannot hold exactly; the id has to pass
  // through as text.
  r.id = "9007199254740995";
  r.itemMaster = std::make_shared<ItemMaster>();
  r.listPrice = "1.25";
  r.listedAt = "2025-01-02T03:04:05Z";
  r.ownedAt = "2025-01-01T00:00:00Z";
  r.mine = true;
  r.nftTokenId = "77";
  r.stars = 3;
  r.status = "FOR_SALE";
  r.weight = "2.5";
  // The craft's record has this name and the amount below it in addition to the item members;
  // neither may turn up in the item.
  r.name = "not an item member";
  r.amount = "9";
  const ItemEntity made(crafted);
  ASSERT_FALSE(made.IsEmpty());
  Item expected;
  expected.id = r.id;
  expected.itemMaster = r.itemMaster;
  expected.listPrice = r.listPrice;
  expected.listedAt = r.listedAt;
  expected.ownedAt = r.ownedAt;
  expected.mine = true;
  expected.nftTokenId = r.nftTokenId;
  expected.stars = 3;
  expected.status = r.status;
  expected.weight = r.weight;
  EXPECT_EQ(*made.Item, expected);
  // A craft's result does not carry the availabilities, so they stay absent instead of becoming an
  // empty value.
  EXPECT_FALSE(made.Item->methodAvailabilities);
  // Changed after the entity was made: the item must keep its 3 stars.
  r.stars = 4;
  EXPECT_EQ(made.Item->stars, 3) << "a new record, not a view of the result";

  // A missing result gives an empty entity, so callers can test IsEmpty instead of meeting a
  // record with no id.
  EXPECT_TRUE(ItemEntity(PerformRecipeResult{}).IsEmpty()) << "no result, no record";
}

}  // namespace
}  // namespace nerolu::test
