/*
 * Fills the table of calls through which the craft page opens dialogs, plays reveals and changes
 * pages, binding the entries to the game's static functions. The entries are std::function values,
 * so a copied table stays callable after its first owner is gone; the craft page copies it before
 * it waits on a dialog.
 */
#include "game/pages/craft/CraftPageActions.h"

#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/facade/UIUtil.h"

namespace nerolu {

CraftPageActions CraftPageActions::Default() {
  CraftPageActions a;
  a.OpenTokenCraftDialog = &UIUtil::OpenTokenCraftDialogAsync;
  a.OpenItemCraftDialog = &UIUtil::OpenItemCraftDialogAsync;
  a.OpenCapsuleCraftDialog = &UIUtil::OpenCapsuleCraftDialogAsync;
  a.OpenAvatarCraftDialog = &UIUtil::OpenAvatarCraftDialogAsync;
  a.PlayTokenCraftCutScene = &UIUtil::PlayTokenCraftCutSceneAsync;
  a.PlayItemCraftCutScene = &UIUtil::PlayItemCraftGetCutSceneAsync;
  a.PlayCapsuleCraftCutScene = &UIUtil::PlayCapsuleCraftGetCutSceneAsync;
  a.PlayAvatarCraftCutScene = &UIUtil::PlayAvatarCraftGetCutSceneAsync;
  a.OpenSortFilterTokenCraftListDialog = &UIUtil::OpenSortFilterTokenCraftListDialogAsync;
  a.OpenSortFilterItemCraftListDialog = &UIUtil::OpenSortFilterItemCraftListDialogAsync;
  a.OpenSortFilterAvatarCraftListDialog = &UIUtil::OpenSortFilterAvatarCraftListDialogAsync;
  // Wrapped because the dialog call takes one more string than OpenAlert has; it is filled in
  // here.
  a.OpenAlert = [](std::string title, std::string description, std::string decision, plat::CancellationToken token) {
    return kiv::KivUI::OpenAlertDialogAsync(std::move(title), std::move(description), std::move(decision), std::string(),
                                            std::move(token));
  };
  // The caller chooses the event and the parameter; the three flags are fixed here.
  a.ChangePage = [](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
    kiv::KivPage::ChangePage(event, std::move(parameter), true, false, false);
  };
  return a;
}

}  // namespace nerolu
