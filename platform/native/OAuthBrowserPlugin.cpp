/*
 * Records what the app asks of the browser sign-in and plays the redirect back as a scene message.
 * The calls go through NativeBridge, and the work passed along with them updates one process-wide
 * state: the redirect target and the latest URL. Redirect reads that target, so SetCallback has to
 * come first for a URI to be delivered.
 */
#include "platform/native/OAuthBrowserPlugin.h"

#include <utility>

#include "platform/native/DevicePlatform.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct OAuthBrowserPluginState {
  // Object name first, method name second; empty until a registration has gone through.
  std::optional<std::pair<std::string, std::string>> target;
  std::optional<std::string> lastUrl;
};

OAuthBrowserPluginState& OAuthBrowserPluginShared() {
  static OAuthBrowserPluginState state;
  return state;
}

}  // namespace

// The answer is the class name itself, so a handle is just text; a null answer from the bridge
// becomes an empty string.
std::string OAuthBrowserPlugin::FindClass(std::string_view className) {
  const std::string name(className);
  return NativeBridge::CallPlugin(name, std::string(FindClassMethod), {},
                                  [&](const NativeCall&) -> NativeValue { return name; })
      .value_or(std::string());
}

void OAuthBrowserPlugin::SetCallback(const std::string& objectName, const std::string& method) {
  (void)NativeBridge::CallPlugin(std::string(RedirectClass), "setCallback", {objectName, method},
                                 [&](const NativeCall&) -> NativeValue {
                                   // Replaces an earlier registration, so there is one target at a
                                   // time.
                                   OAuthBrowserPluginShared().target.emplace(objectName, method);
                                   return std::nullopt;
                                 });
}

// The scheme is passed to the bridge call but not kept; only the URL can be read back.
void OAuthBrowserPlugin::StartAuth(const std::string& url, const std::string& scheme) {
  (void)NativeBridge::CallPlugin(std::string(SignInClass), "startAuth", {url, scheme},
                                 [&](const NativeCall&) -> NativeValue {
                                   OAuthBrowserPluginShared().lastUrl = url;
                                   return std::nullopt;
                                 });
}

bool OAuthBrowserPlugin::IsAndroid() noexcept { return DevicePlatform::IsAndroid(); }
void OAuthBrowserPlugin::set_isAndroid(bool value) noexcept {
  // False selects LinuxPlayer whatever the platform was before; it does not restore an earlier
  // one.
  DevicePlatform::set_current(value ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer);
}
std::optional<std::string> OAuthBrowserPlugin::LastUrl() { return OAuthBrowserPluginShared().lastUrl; }

bool OAuthBrowserPlugin::Redirect(std::string uri, int frames) {
  if (!OAuthBrowserPluginShared().target) return false;
  NativeBridge::SendMessage(OAuthBrowserPluginShared().target->first, OAuthBrowserPluginShared().target->second, std::move(uri), frames);
  return true;
}

void OAuthBrowserPlugin::Reset() {
  OAuthBrowserPluginShared() = OAuthBrowserPluginState{};
  DevicePlatform::set_current(RuntimePlatform::Android);
}

}  // namespace plat::native
