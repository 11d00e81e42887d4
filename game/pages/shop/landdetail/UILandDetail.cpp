/*
 * Loads one land through the view model and draws it into the linked controls, on opening and
 * again for an arrow step. InitializeMainUIAsync is the one path for both: it wires the buttons,
 * awaits the load, runs the part initialisations together, then writes the texts and the gauge and
 * binds the view model. An arrow click starts a task that picks the neighbouring id and enters
 * InitializeMainUIAsync again with a new parameter. The view may be gone once the load has
 * finished, so it is held weakly and locked again before its members are used.
 */
#include "game/pages/shop/landdetail/UILandDetail.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/shop/landdetail/UILandDetailMainViewModel.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/help/UIHelpPopup.h"
#include "framework/page/parameter/IPageParameter.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

// CopyFor gets both the source link and the source view, so the links are rebuilt for the clone
// instead of being copied as plain members. _viewModel and buttonsWired_ are left out and keep
// their defaults: a clone starts without a view model and wires its own buttons. A new link field
// has to be added to this list, or clones get it default-made.
UILandDetail::UILandDetail(const UILandDetail& other)
    : Cloneable(other),
      landNameText(kiv::ComponentLink<UIText>::CopyFor(other.landNameText, other)),
      landIdText(kiv::ComponentLink<UIText>::CopyFor(other.landIdText, other)),
      commissionPercentText(kiv::ComponentLink<UIText>::CopyFor(other.commissionPercentText, other)),
      landImage(kiv::ComponentLink<UILandImage>::CopyFor(other.landImage, other)),
      capacityGage(kiv::ComponentLink<UIGauge>::CopyFor(other.capacityGage, other)),
      capacityRatio(kiv::ComponentLink<UIPlayerRatioNum>::CopyFor(other.capacityRatio, other)),
      trendCircleGauge(kiv::ComponentLink<UICircleGauge>::CopyFor(other.trendCircleGauge, other)),
      capacityHelpPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.capacityHelpPopup, other)),
      commissionHelpPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.commissionHelpPopup, other)),
      fishingTrendHelpPopup(kiv::ComponentLink<UIHelpPopup>::CopyFor(other.fishingTrendHelpPopup, other)),
      leftArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.leftArrowButton, other)),
      rightArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.rightArrowButton, other)),
      capacityIBtn(kiv::ComponentLink<plat::Button>::CopyFor(other.capacityIBtn, other)),
      commissionIBtn(kiv::ComponentLink<plat::Button>::CopyFor(other.commissionIBtn, other)),
      fishingTrendIBtn(kiv::ComponentLink<plat::Button>::CopyFor(other.fishingTrendIBtn, other)) {}

// A scope without the view model can still build the page; the gap shows up as the logic_error in
// InitializeMainUIAsync.
void UILandDetail::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UILandDetailMainViewModel>();
}

