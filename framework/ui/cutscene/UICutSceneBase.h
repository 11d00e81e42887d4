#pragma once
// UICutSceneBase: the view of a full-screen cut scene that the UICutSceneProvider
// plays over the pages. A cut scene moves: created and inactive → playing (PlayAsync,
// IsPlayEnd false) → play ended (IsPlayEnd true, set by the cut scene itself through
// OnPlayEnd or Close) → ended (EndPlayAsync: the shared click guard hidden). The
// framework's kinds are UIActiveCutScene (shows and hides its object) and
// UITimeLineCutScene (drives a timeline); the game derives its own from them.
// Main thread only.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/service/IService.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/view/ViewBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/control/Button.h"

namespace kiv {

class UICutSceneBase : public plat::Cloneable<UICutSceneBase, ViewBase>, public IDisposeObject, public plat::IDisposable {
 public:
  UICutSceneBase() = default;
  /// A copy for a clone: the guard and the play state start afresh.
  UICutSceneBase(const UICutSceneBase& other) : Cloneable(other) {}

  /// True once the cut scene has finished playing.
  [[nodiscard]] bool IsPlayEnd() const noexcept { return isPlayEnd_; }
  void SetIsPlayEnd(bool value) noexcept { isPlayEnd_ = value; }
  /// The shared full-screen click guard (set by the provider for cut scenes made by
  /// name); may be empty.
  std::weak_ptr<UIBase> ClickGuardBack;

  [[nodiscard]] bool IsDisposed() const noexcept final { return isDisposed_; }
  void SetIsDisposed(bool value) noexcept final {
    isDisposed_ = value;
    MirrorDisposed(value);
  }
  /// Marks the cut scene disposed and its play ended; nothing is destroyed.
  void Dispose() override;

  /// Starts the play: IsPlayEnd false; completes at once in the base.
  virtual plat::Task<> PlayAsync(plat::CancellationToken cancelToken);
  /// Ends the play: the click guard's object (when set) is deactivated and IsPlayEnd
  /// set; completes at once in the base.
  virtual plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken);
  /// When `director` is playing, jumps it to its duration and evaluates it once, so
  /// that it shows its last frame; otherwise (or for null) nothing.
  virtual void SkipTimeLineIfNeed(plat::PlayableDirector* director);
  /// Closes the cut scene from `parent`'s side; nothing in the base.
  virtual void Close(plat::GameObject* parent);
  /// The presentation is over: IsPlayEnd true.
  void OnPlayEnd() noexcept { isPlayEnd_ = true; }

 private:
  bool isPlayEnd_ = false;
  bool isDisposed_ = StartMirroringDisposed();
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

/// A cut scene that only shows its object while it plays.
class UIActiveCutScene : public plat::Cloneable<UIActiveCutScene, UICutSceneBase> {
 public:
  UIActiveCutScene() = default;
  UIActiveCutScene(const UIActiveCutScene& other) = default;

  /// The base's start, then the object is activated.
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override;
  /// The base's end, then the object is deactivated.
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override;
};

/// A cut scene that plays a timeline. With isBaseUpdateEnable, PlayAsync moves the
/// timeline itself, by the frame's time step times `speed` once per frame (the
/// director is switched to manual updates so that nothing else moves it), and
/// completes in the frame in which the time reaches the duration; the time never
/// passes the duration. The end of that drive does not end the play: the cut scene
/// calls OnPlayEnd or Close for that. Without it, the derived cut scene drives its
/// timeline and calls OnPlayEnd.
class UITimeLineCutScene : public plat::Cloneable<UITimeLineCutScene, UICutSceneBase> {
 public:
  UITimeLineCutScene() = default;
  /// A copy for a clone: the director and button links are found again in the copy.
  UITimeLineCutScene(const UITimeLineCutScene& other);

  /// PlayAsync drives the timeline and waits for its end.
  bool isBaseUpdateEnable = false;
  /// The rate of that drive.
  float speed = 1.0f;

  /// The timeline player, or null.
  [[nodiscard]] std::shared_ptr<plat::PlayableDirector> TimeLineDirector() const { return timeLineDirector_.Get(*this); }
  void SetTimeLineDirector(const std::shared_ptr<plat::PlayableDirector>& director) { timeLineDirector_.Set(director); }
  /// Links the timeline player by a path from this object (template data).
  void SetTimeLineDirectorPath(const std::string& path) { timeLineDirector_.SetPath(path); }
  /// The skip button (editor data; bound to SkipTimeLineIfNeed there, not read here).
  [[nodiscard]] std::shared_ptr<plat::Button> SkipButton() const { return skipButton_.Get(*this); }
  void SetSkipButtonPath(const std::string& path) { skipButton_.SetPath(path); }

  /// The base's start and the object activated; with isBaseUpdateEnable the timeline
  /// starts at 0 and the task ends with WaitAnimationEnd.
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override;
  /// The base's end (guard off, IsPlayEnd true), then the object deactivated.
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override;
  /// Deactivates `parent` and ends the play; nothing for null.
  void Close(plat::GameObject* parent) override;

  /// UpdateTimeLine once now, then once per frame (Update) until IsTimeLineEnd; a
  /// cancelled token fails the wait and leaves the timeline where it is.
  plat::Task<> WaitAnimationEnd(plat::CancellationToken cancelToken);
  /// At the end: the time set to the duration; otherwise advanced by the frame's time
  /// step times `speed`, held at the duration. Then the timeline is evaluated.
  void UpdateTimeLine();
  /// The time is at least the duration (true without a director).
  [[nodiscard]] bool IsTimeLineEnd() const;

  /// Reads "timeLineDirector" and "skipButton" (paths), "isBaseUpdateEnable" and
  /// "speed"; for ComponentRegistry fillers of cut-scene types.
  static void ReadTemplateFields(UITimeLineCutScene& cutScene, const nlohmann::json& j);

 private:
  ComponentLink<plat::PlayableDirector> timeLineDirector_;
  ComponentLink<plat::Button> skipButton_;
};

}  // namespace kiv
