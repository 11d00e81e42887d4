/*
 * Runs a small state machine in LateUpdate: at rest, pulled past the threshold, then refreshing.
 * Each frame compares the content's y with the rest position that Measure stored, so a measurement
 * has to precede any meaningful comparison. Once BeginRefresh has fired the event, the refreshing
 * state lasts until EndLoading finishes or is cancelled, or a listener throws. Those exits go
 * through ResetPullState and then measure again.
 */
#include "game/ui/list/refresh/PullToRequestFunction.h"

#include <algorithm>
#include <exception>

#include "game/ui/controls/ControlSupport.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/Canvas.h"

namespace nerolu {

// Pull state, measured positions and running tasks are not copied: a copy begins at rest and
// measures its own content in Start.
PullToRequestFunction::PullToRequestFunction(const PullToRequestFunction& other)
    : Cloneable(other),
      scrollRect(kiv::ComponentLink<plat::ScrollRect>::CopyFor(other.scrollRect, other)),
      pullDistanceRequiredRefresh(other.pullDistanceRequiredRefresh),
      holdDurationSeconds(other.holdDurationSeconds),
      loadingAnimator(kiv::ComponentLink<plat::Animator>::CopyFor(other.loadingAnimator, other)),
      alignScrollToTopBeforeRecache(other.alignScrollToTopBeforeRecache),
      onRefresh_(other.onRefresh_.PersistentCopy()) {}

void PullToRequestFunction::SetAnimatorBool(std::string_view name, bool value) const {
  if (const auto animator = loadingAnimator.Get(*this)) animator->SetBool(name, value);
}

void PullToRequestFunction::StartLoading() {
  SetAnimatorBool(LoadingAnimation, true);
  SetAnimatorBool(CompleteAnimation, false);
}

void PullToRequestFunction::Align() const {
  if (!alignScrollToTopBeforeRecache) return;
  const auto scroll = scrollRect.Get(*this);
  if (!scroll) return;
  if (scroll->vertical()) scroll->set_verticalNormalizedPosition(1.0f);
  if (scroll->horizontal()) scroll->set_horizontalNormalizedPosition(0.0f);
}

// Pulling down lowers y, so the stop lies below rest: a rest y of 0 and a distance of 160 give a
// stop y of -160.
void PullToRequestFunction::Measure() {
  const auto scroll = scrollRect.Get(*this);
  const auto content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  _initialPosition = content->anchoredPosition.y;
  _positionStop = {content->anchoredPosition.x, _initialPosition - pullDistanceRequiredRefresh};
}

void PullToRequestFunction::MeasureNow() {
  // The first pass lets Align work on the current layout, the second lets Measure read the
  // position Align produced.
  plat::Canvas::ForceUpdateCanvases();
  Align();
  plat::Canvas::ForceUpdateCanvases();
  Measure();
}

void PullToRequestFunction::Start() {
  const auto scroll = scrollRect.Get(*this);
  if (!scroll || !scroll->content()) {
    set_enabled(false);
    return;
  }
  Align();
  Measure();
  // The measurement above may predate the final layout, so a second one follows later in the frame
  // loop.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<PullToRequestFunction> self, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> measure = self->RemeasureAfterLayoutAsync(token);
    co_await measure;
  }));
}

plat::Task<> PullToRequestFunction::RemeasureAfterLayoutAsync(plat::CancellationToken token) {
  // The weak reference is taken before the wait because the component may be destroyed during it.
  const auto weak = WeakSelfOf(*this);
  plat::Canvas::ForceUpdateCanvases();
  co_await plat::Yield(plat::PlayerLoopTiming::PostLateUpdate, token);
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  const auto scroll = self->scrollRect.Get(*self);
  if (!scroll || !scroll->content() || !self->isActiveAndEnabled()) co_return;
  self->Align();
  plat::Canvas::ForceUpdateCanvases();
  self->Measure();
}

