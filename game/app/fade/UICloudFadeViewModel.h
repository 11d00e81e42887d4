#pragma once
// UICloudFadeViewModel: the cloud fade's count-down. The home page turns it on (with the
// number to count from) before a turbo game; the game-boot page turns it off before it
// resumes a game. The fade binds it before each fade-in and counts N down to 1 when it
// is enabled and N is at least 1.

#include <cstdint>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UICloudFadeViewModel : public kiv::ViewModelBase {
 public:
  UICloudFadeViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UICloudFadeViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UICloudFadeViewModel>();
  }

  /// Whether the fade counts down before it lifts.
  bool IsDisplayCountDownEnable = true;
  /// The number the count-down starts from.
  std::int32_t DisplayCountDownNum = 0;
};

}  // namespace nerolu
