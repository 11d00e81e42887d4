// The craft page's view model against the local game server with a recipe book: the load
// of every recipe kind into its list (with the server's log proving what was asked, and
// how often), the avatar gender filter asked on every run, each kind crafted end to end
// (one prepare, one perform, materials gone, balances or holdings up, the reveal filled,
// the stale caches read again from the server), several and unknown yields, the saved
// filter choices (the file read back with openssl), the page parameter and the offline twin.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/util/Kiv.h"
#include "game/pages/craft/UICraftPageParameter.h"
#include "game/pages/craft/UICraftTestMainViewModel.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "tests/game/pages/craft/CraftVmTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::PeerCraftResult;
using kiv::test::gameserver::PeerRecipeMaterial;
using Keys = std::vector<std::string>;

// Calls the view model's load, filter, prepare and perform methods directly, without the page, and
// compares its lists, the dialog and reveal view models and the server's records afterwards.
// EveryKind supplies nine recipes that the expectations address by index. The usual order is book,
// zavos, recipe load, prepare, perform: the prepare binds the perform action of all four dialogs,
// and the perform leaves the lists stale until the next load. CraftEachKind walks that path once
// for each of five recipes, and the last test repeats the main steps with the offline class.
FilterKeyList KeyList(Keys keys) { return std::make_shared<Keys>(std::move(keys)); }

class CraftViewModel : public CraftVmFixture {
 public:
  /// One recipe of each kind, several materials each, and three that make no row.
  std::vector<PeerRecipe> EveryKind() {
    // Tests and the KindCraft table address these recipes by index, so their order must stay: 0 to
    // 2 are tokens with a row, 3 the item, 4 the capsule, 5 to 7 the avatars and 8 a token recipe
    // without a row.
    std::vector<PeerRecipe> book;
    // The false marks 1002 as unrevealed. The recipe keeps its row because 1001 is revealed, and
    // its card shows both entries.
    book.push_back({.name = "Zavo to UT", .kind = "UT", .amount = "5", .materials = {{"1001", 2}, {"1002", 1, false}}});
    book.push_back({.name = "Zavo to GT", .kind = "GT", .amount = "1.5", .materials = {{"1003", 1}, {"1001", 1}}});
    // An amount that cannot be read becomes zero on the card; it does not cost the recipe its row.
    book.push_back({.name = "Zavo to NT", .kind = "NT", .amount = "not a number", .materials = {{"1004", 1}}});
    book.push_back({.name = "Shield lure",
                    .kind = "ITEM",
                    .materials = {{"1001", 1}, {"1005", 2}},
                    .productMasterId = "2002",
                    .skillEffect = "SHIELD",
                    .skillRange = "ZAVO_LURE_TYPE",
                    .skillValue = "1,5"});
    // Its first material is unrevealed and it still gets a row, because the first-material rule
    // applies to avatars alone.
    book.push_back({.name = "Rare capsule", .kind = "TACKLE_BOX", .materials = {{"1006", 1, false}, {"1001", 1}},
                    .productMasterId = "3001", .productKind = "XT1", .hasSkill = false});
    // The genders decide what the server returns for a chosen gender: MALE gives this cap and the
    // scarf at index 7, FEMALE the hat at index 6 and the scarf.
    book.push_back({.name = "Cap", .kind = "AVATAR", .materials = {{"1007", 1}, {"1008", 1}}, .productMasterId = "4001",
                    .productKind = "AVATAR", .hasSkill = false, .avatarGenders = {"MALE"}});
    // An avatar whose first material is unrevealed, one with a single revealed material,
    // and a token recipe with nothing revealed: no rows.
    book.push_back({.name = "Hat", .kind = "AVATAR", .materials = {{"1009", 1, false}, {"1007", 1}, {"1008", 1}},
                    .productMasterId = "4002", .productKind = "AVATAR", .hasSkill = false, .avatarGenders = {"FEMALE"}});
    book.push_back({.name = "Scarf", .kind = "AVATAR", .materials = {{"1007", 1}}, .productMasterId = "4003",
                    .productKind = "AVATAR", .hasSkill = false, .avatarGenders = {"MALE", "FEMALE"}});
    book.push_back({.name = "Secret", .kind = "UT", .amount = "9", .materials = {{"1010", 1, false}}});
    return Book(std::move(book));
  }
};

