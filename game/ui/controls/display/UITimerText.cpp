/*
 * Turns the span between now and the deadline into text, or into one call of the end action once
 * the span is negative. Update and UpdateViewAsync both go through Refresh, which compares the
 * time parts with the last ones shown and calls WriteRemaining when one differs. FormatRemaining
 * uses the same writer without touching the cached state.
 */
#include "game/ui/controls/display/UITimerText.h"

#include <charconv>

#include "platform/text/Format.h"

namespace nerolu {

namespace {

/// Writes `value` (zero or more) at `out` with at least two digits, as the "D2" format
/// writes it; returns the end.
char* TwoDigits(char* out, std::int64_t value) {
  if (value < 10) {
    *out++ = '0';
    *out++ = static_cast<char>('0' + value);
    return out;
  }
  // Twenty characters are enough, since a non-negative 64-bit value has at most 19 digits.
  return std::to_chars(out, out + 20, value).ptr;
}

/// Writes the countdown text of `hours`, `minutes` and `seconds` into `out` (its storage
/// reused): "{0:D2}:{1:D2}:{2:D2}", "{0:D2}h{1:D2}m" or "{0:D2}m{1:D2}s".
void WriteRemaining(std::string& out, std::int64_t hours, int minutes, int seconds, bool isDisplaySeconds) {
  if (hours < 0 || minutes < 0 || seconds < 0) {
    // A negative span (never shown by the countdown) keeps the general formatter's form.
    if (isDisplaySeconds) out = plat::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
    else if (hours > 0) out = plat::Format("{0:D2}h{1:D2}m", hours, minutes);
    else out = plat::Format("{0:D2}m{1:D2}s", minutes, seconds);
    return;
  }
  // The longest result is 19 digits of hours, two separators and two ints of up to 10 digits, 41
  // characters in all.
  char buffer[64];
  char* end = buffer;
  if (isDisplaySeconds) {
    end = TwoDigits(end, hours);
    *end++ = ':';
    end = TwoDigits(end, minutes);
    *end++ = ':';
    end = TwoDigits(end, seconds);
  } else if (hours > 0) {
    // 90 minutes give "01h30m" here, while 59 minutes 5 seconds take the branch below and give
    // "59m05s".
    end = TwoDigits(end, hours);
    *end++ = 'h';
    end = TwoDigits(end, minutes);
    *end++ = 'm';
  } else {
    end = TwoDigits(end, minutes);
    *end++ = 'm';
    end = TwoDigits(end, seconds);
    *end++ = 's';
  }
  out.assign(buffer, end);
}

}  // namespace

plat::Task<> UITimerText::InitializeAsync(std::shared_ptr<UITimerTextViewModel> viewModel, plat::CancellationToken token) {
  // Reset before the bind, because the bind may refresh at once with a deadline already past. A
  // reset after it would let the end action run a second time.
  hasInvokedEndAction_ = false;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UITimerText::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  Refresh();
  return plat::Task<>::CompletedTask();
}

std::string UITimerText::FormatRemaining(const plat::TimeSpan& remaining, bool isDisplaySeconds) {
  std::string text;
  // Days are folded into the hours: 2 days 3 hours become 51.
  WriteRemaining(text, static_cast<std::int64_t>(remaining.Days()) * 24 + remaining.Hours(), remaining.Minutes(),
                 remaining.Seconds(), isDisplaySeconds);
  return text;
}

void UITimerText::Refresh() {
  const auto bound = ViewModel();
  const auto* model = dynamic_cast<const UITimerTextViewModel*>(bound.get());
  if (!model) return;
  const plat::TimeSpan remaining = model->LimitDateTimeValue - plat::DateTime::UtcNow();
  // Exactly zero still counts as running and is written as zeros; the end action needs a negative
  // span.
  if (remaining.Ticks() >= 0) {
    const auto text = timerText.Get(*this);
    if (!text) return;
    const std::int64_t hours = static_cast<std::int64_t>(remaining.Days()) * 24 + remaining.Hours();
    const int minutes = remaining.Minutes();
    const int seconds = remaining.Seconds();
    // The shown parts start at -1, which no non-negative span can match, so the first pass here
    // formats the text.
    if (hours != shownHours_ || minutes != shownMinutes_ || seconds != shownSeconds_ ||
        model->IsDisplaySeconds != shownWithSeconds_) {
      WriteRemaining(shownText_, hours, minutes, seconds, model->IsDisplaySeconds);
      shownHours_ = hours;
      shownMinutes_ = minutes;
      shownSeconds_ = seconds;
      shownWithSeconds_ = model->IsDisplaySeconds;
    }
    text->SetText(shownText_);
    return;
  }
  if (hasInvokedEndAction_) return;
  // Set before the call, so a Refresh made from inside the action cannot run it again, and a
  // re-arm made by the action is not overwritten afterwards. `bound` keeps the model, and with it
  // the running function, alive even if the action binds another model.
  hasInvokedEndAction_ = true;
  if (model->TimerEndAction) model->TimerEndAction();
}

void UITimerText::Update() {
  // Leaves the text alone while a view update is in progress; a later frame catches up.
  if (IsViewUpdating()) return;
  Refresh();
}

}  // namespace nerolu
