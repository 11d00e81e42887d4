#pragma once
// UITokenCraftCutSceneViewModel: what the token craft reveal shows, a container singleton of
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

class UITokenImgViewModel;

class UITokenCraftCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UITokenCraftCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UITokenCraftCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITokenCraftCutSceneViewModel>();
  }

  /// The token obtained: its type selects the image and the unit name.
  std::shared_ptr<UITokenImgViewModel> TokenTypeViewModel;
  /// The amount obtained, as the decimal text the server returned.
  std::string PriceValue;
  /// Run when the close button is pressed (after the play is marked ended); may be unset.
  std::function<void()> OnClickCloseBtnAction;
};

}  // namespace nerolu