TEST_F(CraftViewModel, LoadBuildsOneListPerKindInServerOrderWithTheRowRules) {
  const auto book = EveryKind();
  GiveZavo("1001", 3);
  // Keeps the address of the list to show that a load refills it in place, so a holder of a
  // reference to it sees the new rows.
  const auto* tokenList = &viewModel->TokenCraftListViewModel;
  Run(viewModel->LoadAsync("TackleList", std::any(), {}));
  // LoadAsync does not fill the lists; that is left to OnGetRecipesApiAsync, which sets this flag
  // once it has done so.
  EXPECT_FALSE(viewModel->CanSkipRecipeReload());
  Run(viewModel->OnGetRecipesApiAsync(false, {}));

  // The recipe at index 8 is a token recipe as well, but with nothing revealed it is left out.
  EXPECT_EQ(Ids(viewModel->TokenCraftListViewModel), (Keys{IdOf(book[0]), IdOf(book[1]), IdOf(book[2])}));
  EXPECT_EQ(Ids(viewModel->ItemCraftListViewModel), Keys{IdOf(book[3])});
  EXPECT_EQ(Ids(viewModel->CapsuleCraftListViewModel), Keys{IdOf(book[4])});
  // Of the three avatars only index 5 passes. The hat has two revealed materials but an unrevealed
  // first one, and the scarf has just one material.
  EXPECT_EQ(Ids(viewModel->AvatarCraftListViewModel), Keys{IdOf(book[5])}) << "first material and two revealed";
  EXPECT_EQ(&viewModel->TokenCraftListViewModel, tokenList) << "the list object stays";
  ASSERT_TRUE(viewModel->AllTokenCraftListViewModelList);
  // The rows are shared pointers, so equality here means that both lists hold the same row
  // objects, not two sets with equal contents.
  EXPECT_EQ(*viewModel->AllTokenCraftListViewModelList, viewModel->TokenCraftListViewModel) << "no filter: the same rows";
  EXPECT_TRUE(viewModel->CanSkipRecipeReload());
  // Recipes 0 and 1 bring two materials each and recipe 2 brings one, which makes five. The
  // unrevealed 1002 is among them, but the material of recipe 8 is not, since that recipe has no
  // row.
  EXPECT_EQ(tokenChoices->RecipeMaterialList.size(), 5u) << "the token recipes' materials, revealed or not";

  const auto& ut = *viewModel->TokenCraftListViewModel[0]->DetailInfo;
  EXPECT_TRUE(ut.IsEnableSelect);
  EXPECT_TRUE(ut.IsEnableBackClick);
  EXPECT_FALSE(ut.IsDisplayNewIcon);
  EXPECT_EQ(ut.Name, "Zavo to UT");
  EXPECT_EQ(ut.ZavoTokenCount, plat::Decimal(5));
  ASSERT_TRUE(ut.TokenImage);
  EXPECT_EQ(ut.TokenImage->TokenType(), ETokenType::UT);
  ASSERT_TRUE(ut.ZavoCountDisplayViewModelList);
  const auto& entries = ut.ZavoCountDisplayViewModelList->ZavoCountDisplayViewModelList;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->ZavoName, "Zavo 1001");
  EXPECT_EQ(entries[0]->CurrentZavoCount, 3);
  EXPECT_EQ(entries[0]->NeededZavoCount, 2);
  EXPECT_TRUE(entries[0]->IsFished);
  EXPECT_FALSE(entries[1]->IsFished) << "the unrevealed material shows the secret zavo";
  EXPECT_EQ(viewModel->TokenCraftListViewModel[1]->DetailInfo->TokenImage->TokenType(), ETokenType::GT);
  EXPECT_EQ(viewModel->TokenCraftListViewModel[1]->DetailInfo->ZavoTokenCount, plat::Decimal::Parse("1.5"));
  EXPECT_EQ(viewModel->TokenCraftListViewModel[2]->DetailInfo->ZavoTokenCount, plat::Decimal::Zero) << "not a number";

  const auto& item = *viewModel->ItemCraftListViewModel[0]->DetailInfo;
  EXPECT_TRUE(item.HasSkill);
  EXPECT_EQ(item.SkillEffectData->ItemSkillEffectType, EItemSkillEffectType::SHIELD);
  EXPECT_EQ(item.SkillRangeData->ItemSkillRangeType, EItemSkillRangeType::ZAVO_LURE_TYPE);
  EXPECT_FLOAT_EQ(item.SkillPowerData->SkillPowerValue, 0.0f) << "\"1,5\" is no invariant number";
  EXPECT_EQ(item.ItemName, "Shield lure");
  EXPECT_NE(item.UrlImageViewModel->ImageUrl.find("2002"), std::string::npos);
  const auto& avatar = *viewModel->AvatarCraftListViewModel[0]->DetailInfo;
  EXPECT_EQ(avatar.AvatarName, "Cap");
  EXPECT_EQ(avatar.UrlImageViewModel->WrapMode, plat::TextureWrapMode::Clamp);

  EXPECT_EQ(Count("recipes"), 1u);
  EXPECT_TRUE(kiv::test::gameserver::GenderQueries(server).empty()) << "no gender chosen: the server is not asked";
  // The argument decides whether the cache may answer: false leaves the request count at 1, true
  // goes past the cache and raises it to 2.
  Run(viewModel->OnGetRecipesApiAsync(false, {}));
  EXPECT_EQ(Count("recipes"), 1u) << "the service's cache";
  Run(viewModel->OnGetRecipesApiAsync(true, {}));
  EXPECT_EQ(Count("recipes"), 2u);
}

