#pragma once
// TwoStepAuthenticationController: the hand-off to the Google Authenticator app: whether
// it is installed, launching it, handing it an otpauth URI, or opening its store page
// with the platform's URL opener. An otpauth URI holds the account's secret: it goes to
// the URL opener only, never to a file or a log. Nothing here throws.

#include <string>
#include <string_view>

namespace kiv {

class TwoStepAuthenticationController {
 public:
  static constexpr std::string_view PackageName = "com.google.android.apps.authenticator2";
  static constexpr std::string_view GooglePlayAuthenticatorLink =
      "https://play.google.com/store/apps/details?id=com.google.android.apps.authenticator2";
  /// Not used on Android.
  static constexpr std::string_view AppStoreAuthenticatorLink =
      "https://apps.apple.com/app/google-authenticator/id388497605";
  /// Not used.
  static constexpr std::string_view UrlScheme = "googleauthenticator://";

  [[nodiscard]] static bool CheckInstalled();
  static void LaunchApplication();
  static void OpenStore();
  /// Launches the app when installed, else opens its store page.
  static void OpenStoreOrLaunchApplication();
  /// Opens the otpauth URI when the app is installed, else its store page.
  static void OpenUrlFromOtpUri(const std::string& otpUri);
};

}  // namespace kiv
