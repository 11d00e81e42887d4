#pragma once
// UISeagullFadeViewModel: the seagull fade's view model; it holds nothing of its own.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UISeagullFadeViewModel : public kiv::ViewModelBase {
 public:
  UISeagullFadeViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UISeagullFadeViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UISeagullFadeViewModel>();
  }
};

}  // namespace nerolu
