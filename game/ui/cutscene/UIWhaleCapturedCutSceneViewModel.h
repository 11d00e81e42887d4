#pragma once
// UIWhaleCapturedCutSceneViewModel: what the whale captured cut scene shows, a container
// singleton of the root scope (registered by CutSceneBuilder). The home page writes it before
// each capture's play: the whale kind, the capturing player's avatar and name, the reward.

#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/app/asset/AssetKinds.h"
#include "platform/numeric/Decimal.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIUrlImageViewModel;
class UITokenImgViewModel;

class UIWhaleCapturedCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIWhaleCapturedCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIWhaleCapturedCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIWhaleCapturedCutSceneViewModel>();
  }

  /// The whale kind captured.
  nerolu::WhaleType WhaleType = nerolu::WhaleType::BlueWhale;
  /// The capturing player's avatar image.
  std::shared_ptr<UIUrlImageViewModel> AvatarUrlImageViewModel;
  /// The capturing player's name.
  std::string UserName;
  /// The reward token (the home page sets UT).
  std::shared_ptr<UITokenImgViewModel> TokenImgViewModel;
  /// The reward amount paid.
  plat::Decimal TokenValue;
};

}  // namespace nerolu
