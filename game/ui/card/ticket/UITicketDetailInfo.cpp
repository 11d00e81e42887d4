/*
 * Fills a ticket card in two stages that take their data by different paths. The name and picture
 * are written straight from the argument, while the amounts are read back from the bound view
 * model, so they appear only once the binding runs UpdateViewAsync. The page transition hooks do
 * no work, leave their callbacks uncalled and return completed tasks.
 */
#include "game/ui/card/ticket/UITicketDetailInfo.h"

#include <utility>

#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// A link added to the class needs its own line here: a member left out of this list is
// default-constructed, so a clone would lose it.
UITicketDetailInfo::UITicketDetailInfo(const UITicketDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      urlImage(CopyLink(other.urlImage, other)),
      nameTxt(CopyLink(other.nameTxt, other)),
      amountTxt(CopyLink(other.amountTxt, other)),
      lockAmountArea(CopyLink(other.lockAmountArea, other)),
      lockAmountTxt(CopyLink(other.lockAmountTxt, other)) {}

plat::Task<> UITicketDetailInfo::InitializeAsync(std::shared_ptr<UITicketDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  // The strong reference lives in the coroutine's frame, so the card's memory outlasts the wait
  // for the picture.
  const auto self = WeakSelfOf(*this).lock();
  if (!self) co_return;
  SetEnableSelect(viewModel->IsEnableSelect);
  SetEnableBackClick(viewModel->IsEnableBackClick);
  if (const auto name = nameTxt.Get(*this)) name->SetText(viewModel->TicketName, false);
  if (const auto image = urlImage.Get(*this)) {
    plat::Task<> picture = image->InitializeAsync(viewModel->UrlImageViewModel, token);
    co_await picture;
  }
  // Holding a reference does not stop the card from being destroyed while the picture loads, and a
  // dead card must not be bound.
  if (!self->IsAlive()) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UITicketDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto amount = amountTxt.Get(*this)) amount->SetText(std::to_string(model->AllPurposeAmount), false);
  // The two amounts are shown apart, not summed: 12 and 3 give "12" and "3" with the lock area on,
  // 12 and 0 give "12" with it off.
  const bool limited = model->PurposeLimitedAmount > 0;
  ShowLinked(lockAmountArea, *this, limited);
  if (limited)
    if (const auto amount = lockAmountTxt.Get(*this)) amount->SetText(std::to_string(model->PurposeLimitedAmount), false);
  return plat::Task<>::CompletedTask();
}

plat::Task<> UITicketDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UITicketDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UITicketDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITicketDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITicketDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UITicketDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