TEST_F(CraftViewModel, TheAvatarGenderFilterAsksTheServerOnEveryRunAndAFailureLeavesTheList) {
  const auto book = EveryKind();
  avatarChoices->FilterDisplayGenderList = KeyList({"male"});
  // The recipe load reads the saved choices back before it filters, so a choice that was merely
  // set on the dialog's view model would be overwritten.
  Run(viewModel->SaveSortFilterAvatarCraftListDataAsync({}));
  Run(viewModel->OnGetRecipesApiAsync(false, {}));
  EXPECT_EQ(kiv::test::gameserver::GenderQueries(server), (std::vector<Keys>{{"MALE"}})) << "upper-cased";
  // With a gender chosen, the rows come from the server's reply to that query and not from the
  // full list. The scarf at index 7 therefore appears with its single material, though the load's
  // own rules leave it out.
  EXPECT_EQ(Ids(viewModel->AvatarCraftListViewModel), (Keys{IdOf(book[5]), IdOf(book[7])}))
      << "one revealed material suffices here";
  EXPECT_EQ(Ids(*viewModel->AllAvatarCraftListViewModelList), Keys{IdOf(book[5])}) << "the All list keeps the load's rows";

  avatarChoices->FilterDisplayGenderList = KeyList({"Female"});
  // Called on its own, the filter takes the dialog's choice as it stands, so nothing has to be
  // saved first.
  Run(viewModel->FilterAvatarCraftListDataAsync({}));
  EXPECT_EQ(Ids(viewModel->AvatarCraftListViewModel), (Keys{IdOf(book[6]), IdOf(book[7])}))
      << "the first-material rule does not apply";
  Run(viewModel->FilterAvatarCraftListDataAsync({}));
  // One query from the load and two from the direct runs: the same choice asked twice is sent
  // twice.
  EXPECT_EQ(kiv::test::gameserver::GenderQueries(server).size(), 3u) << "never cached";

  server.FailNextWithError("recipes", "APP_INTERNAL", "down");
  EXPECT_ANY_THROW(Run(viewModel->FilterAvatarCraftListDataAsync({})));
  // The rows are replaced only after a good reply, so the result of the Female choice is still
  // there.
  EXPECT_EQ(Ids(viewModel->AvatarCraftListViewModel), (Keys{IdOf(book[6]), IdOf(book[7])})) << "left as it was";

  avatarChoices->FilterDisplayGenderList = KeyList({});
  // An empty choice brings back the load's own rows without a request, which is why the scarf
  // disappears again.
  Run(viewModel->FilterAvatarCraftListDataAsync({}));
  EXPECT_EQ(Ids(viewModel->AvatarCraftListViewModel), Keys{IdOf(book[5])});
  EXPECT_EQ(kiv::test::gameserver::GenderQueries(server).size(), 3u);
  // One load, one gender query within it, two for Female and the failed one make five. The failed
  // one shows in this count but not among the gender queries, which stay at three.
  EXPECT_EQ(Count("recipes"), 5u) << "the load and four gender runs, the failed one too; the empty choice asks nobody";
}

