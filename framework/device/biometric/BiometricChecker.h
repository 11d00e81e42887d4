#pragma once
// BiometricChecker: the phone's biometric prompt, a component of the framework scene.
// The caller sets CallbackSuccess and CallbackFailure before each prompt and calls
// StartBiometric: without biometrics CallbackFailure(UNAVAILABLE) runs at once, else the
// prompt shows and its outcome comes back as a message to this object: success, a failed
// attempt (UNKNOWN) or an error such as a cancel or a lock-out (CANCEL). Each callback
// runs only when set; the last caller to set them receives the answers. A failure of the
// native call itself (plat::native::NativeBridgeException) reaches the caller.
//
// Main thread only.

#include <functional>
#include <string_view>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/biometric/BiometricAndroidPlugin.h"
#include "framework/device/biometric/BiometricIosPlugin.h"
#include "platform/engine/Component.h"
#include "platform/native/NativeMessage.h"

namespace kiv {

class BiometricChecker final : public plat::Cloneable<BiometricChecker, ServiceMonoBehaviourBase>,
                               public plat::NativeMessageReceiver {
 public:
  using BIOMETRIC_STATUS = BiometricIosPlugin::BIOMETRIC_STATUS;

  BiometricChecker() = default;
  BiometricChecker(const BiometricChecker& other) : Cloneable(other) {}

  std::function<void()> CallbackSuccess;
  std::function<void(BIOMETRIC_STATUS)> CallbackFailure;
  BiometricAndroidPlugin biometricPlugin;

  /// Whether the device can authenticate the user biometrically now.
  [[nodiscard]] bool CanAuthenticate() const { return biometricPlugin.CanAuthenticate(); }
  /// Shows the prompt when possible, else runs CallbackFailure(UNAVAILABLE) at once.
  void StartBiometric();
  /// Makes `component`'s scene object the receiver of the prompt's outcome.
  void RegisterAuthCallback(const plat::Component& component);
  /// Shows the prompt without the availability check (to this object when no receiver
  /// was registered).
  void StartAuthenticate();

  /// The Android plug-in's answers.
  void CallbackSucceeded();
  void CallbackFailed();
  void CallbackError();
  /// A native path's outcome as a BIOMETRIC_STATUS number; unknown numbers are ignored.
  void CallbackIos(std::int32_t status);

  void OnNativeMessage(std::string_view method, const std::string& text) override;

 private:
  void Fail(BIOMETRIC_STATUS status) const {
    if (CallbackFailure) CallbackFailure(status);
  }
};

}  // namespace kiv
