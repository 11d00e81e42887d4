/*
 * Draws the home stamina panel from its view model and keeps the animated and the direct draw from
 * overwriting each other. UpdateViewAsync applies the display mode first, because the zero mode
 * resets the values that are drawn next, and then viewState_ picks between starting the count-up
 * and setting the value at once. While a count runs, isAnimationPlaying_ holds the direct draw
 * back. The count's steps and the clip wait reach the part through weak references, since it can
 * be destroyed while they are suspended.
 */
#include "game/home/parts/UIHomeStaminaInfo.h"

#include <utility>

#include "framework/core/ease/ClampValue.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/home/parts/HomeStaminaRule.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/text/Format.h"

namespace nerolu {
namespace {

template <class T>
kiv::ComponentLink<T> CopyLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

}  // namespace

// Copies the template fields only. The view model, the cancel source, viewState_ and
// isAnimationPlaying_ start at their defaults, so a copy shares no running count with its source
// and its own first draw counts up again.
UIHomeStaminaInfo::UIHomeStaminaInfo(const UIHomeStaminaInfo& other)
    : Cloneable(other),
      deckNumTxt(CopyLink(other.deckNumTxt, other)),
      deckNumGauge(CopyLink(other.deckNumGauge, other)),
      fullDisplayRect(CopyLink(other.fullDisplayRect, other)),
      fullDisplayTxt(CopyLink(other.fullDisplayTxt, other)),
      notFullDisplayRect(CopyLink(other.notFullDisplayRect, other)),
      notFullDisplayTitleTxt(CopyLink(other.notFullDisplayTitleTxt, other)),
      notFullDisplayValueTxt(CopyLink(other.notFullDisplayValueTxt, other)),
      notFullDisplayValueTxtMinOnly(CopyLink(other.notFullDisplayValueTxtMinOnly, other)),
      notFullDisplayFullTitleTxt(CopyLink(other.notFullDisplayFullTitleTxt, other)),
      notFullDisplayFullValueTxt(CopyLink(other.notFullDisplayFullValueTxt, other)),
      notFullDisplayTimeLocalizeStringEvent(other.notFullDisplayTimeLocalizeStringEvent),
      notFullDisplayTimeLocalizeStringMinOnlyEvent(other.notFullDisplayTimeLocalizeStringMinOnlyEvent),
      initGameTxt(CopyLink(other.initGameTxt, other)),
      easeType(other.easeType) {}

// Switches the target's whole game object, not just the component. A link that resolves to nothing
// is skipped.
void UIHomeStaminaInfo::SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown) {
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(shown);
}

void UIHomeStaminaInfo::SetShown(const kiv::ComponentLink<UIText>& link, bool shown) {
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(shown);
}

void UIHomeStaminaInfo::SetDeckNumText(const std::string& text) {
  if (const auto label = deckNumTxt.Get(*this)) label->SetText(text);
}

plat::Task<> UIHomeStaminaInfo::InitializeAsync(std::shared_ptr<UIHomeStaminaInfoViewModel> viewModel,
                                                plat::CancellationToken token) {
  viewModel_ = viewModel;
  if (const auto gauge = deckNumGauge.Get(*this)) {
    if (viewModel) gauge->SetCurrentValueRate(HomeStaminaRule::FillRate(*viewModel));
    gauge->SetCurrentAndAddValueRate(1.0f, 0.0f, token);
  }
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), token, true);
  co_await bind;
}

plat::Task<> UIHomeStaminaInfo::UpdateViewAsync(std::int32_t /*updateFlag*/, plat::CancellationToken /*token*/) {
  // Read from the base at each draw, so a model bound later replaces the one from InitializeAsync.
  // A null model or one of another type ends the draw here without using up the first-draw count.
  viewModel_ = std::dynamic_pointer_cast<UIHomeStaminaInfoViewModel>(ViewModel());
  if (!viewModel_) co_return;
  SetDisplayMode(viewModel_->DisplayMode);
  // viewState_ is 0 until the first draw with a model and 1 from then on. Nothing here sets it
  // back, so this method starts the count-up once per part.
  if (viewState_ == 1) {
    SetStamina();
  } else {
    SetDeckNumValue();
    viewState_ = 1;
  }
}