plat::Task<> UILandDetail::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                 plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the land detail page has no view model");
  const std::weak_ptr<UILandDetail> weak = WeakSelfOf(*this);
  // Uses the page directly, so it stands before the first wait, while the page surely exists.
  WireButtons();
  // The cache takes its value here because the next step moves the parameter into LoadAsync. An
  // empty std::any leaves the cache as it was.
  if (parameter.has_value()) SetPageParameterCache(parameter);

  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await load;

  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    // The arrows follow the list at once, so a footer that is slow to set up (offline)
    // leaves no arrow usable that should not be.
    const bool arrows = viewModel->LandIdList.size() > 1;
    if (const auto button = self->leftArrowButton.Get(*self)) button->SetInteractable(arrows);
    if (const auto button = self->rightArrowButton.Get(*self)) button->SetInteractable(arrows);
    // Until a land has been set there is no ratio model, and the usage counts as 0.
    const std::int32_t usageRate = viewModel->PlayerRatioViewModel ? viewModel->PlayerRatioViewModel->UsageRate : 0;
    // The congestion mark is settled before the image control receives this model below.
    if (viewModel->LandImageViewModel)
      viewModel->LandImageViewModel->IsExclamationEnabled = ProjectUtil::IsLandUsageRateOver(static_cast<float>(usageRate));
    // The parts are collected first and awaited together. Picture, ratio and circle are left out
    // when their control or their model is missing, so a page without a land still gets its
    // balloons and footer.
    std::vector<plat::Task<>> parts;
    if (const auto image = self->landImage.Get(*self); image && viewModel->LandImageViewModel)
      parts.push_back(image->InitializeAsync(viewModel->LandImageViewModel, token));
    if (const auto ratio = self->capacityRatio.Get(*self); ratio && viewModel->PlayerRatioViewModel)
      parts.push_back(ratio->InitializeAsync(viewModel->PlayerRatioViewModel, token));
    if (const auto circle = self->trendCircleGauge.Get(*self); circle && viewModel->TrendRateViewModel)
      parts.push_back(circle->InitializeAsync(viewModel->TrendRateViewModel, token));
    if (const auto popup = self->capacityHelpPopup.Get(*self))
      parts.push_back(popup->InitializeViewAsync(viewModel->CapacityHelpPopupViewModel, token));
    if (const auto popup = self->commissionHelpPopup.Get(*self))
      parts.push_back(popup->InitializeViewAsync(viewModel->CommissionHelpPopupViewModel, token));
    if (const auto popup = self->fishingTrendHelpPopup.Get(*self))
      parts.push_back(popup->InitializeViewAsync(viewModel->FishingTrendHelpPopupViewModel, token));
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }

  const auto self = weak.lock();
  if (!self) co_return;
  // Read afresh after the wait, so that the texts and the gauge below come from one state of the
  // view model, even if it was loaded again in the meantime.
  const std::int32_t usageRate = viewModel->PlayerRatioViewModel ? viewModel->PlayerRatioViewModel->UsageRate : 0;
  if (const auto text = self->landNameText.Get(*self)) text->SetText(viewModel->LandName);
  // A land without an id shows a bare "#".
  if (const auto text = self->landIdText.Get(*self)) text->SetText("#" + viewModel->LandId.Value.value_or(std::string()));
  if (const auto gauge = self->capacityGage.Get(*self)) {
    // The colour is chosen on each redraw, so the error colour left by a congested land is
    // replaced when the next land is not congested. The rate is a whole percentage and the gauge
    // takes a fraction: 45 is passed as 0.45, and 120 as 1.2, with no limit applied here.
    const bool over = ProjectUtil::IsLandUsageRateOver(static_cast<float>(usageRate));
    if (const auto fill = gauge->CurrentValueImage())
      fill->set_color(Style::GetImageColor(kiv::Kiv::H(over ? "TextErrorColor" : "Gauge_CurrentValue")));
    gauge->SetCurrentValueRate(static_cast<float>(usageRate) / 100.0f);
  }
  if (const auto text = self->commissionPercentText.Get(*self))
    text->SetText(std::to_string(viewModel->CommissionPercent) + "%");
  // Applied once more from the list as it stands after the wait; with one land or none both arrows
  // are disabled.
  const bool arrows = viewModel->LandIdList.size() > 1;
  if (const auto button = self->leftArrowButton.Get(*self)) button->SetInteractable(arrows);
  if (const auto button = self->rightArrowButton.Get(*self)) button->SetInteractable(arrows);
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UILandDetail::WireButtons() {
  // Listeners are added, not replaced, and initialisation runs again for each arrow step. Without
  // this flag the page would have three listeners per button after two steps, and one click would
  // run its handler three times.
  if (buttonsWired_) return;
  buttonsWired_ = true;
  const std::weak_ptr<UILandDetail> weak = WeakSelfOf(*this);
  // A missing button is skipped. The listener holds the page weakly, so a button does not keep its
  // page alive and a click that comes too late does nothing.
  const auto wire = [weak](const std::shared_ptr<plat::Button>& button, void (UILandDetail::*handler)()) {
    if (!button) return;
    button->onClick().AddListener([weak, handler] {
      if (const auto self = weak.lock()) ((*self).*handler)();
    });
  };
  wire(capacityIBtn.Get(*this), &UILandDetail::OnClickCapacityIBtn);
  wire(commissionIBtn.Get(*this), &UILandDetail::OnClickCommissionIBtn);
  wire(fishingTrendIBtn.Get(*this), &UILandDetail::OnClickFishingTrendIBtn);
  // The arrows are UIButton controls, so the listener goes on the engine button they hand out,
  // once the link itself has been found.
  if (const auto arrow = leftArrowButton.Get(*this)) wire(arrow->Button(), &UILandDetail::OnClickLeftArrowButton);
  if (const auto arrow = rightArrowButton.Get(*this)) wire(arrow->Button(), &UILandDetail::OnClickRightArrowButton);
}

