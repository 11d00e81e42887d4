/*
 * Holds the push SDK's state in the process and delivers its two events to the app's handlers.
 * Requests such as a login go through PushSdkCall, which wraps a piece of work as a bridge call,
 * so the state changes only when the bridge runs that work. Events take the other direction: they
 * are posted to PlayerLoop and look at the state when they are delivered. Initialize must
 * therefore have gone through by delivery, or the event is dropped.
 */
#include "platform/native/PushSdk.h"

#include <utility>

#include "platform/async/PlayerLoop.h"
#include "platform/native/CallLog.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct PushSdkState {
  std::string appId;
  bool initialized = false;
  PushSdk::ClickedHandler clicked;
  PushSdk::WillDisplayHandler willDisplay;
  std::string externalId;
  std::map<std::string, std::string> triggers;
  std::deque<PushNotification> displayed;  // the newest CallLogLimit
};

PushSdkState& PushSdkShared() {
  static PushSdkState state;
  return state;
}

// The work is captured by reference, as are the arguments inside it, so it must run before
// CallPlugin returns; storing it for a later frame would leave dangling references.
template <class F>
void PushSdkCall(const char* method, std::vector<std::string> arguments, F&& work) {
  NativeBridge::CallPlugin(std::string(PushSdk::ClassName), method, std::move(arguments),
                           [&work](const NativeCall&) -> NativeValue {
                             work();
                             return std::nullopt;
                           });
}

}  // namespace

void PushWillDisplayEvent::PreventDefault() {
  // The flag is set inside the bridged work, so a call that fails before running it leaves the
  // notification to be shown.
  PushSdkCall("preventDefault", {notification_.notificationId}, [this] { prevented_ = true; });
}

void PushSdk::Initialize(const std::string& appId) {
  PushSdkCall("initialize", {appId}, [&] {
    PushSdkShared().appId = appId;
    PushSdkShared().initialized = true;
  });
}

// Both handlers are replaced together and without a bridge call; passing an empty one drops the
// handler set before.
void PushSdk::SetHandlers(ClickedHandler clicked, WillDisplayHandler willDisplay) {
  PushSdkShared().clicked = std::move(clicked);
  PushSdkShared().willDisplay = std::move(willDisplay);
}

void PushSdk::Login(const std::string& externalId) {
  PushSdkCall("login", {externalId}, [&] { PushSdkShared().externalId = externalId; });
}

void PushSdk::AddTrigger(const std::string& key, const std::string& value) {
  PushSdkCall("addTrigger", {key, value}, [&] { PushSdkShared().triggers[key] = value; });
}

const std::string& PushSdk::AppId() noexcept { return PushSdkShared().appId; }
bool PushSdk::IsInitialized() noexcept { return PushSdkShared().initialized; }
// True when at least one of the two is set, not necessarily both.
bool PushSdk::HasHandlers() noexcept { return PushSdkShared().clicked || PushSdkShared().willDisplay; }
const std::string& PushSdk::ExternalId() noexcept { return PushSdkShared().externalId; }
// Derived from the external id: after a login as "u7" this is "device-u7".
std::string PushSdk::OneSignalId() { return PushSdkShared().externalId.empty() ? std::string() : "device-" + PushSdkShared().externalId; }
const std::map<std::string, std::string>& PushSdk::Triggers() noexcept { return PushSdkShared().triggers; }
const std::deque<PushNotification>& PushSdk::Displayed() noexcept { return PushSdkShared().displayed; }

void PushSdk::Click(PushNotification notification) {
  PlayerLoop::Require().Post([notification = std::move(notification)] {
    // Checked on delivery, not when Click is called, so handlers set or a Reset made in between
    // take effect.
    if (PushSdkShared().initialized && PushSdkShared().clicked) PushSdkShared().clicked(notification);
  });
}

void PushSdk::ReceiveInForeground(PushNotification notification) {
  PlayerLoop::Require().Post([notification = std::move(notification)] {
    if (!PushSdkShared().initialized) return;
    // The event lives only for this callback, so a handler must call PreventDefault before it
    // returns and must not keep the reference.
    PushWillDisplayEvent event(notification);
    if (PushSdkShared().willDisplay) PushSdkShared().willDisplay(event);
    // With no handler nothing can prevent the event, and the notification counts as shown.
    if (!event.prevented()) AppendToCallLog(PushSdkShared().displayed, notification);
  });
}

void PushSdk::Reset() { PushSdkShared() = PushSdkState{}; }

}  // namespace plat::native