TEST_F(CraftViewModel, FilterChoicesAreSavedWholeAndReadBackAtTheNextLoad) {
  (void)EveryKind();
  // The token filter goes by the zavo's name, while the item filter takes the effect and range
  // keys, which match without regard to case.
  tokenChoices->FilterDisplayZavoTypeList = KeyList({"Zavo 1003"});
  tokenChoices->IsSaveFilter = false;
  itemChoices->FilterDisplaySkillEffectList = KeyList({"shield"});
  itemChoices->FilterDisplaySkillRangeList = KeyList({"same_lure_type"});
  itemChoices->IsSaveFilter = true;
  Run(viewModel->SaveSortFilterTokenCraftListDataAsync({}));
  Run(viewModel->SaveSortFilterItemCraftListDataAsync({}));
  const auto token = SavedRecord(SavaDataConst::CraftSortFilterTokenCraftListSaveFileName);
  EXPECT_EQ(token["FilterDisplayZavoTypeList"], nlohmann::json::array({"Zavo 1003"})) << token.dump();
  EXPECT_EQ(token["IsSaveFilter"], false) << "written whatever the flag says";
  const auto item = SavedRecord(SavaDataConst::CraftSortFilterItemCraftListSaveFileName);
  EXPECT_EQ(item["FilterDisplaySkillRangeList"], nlohmann::json::array({"same_lure_type"})) << item.dump();
  // The avatar choice was not saved in this test, so its file must not appear: each of the three
  // choices has a file of its own.
  EXPECT_FALSE(SaveFileExists(SavaDataConst::CraftSortFilterAvatarCraftListSaveFileName));

  // A new page with fresh dialog view models reads the choices back and filters by them.
  tokenChoices->FilterDisplayZavoTypeList = KeyList({});
  // Emptied together with the token choice, so what the next load puts there can only have come
  // from the saved files.
  itemChoices->FilterDisplaySkillEffectList = KeyList({});
  itemChoices->FilterDisplaySkillRangeList = KeyList({});
  MakeViewModel();
  Run(viewModel->OnGetRecipesApiAsync(false, {}));
  EXPECT_EQ(*tokenChoices->FilterDisplayZavoTypeList, Keys{"Zavo 1003"});
  EXPECT_TRUE(itemChoices->IsSaveFilter);
  EXPECT_EQ(viewModel->TokenCraftListViewModel.size(), 1u) << "only the GT recipe uses Zavo 1003";
  EXPECT_EQ(viewModel->ItemCraftListViewModel.size(), 1u) << "SHIELD, and ZAVO_LURE_TYPE is of the lure family";
  // The saved filter cuts the display list down to one row but leaves the full list at three, so a
  // later choice can bring the others back.
  EXPECT_EQ(viewModel->AllTokenCraftListViewModelList->size(), 3u);
}

TEST_F(CraftViewModel, FiltersBeforeAnyLoadLeaveTheirListsEmpty) {
  // A leftover null row shows two things: the filter clears the display list even when there is no
  // full list to read from, and it does not look into the old rows.
  viewModel->TokenCraftListViewModel.push_back(nullptr);
  viewModel->FilterTokenCraftListData();
  viewModel->FilterItemCraftListData();
  viewModel->FilterCapsuleCraftListData();
  Run(viewModel->FilterAvatarCraftListDataAsync({}));
  EXPECT_TRUE(viewModel->TokenCraftListViewModel.empty());
  EXPECT_TRUE(viewModel->ItemCraftListViewModel.empty());
  EXPECT_TRUE(viewModel->CapsuleCraftListViewModel.empty());
  EXPECT_TRUE(viewModel->AvatarCraftListViewModel.empty());
}

/// One craft of each kind: what the server changed and what the page shows.
struct KindCraft {
  // Serves as the test's name suffix too, so it must be unique and made of letters, digits or
  // underscores, as gtest demands. The checks on the item, capsule and avatar reveals are chosen
  // by it.
  const char* label;
  std::size_t recipe;           // index in EveryKind
  const char* consumedMaster;   // a material master whose items go
  const char* balance;          // the token whose balance rises ("" for none)
  const char* expectedBalance;  // its balance afterwards
  const char* event;            // the analytics event ("" for none)
};

