/*
 * Asks the native plug-in whether authentication is possible and shows its prompt, with the
 * outcome addressed by object name.
 */
#include "framework/device/biometric/BiometricAndroidPlugin.h"

#include "platform/native/BiometricPlugin.h"

namespace kiv {

bool BiometricAndroidPlugin::CanAuthenticate() const {
  using plat::native::BiometricPlugin;
  const auto context = BiometricPlugin::ApplicationContext();
  // Without an application context the answer is no, and the plug-in is not asked.
  if (!context) return false;
  return BiometricPlugin::CanAuthenticate(*context) == BiometricPlugin::SuccessAnswer;
}

void BiometricAndroidPlugin::ShowDialog() const {
  using plat::native::BiometricPlugin;
  const auto activity = BiometricPlugin::FragmentActivity();
  BiometricPlugin::ShowDialog(activity.value_or(std::string()), callbackObj);
}

}  // namespace kiv
