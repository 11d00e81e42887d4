#include "framework/page/device/DeviceEventDispatcher.h"

#include "framework/core/facade/FacadeSlot.h"

#include <memory>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/update/UpdatePriority.h"
#include "framework/presentation/hook/PresentationDeviceHook.h"

namespace kiv {

namespace {
FacadeSlot<DeviceEventDispatcher> g_dispatcher{"KivDevice"};

bool RingerIsSilent() noexcept {
  return AndroidAudioBridge::GetRingerMode() != static_cast<int>(AndroidRingerMode::RINGER_MODE_NORMAL);
}
}  // namespace

int AndroidAudioBridge::GetRingerMode() noexcept { return static_cast<int>(plat::DeviceState::ringerMode()); }

bool DeviceEventDispatcher::IsMannerMode() const noexcept { return RingerIsSilent(); }

plat::Task<> DeviceEventDispatcher::InitializeServiceAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> DeviceEventDispatcher::OnAllServiceInitializedAsync(plat::CancellationToken) {
  if (!updateHandle_.IsValid()) {
    updateHandle_ = KivUpdate::SubscribeMono(
        UpdatePriority::MainThreadExecuter, [this](float deltaTime) { OnUpdate(deltaTime); }, this);
  }
  lastMannerMode_ = IsMannerMode();
  return plat::Task<>::CompletedTask();
}

void DeviceEventDispatcher::Dispose() {
  ServiceMonoBehaviourBase::Dispose();
  KivUpdate::UnSubscribe(updateHandle_);
}

void DeviceEventDispatcher::OnDestroy() {
  KivUpdate::UnSubscribe(updateHandle_);
  ServiceMonoBehaviourBase::OnDestroy();
}

void DeviceEventDispatcher::OnApplicationPause(bool paused) {
  if (paused) {
    EnterBackGround();
  } else {
    EnterForeGround();
  }
}

void DeviceEventDispatcher::OnApplicationFocus(bool focused) {
  if (focused) {
    EnterForeGround();
  } else {
    EnterBackGround();
  }
}

void DeviceEventDispatcher::EnterBackGround() {
  if (isBackGround_) return;
  isBackGround_ = true;
  KivEvent::Publish(KivFrameworkEvent::OnAppBackGround);
  enterBackGroundTime_ = plat::DeviceClock::now();
}

void DeviceEventDispatcher::EnterForeGround() {
  if (!isBackGround_) return;
  isBackGround_ = false;
  const float seconds = plat::DeviceClock::SecondsBetween(enterBackGroundTime_, plat::DeviceClock::now());
  auto parameter = std::make_shared<ParameterMap>();
  parameter->emplace(KivFrameworkEventParameterId::BackGroundTimeSec, seconds);
  KivEvent::Publish(KivFrameworkEvent::OnAppForeGround, std::move(parameter));
}

void DeviceEventDispatcher::OnUpdate(float) {
  // One reading serves the comparison, the event and the record, so a change between
  // readings cannot publish an event that disagrees with the recorded state.
  const bool isMannerMode = IsMannerMode();
  if (isMannerMode == lastMannerMode_) return;
  KivEvent::Publish(isMannerMode ? KivFrameworkEvent::OnEnterMannerMode : KivFrameworkEvent::OnLeaveMannerMode);
  lastMannerMode_ = isMannerMode;
}

KivDevice::KivDevice(DeviceEventDispatcher* dispatcher) noexcept : bound_(dispatcher) {
  g_dispatcher.Bind(dispatcher, this);
  // The sound player (a lower layer) asks the silent mode through this hook.
  PresentationDeviceHook::IsMannerMode = [] { return KivDevice::IsMannerMode(); };
}

KivDevice::~KivDevice() { Dispose(); }

void KivDevice::Dispose() noexcept {
  if (bound_ && g_dispatcher.Raw() == bound_) PresentationDeviceHook::IsMannerMode = nullptr;
  g_dispatcher.Unbind(this);
  bound_ = nullptr;
}

bool KivDevice::IsMannerMode() noexcept {
  DeviceEventDispatcher* dispatcher = g_dispatcher.Raw();
  return dispatcher != nullptr ? dispatcher->IsMannerMode() : RingerIsSilent();
}

}  // namespace kiv
