/*
 * Shows one ticket at a time and lets two arrows step through the loaded tickets.
 * InitializeMainUIAsync wires the buttons, loads the view model, draws the arrows and message,
 * sets up the footer and card together and binds last. An arrow click runs through StartArrowStep
 * to ArrowStepAsync, which moves the view model's index, redraws and sets up the card again. What
 * is shown comes from the view model; RefreshArrowsAndMessage copies it to the controls and can be
 * repeated freely.
 */
#include "game/pages/tackle/ticketdetail/UITicketDetail.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailMainViewModel.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

// The view model and buttonsWired_ are not taken over from the source: a copy needs its own
// injection and its own listeners, since the source's listeners point weakly at the source page.
UITicketDetail::UITicketDetail(const UITicketDetail& other)
    : Cloneable(other),
      ticketDetailInfo(kiv::ComponentLink<UITicketDetailInfo>::CopyFor(other.ticketDetailInfo, other)),
      leftArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.leftArrowButton, other)),
      rightArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.rightArrowButton, other)),
      usageLimitArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.usageLimitArea, other)),
      usageLimitTxt(kiv::ComponentLink<UIText>::CopyFor(other.usageLimitTxt, other)) {}

void UITicketDetail::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UITicketDetailMainViewModel>();
}

plat::Task<> UITicketDetail::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                   plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the ticket detail page has no view model");
  const std::weak_ptr<UITicketDetail> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  if (const auto self = weak.lock()) {
    self->WireButtons();
    // The parameter is cached here because the load below moves it away.
    if (parameter.has_value()) self->SetPageParameterCache(parameter);
  }

  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await load;

  {
    // This pointer holds the page until the block ends, so the page outlives the wait for the
    // footer and card.
    const auto self = weak.lock();
    if (!self) co_return;
    // Drawn from the loaded tickets at once, so a footer that is slow to set up (offline)
    // leaves no arrow usable that should not be.
    self->RefreshArrowsAndMessage();
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
    if (viewModel->PageFooterViewModel)
      viewModel->PageFooterViewModel->OnBackButtonAction = [weak] {
        // The footer's view model keeps this callback, so it holds the page weakly and does
        // nothing once the page has gone.
        if (const auto page = weak.lock()) page->OnClickBackButton();
      };
    // The footer and card are set up side by side, so neither waits for the other; whichever is
    // absent adds no task.
    std::vector<plat::Task<>> parts;
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    if (const auto card = self->ticketDetailInfo.Get(*self))
      parts.push_back(card->InitializeAsync(viewModel->TicketDetailInfoViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }

  // The block's pointer has been released; if it was the last owner, the lock gives null and
  // nothing is bound.
  const auto self = weak.lock();
  if (!self) co_return;
  // Drawn a second time because the view model may have changed during the wait.
  self->RefreshArrowsAndMessage();
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UITicketDetail::TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                                  plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), token);
  co_await base;
}

void UITicketDetail::StartMainUI() {
  if (_viewModel) _viewModel->SetChanged(UITicketDetailMainViewModel::ChangedPart);
}

plat::Task<> UITicketDetail::UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken) {
  // A bit test, so other change bits set in the same update do not matter. The card is not touched
  // here; ArrowStepAsync sets it up after a move.
  if ((updateFlag & UITicketDetailMainViewModel::ChangedTicket) != 0) RefreshArrowsAndMessage();
  co_return;
}

void UITicketDetail::RefreshArrowsAndMessage() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  // Both arrows share one answer; neither is disabled on its own at an end of the list.
  const bool arrows = viewModel->IsEnableArrow();
  if (const auto button = leftArrowButton.Get(*this)) button->SetInteractable(arrows);
  if (const auto button = rightArrowButton.Get(*this)) button->SetInteractable(arrows);
  if (const auto area = usageLimitArea.Get(*this)) area->gameObject().SetActive(viewModel->IsDisplayUsageLimitMessage);
  // While the area is hidden the old text may stay, as it is written anew before it is needed.
  if (viewModel->IsDisplayUsageLimitMessage)
    if (const auto text = usageLimitTxt.Get(*this)) text->SetText(viewModel->UsageLimitMessage);
}

void UITicketDetail::WireButtons() {
  // Listeners add up, so without this guard a second initialization would make one click on an
  // arrow move two steps.
  if (buttonsWired_) return;
  buttonsWired_ = true;
  const std::weak_ptr<UITicketDetail> weak = WeakSelfOf(*this);
  // The handler is a member function pointer, called through a weak pointer so that the button
  // does not keep the page alive. A missing button is skipped.
  const auto wire = [weak](const std::shared_ptr<UIButton>& button, void (UITicketDetail::*handler)()) {
    const auto engineButton = button ? button->Button() : nullptr;
    if (!engineButton) return;
    engineButton->onClick().AddListener([weak, handler] {
      if (const auto self = weak.lock()) ((*self).*handler)();
    });
  };
  wire(leftArrowButton.Get(*this), &UITicketDetail::OnClickLeftArrowButton);
  wire(rightArrowButton.Get(*this), &UITicketDetail::OnClickRightArrowButton);
}

void UITicketDetail::OnClickLeftArrowButton() { StartArrowStep(-1); }
void UITicketDetail::OnClickRightArrowButton() { StartArrowStep(+1); }

void UITicketDetail::StartArrowStep(std::int32_t direction) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UITicketDetail> self, plat::CancellationToken scope,
                                      plat::CancellationToken page, std::int32_t step) -> plat::Task<> {
                                     // The step stops when either the view's scope or the page is
                                     // cancelled. The linked source stays in this coroutine until
                                     // the step has finished, so its token remains usable.
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> move = self->ArrowStepAsync(step, linked.Token());
                                     co_await move;
                                   }),
                    PageCancelToken, direction);
}

plat::Task<> UITicketDetail::ArrowStepAsync(std::int32_t direction, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // The index moves before the first wait, so a second quick click counts from the new position:
  // two right clicks pass +1 twice even while the first card is still being set up.
  viewModel->MoveTicketIndex(direction);
  RefreshArrowsAndMessage();
  if (const auto card = ticketDetailInfo.Get(*this)) {
    plat::Task<> bind = card->InitializeAsync(viewModel->TicketDetailInfoViewModel, token);
    // Nothing after this wait uses the page, which may have gone by then.
    co_await bind;
  }
}

void UITicketDetail::OnClickBackButton() {
  auto parameter = std::make_shared<UITackleListPageParameter>();
  // Back leads to the ticket tab of the tackle list, whichever page opened this one.
  parameter->DisplayMode = UITackleListDisplayMode::TicketMode;
  kiv::KivPage::ChangePage(std::string(EventTackleList), std::move(parameter), true, false, false);
}

}  // namespace nerolu
