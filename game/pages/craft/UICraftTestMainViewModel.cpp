/*
 * Stands in for the server side of the craft flow, so that the dialogs and reveals can run from
 * rows already in memory. Preparing sets up the dialog actions and allows the craft; performing
 * then looks the recipe up in the four displayed lists and copies its card into the matching
 * reveal model. The recipe id is the one link between the two steps, and the displayed lists are
 * the one source of the reveal's content.
 */
#include "game/pages/craft/UICraftTestMainViewModel.h"

#include <utility>

#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/cutscene/UIAvatarCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UICapsuleCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UIItemCraftCutSceneViewModel.h"
#include "game/ui/cutscene/UITokenCraftCutSceneViewModel.h"
#include "game/ui/list/kinds/UICommonListKinds.h"

namespace nerolu {
namespace {

// Returns the first matching row's card, or null when no row matches or the list is empty. The
// rows.front() in the return type is never run, as decltype only takes its type.
template <class Rows>
auto CraftOfflineCardOf(const Rows& rows, const RecipeId& id) -> decltype(rows.front()->DetailInfo) {
  for (const auto& row : rows)
    if (row && row->DetailInfo && row->DetailInfo->RecipeId == id) return row->DetailInfo;
  return nullptr;
}

// The token count as the reveal shows it: every digit, no trailing zeros after the point.
std::string CraftOfflineAmountText(const plat::Decimal& value) {
  std::string text = value.ToString();
  // Zeros are cut only after a point: "1.50" becomes "1.5" and "2.00" becomes "2", while "100"
  // stays whole instead of shrinking to "1".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

plat::Task<> UICraftTestMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken) {
  ApplyCraftPageParameter(parameter);
  co_return;
}

plat::Task<> UICraftTestMainViewModel::OnGetRecipesApiAsync(bool, plat::CancellationToken) { co_return; }
void UICraftTestMainViewModel::FilterTokenCraftListData() {}
void UICraftTestMainViewModel::FilterItemCraftListData() {}
plat::Task<> UICraftTestMainViewModel::FilterAvatarCraftListDataAsync(plat::CancellationToken) { co_return; }
plat::Task<> UICraftTestMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken) { co_return; }

plat::Task<> UICraftTestMainViewModel::OnPreparePerformingRecipeApiAsync(RecipeId, plat::CancellationToken) {
  BindPerformRecipeApiActions();
  IsPerformable = true;
  co_return;
}

plat::Task<> UICraftTestMainViewModel::OnPerformRecipeApiAsync(RecipeId recipeId, plat::CancellationToken) {
  // The four lookups are independent. A kind whose list lacks the recipe, or whose reveal model is
  // null, keeps its reveal as it was.
  if (const auto card = CraftOfflineCardOf(TokenCraftListViewModel, recipeId); card && TokenCraftCutSceneViewModel) {
    TokenCraftCutSceneViewModel->TokenTypeViewModel = card->TokenImage;
    TokenCraftCutSceneViewModel->PriceValue = CraftOfflineAmountText(card->ZavoTokenCount);
    TokenCraftCutSceneViewModel->SetChanged();
  }
  if (const auto card = CraftOfflineCardOf(ItemCraftListViewModel, recipeId); card && ItemCraftCutSceneViewModel) {
    ItemCraftCutSceneViewModel->UrlImageViewModel = card->UrlImageViewModel;
    ItemCraftCutSceneViewModel->ItemName = card->ItemName;
    ItemCraftCutSceneViewModel->SetChanged();
  }
  if (const auto card = CraftOfflineCardOf(CapsuleCraftListViewModel, recipeId); card && CapsuleCraftCutSceneViewModel) {
    CapsuleCraftCutSceneViewModel->UrlImageViewModel = card->UrlImageViewModel;
    CapsuleCraftCutSceneViewModel->CapsuleName = card->CapsuleName;
    CapsuleCraftCutSceneViewModel->SetChanged();
  }
  if (const auto card = CraftOfflineCardOf(AvatarCraftListViewModel, recipeId); card && AvatarCraftCutSceneViewModel) {
    AvatarCraftCutSceneViewModel->UrlImageViewModel = card->UrlImageViewModel;
    AvatarCraftCutSceneViewModel->AvatarName = card->AvatarName;
    AvatarCraftCutSceneViewModel->SetChanged();
  }
  // The removal follows the lookups, because the avatar reveal above still needs the row that is
  // dropped here.
  RemoveAvatarCraftRecipeFromLists(recipeId);
  InvalidateCachedRecipeLists();
  co_return;
}

}  // namespace nerolu
