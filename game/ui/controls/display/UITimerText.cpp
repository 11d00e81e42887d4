#include "game/ui/controls/display/UITimerText.h"

#include "platform/text/Format.h"

namespace nerolu {

plat::Task<> UITimerText::InitializeAsync(std::shared_ptr<UITimerTextViewModel> viewModel, plat::CancellationToken token) {
  hasInvokedEndAction_ = false;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UITimerText::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  Refresh();
  return plat::Task<>::CompletedTask();
}

std::string UITimerText::FormatRemaining(const plat::TimeSpan& remaining, bool isDisplaySeconds) {
  const std::int64_t hours = static_cast<std::int64_t>(remaining.Days()) * 24 + remaining.Hours();
  const int minutes = remaining.Minutes();
  const int seconds = remaining.Seconds();
  if (isDisplaySeconds) return plat::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
  if (hours > 0) return plat::Format("{0:D2}h{1:D2}m", hours, minutes);
  return plat::Format("{0:D2}m{1:D2}s", minutes, seconds);
}

void UITimerText::Refresh() {
  const auto model = std::dynamic_pointer_cast<UITimerTextViewModel>(ViewModel());
  if (!model) return;
  const plat::TimeSpan remaining = model->LimitDateTimeValue - plat::DateTime::UtcNow();
  if (remaining.Ticks() >= 0) {
    if (const auto text = timerText.Get(*this)) text->SetText(FormatRemaining(remaining, model->IsDisplaySeconds));
    return;
  }
  if (hasInvokedEndAction_) return;
  hasInvokedEndAction_ = true;
  if (model->TimerEndAction) model->TimerEndAction();
}

void UITimerText::Update() {
  if (IsViewUpdating()) return;
  Refresh();
}

}  // namespace nerolu
