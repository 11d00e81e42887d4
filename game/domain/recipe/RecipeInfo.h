#pragma once
// Recipes: the full recipe list (a plain cached read), the recipes for chosen avatar
// genders (never cached), the craft preview and the craft. A craft keeps the item caches
// in step: the recipe is read again and replaced in place, the materials it used leave
// the owned items and the zavo collection, and every item it yields joins the owned items.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/common/Entities.h"
#include "game/domain/common/ReadTask.h"
#include "game/domain/item/ItemInfo.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/ValueObjects.h"
#include "platform/di/Container.h"

namespace nerolu {

NEROLU_ENTITY(RecipeInfoEntity, Recipe, RecipeInfo);
NEROLU_ENTITY_LIST(RecipeInfoEntityList, RecipeInfoEntity, RecipeInfos);
NEROLU_ENTITY(PreparePerformingRecipeEntity, PreparePerformingRecipeResult, PreparePerformingRecipeResult);

/// The results of the last craft (never absent once a craft completed; empty for none).
struct PerformRecipeEntity {
  std::vector<std::shared_ptr<::nerolu::PerformRecipeResult>> PerformRecipeResult;
};

/// The owned item a craft result describes (its "Item" fields copied into a new record).
[[nodiscard]] ItemEntity ItemEntityFromPerformRecipeResult(const PerformRecipeResult& result);

class RecipeInfoRepository {
 public:
  /// The recipes for these avatar genders (none: the full list), images at 256 pixels.
  [[nodiscard]] plat::Task<std::shared_ptr<GetRecipessApiResult>> LoadRecipeInfoAsync(
      std::optional<std::vector<std::optional<std::string>>> gender, plat::CancellationToken token) const;
  /// The one recipe with this id.
  [[nodiscard]] plat::Task<std::shared_ptr<GetRecipessApiResult>> GetRecipesAsync(RecipeId id,
                                                                                 plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PreparePerformingRecipeApiResult>> PreparePerformingRecipeAsync(
      RecipeId id, plat::CancellationToken token) const;
  [[nodiscard]] plat::Task<std::shared_ptr<PerformRecipeApiResult>> PerformRecipeAsync(RecipeId id,
                                                                                      plat::CancellationToken token) const;
};

class RecipeInfoDomain : public plat::di::IInjectable {
 public:
  /// Takes the item service from the scope (a craft needs it).
  void Inject(plat::di::IObjectResolver& resolver) override;
  void SetItemInfoService(std::shared_ptr<ItemInfoService> service) { itemInfoService_ = std::move(service); }

  [[nodiscard]] const ::nerolu::RecipeInfoEntityList& RecipeInfoEntityList() const noexcept { return recipeInfoEntityList_; }
  [[nodiscard]] const ::nerolu::PreparePerformingRecipeEntity& PreparePerformingRecipeEntity() const noexcept {
    return preparePerformingRecipeEntity_;
  }
  [[nodiscard]] const ::nerolu::PerformRecipeEntity& PerformRecipeEntity() const noexcept { return performRecipeEntity_; }

  plat::Task<> LoadRecipeInfoAsync(plat::CancellationToken token);
  plat::Task<::nerolu::RecipeInfoEntityList> GetAvatarGenderFilterRecipeAsync(std::vector<std::string> gender,
                                                                              plat::CancellationToken token);
  plat::Task<> PreparePerformingRecipeAsync(RecipeId id, plat::CancellationToken token);
  /// Crafts, stores the results, re-reads the recipe, then updates the item caches.
  plat::Task<> PerformRecipeAsync(RecipeId id, plat::CancellationToken token);

  void SetRecipeInfo(const GetRecipessApiResult& result);
  /// Each returned recipe replaces the cached entry with exactly its id, in place; one the
  /// list lacks (or a list never loaded) is not added.
  void OverrideRecipeInfo(const GetRecipessApiResult& result);
  void SetPreparePerformingRecipe(const PreparePerformingRecipeApiResult& result);
  void SetPerformRecipe(const PerformRecipeApiResult& result);

 private:
  ItemInfoService& ItemService() const;
  void ApplyToItems(const ::nerolu::PerformRecipeEntity& performed);

  ::nerolu::RecipeInfoEntityList recipeInfoEntityList_;
  ::nerolu::PreparePerformingRecipeEntity preparePerformingRecipeEntity_;
  ::nerolu::PerformRecipeEntity performRecipeEntity_;
  std::shared_ptr<ItemInfoService> itemInfoService_;
  RecipeInfoRepository recipeInfoRepository_;
};

class RecipeInfoService : public DomainServiceBase {
 public:
  explicit RecipeInfoService(plat::di::IObjectResolver* lifetimeScope = nullptr);

  /// Hands the scope to the domain, which takes the item service from it.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;

  [[nodiscard]] ReadTask<RecipeInfoEntityList> GetRecipeInfoAsync(bool isForce, plat::CancellationToken token = {});
  /// Asks the server every time; neither stored nor cached.
  plat::Task<RecipeInfoEntityList> GetAvatarGenderFilterRecipeAsync(std::vector<std::string> gender,
                                                                    plat::CancellationToken token = {});
  plat::Task<PreparePerformingRecipeEntity> PreparePerformingRecipeAsync(RecipeId id, plat::CancellationToken token = {});
  plat::Task<PerformRecipeEntity> PerformRecipeAsync(RecipeId id, plat::CancellationToken token = {});
  void ClearCache() noexcept { isCached_ = false; }

  [[nodiscard]] const std::shared_ptr<RecipeInfoDomain>& Domain() const noexcept { return recipeInfoDomain_; }
  [[nodiscard]] bool IsCached() const noexcept { return isCached_; }

 private:
  plat::Task<RecipeInfoEntityList> LoadAsync(plat::CancellationToken token);

  std::shared_ptr<RecipeInfoDomain> recipeInfoDomain_ = std::make_shared<RecipeInfoDomain>();
  bool isCached_ = false;
};

}  // namespace nerolu
