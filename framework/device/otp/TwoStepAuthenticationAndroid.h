#pragma once
// TwoStepAuthenticationAndroid: the Android side of the authenticator hand-off, over the
// engine's current activity and its package manager (plat::native::AndroidActivity).
// Failures are written to the debug log and never thrown.

#include <string>

namespace kiv {

class TwoStepAuthenticationAndroid {
 public:
  /// True when an installed application has exactly that package name.
  [[nodiscard]] static bool CheckInstalled(const std::string& packageName);
  /// The package name of entry `index` of a list of installed applications, or "".
  [[nodiscard]] static std::string GetPackageName(const std::string& applicationList, int index);
  /// Starts the package's launch activity.
  static void LaunchApplication(const std::string& packageName);
};

}  // namespace kiv
