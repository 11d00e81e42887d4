// The tackle and tackle-box domains against the local game server: every mutation stores
// the server's record in the owned list the holders share (or leaves a list never loaded
// absent), the variables each repository sends, box openings and mints patching the
// tackles through the tackle service's interface.

#include <gtest/gtest.h>

#include <map>

#include "game/domain/common/DomainCall.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/domain/tacklebox/TackleBoxInfo.h"
#include "platform/di/Container.h"
#include "tests/game/domain/DomainPeerFixture.h"

namespace nerolu::test {
namespace {

// Drives a tackle domain and a box domain that are joined by a patch object, so opening or minting
// boxes changes the same tackle list a test is holding. A test usually loads, keeps the returned
// entity, mutates, then looks through the kept entity: its list pointer is shared with the domain,
// so changes show there without another read. Agreement with the server is checked by reducing
// both sides to maps keyed by id text, and order and duplicates are checked separately through the
// id lists. Counting or reading the logged requests shows which calls went out and with what
// variables.
class TackleDomainsTest : public DomainPeerFixture {
 public:
  // The common form of a server tackle and a cached one. The defaulted equality lets two whole
  // maps be compared in a single expectation.
  struct PeerTackleView {
    int level, skillLevel, mintingCount;
    friend bool operator==(const PeerTackleView&, const PeerTackleView&) = default;
  };
  // The base set-up runs first. The patch object wraps this fixture's own tackle domain, so what
  // the box domain receives lands in the list the tests hold; a separate domain would leave that
  // list unchanged.
  void SetUp() override {
    DomainPeerFixture::SetUp();
    boxes->SetTackleInfoService(std::make_shared<TackleDomainPatches>(tackles));
  }
  // A null query asks for the complete owned list, the kind of load that fills the domain's list.
  TackleEntityList LoadTackles() { return Await(tackles->LoadTackleInfoAsync(nullptr, {})); }
  // Reads the server's model and turns its numeric ids into text, because the client's records
  // carry their ids as text.
  [[nodiscard]] std::map<std::string, PeerTackleView> PeerTackles() const {
    std::map<std::string, PeerTackleView> out;
    for (const auto& t : server.Tackles(player.userId)) out[std::to_string(t.id)] = {t.level, t.skillLevel, t.mintingCount};
    return out;
  }
  // Needs a loaded list whose records all have an id, since both are dereferenced unchecked. A
  // tackle without a skill counts as level 0. Being a map, the result hides order and repeated
  // entries, so tests that care about those compare the id lists as well.
  [[nodiscard]] static std::map<std::string, PeerTackleView> Cached(const TackleEntityList& list) {
    std::map<std::string, PeerTackleView> out;
    for (const auto& e : *list.Tackles)
      out[*e.Tackle->id] = {e.Tackle->level, e.Tackle->skill ? e.Tackle->skill->level : 0, e.Tackle->mintingCount};
    return out;
  }

