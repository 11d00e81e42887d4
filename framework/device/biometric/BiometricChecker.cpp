/*
 * Shows the biometric prompt and turns its outcome into callbacks. A start method makes sure a
 * receiver's object name is stored before the prompt opens; the answer comes back by message name
 * through OnNativeMessage or as a number through CallbackIos, and ends in CallbackSuccess or Fail.
 */
#include "framework/device/biometric/BiometricChecker.h"

#include "platform/engine/GameObject.h"

namespace kiv {

void BiometricChecker::StartBiometric() {
  if (!CanAuthenticate()) {
    Fail(BIOMETRIC_STATUS::UNAVAILABLE);
    return;
  }
  RegisterAuthCallback(*this);
  biometricPlugin.ShowDialog();
}

void BiometricChecker::RegisterAuthCallback(const plat::Component& component) {
  biometricPlugin.callbackObj = component.gameObject().name();
}

void BiometricChecker::StartAuthenticate() {
  // A receiver registered earlier is kept, even another component's, whereas StartBiometric
  // replaces it with this object. Availability is not checked here.
  if (biometricPlugin.callbackObj.empty()) RegisterAuthCallback(*this);
  biometricPlugin.ShowDialog();
}

void BiometricChecker::CallbackSucceeded() {
  if (CallbackSuccess) CallbackSuccess();
}

void BiometricChecker::CallbackFailed() { Fail(BIOMETRIC_STATUS::UNKNOWN); }

void BiometricChecker::CallbackError() { Fail(BIOMETRIC_STATUS::CANCEL); }

void BiometricChecker::CallbackIos(std::int32_t status) {
  // A number outside the four cases matches nothing and is dropped without a callback.
  switch (static_cast<BIOMETRIC_STATUS>(status)) {
    case BIOMETRIC_STATUS::SUCCESS:
      CallbackSucceeded();
      return;
    case BIOMETRIC_STATUS::UNAVAILABLE:
    case BIOMETRIC_STATUS::UNKNOWN:
    case BIOMETRIC_STATUS::CANCEL:
      Fail(static_cast<BIOMETRIC_STATUS>(status));
      return;
  }
}

void BiometricChecker::OnNativeMessage(std::string_view method, const std::string&) {
  if (method == "CallbackSucceeded") {
    CallbackSucceeded();
  } else if (method == "CallbackFailed") {
    CallbackFailed();
  } else if (method == "CallbackError") {
    CallbackError();
  }
}

}  // namespace kiv
