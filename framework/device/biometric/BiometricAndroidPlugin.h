#pragma once
// BiometricAndroidPlugin: the biometric prompt through the Android plug-in
// (plat::native::BiometricPlugin). A failed native call throws
// plat::native::NativeBridgeException.

#include <string>

namespace kiv {

class BiometricAndroidPlugin {
 public:
  /// True when the plug-in's availability check answers exactly "BIOMETRIC_SUCCESS".
  [[nodiscard]] bool CanAuthenticate() const;
  /// Shows the prompt; its outcome goes to `callbackObj`.
  void ShowDialog() const;

  /// The name of the scene object that receives the prompt's outcome.
  std::string callbackObj;
};

}  // namespace kiv
