#pragma once
// UIItemCraftDialogViewModel: the view model of UIItemCraftDialog (a container singleton that the view binds). The craft
// page fills it before each opening: the recipe card, whether the server's preview says
// the recipe can be performed, and the perform-recipe operation.

#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include <string>

#include "game/ui/help/UIHelpPopup.h"

namespace nerolu {

class UIItemCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Performs the recipe.
  using PerformRecipeApiActionDelegate = std::function<plat::Task<>(::nerolu::RecipeId, plat::CancellationToken)>;

  UIItemCraftDialogViewModel() : kiv::ViewModelBase(true) { SkillEffectHelpPopupViewModel->PopupStringContent = std::string(); }

  std::shared_ptr<UIItemCraftDetailInfoViewModel> ItemCraftDetailInfoViewModel = std::make_shared<UIItemCraftDetailInfoViewModel>();
  /// Whether the decision takes presses.
  bool IsEnableCraft = false;
  PerformRecipeApiActionDelegate PerformRecipeApiAction;
  /// The skill-effect help pop-up, from the start with an empty text.
  std::shared_ptr<UIHelpPopupViewModel> SkillEffectHelpPopupViewModel = std::make_shared<UIHelpPopupViewModel>();
};

}  // namespace nerolu