// Stores the mode in the model because UpdateViewAsync takes it from there; otherwise the next
// draw would undo a direct call. A value outside the three cases changes nothing.
void UIHomeStaminaInfo::SetDisplayMode(UIHomeStaminaInfoDisplayMode mode) {
  if (!viewModel_) return;
  switch (mode) {
    case UIHomeStaminaInfoDisplayMode::StaminaZero:
      viewModel_->DisplayMode = mode;
      SetShown(fullDisplayRect, false);
      SetShown(notFullDisplayRect, false);
      SetShown(initGameTxt, true);
      viewModel_->DeckNumGaugeValue = Stamina();
      viewModel_->DeckNumGaugeMaxValue = Stamina();
      return;
    case UIHomeStaminaInfoDisplayMode::Default:
    case UIHomeStaminaInfoDisplayMode::DeckNoSetTackle:
      viewModel_->DisplayMode = mode;
      SetTimeText();
      SetShown(initGameTxt, false);
      return;
  }
}

void UIHomeStaminaInfo::SetDeckNumValue() {
  if (!viewModel_) return;
  // The old count has to be told to stop before a new one starts, or two of them would write the
  // same label in turn. Each count gets a fresh source, as a cancelled one stays cancelled.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  animCancelTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  const float to = viewModel_->DeckNumGaugeValue.Value.ToSingle();
  const float max = viewModel_->DeckNumGaugeMaxValue.Value.ToSingle();
  // The count ends with the part (the view's token) or when the next one starts.
  ViewTasks().Start(plat::BindWeak(
      WeakSelfOf(*this),
      [](plat::WeakRef<UIHomeStaminaInfo> self, plat::CancellationToken viewToken, float toValue, float maxValue,
         std::shared_ptr<plat::CancellationTokenSource> own) -> plat::Task<> {
        // Both sources live in this coroutine's frame until the count ends. The values come in as
        // parameters because a lambda's captures are not kept in that frame.
        const plat::CancellationTokenSource linked =
            plat::CancellationTokenSource::CreateLinkedTokenSource({viewToken, own->Token()});
        plat::Task<> count = self->SetStaminaWithAnimationAsync(toValue, maxValue, linked.Token());
        co_await count;
      }),
      to, max, animCancelTokenSource_);
  if (const auto gauge = deckNumGauge.Get(*this)) gauge->SetCurrentValueRate(HomeStaminaRule::FillRate(*viewModel_));
  SetTimeText();
}

// Raises the playing flag for the length of the count, which makes SetStamina hold back. Each step
// rebuilds the text with one decimal for both numbers: with toValue 12.5 and maxValue 20 the last
// step reads "12.5/20.0".
plat::Task<> UIHomeStaminaInfo::SetStaminaWithAnimationAsync(float toValue, float maxValue,
                                                             plat::CancellationToken token) {
  isAnimationPlaying_ = true;
  const std::weak_ptr<UIHomeStaminaInfo> weak = WeakSelfOf(*this);
  plat::Task<> count = kiv::ClampValue::AddValueWidthEaseAsync(
      0.0f, toValue, CountUpSeconds, easeType,
      [weak, maxValue](float value) {
        if (const auto self = weak.lock()) self->SetDeckNumText(plat::Format("{0:F1}/{1:F1}", value, maxValue));
      },
      std::move(token));
  co_await count;
  if (const auto self = weak.lock()) self->isAnimationPlaying_ = false;
}

// A call during the count is dropped, not queued, so its numbers appear only with a later draw.
void UIHomeStaminaInfo::SetStamina() {
  if (isAnimationPlaying_ || !viewModel_) return;
  if (const auto gauge = deckNumGauge.Get(*this)) gauge->SetCurrentValueRateSync(HomeStaminaRule::FillRate(*viewModel_));
  SetDeckNumText(HomeStaminaTexts::DeckNumText(viewModel_->DeckNumGaugeValue.Value, viewModel_->DeckNumGaugeMaxValue.Value));
}

