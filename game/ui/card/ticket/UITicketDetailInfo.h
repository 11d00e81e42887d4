#pragma once
// UITicketDetailInfo: one kind of ticket the player holds: its picture, name, the
// all-purpose amount and, in a lock area shown only when above 0, the purpose-limited
// amount. InitializeAsync draws the name and picture and then binds; a change of the view
// model redraws the amounts alone (a hidden lock area keeps its last number).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UITicketDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UITicketDetailInfoViewModel() : kiv::ViewModelBase(true) {}
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::string TicketName;
  std::int32_t AllPurposeAmount = 0;
  std::int32_t PurposeLimitedAmount = 0;
};

class UITicketDetailInfo : public plat::Cloneable<UITicketDetailInfo, CommonListItemDetailInfoBase>,
                           public kiv::IAnimatablePageObject {
 public:
  UITicketDetailInfo() = default;
  UITicketDetailInfo(const UITicketDetailInfo& other);

  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> nameTxt;
  kiv::ComponentLink<UIText> amountTxt;
  kiv::ComponentLink<plat::Transform> lockAmountArea;
  kiv::ComponentLink<UIText> lockAmountTxt;

  /// Tapping, name and picture from `viewModel`, then the binding (which writes the amounts).
  plat::Task<> InitializeAsync(std::shared_ptr<UITicketDetailInfoViewModel> viewModel, plat::CancellationToken token);
  /// The amounts; completes at once.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UITicketDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITicketDetailInfoViewModel>(ViewModel());
  }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;
};

}  // namespace nerolu
