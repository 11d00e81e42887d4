#pragma once
// UILandDetail: the view of the land detail page. Each initialisation (the first one and
// every arrow step) loads the view model again and redraws every part: the land's picture
// with its congestion mark, the usage gauge (in the error colour when the land is
// congested), the usage and capacity, the commission in whole percent, the zavo-size
// circle and the three help balloons, which their i-buttons toggle. The arrows step to the
// previous or next land of the list the opening page passed, wrapping around, and redraw
// the page in place: no page change. Work the page starts without awaiting it runs in the
// view's task scope with the page's token.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace plat {
class Button;
}

namespace nerolu {

class UIButton;
class UICircleGauge;
class UIGauge;
class UIHelpPopup;
class UILandDetailMainViewModel;
class UILandImage;
class UIPlayerRatioNum;
class UIText;

class UILandDetail final : public plat::Cloneable<UILandDetail, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  UILandDetail() = default;
  UILandDetail(const UILandDetail& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UILandDetailMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIText> landNameText;
  kiv::ComponentLink<UIText> landIdText;
  kiv::ComponentLink<UIText> commissionPercentText;
  kiv::ComponentLink<UILandImage> landImage;
  kiv::ComponentLink<UIGauge> capacityGage;
  kiv::ComponentLink<UIPlayerRatioNum> capacityRatio;
  kiv::ComponentLink<UICircleGauge> trendCircleGauge;
  kiv::ComponentLink<UIHelpPopup> capacityHelpPopup;
  kiv::ComponentLink<UIHelpPopup> commissionHelpPopup;
  kiv::ComponentLink<UIHelpPopup> fishingTrendHelpPopup;
  kiv::ComponentLink<UIButton> leftArrowButton;
  kiv::ComponentLink<UIButton> rightArrowButton;
  /// The three i-buttons (plain engine buttons).
  kiv::ComponentLink<plat::Button> capacityIBtn;
  kiv::ComponentLink<plat::Button> commissionIBtn;
  kiv::ComponentLink<plat::Button> fishingTrendIBtn;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  void OnClickCapacityIBtn();
  void OnClickCommissionIBtn();
  void OnClickFishingTrendIBtn();
  void OnClickLeftArrowButton();
  void OnClickRightArrowButton();
  /// Steps `direction` (-1 or +1) through the land list, wrapping, and redraws in place.
  plat::Task<> OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token);

 private:
  void WireButtons();
  void StartArrowStep(std::int32_t direction);

  std::shared_ptr<UILandDetailMainViewModel> _viewModel;
  bool buttonsWired_ = false;
};

}  // namespace nerolu
