#pragma once
// UIWhaleHistoryDetailInfo: one caught whale in the whale history: catcher's avatar and
// name, the catch time ("M/dd/yyyy, h:mm tt" in English, "yyyy/M/dd, h:mm tt" otherwise,
// by the locale selected at the draw), the whale's picture, the hit count, the UT reward
// as "#,##0.####" and the own entry's badge and tint. The three pictures load together and
// the texts are written once all three are done.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/DateTime.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIWhaleHistoryDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIWhaleHistoryDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::shared_ptr<UIUrlImageViewModel> AvatarUrlImageViewModel;
  std::string UserName;
  plat::DateTime DateTime;
  std::shared_ptr<UIUrlImageViewModel> WhaleUrlImageViewModel;
  std::int32_t HitNum = 0;
  std::shared_ptr<UITokenImgViewModel> TokenImgViewModel;
  plat::Decimal TokenValue;
  bool IsYou = false;
};

class UIWhaleHistoryDetailInfo : public plat::Cloneable<UIWhaleHistoryDetailInfo, CommonListItemDetailInfoBase>,
                                 public kiv::IAnimatablePageObject {
 public:
  UIWhaleHistoryDetailInfo() = default;
  UIWhaleHistoryDetailInfo(const UIWhaleHistoryDetailInfo& other);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<UIUrlImage> avatarUrlImage;
  kiv::ComponentLink<UIText> userNameText;
  kiv::ComponentLink<UIText> dateTimeTxt;
  kiv::ComponentLink<UIUrlImage> whaleUrlImage;
  kiv::ComponentLink<UIText> hitNumTxt;
  kiv::ComponentLink<UITokenImg> tokenImg;
  kiv::ComponentLink<UIText> tokenValueTxt;
  kiv::ComponentLink<plat::Transform> youBatchObject;

  [[nodiscard]] std::shared_ptr<UIWhaleHistoryDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIWhaleHistoryDetailInfoViewModel>(ViewModel());
  }
  /// Binds and draws; nothing for no view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIWhaleHistoryDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;
};

}  // namespace nerolu
