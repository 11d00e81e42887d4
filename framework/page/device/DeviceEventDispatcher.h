#pragma once
// DeviceEventDispatcher: the framework service (a scene-object service) that turns the
// application's pause and focus notices and the phone's ringer mode into framework
// events on the event bus: OnAppBackGround, OnAppForeGround (with the seconds spent
// away as BackGroundTimeSec), OnEnterMannerMode and OnLeaveMannerMode. All of them are
// published with no attribute, so every subscriber of the bus receives them.
// KivDevice is its static facade. Main thread only.

#include <optional>

#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/device/DeviceState.h"

namespace kiv {

/// The phone's ringer modes as its audio service numbers them.
enum class AndroidRingerMode : int { RINGER_MODE_SILENT = 0, RINGER_MODE_VIBRATE = 1, RINGER_MODE_NORMAL = 2 };

/// The ringer-mode query of the phone (here the platform's device state).
class AndroidAudioBridge {
 public:
  /// The ringer mode now, as an AndroidRingerMode number.
  [[nodiscard]] static int GetRingerMode() noexcept;
};

/// Volume queries of the other phone platform: placeholders.
class IOSAudioBridge {
 public:
  /// Always 1.
  [[nodiscard]] static float GetOutputVolume() noexcept { return 1.0f; }
  /// Always 1.
  [[nodiscard]] static float GetVolume() noexcept { return 1.0f; }
};

class DeviceEventDispatcher : public ServiceMonoBehaviourBase {
 public:
  /// True when the ringer is anything but normal (silent and vibrate both count).
  [[nodiscard]] bool IsMannerMode() const noexcept;

  /// Completes at once.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Starts the once-a-frame silent-mode watch (priority MainThreadExecuter, ended
  /// with the component) and records the silent-mode state now.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// The base disposal, then the watch is removed.
  void Dispose() override;

  /// Going away (true) publishes OnAppBackGround once; coming back (false) publishes
  /// OnAppForeGround once with the whole time away. Pause and focus loss share one
  /// background state, so the second notice of either kind does nothing.
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  /// One step of the silent-mode watch: publishes OnEnterMannerMode or
  /// OnLeaveMannerMode when the silent-mode state changed since the last step.
  void OnUpdate(float deltaTime);

  /// Whether the application is in the background now.
  [[nodiscard]] bool IsBackGround() const noexcept { return isBackGround_; }

 protected:
  void OnDestroy() override;

 private:
  void EnterBackGround();
  void EnterForeGround();

  bool lastMannerMode_ = false;
  plat::DeviceClock::time_point enterBackGroundTime_{};
  Handle updateHandle_;
  bool isBackGround_ = false;
};

/// The static facade of the device event dispatcher.
class KivDevice {
 public:
  /// Binds the facade to `dispatcher`.
  explicit KivDevice(DeviceEventDispatcher* dispatcher) noexcept;
  ~KivDevice();
  KivDevice(const KivDevice&) = delete;
  KivDevice& operator=(const KivDevice&) = delete;
  /// Forgets the dispatcher.
  void Dispose() noexcept;

  /// True when the ringer is anything but normal; asks the phone directly without a
  /// dispatcher.
  [[nodiscard]] static bool IsMannerMode() noexcept;

 private:
  DeviceEventDispatcher* bound_ = nullptr;
};

}  // namespace kiv