void PullToRequestFunction::LateUpdate() {
  const auto scroll = scrollRect.Get(*this);
  const auto content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  if (_isRefreshing) {
    // Written again every frame so that the content stays in the pulled pose until the refresh
    // ends.
    if (_isPulled) content->anchoredPosition = _positionStop;
    return;
  }
  // With rest at 0 and a distance of 160, a content y of -170 gives 170: past the threshold, with
  // progress clamped to 1.
  const float pulled = _initialPosition - content->anchoredPosition.y;
  if (pulled >= 0.0f && pulled >= pullDistanceRequiredRefresh) {
    _isPulled = true;
    _progress = pullDistanceRequiredRefresh > 0.0f ? std::clamp(pulled / pullDistanceRequiredRefresh, 0.0f, 1.0f) : 1.0f;
    SetAnimatorBool(LoadingAnimation, true);
    _holdElapsed += plat::Time::unscaledDeltaTime();
    // With frames of 0.06 s, a hold of 0.2 s is reached on the fourth frame (0.24).
    if (_holdElapsed >= std::max(holdDurationSeconds, 0.0f)) BeginRefresh();
    return;
  }
  // Falling back under the threshold discards the time held, so the hold must be continuous.
  _holdElapsed = 0.0f;
  _isPulled = false;
  _progress = 0.0f;
  SetAnimatorBool(LoadingAnimation, false);
}

void PullToRequestFunction::BeginRefresh() {
  const auto scroll = scrollRect.Get(*this);
  if (_isRefreshing || !scroll || !scroll->content()) return;
  _holdElapsed = 0.0f;
  // Set before the listeners run, so they already see IsRefreshing as true.
  _isRefreshing = true;
  scroll->set_enabled(false);
  try {
    onRefresh_.Invoke();
  } catch (...) {
    plat::Debug::LogException(std::current_exception());
    // Without this the scroll view would stay disabled and LateUpdate would keep pinning the
    // content.
    ResetPullState();
    MeasureNow();
  }
}

void PullToRequestFunction::ResetPullState() {
  _isPulled = false;
  _isRefreshing = false;
  _holdElapsed = 0.0f;
  _progress = 0.0f;
  if (const auto scroll = scrollRect.Get(*this)) scroll->set_enabled(true);
  SetAnimatorBool(LoadingAnimation, false);
  SetAnimatorBool(CompleteAnimation, false);
}

plat::Task<> PullToRequestFunction::EndLoading() {
  SetAnimatorBool(LoadingAnimation, false);
  SetAnimatorBool(CompleteAnimation, true);
  const auto weak = WeakSelfOf(*this);
  bool cancelled = false;
  try {
    plat::Task<> complete = CompleteMessageAsync(GetCancellationTokenOnDestroy());
    co_await complete;
  } catch (const plat::OperationCanceledException&) {
    cancelled = true;
  }
  // A cancelled wait may have skipped the reset in CompleteMessageAsync, so it is done here;
  // exceptions other than cancellation pass to the awaiter.
  if (!cancelled) co_return;
  if (const auto self = weak.lock()) {
    self->ResetPullState();
    self->MeasureNow();
  }
}

plat::Task<> PullToRequestFunction::CompleteMessageAsync(plat::CancellationToken token) {
  const auto weak = WeakSelfOf(*this);
  if (const auto animator = loadingAnimator.Get(*this)) {
    const std::weak_ptr<plat::Animator> weakAnimator = animator;
    // The animator may still report its previous state, so wait for the message state first;
    // otherwise the next wait could read that state's time. An animator that is gone ends both
    // waits.
    co_await plat::WaitUntil(
        [&weakAnimator] {
          const auto a = weakAnimator.lock();
          return !a || a->GetCurrentAnimatorStateInfo(0).IsName(CompleteAnimation);
        },
        token);
    co_await plat::WaitUntil(
        [&weakAnimator] {
          const auto a = weakAnimator.lock();
          return !a || a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
        },
        token);
    if (const auto a = weakAnimator.lock()) a->SetBool(CompleteAnimation, false);
  } else {
    co_await plat::NextFrame(token);
  }
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // Must come before measuring: while refreshing, LateUpdate would hold the content at the stop
  // and that would be taken as rest.
  self->ResetPullState();
  plat::Task<> measure = self->RemeasureAfterLayoutAsync(std::move(token));
  co_await measure;
}

void PullToRequestFunction::OnDestroy() { tasks_.Dispose(); }

}  // namespace nerolu