class CraftEachKind : public CraftViewModel, public ::testing::WithParamInterface<KindCraft> {};

TEST_P(CraftEachKind, PrepareThenPerformCraftsOnceFillsTheRevealAndClearsTheStaleCaches) {
  const KindCraft k = GetParam();
  const auto book = EveryKind();
  server.SetBalance(player.userId, kiv::test::PeerBalance{});
  // Enough for each one of the recipes 0 to 5 taken alone, though not for all in turn: the recipes
  // that use 1001 would need five of it together, and there are three.
  for (const char* master : {"1001", "1001", "1001", "1002", "1003", "1004", "1005", "1005", "1006", "1007", "1008"})
    GiveZavo(master, 1);
  // Fills the lists before the craft, so that the avatar's later absence from them is a removal
  // and not a list that was never filled.
  Run(viewModel->OnGetRecipesApiAsync(false, {}));
  // Warm the caches the craft makes stale.
  (void)Await(items->GetItemInfoAsync(false));
  (void)Await(items->GetZavoCollectionAsync(false));
  (void)Await(tickets->GetTicketInfoAsync(false));
  (void)Await(pageCommon->GetInventoryStatsAsync(false));
  const int heldBefore = ZavoHeld(k.consumedMaster);

  const RecipeId id(IdOf(book[k.recipe]));
  Run(viewModel->OnPreparePerformingRecipeApiAsync(id, {}));
  EXPECT_TRUE(viewModel->IsPerformable);
  EXPECT_EQ(viewModel->AlertDialogMessage, "");
  for (auto* action : {&tokenDialog->PerformRecipeApiAction, &itemDialog->PerformRecipeApiAction,
                       &capsuleDialog->PerformRecipeApiAction, &avatarDialog->PerformRecipeApiAction})
    ASSERT_TRUE(*action) << "all four dialogs are bound";
  // The avatar dialog's action is used for every kind. All four actions lead to the same perform,
  // which fills the reveal by what the server hands out and not by the dialog it was called from.
  Run(avatarDialog->PerformRecipeApiAction(id, {}));

  EXPECT_EQ(Count("preparePerformingRecipe"), 1u);
  EXPECT_EQ(Count("performRecipeV2"), 1u);
  const auto crafts = kiv::test::gameserver::Crafts(server);
  ASSERT_EQ(crafts.size(), 1u);
  // Checks for fewer and not for an exact number, because the amount differs by case: two of 1001
  // for UT or two of 1005 for the item, one of the named master for the others.
  EXPECT_LT(ZavoHeld(k.consumedMaster), heldBefore) << "the materials are gone";
  if (*k.balance) {
    const auto balance = server.Balance(player.userId);
    const std::string shown = std::string(k.balance) == "UT" ? balance.ut : std::string(k.balance) == "GT" ? balance.gt : balance.nt;
    EXPECT_EQ(shown, k.expectedBalance);
    ASSERT_TRUE(tokenReveal->TokenTypeViewModel);
    EXPECT_EQ(EnumText(tokenReveal->TokenTypeViewModel->TokenType()), k.balance);
  }
  if (*k.event) {
    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].name, k.event);
  } else {
    EXPECT_TRUE(recorder->events.empty());
  }
  const std::string label = k.label;
  if (label == "item") {
    // The reveal takes its name from what the server handed out. The recipe itself is called
    // "Shield lure".
    EXPECT_EQ(itemReveal->ItemName, "Item 2002");
  }
  if (label == "capsule") {
    EXPECT_EQ(capsuleReveal->CapsuleName, "Capsule COMMON");
  }
  if (label == "avatar") {
    EXPECT_EQ(avatarReveal->AvatarName, "Item 4001");
    EXPECT_EQ(avatarReveal->UrlImageViewModel->WrapMode, plat::TextureWrapMode::Clamp);
    EXPECT_TRUE(viewModel->AvatarCraftListViewModel.empty()) << "the crafted avatar leaves the lists at once";
    EXPECT_TRUE(viewModel->AllAvatarCraftListViewModelList->empty());
  }

  EXPECT_FALSE(viewModel->CanSkipRecipeReload());
  // The base counts are taken after the perform, so requests made during the craft do not blur the
  // comparison.
  const std::size_t before[] = {Count("items"), Count("zavoCollection"), Count("tickets"), Count("inventoryStats"),
                                Count("recipes")};
  (void)Await(items->GetItemInfoAsync(false));
  (void)Await(items->GetZavoCollectionAsync(false));
  (void)Await(tickets->GetTicketInfoAsync(false));
  (void)Await(pageCommon->GetInventoryStatsAsync(false));
  (void)Await(recipes->GetRecipeInfoAsync(false));
  const std::size_t after[] = {Count("items"), Count("zavoCollection"), Count("tickets"), Count("inventoryStats"),
                               Count("recipes")};
  const char* names[] = {"items", "zavo collection", "tickets", "inventory statistics", "recipes"};
  // All five were read before the craft, so without the clearing the cached answers would serve
  // again and add nothing. One more request each shows that the perform dropped every one of these
  // caches.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i], before[i] + 1) << names[i] << " read again from the server";
}

