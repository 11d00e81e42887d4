#pragma once
// UITimeLineFadeBase: a fade whose look is a timeline played by a director on the
// fade's object. Its timeline runs from 0 (screen fully covered) to its duration D
// (fully uncovered). The signed speed carries the direction: positive while fading in
// (the time grows towards D), negative while fading out (it shrinks towards 0); a new
// fade has speed 0 and counts as faded in.
//
// The director is put into the playing state in manual mode: only the fade moves its
// time. The timeline advances while a WaitAnimationEnd runs on the fade: each running
// wait calls UpdateFade once a frame (at the frame-update timing). The frame in which
// the time passes its end is followed by one more step that handles the end: the
// pending callback runs, the time settles at D or 0, a faded-in fade's object is
// deactivated and the playing flag drops.
//
// States: uncovered (faded in, not playing, object inactive), covering (fading out,
// playing, active), covered (faded out, not playing, active), uncovering (fading in,
// playing, active). A callback given to a fade runs exactly once: at the end of its
// fade, or when another fade is started or forced on this UI before that.
//
// A cancelled fade stops where the timeline stands, still playing, its object active
// and its callback pending; a later WaitAnimationEnd carries it on from there.
// Overlapping fades on one UI are not guarded: await one before starting the next.
//
// Template fields: "timeLineDirector" (a path from the fade's object), plus the UI
// base's.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/fade/UIFadeBase.h"
#include "platform/timeline/PlayableDirector.h"

namespace kiv {

class UITimeLineFadeBase : public plat::Cloneable<UITimeLineFadeBase, UIFadeBase> {
 public:
  UITimeLineFadeBase() = default;
  /// A copy for a clone: the director is found again in the copy; the fade starts
  /// uncovered with no callback.
  UITimeLineFadeBase(const UITimeLineFadeBase& other);

  /// The timeline director (editor data, required to play), or null when absent or destroyed.
  [[nodiscard]] std::shared_ptr<plat::PlayableDirector> TimeLineDirector() const;
  void SetTimeLineDirector(const std::shared_ptr<plat::PlayableDirector>& director) { timeLineDirector_.Set(director); }
  /// Links the director by a path from this object (template data).
  void SetTimeLineDirectorPath(const std::string& path) { timeLineDirector_.SetPath(path); }

  /// When faded out: OnFadeInAsync, the object activated, an earlier pending callback
  /// run, then the timeline played forward from `startTime` at `speed` until its end,
  /// and the object deactivated. Nothing (and the callback is dropped) when faded in.
  plat::Task<> FadeInAsync(float startTime, float speed, std::function<void()> callback,
                           plat::CancellationToken cancelToken) override;
  /// When faded in: OnFadeOutAsync, the object activated, an earlier pending callback
  /// run, then the timeline played backwards from D - `startTime` at `speed` until 0;
  /// the object stays active. Nothing (and the callback is dropped) when faded out.
  plat::Task<> FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                            plat::CancellationToken cancelToken) override;
  /// When faded out: OnFadeInForce, the pending callback run, the time set to D, the
  /// object deactivated; nothing plays afterwards.
  void FadeInForce() override;
  /// When faded in: OnFadeOutForce, the object activated, the pending callback run, the
  /// time set to 0; nothing plays afterwards.
  void FadeOutForce() override;
  void ClearCallback() override { callBack_ = nullptr; }
  /// Faded in: the time is at least D; faded out: the time is at most 0. True without a director.
  [[nodiscard]] bool IsEnd() const override;
  /// The speed is not negative.
  [[nodiscard]] bool IsFadeIn() const override { return speed_ >= 0.0f; }
  [[nodiscard]] bool IsPlaying() const override { return isPlayFade_; }

  /// Runs UpdateFade now and then once a frame until it reports the end handled.
  /// Without a director it fails at once with KivException; a cancelled token fails it
  /// at the next frame update with the timeline left where it is; a fade destroyed
  /// meanwhile ends it with OperationCanceledException.
  plat::Task<> WaitAnimationEnd(plat::CancellationToken cancelToken) override;
  /// One step by the frame's scaled time step: false without a director; true when
  /// nothing plays; false while the end is not reached (the time moves and is
  /// evaluated); at the end, the end is handled (see above) and true.
  bool UpdateFade();

  /// The signed speed (0 on a new fade).
  [[nodiscard]] float Speed() const noexcept { return speed_; }
  /// Whether a callback is pending.
  [[nodiscard]] bool HasCallback() const noexcept { return static_cast<bool>(callBack_); }

  /// Reads "timeLineDirector" (and the UI base's fields); for ComponentRegistry fillers.
  static void ReadTemplateFields(UITimeLineFadeBase& fade, const nlohmann::json& j);

 protected:
  /// The view's creation step, then the director switched to manual updates, so that
  /// its own clock never moves the fade's timeline.
  void Awake() override;

 private:
  /// Sets the time, starts the director in manual mode and evaluates.
  void StartAt(double time);
  /// Runs the pending callback, taken out first.
  void RunPendingCallback();
  void SetObjectActive(bool isActive);

  ComponentLink<plat::PlayableDirector> timeLineDirector_;
  std::function<void()> callBack_;
  float speed_ = 0.0f;
  bool isPlayFade_ = false;
};

}  // namespace kiv
