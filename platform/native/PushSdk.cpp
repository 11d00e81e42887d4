#include "platform/native/PushSdk.h"

#include <utility>

#include "platform/async/PlayerLoop.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct State {
  std::string appId;
  bool initialized = false;
  PushSdk::ClickedHandler clicked;
  PushSdk::WillDisplayHandler willDisplay;
  std::string externalId;
  std::map<std::string, std::string> triggers;
  std::vector<PushNotification> displayed;
};

State& S() {
  static State state;
  return state;
}

template <class F>
void Call(const char* method, std::vector<std::string> arguments, F&& work) {
  NativeBridge::CallPlugin(std::string(PushSdk::ClassName), method, std::move(arguments),
                           [&work](const NativeCall&) -> NativeValue {
                             work();
                             return std::nullopt;
                           });
}

}  // namespace

void PushWillDisplayEvent::PreventDefault() {
  Call("preventDefault", {notification_.notificationId}, [this] { prevented_ = true; });
}

void PushSdk::Initialize(const std::string& appId) {
  Call("initialize", {appId}, [&] {
    S().appId = appId;
    S().initialized = true;
  });
}

void PushSdk::SetHandlers(ClickedHandler clicked, WillDisplayHandler willDisplay) {
  S().clicked = std::move(clicked);
  S().willDisplay = std::move(willDisplay);
}

void PushSdk::Login(const std::string& externalId) {
  Call("login", {externalId}, [&] { S().externalId = externalId; });
}

void PushSdk::AddTrigger(const std::string& key, const std::string& value) {
  Call("addTrigger", {key, value}, [&] { S().triggers[key] = value; });
}

const std::string& PushSdk::AppId() noexcept { return S().appId; }
bool PushSdk::IsInitialized() noexcept { return S().initialized; }
bool PushSdk::HasHandlers() noexcept { return S().clicked || S().willDisplay; }
const std::string& PushSdk::ExternalId() noexcept { return S().externalId; }
std::string PushSdk::OneSignalId() { return S().externalId.empty() ? std::string() : "device-" + S().externalId; }
const std::map<std::string, std::string>& PushSdk::Triggers() noexcept { return S().triggers; }
const std::vector<PushNotification>& PushSdk::Displayed() noexcept { return S().displayed; }

void PushSdk::Click(PushNotification notification) {
  PlayerLoop::Require().Post([notification = std::move(notification)] {
    if (S().initialized && S().clicked) S().clicked(notification);
  });
}

void PushSdk::ReceiveInForeground(PushNotification notification) {
  PlayerLoop::Require().Post([notification = std::move(notification)] {
    if (!S().initialized) return;
    PushWillDisplayEvent event(notification);
    if (S().willDisplay) S().willDisplay(event);
    if (!event.prevented()) S().displayed.push_back(notification);
  });
}

void PushSdk::Reset() { S() = State{}; }

}  // namespace plat::native
