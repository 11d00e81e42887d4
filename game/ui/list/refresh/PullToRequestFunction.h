#pragma once
// PullToRequestFunction: pull-to-refresh for a scroll view. Dragging the content down by
// at least `pullDistanceRequiredRefresh` and holding it there for `holdDurationSeconds`
// (unscaled) freezes the list in the pulled pose, disables the scroll view and runs
// OnRefresh. The page's reload calls StartLoading, reloads, then awaits EndLoading, which
// returns once "CompleteMessage" has played and the rest pose has been measured again.
// A refresh listener that throws is logged and the list is back at rest at once.

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/event/UIEvent.h"
#include "platform/ui/list/ScrollRect.h"

namespace nerolu {

/// The refresh event: no arguments.
using RefreshControlEvent = plat::UIEvent<>;

class PullToRequestFunction : public plat::Cloneable<PullToRequestFunction> {
 public:
  static constexpr std::string_view LoadingAnimation = "Loading";
  static constexpr std::string_view CompleteAnimation = "CompleteMessage";

  PullToRequestFunction() = default;
  PullToRequestFunction(const PullToRequestFunction& other);

  kiv::ComponentLink<plat::ScrollRect> scrollRect;
  /// Content units the content must be pulled down.
  float pullDistanceRequiredRefresh = 160.0f;
  /// Unscaled seconds the pull must be held (negative counts as 0).
  float holdDurationSeconds = 0.2f;
  kiv::ComponentLink<plat::Animator> loadingAnimator;
  bool alignScrollToTopBeforeRecache = true;

  [[nodiscard]] RefreshControlEvent& OnRefresh() noexcept { return onRefresh_; }
  void SetOnRefresh(RefreshControlEvent event) { onRefresh_ = std::move(event); }
  /// 1 while pulled past the threshold, else 0.
  [[nodiscard]] float Progress() const noexcept { return _progress; }
  [[nodiscard]] bool IsRefreshing() const noexcept { return _isRefreshing; }
  [[nodiscard]] bool IsPulled() const noexcept { return _isPulled; }
  /// The content's anchored y at rest.
  [[nodiscard]] float InitialPosition() const noexcept { return _initialPosition; }

  /// Shows the loading indicator.
  void StartLoading();
  /// Plays the completion message, then returns the list to rest and measures it again.
  plat::Task<> EndLoading();

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Align() const;
  void Measure();
  /// Force canvases, align, force canvases, measure.
  void MeasureNow();
  plat::Task<> RemeasureAfterLayoutAsync(plat::CancellationToken token);
  plat::Task<> CompleteMessageAsync(plat::CancellationToken token);
  void BeginRefresh();
  void ResetPullState();
  void SetAnimatorBool(std::string_view name, bool value) const;

  RefreshControlEvent onRefresh_;
  float _initialPosition = 0.0f;
  float _progress = 0.0f;
  bool _isPulled = false;
  bool _isRefreshing = false;
  glm::vec2 _positionStop{0.0f, 0.0f};
  float _holdElapsed = 0.0f;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