void UIHomeStaminaInfo::SetTimeText() {
  if (!viewModel_) return;
  const auto& model = *viewModel_;
  if (!model.IsSetDeckTackle) {
    SetShown(fullDisplayRect, true);
    SetShown(fullDisplayTxt, true);
    if (const auto text = fullDisplayTxt.Get(*this)) text->SetText(kiv::KivLocalize::CommonStr("Empty"));
    SetShown(notFullDisplayRect, false);
    return;
  }
  // One reading of the clock serves both the full check and the refill span, so the two cannot
  // disagree within a draw.
  const plat::DateTime now = plat::DateTime::UtcNow();
  // This only switches which line shows. The refill texts below are written in either case, even
  // while their line is hidden.
  if (model.IsHaveTackle) {
    const bool full = HomeStaminaTexts::IsFull(model.StaminaMaxTime, now);
    SetShown(fullDisplayRect, full);
    SetShown(notFullDisplayRect, !full);
    SetShown(fullDisplayTxt, true);
    if (const auto text = fullDisplayTxt.Get(*this)) text->SetText(kiv::KivLocalize::Str("HomeString", "FullRefill"));
  }
  const HomeStaminaTexts::RefillSpan span = HomeStaminaTexts::RefillSpanOf(model.StaminaRefillTime, now);
  SetShown(notFullDisplayValueTxt, !span.minutesOnly);
  SetShown(notFullDisplayValueTxtMinOnly, span.minutesOnly);
  // A reference, because the arguments must be set on the member's own event and not on a copy. A
  // span of 2 hours 15 minutes passes 2 and 15; a minutes-only span of 15 passes just 15.
  auto& time = span.minutesOnly ? notFullDisplayTimeLocalizeStringMinOnlyEvent : notFullDisplayTimeLocalizeStringEvent;
  if (time) {
    if (span.minutesOnly)
      time->SetArguments({static_cast<std::int64_t>(span.minutes)});
    else
      time->SetArguments({static_cast<std::int64_t>(span.hours), static_cast<std::int64_t>(span.minutes)});
    time->RefreshString();
    const auto& target = span.minutesOnly ? notFullDisplayValueTxtMinOnly : notFullDisplayValueTxt;
    if (const auto text = target.Get(*this)) text->SetText(time->Text());
  }
  // The stamina times are compared with the UTC clock and turned into local time only for display.
  // The format uses a 12-hour clock, so 15:05 local reads 03:05 with the afternoon mark.
  if (const auto text = notFullDisplayFullValueTxt.Get(*this))
    text->SetText(plat::FormatDateTime(model.StaminaMaxTime.ToLocalTime(), FullTimeFormat));
}

void UIHomeStaminaInfo::ClearText() { SetShown(fullDisplayTxt, false); }

plat::Task<> UIHomeStaminaInfo::PlayToEndAsync(const char* state, plat::CancellationToken token) {
  CurrentAnimState = state;
  PlayAnimation();
  const std::weak_ptr<UIHomeStaminaInfo> weak = WeakSelfOf(*this);
  // A part that is gone or no longer alive also ends the wait, as its clip would never report an
  // end. The lambda may hold `weak` by reference because the coroutine frame keeps it until the
  // wait is over.
  co_await plat::WaitUntil(
      [&weak] {
        const auto self = weak.lock();
        return !self || !self->IsAlive() || self->IsAnimationEnd();
      },
      plat::PlayerLoopTiming::Update, token);
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  if (const auto player = self->simpleAnimation.Get(*self)) player->set_enabled(false);
}

plat::Task<> UIHomeStaminaInfo::OpenAsync(std::function<void()>, plat::CancellationToken token) {
  return PlayToEndAsync(EntryAnimState, std::move(token));
}

plat::Task<> UIHomeStaminaInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken token) {
  return PlayToEndAsync(EntryAnimState, std::move(token));
}

plat::Task<> UIHomeStaminaInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken token) {
  return PlayToEndAsync(ExistAnimState, std::move(token));
}

plat::Task<> UIHomeStaminaInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken token) {
  return PlayToEndAsync(ExistAnimState, std::move(token));
}

void UIHomeStaminaInfo::OnDestroy() {
  // Cancelled ahead of the base teardown, so a running count gets its stop signal while the part's
  // own state is still whole.
  if (animCancelTokenSource_) animCancelTokenSource_->Cancel();
  UIAnimatableComponent::OnDestroy();
}

}  // namespace nerolu
