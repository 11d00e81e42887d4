#pragma once
// UICraftTestMainViewModel: the craft page's offline twin. It holds no data and makes no
// server call: LoadAsync only applies the page parameter; the recipe load, the avatar
// filter and the header refresh complete at once; the token and item filters do nothing,
// so the offline page shows four empty lists. A prepare binds the dialogs to this model
// and answers craftable; a perform fills each kind's reveal from the displayed row of that
// recipe, drops the recipe's avatar rows and marks the lists stale.

#include "game/pages/craft/UICraftMainViewModel.h"

namespace nerolu {

class UICraftTestMainViewModel final : public UICraftMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetRecipesApiAsync(bool isForce, plat::CancellationToken token) override;
  void FilterTokenCraftListData() override;
  void FilterItemCraftListData() override;
  plat::Task<> FilterAvatarCraftListDataAsync(plat::CancellationToken token) override;
  plat::Task<> OnPreparePerformingRecipeApiAsync(RecipeId recipeId, plat::CancellationToken token) override;
  plat::Task<> OnPerformRecipeApiAsync(RecipeId recipeId, plat::CancellationToken token) override;
  plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token) override;
};

}  // namespace nerolu
