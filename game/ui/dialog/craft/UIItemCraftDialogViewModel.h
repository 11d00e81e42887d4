#pragma once
// UIItemCraftDialogViewModel: the view model of UIItemCraftDialog, a craft dialog (a container
// singleton that the view binds). The skill-effect help pop-up has its own view model from the
// start, with an empty text.

#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/help/UIHelpPopup.h"

namespace nerolu {

class UIItemCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UIItemCraftDialogViewModel() : kiv::ViewModelBase(true) { SkillEffectHelpPopupViewModel->PopupStringContent = std::string(); }

  std::shared_ptr<UIHelpPopupViewModel> SkillEffectHelpPopupViewModel = std::make_shared<UIHelpPopupViewModel>();
};

}  // namespace nerolu
