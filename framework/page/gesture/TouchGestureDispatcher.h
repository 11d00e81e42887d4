#pragma once
// TouchGestureDispatcher: tracks up to five fingers once a frame, recognises tap, double
// tap, two-point touch, flick and swipe, and hands the snapshot of every finger slot
// (TouchParameter) to its subscribers, highest priority first.
//
// A finished tap waits up to the double-tap time for a second tap: a second tap that
// ends in time is a DoubleTap, else the Tap is delivered in the first frame after the
// wait. While a tap waits and nothing touches, nothing is delivered. A touch that moved
// the tap distance or more is a Flick when it lasted at most the flick time, else a
// Swipe. With no subscriber the dispatcher does no work.
//
//   handle_ = dispatcher->Subscribe([this](const TouchParameter& p) { OnTouch(p); }, this);

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "framework/core/util/Handle.h"
#include "framework/core/subject/KivSubject.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/page/input/TouchChecker.h"
#include "framework/page/gesture/TouchParameter.h"

namespace kiv {

class TouchGestureDispatcher : public ServiceBase {
 public:
  using Action = std::function<void(const TouchParameter&)>;

  /// Reads a config value by the key's hash with a default; a reader left empty reads
  /// KivConfig::Int or KivConfig::Float.
  struct ConfigReader {
    std::function<std::int32_t(std::int64_t, std::int32_t)> Int;
    std::function<float(std::int64_t, float)> Float;
  };

  struct SubscribeInfo {
    Handle handle;
    /// Recorded with the subscription; delivery does not depend on it.
    bool IsIgnoreUI = false;
    std::shared_ptr<KivObserver<TouchParameter>> Observer;
  };

  static constexpr std::int32_t DefaultDoubleTapEnableTimeMilliseconds = 200;
  static constexpr float DefaultTapEnableDistanceRate = 0.005f;
  static constexpr std::int32_t DefaultFlickEnableMilliseconds = 130;

  /// `touchChecker` is the touch service read each frame (required; std::invalid_argument
  /// without it); `config` reads the thresholds at start (empty: KivConfig).
  explicit TouchGestureDispatcher(std::shared_ptr<TouchChecker> touchChecker, ConfigReader config = {});

  /// Subscribes the gesture check to the frame update at priority Default, then reads
  /// the thresholds (SetConfigData).
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Ends the frame subscription, then the base Dispose.
  void Dispose() override;

  /// Adds a subscriber owned by a framework object (Subscribe) or a component
  /// (SubscribeMono); returns its handle (the first is 1).
  Handle Subscribe(Action action, KivWeakOwner owner, bool isIgnoreUI = false, std::int32_t priority = 0);
  Handle SubscribeMono(Action action, KivWeakOwner owner, bool isIgnoreUI = false, std::int32_t priority = 0);
  /// Removes the subscription of `handle`; a handle never issued is ignored.
  void UnSubscribe(Handle handle);

  /// Reads "DoubleTapEnableTimeMilliseconds" (default 200), "TapEnableDistanceRate"
  /// (0.005) and "FlickEnableMilliseconds" (130) through the config reader.
  void SetConfigData();
  void SetFlickEnableMilliseconds(std::int32_t milliseconds) noexcept { flickEnableMilliseconds_ = milliseconds; }

  /// One frame of recognition and delivery (the frame subscription runs it with
  /// `isIgnoreUI` true).
  void GestureCheck(bool isIgnoreUI);
  /// Replaces the snapshot by a fresh one when it holds touch data.
  void Reset();

  [[nodiscard]] std::int32_t DoubleTapEnableTimeMilliseconds() const noexcept { return doubleTapEnableTimeMilliseconds_; }
  [[nodiscard]] float TapEnableDistanceRate() const noexcept { return tapEnableDistanceRate_; }
  [[nodiscard]] std::int32_t FlickEnableMilliseconds() const noexcept { return flickEnableMilliseconds_; }
  /// The snapshot being built and delivered.
  [[nodiscard]] const TouchParameter& CurrentTouchParameter() const noexcept { return *currentTouchParameter_; }
  [[nodiscard]] std::size_t CountSubscription() const noexcept { return subscribeInfoHandleTable_.size(); }

 private:
  Handle Add(Action action, KivWeakOwner owner, bool isIgnoreUI, std::int32_t priority);
  [[nodiscard]] bool IsNoTouch() const;
  [[nodiscard]] bool IsWithinTapDistance(const FingerState& finger) const;
  [[nodiscard]] static std::int64_t ElapsedMilliseconds(double since);
  bool TouchStart(FingerState& finger, int index, bool isIgnoreUI);
  void UpdatePosition(FingerState& finger, int index, bool isReadPosition, bool isIgnoreUI);

  KivSubject<TouchParameter> subscribeObserverSubject_{32};
  std::unique_ptr<TouchParameter> currentTouchParameter_ = std::make_unique<TouchParameter>();
  std::int32_t doubleTapEnableTimeMilliseconds_ = DefaultDoubleTapEnableTimeMilliseconds;
  float tapEnableDistanceRate_ = DefaultTapEnableDistanceRate;
  std::int32_t flickEnableMilliseconds_ = DefaultFlickEnableMilliseconds;
  Handle updaterHandle_;
  Handle handleSeed_{0};
  std::unordered_map<Handle, SubscribeInfo> subscribeInfoHandleTable_;
  std::shared_ptr<TouchChecker> touchChecker_;
  ConfigReader config_;
  bool isDirty_ = true;
};

}  // namespace kiv