  std::shared_ptr<TackleInfoDomain> tackles = std::make_shared<TackleInfoDomain>();
  std::shared_ptr<TackleBoxInfoDomain> boxes = std::make_shared<TackleBoxInfoDomain>();
};

// Formats an id for splicing into raw JSON, where it must stand as a bare number: 42 gives
// {"tackleId":42}.
std::string IdText(std::uint64_t id) { return std::to_string(id); }

TEST_F(TackleDomainsTest, MutationsStoreTheServersRecordInTheSharedList) {
  const auto first = server.TackleIds(player.userId)[0];
  const auto second = server.AddTackle(player.userId, "RARE");
  // The entity is a copy, but its list pointer is shared with the domain; each later check through
  // it therefore tests patching in place.
  const TackleEntityList held = LoadTackles();
  EXPECT_EQ(IdsOf(held), Texts({first, second}));
  EXPECT_EQ(LastVariables("tackles"), nlohmann::json::object());  // no query: no variables

  const auto upgraded = Await(tackles->UpgradeTackleLevelAsync(TackleId(second), {}));
  EXPECT_EQ(LastVariables("upgradeTackleLevel"), nlohmann::json::parse(R"({"tackleId":)" + IdText(second) + "}"));
  EXPECT_EQ(upgraded.Tackle->level, 2);
  // The list holds the very record the call returned, so the two cannot drift apart.
  EXPECT_EQ((*held.Tackles)[1].Tackle, upgraded.Tackle);  // in place, order kept
  (void)Await(tackles->BoostTackleLevelUpgradeAsync(TackleId(first), {}));
  auto points = std::make_shared<ConsumeRemainingPointInput>();
  points->lurePoint = "1.5";
  (void)Await(tackles->ConsumeRemainingPointAsync(TackleId(first), points, {}));
  const auto consumeVariables = LastVariables("consumeRemainingPoint");
  EXPECT_EQ(consumeVariables["tackleId"], first);
  EXPECT_EQ(consumeVariables["points"]["lurePoint"], "1.5");  // the decimal's own text

  const auto unlock = Await(tackles->UnlockTackleSkillAsync(TackleId(first), std::nullopt, {}));
  // With no retry token the variable is left out altogether, not sent as null; the next unlock
  // passes one and it appears.
  EXPECT_EQ(LastVariables("unlockTackleSkill"), nlohmann::json::parse(R"({"tackleId":)" + IdText(first) + "}"));
  EXPECT_EQ(unlock.UnlockTackleSkillResult->newSkillLevel, 2);
  EXPECT_EQ(tackles->UnlockTackleSkillEntity().UnlockTackleSkillResult, unlock.UnlockTackleSkillResult);
  (void)Await(tackles->UnlockTackleSkillAsync(TackleId(first), std::string("retry-1"), {}));
  EXPECT_EQ(LastVariables("unlockTackleSkill")["retryToken"], "retry-1");
  // One comparison covers the upgrade, the boost, the spent points and both unlocks. A mutation
  // whose reply was not stored would leave its level or skill level behind the server's.
  EXPECT_EQ(Cached(held), PeerTackles());
  EXPECT_EQ(tackles->TackleEntityList().Tackles, held.Tackles);  // never a new list object

  // The previews, each kept in its own entity.
  (void)Await(tackles->PrepareUpgradingTackleLevelAsync(TackleId(first), {}));
  // The boost above raised this tackle from level 1 to 2, so the preview offers 3.
  EXPECT_EQ(tackles->PrepareUpgradingTackleLevelEntity().PrepareUpgradingTackleLevelResult->newLevel, 3);
  (void)Await(tackles->PrepareBoostingTackleLevelUpgradeAsync(TackleId(first), {}));
  EXPECT_TRUE(tackles->PrepareBoostingTackleLevelUpgradeEntity().PrepareBoostingTackleLevelUpgradeResult->boostable);
  (void)Await(tackles->PrepareUnlockingTackleSkillAsync(TackleId(first), {}));
  // Two unlocks took the skill to level 3, so the next one would give 4.
  EXPECT_EQ(tackles->PrepareUnlockingTackleSkillEntity().PrepareUnlockingTackleSkillResult->newSkillLevel, 4);
  (void)Await(tackles->PrepareRepairingTackleAsync(TackleId(first), TackleId(second), {}));
  EXPECT_EQ(LastVariables("prepareRepairingTackle"),
            nlohmann::json::parse(R"({"consumingTackleId":)" + IdText(second) + R"(,"tackleId":)" + IdText(first) + "}"));
  (void)Await(tackles->PrepareMintingTackleBoxAsync(TackleId(first), TackleId(second), {}));
  EXPECT_TRUE(tackles->PrepareMintingTackleBoxEntity().PrepareMintingTackleBoxResult->mintable);
  // Previewing a repair or a mint consumes nothing: both tackles are still listed.
  EXPECT_EQ(IdsOf(held), Texts({first, second}));
}

TEST_F(TackleDomainsTest, FilteredLoadsAndMutationsBeforeAnyLoadLeaveTheOwnedListAlone) {
  const auto first = server.TackleIds(player.userId)[0];
  const auto second = server.AddTackle(player.userId);
  // Before any load: the server's record comes back, and no list appears.
  const auto upgraded = Await(tackles->UpgradeTackleLevelAsync(TackleId(first), {}));
  EXPECT_EQ(upgraded.Tackle->level, 2);
  // A list made here would hold a single tackle and pass for the complete collection, so the
  // mutation must leave it absent.
  EXPECT_FALSE(tackles->TackleEntityList().IsLoaded());

  const TackleEntityList owned = LoadTackles();
  auto query = std::make_shared<TacklesQueryInput>();
  query->ids = std::vector<std::uint64_t>{second};
  const auto filtered = Await(tackles->LoadTackleInfoAsync(query, {}));
  EXPECT_EQ(LastVariables("tackles")["tacklesInput"]["ids"], nlohmann::json::array({second}));
  EXPECT_EQ(IdsOf(filtered), Texts({second}));
  // The selection goes back to the caller alone. Storing it would shrink the owned list to one
  // tackle for all its holders.
  EXPECT_EQ(tackles->TackleEntityList().Tackles, owned.Tackles);
  EXPECT_EQ(IdsOf(owned), Texts({first, second}));

  (void)Await(tackles->LoadMintableTackleInfoAsync({}));
  EXPECT_EQ(LastVariables("tackles")["tacklesInput"]["tackleBoxMintable"], true);
  const auto mintable = tackles->MintableTackleEntityList().Tackles;
  EXPECT_EQ(mintable->size(), 2U);
  (void)Await(tackles->UpgradeTackleLevelAsync(TackleId(second), {}));
  EXPECT_EQ(tackles->MintableTackleEntityList().Tackles, mintable);  // mutations never touch it
  // The server's tackle is now at level 2, but this list keeps the record it was loaded with until
  // it is loaded again.
  EXPECT_EQ((*mintable)[1].Tackle->level, 1);
}

TEST_F(TackleDomainsTest, FetchingOneTackleChecksTheIdAndMerges) {
  const auto first = server.TackleIds(player.userId)[0];
  const TackleEntityList held = LoadTackles();
  const auto requests = server.Log().size();
  // A negative number, empty text, trailing letters, and 18446744073709551616, which is one more
  // than the largest unsigned 64-bit value. None can be sent as an id, and each gives an empty
  // entity instead of an exception.
  for (const char* unusable : {"-1", "", "12a", "18446744073709551616"})
    EXPECT_TRUE(Await(tackles->AddOrUpdateTackleApiAsync(TackleId(std::string(unusable)), {})).IsEmpty()) << unusable;
  EXPECT_TRUE(Await(tackles->AddOrUpdateTackleApiAsync(TackleId(std::optional<std::string>()), {})).IsEmpty());
  EXPECT_EQ(server.Log().size(), requests);  // nothing sent
  // 77 is a well-formed id, so this request does go out; a reply without the tackle also ends in
  // an empty entity. The box domain treats the same situation as a failure.
  EXPECT_TRUE(Await(tackles->AddOrUpdateTackleApiAsync(TackleId(std::uint64_t{77}), {})).IsEmpty());  // empty reply

  // Created after the load, so the held list lacks it and the fetch has to append.
  const auto later = server.AddTackle(player.userId);
  const auto appended = Await(tackles->AddOrUpdateTackleApiAsync(TackleId(later), {}));
  EXPECT_EQ(IdsOf(held), Texts({first, later}));
  EXPECT_EQ((*held.Tackles)[1].Tackle, appended.Tackle);
  // This one is already listed, so its record is replaced at index 0 and the size stays at 2.
  const auto replaced = Await(tackles->AddOrUpdateTackleApiAsync(TackleId(first), {}));
  EXPECT_EQ((*held.Tackles)[0].Tackle, replaced.Tackle);
  EXPECT_EQ(held.Tackles->size(), 2U);
}

TEST_F(TackleDomainsTest, ARepairRemovesEveryEntryOfTheConsumedTackleAndFetchesTheRepairedOne) {
  const auto repaired = server.TackleIds(player.userId)[0];
  const auto consumed = server.AddTackle(player.userId);
  const auto kept = server.AddTackle(player.userId);
  const TackleEntityList held = LoadTackles();
  // The list is now repaired, consumed, kept, consumed. Removing just the first match would leave
  // the last entry pointing at a tackle that no longer exists on the server.
  held.Tackles->push_back((*held.Tackles)[1]);  // the consumed tackle twice
  // Taken after the load, so the difference checked below is the repair's own fetch.
  const auto fetchesBefore = Count("tackles");

  const auto repair = Await(tackles->RepairTackleApiAsync(TackleId(repaired), TackleId(consumed), {}));
  EXPECT_EQ(LastVariables("repairTackle"),
            nlohmann::json::parse(R"({"consumingTackleId":)" + IdText(consumed) + R"(,"tackleId":)" + IdText(repaired) + "}"));
  EXPECT_EQ(repair.RepairTackleResult->tackle->id, IdText(repaired));
  EXPECT_EQ(tackles->RepairTackleEntity().RepairTackleResult, repair.RepairTackleResult);
  EXPECT_EQ(IdsOf(held), Texts({repaired, kept}));
  EXPECT_EQ(Count("tackles"), fetchesBefore + 1);  // the repaired tackle fetched afresh
  // The follow-up asks for the repaired tackle by id and does not reload the collection.
  EXPECT_EQ(LastVariables("tackles")["tacklesInput"]["ids"], nlohmann::json::array({repaired}));
  EXPECT_EQ(Cached(held), PeerTackles());
}

TEST_F(TackleDomainsTest, OpeningABoxRemovesEveryEntryOfItAndStoresItsTackleOnce) {
  const auto box = server.AddTackleBox(player.userId, "EPIC");
  const auto other = server.AddTackleBox(player.userId);
  (void)Await(boxes->LoadTackleBoxInfoAsync({}));
  // Shares its list pointer with the box domain, so the duplicate pushed below lands in the
  // domain's own list.
  const TackleBoxEntityList heldBoxes = boxes->TackleBoxEntityList();
  EXPECT_EQ(IdsOf(heldBoxes), Texts({box, other}));
  EXPECT_EQ(LastVariables("tackleBoxes"), nlohmann::json::object());  // tackleBoxesInput stays unset
  heldBoxes.TackleBoxes->push_back((*heldBoxes.TackleBoxes)[0]);    // listed twice
  const TackleEntityList heldTackles = LoadTackles();

  const auto opened = Await(boxes->OpenTackleBoxAsync(TackleBoxId(box), {}));
  EXPECT_EQ(LastVariables("openTackleBox"), nlohmann::json::parse(R"({"tackleBoxId":)" + IdText(box) + "}"));
  // The rarity given to the box on the server comes back on the tackle it held.
  EXPECT_EQ(opened.Tackle->rarity, "EPIC");
  // From box, other, box only the other one remains, so both entries of the opened box are gone.
  EXPECT_EQ(IdsOf(heldBoxes), Texts({other}));
  EXPECT_EQ(IdsOf(heldTackles).back(), *opened.Tackle->id);
  EXPECT_EQ(Cached(heldTackles), PeerTackles());
}

TEST_F(TackleDomainsTest, OpeningWithoutLoadedTacklesStillDropsTheBox) {
  const auto box = server.AddTackleBox(player.userId);
  (void)Await(boxes->LoadTackleBoxInfoAsync({}));
  const auto opened = Await(boxes->OpenTackleBoxAsync(TackleBoxId(box), {}));
  EXPECT_FALSE(opened.IsEmpty());
  // It was the sole box, so the list is now loaded and empty, which differs from the tackle list
  // below, still absent.
  EXPECT_TRUE(boxes->TackleBoxEntityList().TackleBoxes->empty());
  EXPECT_FALSE(tackles->TackleEntityList().IsLoaded());
}

TEST_F(TackleDomainsTest, MintsFillTheMintListJoinTheOwnedBoxesAndRefreshCachedParents) {
  const auto a = server.TackleIds(player.userId)[0];
  const auto b = server.AddTackle(player.userId, "RARE");
  // Before any box load: only the mint list fills.
  const TackleEntityList heldTackles = LoadTackles();
  Await(boxes->MintTackleBoxAsync(TackleId(a), TackleId(b), {}));
  EXPECT_EQ(LastVariables("mintTackleBox"),
            nlohmann::json::parse(R"({"parentTackleAId":)" + IdText(a) + R"(,"parentTackleBId":)" + IdText(b) + "}"));
  // Both parents are fetched again in a single request, in the order they were passed to the mint.
  EXPECT_EQ(LastVariables("tackles")["tacklesInput"]["ids"], nlohmann::json::array({a, b}));
  // As with tackles, a partial list must not appear before a load, since it would look complete.
  EXPECT_FALSE(boxes->TackleBoxEntityList().IsLoaded());
  // The player had no boxes before, so the server's whole box list equals what this mint produced.
  EXPECT_EQ(IdsOf(boxes->MintTackleBoxEntityList()), Texts(server.TackleBoxIds(player.userId)));
  EXPECT_EQ(IdsOf(heldTackles), Texts({a, b}));  // both parents in place
  EXPECT_EQ(Cached(heldTackles), PeerTackles());  // with their new minting counts

  // After a box load: the new boxes follow the old ones, in the reply's order.
  (void)Await(boxes->LoadTackleBoxInfoAsync({}));
  // A list of id texts, independent of the domain's list, so the coming mint cannot alter it.
  const auto before = IdsOf(boxes->TackleBoxEntityList());
  const auto c = server.AddTackle(player.userId);  // a parent the client has not cached
  Await(boxes->MintTackleBoxAsync(TackleId(a), TackleId(c), {}));
  // The expected order is the old boxes followed by the new ones, exactly as the mint list gives
  // them.
  auto expected = before;
  for (const auto& id : IdsOf(boxes->MintTackleBoxEntityList())) expected.push_back(id);
  EXPECT_EQ(IdsOf(boxes->TackleBoxEntityList()), expected);
  // The mint list holds the two boxes of this mint; those of the earlier mint were replaced, not
  // added to.
  EXPECT_EQ(boxes->MintTackleBoxEntityList().TackleBoxes->size(), 2U);
  EXPECT_EQ(IdsOf(heldTackles), Texts({a, b}));  // the uncached parent is skipped
  // This tackle has been a parent in both mints, hence 2.
  EXPECT_EQ((*heldTackles.Tackles)[0].Tackle->mintingCount, 2);
}

TEST_F(TackleDomainsTest, FetchingOneBoxMergesAndAReplyWithoutItFails) {
  const auto first = server.AddTackleBox(player.userId);
  (void)Await(boxes->LoadTackleBoxInfoAsync({}));
  const TackleBoxEntityList held = boxes->TackleBoxEntityList();
  const auto later = server.AddTackleBox(player.userId);
  (void)Await(boxes->AddOrUpdateTackleBoxApiAsync(TackleBoxId(later), {}));
  EXPECT_EQ(LastVariables("tackleBoxes")["tackleBoxesInput"]["ids"], nlohmann::json::array({later}));
  // Already listed, so the fetched record takes the old one's place at index 0 and no third entry
  // appears.
  const auto replaced = Await(boxes->AddOrUpdateTackleBoxApiAsync(TackleBoxId(first), {}));
  EXPECT_EQ(IdsOf(held), Texts({first, later}));
  EXPECT_EQ((*held.TackleBoxes)[0].TackleBox, replaced.TackleBox);
  // No box has the id 5. Unlike the tackle fetch, which returns an empty entity, this one throws,
  // and the list checked next is unchanged.
  EXPECT_THROW((void)Await(boxes->AddOrUpdateTackleBoxApiAsync(TackleBoxId(std::uint64_t{5}), {})), DomainCallException);
  EXPECT_EQ(IdsOf(held), Texts({first, later}));
}

TEST_F(TackleDomainsTest, TheContainerHandsTheBoxDomainTheTackleService) {
  plat::di::ContainerBuilder builder;
  // Registered under the interface, which is the type the box domain looks up when it is injected.
  builder.RegisterInstance<ITackleInfoService>(std::make_shared<TackleDomainPatches>(tackles));
  auto container = builder.Build();
  TackleBoxInfoDomain injected;
  injected.Inject(*container);
  const auto box = server.AddTackleBox(player.userId);
  const TackleEntityList held = LoadTackles();
  // This domain never loaded a box list, yet the delivered tackle still reaches the held tackle
  // list through the injected service.
  const auto opened = Await(injected.OpenTackleBoxAsync(TackleBoxId(box), {}));
  EXPECT_EQ(IdsOf(held).back(), *opened.Tackle->id);

  TackleBoxInfoDomain alone;  // nothing injected: the call fails before anything is sent
  const auto requests = server.Log().size();
  // The type is std::logic_error and not DomainCallException, which separates missing wiring from
  // a call the server refused.
  EXPECT_THROW((void)Await(alone.OpenTackleBoxAsync(TackleBoxId(box), {})), std::logic_error);
  EXPECT_EQ(server.Log().size(), requests);
}

}  // namespace
}  // namespace nerolu::test
