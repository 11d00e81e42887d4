#pragma once
// UICapsuleCraftCutSceneViewModel: what the capsule craft reveal shows, a container singleton of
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

class UICapsuleCraftCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UICapsuleCraftCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UICapsuleCraftCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UICapsuleCraftCutSceneViewModel>();
  }

  /// The crafted capsule (tackle box)'s image.
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// Its name.
  std::string CapsuleName;
  /// Run when the close button is pressed (after the play is marked ended); may be unset.
  std::function<void()> OnClickCloseBtnAction;
};

}  // namespace nerolu
