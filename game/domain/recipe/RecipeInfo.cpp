/*
 * Runs recipe reads, craft previews and crafts through three layers: the service answers from its
 * cache or starts a call, the domain keeps the replies (gender-filtered lists excepted), and the
 * repository builds one GraphQL request per call. The service's flag and the domain's list
 * together form the recipe cache, and the flag is raised only once a load has stored its list. A
 * craft has a fixed order: send it, store its results, read the recipe again, then change the item
 * service's caches. An item service must be set before a craft starts; the other calls do without
 * one.
 */
#include "game/domain/recipe/RecipeInfo.h"

#include <stdexcept>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "game/protocol/ShopOperations.h"

namespace nerolu {

namespace {

// Built outside the coroutines (gcc 12 miscompiles braced lists in them).
std::shared_ptr<RecipesQueryInput> GenderQuery(std::optional<std::vector<std::optional<std::string>>> gender) {
  // nullopt leaves the gender field absent, which asks for the full list; an engaged but empty
  // vector is handed on as an empty list instead.
  auto query = std::make_shared<RecipesQueryInput>();
  query->avatarGenders = std::move(gender);
  return query;
}

// The query takes a list of ids, so a single recipe is asked for as a list of one, and the reply
// is a list too, which OverrideRecipeInfo walks.
std::shared_ptr<RecipesQueryInput> IdQuery(const RecipeId& id) {
  auto query = std::make_shared<RecipesQueryInput>();
  query->ids = std::vector<std::uint64_t>{id.ApiValue()};
  return query;
}

// The query's list allows null entries, hence the optional around each text; every entry made here
// is engaged. An empty input gives an engaged empty list, not nullopt, so it is not the same
// request as the unfiltered one.
std::optional<std::vector<std::optional<std::string>>> GenderTexts(std::vector<std::string> gender) {
  std::vector<std::optional<std::string>> texts;
  texts.reserve(gender.size());
  for (auto& g : gender) texts.emplace_back(std::move(g));
  return texts;
}

}  // namespace

// Without a crafted record the entity is default-built. The copy does not look at the record's
// type name; ApplyToItems tests that before it calls. Item fields not assigned here keep their
// defaults, so a field added to Item has to be copied here as well if crafted items are to show
// it.
ItemEntity ItemEntityFromPerformRecipeResult(const PerformRecipeResult& result) {
  if (!result.result) return ItemEntity{};
  const CraftMaterial& made = *result.result;
  auto item = std::make_shared<Item>();
  item->id = made.id;
  item->itemMaster = made.itemMaster;
  item->listPrice = made.listPrice;
  item->listedAt = made.listedAt;
  item->ownedAt = made.ownedAt;
  item->nftTokenId = made.nftTokenId;
  item->mine = made.mine;
  item->status = made.status;
  item->stars = made.stars;
  item->weight = made.weight;
  return ItemEntity(std::move(item));
}

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetRecipessApiResult>> RecipeInfoRepository::LoadRecipeInfoAsync(
    std::optional<std::vector<std::optional<std::string>>> gender, plat::CancellationToken token) const {
  auto api = std::make_shared<GetRecipesGraphQLApi>();
  api->SetRecipesQueryInput(GenderQuery(std::move(gender)));
  api->SetSize(EItemMasterImageSize::W256);
  return RunOperation(std::move(api), "GetRecipesGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetRecipessApiResult>> RecipeInfoRepository::GetRecipesAsync(RecipeId id,
                                                                                        plat::CancellationToken token) const {
  auto api = std::make_shared<GetRecipesGraphQLApi>();
  api->SetRecipesQueryInput(IdQuery(id));
  // Same size as the full list asks for: this reply replaces an entry of that list, and another
  // size would leave it with mixed images.
  api->SetSize(EItemMasterImageSize::W256);
  return RunOperation(std::move(api), "GetRecipesGraphQLApi", token);
}

plat::Task<std::shared_ptr<PreparePerformingRecipeApiResult>> RecipeInfoRepository::PreparePerformingRecipeAsync(
    RecipeId id, plat::CancellationToken token) const {
  auto api = std::make_shared<PreparePerformingRecipeGraphQLApi>();
  api->SetRecipeId(id.ApiValue());
  return RunOperation(std::move(api), "PreparePerformingRecipeGraphQLApi", token);
}

plat::Task<std::shared_ptr<PerformRecipeApiResult>> RecipeInfoRepository::PerformRecipeAsync(
    RecipeId id, plat::CancellationToken token) const {
  auto api = std::make_shared<PerformRecipeGraphQLApi>();
  api->SetRecipeId(id.ApiValue());
  return RunOperation(std::move(api), "PerformRecipeGraphQLApi", token);
}

// --- domain ----------------------------------------------------------------------------------

void RecipeInfoDomain::Inject(plat::di::IObjectResolver& resolver) {
  itemInfoService_ = resolver.TryResolve<ItemInfoService>();
}

// Throws instead of returning null, so callers can use the reference at once. It stays valid only
// while the service is kept alive, by this domain or another owner.
ItemInfoService& RecipeInfoDomain::ItemService() const {
  if (!itemInfoService_) throw std::logic_error("RecipeInfoDomain: no item service was injected");
  return *itemInfoService_;
}

// The list is replaced only after the await returns; a load that throws leaves the former list as
// it was.
plat::Task<> RecipeInfoDomain::LoadRecipeInfoAsync(plat::CancellationToken token) {
  SetRecipeInfo(*co_await recipeInfoRepository_.LoadRecipeInfoAsync(std::nullopt, token));
}

plat::Task<RecipeInfoEntityList> RecipeInfoDomain::GetAvatarGenderFilterRecipeAsync(std::vector<std::string> gender,
                                                                                   plat::CancellationToken token) {
  auto result = co_await recipeInfoRepository_.LoadRecipeInfoAsync(GenderTexts(std::move(gender)), token);
  // The filtered list goes straight to the caller and recipeInfoEntityList_ is not touched, so a
  // filter cannot shrink the cached full list. The type needs its namespace because the accessor
  // of the same name hides it inside this class.
  co_return ::nerolu::RecipeInfoEntityList(result->recipes);
}

plat::Task<> RecipeInfoDomain::PreparePerformingRecipeAsync(RecipeId id, plat::CancellationToken token) {
  SetPreparePerformingRecipe(*co_await recipeInfoRepository_.PreparePerformingRecipeAsync(std::move(id), token));
}

plat::Task<> RecipeInfoDomain::PerformRecipeAsync(RecipeId id, plat::CancellationToken token) {
  // ItemService throws when no item service is set. Without this early call the error would come
  // from ApplyToItems, after the server had already done the craft.
  ItemInfoService& items = ItemService();  // before anything is sent
  (void)items;
  // The id is passed as a copy here because the re-read below still needs it.
  SetPerformRecipe(*co_await recipeInfoRepository_.PerformRecipeAsync(id, token));
  // A copy, because another craft could replace the member while the re-read is awaited;
  // ApplyToItems must work on the results of this one.
  const auto performed = performRecipeEntity_;
  OverrideRecipeInfo(*co_await recipeInfoRepository_.GetRecipesAsync(std::move(id), token));
  ApplyToItems(performed);
}

// Takes each result by itself. With used ids 5, null and 9 and a made record of type "Item", it
// removes items 5 and 9 and adds one item. A result lacking its id list or its made record is
// skipped whole, so its materials are not removed either; an empty id list is accepted.
void RecipeInfoDomain::ApplyToItems(const ::nerolu::PerformRecipeEntity& performed) {
  ItemInfoService& items = ItemService();
  for (const auto& result : performed.PerformRecipeResult) {
    if (!result || !result->materialItemIds || !result->result) {
      kiv::KivLog::WarningLog("A craft result without its used materials or its result is skipped.");
      continue;
    }
    for (const auto& used : *result->materialItemIds)
      if (used) items.RemoveItemEntity(ItemId(*used));
    // For another type name the materials above are still removed, but no owned item is added.
    if (result->result->typename_ == "Item") items.AddItemEntity(ItemEntityFromPerformRecipeResult(*result));
  }
}

void RecipeInfoDomain::SetRecipeInfo(const GetRecipessApiResult& result) {
  recipeInfoEntityList_ = ::nerolu::RecipeInfoEntityList(result.recipes);
}

// Order and length of the cached list stay the same: with ids "a", "b", "c" cached and "b" in the
// reply, only position 1 changes. A reply without an array changes nothing.
void RecipeInfoDomain::OverrideRecipeInfo(const GetRecipessApiResult& result) {
  if (!result.recipes) return;
  for (const auto& recipe : *result.recipes) {
    if (!recipe) continue;
    // The test guards the dereference: a list that was never loaded gives no index and ends in the
    // same warning as an unknown id.
    const auto index = recipeInfoEntityList_.RecipeInfos ? IndexOfId(*recipeInfoEntityList_.RecipeInfos, recipe->id)
                                                         : std::nullopt;
    if (!index) {
      kiv::KivLog::WarningLog("The re-read recipe " + recipe->id.value_or("") + " is not in the cached list; not added.");
      continue;
    }
    (*recipeInfoEntityList_.RecipeInfos)[*index] = RecipeInfoEntity(recipe);
  }
}

void RecipeInfoDomain::SetPreparePerformingRecipe(const PreparePerformingRecipeApiResult& result) {
  preparePerformingRecipeEntity_ = ::nerolu::PreparePerformingRecipeEntity(result.preparePerformingRecipe);
}

// The member is assigned in both cases, so a reply without an array clears the results of the
// craft before it, and ApplyToItems then loops over nothing.
void RecipeInfoDomain::SetPerformRecipe(const PerformRecipeApiResult& result) {
  performRecipeEntity_.PerformRecipeResult =
      result.performRecipeV2 ? *result.performRecipeV2 : std::vector<std::shared_ptr<PerformRecipeResult>>{};
}

// --- service ---------------------------------------------------------------------------------

RecipeInfoService::RecipeInfoService(plat::di::IObjectResolver* lifetimeScope) : DomainServiceBase(lifetimeScope) {}

// Whatever the scope resolves replaces an item service set earlier. Without a scope nothing is
// injected, and SetItemInfoService has to be called on the domain before a craft.
plat::Task<> RecipeInfoService::InitializeServiceAsync(plat::CancellationToken) {
  if (LifetimeScope()) recipeInfoDomain_->Inject(*LifetimeScope());
  return plat::Task<>::CompletedTask();
}

// A forced read lowers the flag before it loads, so if that load fails the next plain read asks
// the server again instead of returning the old list. Reads that arrive before a load has finished
// each start their own.
ReadTask<RecipeInfoEntityList> RecipeInfoService::GetRecipeInfoAsync(bool isForce, plat::CancellationToken token) {
  if (isForce)
    isCached_ = false;
  else if (isCached_)
    return ReadTask<RecipeInfoEntityList>::Ready(recipeInfoDomain_->RecipeInfoEntityList());
  return ReadTask<RecipeInfoEntityList>(LoadAsync(std::move(token)));
}

plat::Task<RecipeInfoEntityList> RecipeInfoService::LoadAsync(plat::CancellationToken token) {
  const auto call = BeginCall(token);
  // The local shared pointer keeps the domain alive across the await.
  auto domain = recipeInfoDomain_;
  co_await domain->LoadRecipeInfoAsync(token);
  // Reached only when the load did not throw, so a failed load does not mark the list as cached.
  isCached_ = true;
  co_return domain->RecipeInfoEntityList();
}

plat::Task<RecipeInfoEntityList> RecipeInfoService::GetAvatarGenderFilterRecipeAsync(std::vector<std::string> gender,
                                                                                     plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = recipeInfoDomain_;
  co_return co_await domain->GetAvatarGenderFilterRecipeAsync(std::move(gender), token);
}

plat::Task<PreparePerformingRecipeEntity> RecipeInfoService::PreparePerformingRecipeAsync(RecipeId id,
                                                                                          plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = recipeInfoDomain_;
  co_await domain->PreparePerformingRecipeAsync(std::move(id), token);
  co_return domain->PreparePerformingRecipeEntity();
}

// The task ends only after the re-read and the item updates, so code that awaits it finds the
// recipe list and the item caches already changed.
plat::Task<PerformRecipeEntity> RecipeInfoService::PerformRecipeAsync(RecipeId id, plat::CancellationToken token) {
  const auto call = BeginCall(token);
  auto domain = recipeInfoDomain_;
  co_await domain->PerformRecipeAsync(std::move(id), token);
  co_return domain->PerformRecipeEntity();
}

}  // namespace nerolu
