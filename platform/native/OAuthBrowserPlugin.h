#pragma once
// OAuthBrowserPlugin: the stand-in for the phone's OAuth browser plug-in, behind the native
// bridge. Two classes: the redirect activity (RedirectClass, static "setCallback"(object,
// method): where a redirect URI is sent) and the sign-in class (SignInClass, static
// "startAuth"(url, scheme): opens the browser). Class handles are looked up with the
// method "<class>" on each class, which a test can script to fail.
//
// Headless no browser opens: a sign-in is recorded (LastUrl) and nothing comes back until
// a test plays the browser's redirect with Redirect(uri), which sends the URI, as the
// plug-in does, to the target of the latest registration. Whether the app runs on Android
// is DevicePlatform's (set_isAndroid sets it; Reset makes it Android again).

#include <optional>
#include <string>
#include <string_view>

namespace plat::native {

class OAuthBrowserPlugin {
 public:
  static constexpr std::string_view RedirectClass = "com.kiv.oauth.OAuthRedirectActivity";
  static constexpr std::string_view SignInClass = "com.kiv.oauth.GoogleOAuth";
  static constexpr std::string_view FindClassMethod = "<class>";

  /// A handle on a native class (its name), or NativeBridgeException.
  [[nodiscard]] static std::string FindClass(std::string_view className);
  /// Names the scene object and method that receive redirect URIs.
  static void SetCallback(const std::string& objectName, const std::string& method);
  /// Opens the sign-in page `url`, listening for redirects of `scheme`.
  static void StartAuth(const std::string& url, const std::string& scheme);

  [[nodiscard]] static bool IsAndroid() noexcept;
  static void set_isAndroid(bool value) noexcept;

  // --- for tests --------------------------------------------------------------------------------
  /// The URL of the latest sign-in; none before the first.
  [[nodiscard]] static std::optional<std::string> LastUrl();
  /// The browser's redirect: sends `uri` to the registered target (dropped without one),
  /// `frames` frames later. False when no target is registered.
  static bool Redirect(std::string uri, int frames = 1);
  static void Reset();
};

}  // namespace plat::native
