#pragma once
// UIRankingRewardContentPart: one reward of a prize row: a token icon (shown once drawn,
// hidden without a token view model), a picture (likewise, without a picture view model)
// and the value text, drawn in that order; InitializeAsync returns once all three are drawn.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIRankingRewardContentPartViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };
  UIRankingRewardContentPartViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIRankingRewardContentPartViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIRankingRewardContentPartViewModel>();
  }
  /// Marks the model changed with flag 1; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(ViewUpdateFlag::All);
    return plat::Task<>::CompletedTask();
  }

  std::shared_ptr<UITokenImgViewModel> TokenImgViewModel;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string Value;
};

class UIRankingRewardContentPart : public plat::Cloneable<UIRankingRewardContentPart, kiv::ViewBase> {
 public:
  UIRankingRewardContentPart() = default;
  UIRankingRewardContentPart(const UIRankingRewardContentPart& other);

  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> valueTxt;

  [[nodiscard]] std::shared_ptr<UIRankingRewardContentPartViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIRankingRewardContentPartViewModel>(ViewModel());
  }
  /// Binds and awaits the redraw; nothing for no view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIRankingRewardContentPartViewModel> viewModel,
                               plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
};

}  // namespace nerolu
