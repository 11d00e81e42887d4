#include "platform/native/OAuthBrowserPlugin.h"

#include <utility>

#include "platform/native/DevicePlatform.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct State {
  std::optional<std::pair<std::string, std::string>> target;
  std::optional<std::string> lastUrl;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

std::string OAuthBrowserPlugin::FindClass(std::string_view className) {
  const std::string name(className);
  return NativeBridge::CallPlugin(name, std::string(FindClassMethod), {},
                                  [&](const NativeCall&) -> NativeValue { return name; })
      .value_or(std::string());
}

void OAuthBrowserPlugin::SetCallback(const std::string& objectName, const std::string& method) {
  (void)NativeBridge::CallPlugin(std::string(RedirectClass), "setCallback", {objectName, method},
                                 [&](const NativeCall&) -> NativeValue {
                                   S().target.emplace(objectName, method);
                                   return std::nullopt;
                                 });
}

void OAuthBrowserPlugin::StartAuth(const std::string& url, const std::string& scheme) {
  (void)NativeBridge::CallPlugin(std::string(SignInClass), "startAuth", {url, scheme},
                                 [&](const NativeCall&) -> NativeValue {
                                   S().lastUrl = url;
                                   return std::nullopt;
                                 });
}

bool OAuthBrowserPlugin::IsAndroid() noexcept { return DevicePlatform::IsAndroid(); }
void OAuthBrowserPlugin::set_isAndroid(bool value) noexcept {
  DevicePlatform::set_current(value ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer);
}
std::optional<std::string> OAuthBrowserPlugin::LastUrl() { return S().lastUrl; }

bool OAuthBrowserPlugin::Redirect(std::string uri, int frames) {
  if (!S().target) return false;
  NativeBridge::SendMessage(S().target->first, S().target->second, std::move(uri), frames);
  return true;
}

void OAuthBrowserPlugin::Reset() {
  S() = State{};
  DevicePlatform::set_current(RuntimePlatform::Android);
}

}  // namespace plat::native