// The number after each label is the index in EveryKind, and 5 and 1.5 are the amounts of the
// recipes 0 and 1. The avatar case crafts index 5, the one avatar that has a row after the load.
INSTANTIATE_TEST_SUITE_P(Kinds, CraftEachKind,
                         ::testing::Values(KindCraft{"ut", 0, "1001", "UT", "5", "CraftToken"},
                                           KindCraft{"gt", 1, "1003", "GT", "1.5", "CraftToken"},
                                           KindCraft{"item", 3, "1005", "", "", "CraftItem"},
                                           KindCraft{"capsule", 4, "1001", "", "", ""},
                                           KindCraft{"avatar", 5, "1007", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CraftViewModel, TwoYieldsShowTheSecondAndAnUnknownYieldIsSkippedWithTheCachesStillCleared) {
  // The listed results stand in for the recipe's own amount of 1, so this craft hands out 2 UT,
  // then 3.25 GT, then a yield of kind ITEM, which is no token.
  auto book = Book({{.name = "Double", .kind = "UT", .amount = "1", .materials = {{"1001", 1}},
                     .results = {PeerCraftResult{.typeName = "Yield", .yieldType = "UT", .amount = "2"},
                                 PeerCraftResult{.typeName = "Yield", .yieldType = "GT", .amount = "3.25"},
                                 PeerCraftResult{.typeName = "Yield", .yieldType = "ITEM", .amount = "7"}}}});
  GiveZavo("1001", 1);
  Run(viewModel->OnGetRecipesApiAsync(false, {}));
  const RecipeId id(IdOf(book[0]));
  Run(viewModel->OnPreparePerformingRecipeApiAsync(id, {}));
  Run(viewModel->OnPerformRecipeApiAsync(id, {}));
  // Each yield overwrites the reveal before it, so the last one with a known token stays on show.
  EXPECT_EQ(tokenReveal->PriceValue, "3.25");
  EXPECT_EQ(tokenReveal->TokenTypeViewModel->TokenType(), ETokenType::GT);
  // The skipped ITEM yield sends no event, hence two and not three.
  ASSERT_EQ(recorder->events.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(recorder->events[i].name, "CraftToken");
    // The amounts go out as text, and any_cast throws if a parameter ever changes its type, which
    // would fail the test as well.
    EXPECT_EQ(std::any_cast<std::string>(recorder->events[i].parameters.at("cp_craft_token_amount")), i == 0 ? "2" : "3.25");
  }
  EXPECT_FALSE(viewModel->CanSkipRecipeReload()) << "the craft happened: the lists are stale";
  const std::size_t read = Count("recipes");
  (void)Await(recipes->GetRecipeInfoAsync(false));
  EXPECT_EQ(Count("recipes"), read + 1) << "the recipe cache was cleared";
}

TEST_F(CraftViewModel, APrepareRefusedKeepsItsReasonsAndEachPrepareShowsOnlyItsOwnImage) {
  // The player holds nothing here, so both recipes are refused. A refusal is an ordinary reply:
  // the call ends without an exception and leaves its reason in the view model.
  auto book = Book({{.name = "Shield lure", .kind = "ITEM", .materials = {{"1001", 2}, {"1002", 1}}, .productMasterId = "2002"},
                    {.name = "Plain", .kind = "UT", .materials = {{"1001", 1}}}});
  Run(viewModel->OnPreparePerformingRecipeApiAsync(RecipeId(IdOf(book[0])), {}));
  EXPECT_FALSE(viewModel->IsPerformable);
  EXPECT_EQ(viewModel->AlertDialogMessage, "Not enough materials.");
  ASSERT_TRUE(viewModel->ItemImageUrlViewModel);
  EXPECT_NE(viewModel->ItemImageUrlViewModel->ImageUrl.find("2002"), std::string::npos);
  Run(viewModel->OnPreparePerformingRecipeApiAsync(RecipeId(IdOf(book[1])), {}));
  EXPECT_FALSE(viewModel->ItemImageUrlViewModel) << "a recipe without item master shows no earlier recipe's image";

  // A failing prepare changes nothing.
  viewModel->IsPerformable = true;
  viewModel->AlertDialogMessage = "kept";
  tokenDialog->PerformRecipeApiAction = nullptr;
  server.FailNextWithError("preparePerformingRecipe", "APP_INTERNAL", "down");
  EXPECT_ANY_THROW(Run(viewModel->OnPreparePerformingRecipeApiAsync(RecipeId(IdOf(book[1])), {})));
  EXPECT_TRUE(viewModel->IsPerformable);
  EXPECT_EQ(viewModel->AlertDialogMessage, "kept");
  EXPECT_FALSE(tokenDialog->PerformRecipeApiAction);

  // A refused perform changes nothing either: the lists stay valid, nothing is crafted.
  Run(viewModel->OnGetRecipesApiAsync(false, {}));
  EXPECT_ANY_THROW(Run(viewModel->OnPerformRecipeApiAsync(RecipeId(IdOf(book[0])), {})));
  // The load set this flag and a perform that crafts clears it. Staying true means that the
  // refusal was noticed before anything was marked stale.
  EXPECT_TRUE(viewModel->CanSkipRecipeReload());
  EXPECT_TRUE(kiv::test::gameserver::Crafts(server).empty());
}

TEST_F(CraftViewModel, PageParameterFooterHeaderAndTheListFrame) {
  EXPECT_EQ(viewModel->ReturnToTackleListDisplayMode, UITackleListDisplayMode::ZavoMode);
  // The parameter carries TicketMode but belongs to another class, and the class decides, so the
  // mode stays at ZavoMode.
  Run(viewModel->LoadAsync("TackleList", std::any(std::make_shared<UITackleListPageParameter>(UITackleListDisplayMode::TicketMode)), {}));
  EXPECT_EQ(viewModel->ReturnToTackleListDisplayMode, UITackleListDisplayMode::ZavoMode) << "another parameter type";
  Run(viewModel->LoadAsync("TackleList", std::any(std::make_shared<UICraftPageParameter>(UITackleListDisplayMode::TicketMode)), {}));
  EXPECT_EQ(viewModel->ReturnToTackleListDisplayMode, UITackleListDisplayMode::TicketMode);
  Run(viewModel->LoadAsync("TackleList", std::any(), {}));
  EXPECT_EQ(viewModel->ReturnToTackleListDisplayMode, UITackleListDisplayMode::TicketMode) << "kept without one";

  EXPECT_TRUE(footer->IsAutoClearCallback);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  EXPECT_TRUE(header->IsValueUpdate);
  EXPECT_EQ(frame->DisplayType, CommonListType::TokenCraft);
  // The order of the kinds matters to the page as well: the pull-to-refresh test takes the first
  // of its lists to be the token list.
  EXPECT_EQ(frame->CreateTypeList, (std::vector<CommonListType>{CommonListType::TokenCraft, CommonListType::ItemCraft,
                                                                CommonListType::CapsuleCraft, CommonListType::AvatarCraft}));

  frame->CreateTypeList.clear();
  frame->DisplayType = CommonListType::Land;
  // The value 7 lies outside the modes SetDisplayMode handles. Land is set beforehand as a kind
  // that the call would have to overwrite if it took the value for a known mode.
  viewModel->DisplayMode = static_cast<UICraftDisplayMode>(7);
  viewModel->SetDisplayMode();
  EXPECT_EQ(frame->DisplayType, CommonListType::Land) << "an unknown mode changes only the kinds";
  EXPECT_EQ(frame->CreateTypeList.size(), 4u);

  // No recipes were loaded in this test, so the id is in neither avatar list. There is nothing to
  // compare afterwards; the call just has to return without an exception.
  viewModel->RemoveAvatarCraftRecipeFromLists(RecipeId("-1"));
}

TEST_F(CraftViewModel, OfflineTheTwinShowsNothingAsksNobodyAndCraftsFromTheRow) {
  // Has to come before MakeViewModel, which picks the offline class by this state, as the cast
  // below confirms.
  kiv::Kiv::SetOnline(false);
  MakeViewModel();
  ASSERT_TRUE(std::dynamic_pointer_cast<UICraftTestMainViewModel>(viewModel));
  // Online the footer ends up with ShowBackButton, so Hide is a value that a footer set-up would
  // have changed.
  footer->DisplayMode = UIPageFooterDisplayMode::Hide;
  const std::size_t requests = server.Log().size();
  Run(viewModel->LoadAsync("", std::any(std::make_shared<UICraftPageParameter>(UITackleListDisplayMode::Default)), {}));
  EXPECT_EQ(viewModel->ReturnToTackleListDisplayMode, UITackleListDisplayMode::Default);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::Hide) << "no footer set-up offline";
  EXPECT_TRUE(frame->CreateTypeList.empty());
  // Even a forced reload sends nothing offline and leaves the lists empty.
  Run(viewModel->OnGetRecipesApiAsync(true, {}));
  Run(viewModel->OnGetHeaderInfoApiAsync({}));
  EXPECT_TRUE(viewModel->TokenCraftListViewModel.empty());

  // Rows a test puts there: a perform fills the reveal from the row and drops the avatar.
  auto avatar = std::make_shared<UICommonAvatarCraftListItemViewModel>();
  avatar->DetailInfo = std::make_shared<UIAvatarCraftDetailInfoViewModel>();
  avatar->DetailInfo->RecipeId = RecipeId("77");
  avatar->DetailInfo->AvatarName = "Cap";
  viewModel->AvatarCraftListViewModel.push_back(avatar);
  auto token = std::make_shared<UICommonTokenCraftListItemViewModel>();
  token->DetailInfo = std::make_shared<UITokenCraftDetailInfoViewModel>();
  token->DetailInfo->RecipeId = RecipeId("78");
  token->DetailInfo->ZavoTokenCount = plat::Decimal::Parse("2.50");
  token->DetailInfo->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::NT);
  viewModel->TokenCraftListViewModel.push_back(token);

  // The offline prepare reports the recipe as performable without looking at materials: the row
  // made here has none.
  Run(viewModel->OnPreparePerformingRecipeApiAsync(RecipeId("77"), {}));
  EXPECT_TRUE(viewModel->IsPerformable);
  ASSERT_TRUE(avatarDialog->PerformRecipeApiAction);
  // Called through the dialog, so this also shows that the offline prepare binds the action just
  // as the online one does.
  Run(avatarDialog->PerformRecipeApiAction(RecipeId("77"), {}));
  EXPECT_EQ(avatarReveal->AvatarName, "Cap");
  EXPECT_TRUE(viewModel->AvatarCraftListViewModel.empty());
  Run(viewModel->OnPerformRecipeApiAsync(RecipeId("78"), {}));
  // The row's amount was given as 2.50; the reveal drops the trailing zero.
  EXPECT_EQ(tokenReveal->PriceValue, "2.5");
  EXPECT_EQ(tokenReveal->TokenTypeViewModel->TokenType(), ETokenType::NT);
  // The reveal shows every digit of the amount: above 2^24, and with 18 places.
  for (const char* amount : {"16777217", "16777217.000000000000000001", "0.000000000000000001"}) {
    // The amount is changed on the row that is already in the list. An offline craft leaves a
    // token row in place, unlike the avatar's, so the same id can be performed again for each
    // amount.
    token->DetailInfo->ZavoTokenCount = plat::Decimal::Parse(amount);
    Run(viewModel->OnPerformRecipeApiAsync(RecipeId("78"), {}));
    EXPECT_EQ(tokenReveal->PriceValue, amount);
  }
  EXPECT_EQ(server.Log().size(), requests) << "no server call offline";
  EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
}  // namespace nerolu::test
