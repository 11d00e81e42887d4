#pragma once
// UIAvatarCraftCutSceneViewModel: what the avatar craft reveal shows, a container singleton of
// the root scope (registered by CutSceneBuilder). The craft page writes it before each
// play; the reveal only reads it.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIUrlImageViewModel;

class UIAvatarCraftCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIAvatarCraftCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIAvatarCraftCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIAvatarCraftCutSceneViewModel>();
  }

  /// The crafted avatar's image.
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// Its name.
  std::string AvatarName;
  /// Run when the close button is pressed (after the play is marked ended); may be unset.
  std::function<void()> OnClickCloseBtnAction;
};

}  // namespace nerolu
