#pragma once
// UICapsuleCraftDialogViewModel: the view model of UICapsuleCraftDialog (a container singleton that the view binds). The craft
// page fills it before each opening: the recipe card, whether the server's preview says
// the recipe can be performed, and the perform-recipe operation.

#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UICapsuleCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Performs the recipe.
  using PerformRecipeApiActionDelegate = std::function<plat::Task<>(::nerolu::RecipeId, plat::CancellationToken)>;

  UICapsuleCraftDialogViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UICapsuleCraftDetailInfoViewModel> CapsuleCraftDetailInfoViewModel = std::make_shared<UICapsuleCraftDetailInfoViewModel>();
  /// Whether the decision takes presses.
  bool IsEnableCraft = false;
  PerformRecipeApiActionDelegate PerformRecipeApiAction;
};

}  // namespace nerolu