namespace {

// The balloon's own active flag is the only state: a second click undoes the first, and toggling
// one balloon does not touch the other two.
void ToggleLandDetailBalloon(const std::shared_ptr<UIHelpPopup>& popup) {
  if (!popup) return;
  auto& object = popup->gameObject();
  object.SetActive(!object.activeSelf());
}

}  // namespace

void UILandDetail::OnClickCapacityIBtn() { ToggleLandDetailBalloon(capacityHelpPopup.Get(*this)); }
void UILandDetail::OnClickCommissionIBtn() { ToggleLandDetailBalloon(commissionHelpPopup.Get(*this)); }
void UILandDetail::OnClickFishingTrendIBtn() { ToggleLandDetailBalloon(fishingTrendHelpPopup.Get(*this)); }
void UILandDetail::OnClickLeftArrowButton() { StartArrowStep(-1); }
void UILandDetail::OnClickRightArrowButton() { StartArrowStep(+1); }

void UILandDetail::StartArrowStep(std::int32_t direction) {
  // The step gets both the scope's token and the page's token, and the linked source stops it when
  // either is cancelled. The source is a local of the coroutine, so it lives until the awaited
  // move has ended.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UILandDetail> self, plat::CancellationToken scope,
                                      plat::CancellationToken page, std::int32_t step) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> move = self->OnClickArrowButtonImplAsync(step, linked.Token());
                                     co_await move;
                                   }),
                    PageCancelToken, direction);
}

plat::Task<> UILandDetail::OnClickArrowButtonImplAsync(std::int32_t direction, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const auto& list = viewModel->LandIdList;
  const auto n = static_cast<std::int32_t>(list.size());
  // The arrows are not interactable with fewer than two lands.
  if (n < 2) co_return;
  // Stays -1 when the current land is not in the list; an id that occurs twice counts at its first
  // place.
  std::int32_t i = -1;
  for (std::int32_t k = 0; k < n; ++k)
    if (list[static_cast<std::size_t>(k)] == viewModel->LandId) {
      i = k;
      break;
    }
  // Adding n before the modulo keeps the index from going negative, since % keeps the sign of its
  // left operand. With three lands, a left step from 0 gives (0 - 1 + 3) % 3 = 2, and a right step
  // from 2 gives (2 + 1 + 3) % 3 = 0.
  const std::int32_t next = ((i + direction + n) % n + n) % n;
  auto parameter = std::make_shared<UILandDetailPageParameter>();
  parameter->LandId = list[static_cast<std::size_t>(next)];
  // Copied, because LoadAsync assigns the parameter's list back to the view model's LandIdList,
  // the very vector that `list` refers to.
  parameter->LandIdList = list;
  // The pointer is converted to the base type before it goes into the std::any, because any_cast
  // matches the exact stored type and LandDetailParameterOf looks for the base pointer first.
  plat::Task<> redraw = InitializeMainUIAsync("TackleList", "LandDetail",
                                              std::shared_ptr<kiv::IPageParameter>(std::move(parameter)), token);
  co_await redraw;
}

}  // namespace nerolu
