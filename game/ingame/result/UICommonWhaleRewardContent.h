#pragma once
// UICommonWhaleRewardContent: one row of a whale reward list: the background of the
// whale's kind, its name and picture, the token with the reward, and the hits against the
// difficulty (the hit number in the legend colour once it reaches the difficulty).

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"

namespace plat {
class Image;
}

namespace nerolu {

class UIText;
class UITokenImg;
class UIUrlImage;

class UICommonWhaleRewardContent : public plat::Cloneable<UICommonWhaleRewardContent, kiv::ViewBase> {
 public:
  UICommonWhaleRewardContent() = default;
  UICommonWhaleRewardContent(const UICommonWhaleRewardContent& other);

  kiv::ComponentLink<plat::Image> bg;
  kiv::ComponentLink<UIText> whaleNameTxt;
  kiv::ComponentLink<UIUrlImage> whaleImgUrl;
  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> tokenValueTxt;
  kiv::ComponentLink<UIText> hitNumTxt;
  kiv::ComponentLink<UIText> difficultyTxt;

  /// Binds `viewModel` with a forced refresh; nothing for none.
  plat::Task<> InitializeAsync(std::shared_ptr<UIWhaleRewardContentViewModel> viewModel, plat::CancellationToken token);
  /// The pictures (together), the background of the whale's kind, then the texts; a
  /// failing background load ends the refresh after the pictures.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  [[nodiscard]] std::shared_ptr<UIWhaleRewardContentViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIWhaleRewardContentViewModel>(ViewModel());
  }
};

}  // namespace nerolu
