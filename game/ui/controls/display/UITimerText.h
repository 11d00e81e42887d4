#pragma once
// UITimerText: a countdown to a deadline, written every frame: "HH:MM:SS" (hours may run
// past 24), or without seconds "HHhMMm" (an hour or more) and "MMmSSs". Once the deadline
// has passed the end action runs, once per InitializeAsync, and the text keeps its last
// value. The text is formatted again only when the shown time changes (a short text: no
// heap use); it is still set, and so fitted, every frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class UITimerTextViewModel : public kiv::ViewModelBase {
 public:
  UITimerTextViewModel() : kiv::ViewModelBase(true) {}
  /// The deadline, UTC.
  plat::DateTime LimitDateTimeValue;
  std::function<void()> TimerEndAction;
  bool IsDisplaySeconds = true;
};

class UITimerText : public plat::Cloneable<UITimerText, kiv::ViewBase> {
 public:
  UITimerText() = default;
  UITimerText(const UITimerText& other)
      : Cloneable(other), timerText(kiv::ComponentLink<UIText>::CopyFor(other.timerText, other)) {}

  kiv::ComponentLink<UIText> timerText;

  /// Re-arms the end action, then binds.
  plat::Task<> InitializeAsync(std::shared_ptr<UITimerTextViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Writes the countdown for the current time (or runs the end action).
  void Refresh();
  /// The countdown text for `remaining` (zero or more).
  [[nodiscard]] static std::string FormatRemaining(const plat::TimeSpan& remaining, bool isDisplaySeconds);
  [[nodiscard]] bool HasInvokedEndAction() const noexcept { return hasInvokedEndAction_; }

 protected:
  void Update() override;

 private:
  bool hasInvokedEndAction_ = false;
  // The time the countdown text was last formatted for, and that text.
  std::int64_t shownHours_ = -1;
  int shownMinutes_ = -1, shownSeconds_ = -1;
  bool shownWithSeconds_ = false;
  std::string shownText_;
};

}  // namespace nerolu
