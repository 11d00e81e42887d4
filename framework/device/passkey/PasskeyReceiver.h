#pragma once
// PasskeyReceiver: the scene component that takes the passkey plug-in's answers. It sits
// on the controller's scene object, because the plug-in addresses its answers to that
// object's name, and forwards each answer to the callback of its kind when one is set.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/native/NativeMessage.h"

namespace kiv {

class PasskeyReceiver final : public plat::Cloneable<PasskeyReceiver>,
                              public plat::NativeMessageReceiver {
 public:
  using Callback = std::function<void(const std::string&)>;

  PasskeyReceiver() = default;
  // Callbacks belong to the controller that set them, not to a copy.
  PasskeyReceiver(const PasskeyReceiver& other) : Cloneable(other) {}

  Callback OnPasskeyRegisteredCallback;
  Callback OnErrorJsonExceptionCallback;
  Callback OnErrorCreateCredentialExceptionCallback;
  Callback OnSignInPublicKeyCredentialCallback;
  Callback OnSignInCustomCredentialCallback;
  Callback OnSignInUnexpectedCallback;
  Callback OnSignInPasswordCredentialCallback;
  Callback OnErrorSignInPassKeyCredentialExceptionCallback;
  Callback OnSignInAppleIDCredentialCallback;
  Callback OnErrorSignInJsonExceptionCallback;

  void OnPasskeyRegistered(const std::string& text) { Forward(OnPasskeyRegisteredCallback, text); }
  void OnErrorJsonException(const std::string& text) { Forward(OnErrorJsonExceptionCallback, text); }
  void OnErrorCreateCredentialException(const std::string& text) { Forward(OnErrorCreateCredentialExceptionCallback, text); }
  void OnSignInPublicKeyCredential(const std::string& text) { Forward(OnSignInPublicKeyCredentialCallback, text); }
  void OnSignInCustomCredential(const std::string& text) { Forward(OnSignInCustomCredentialCallback, text); }
  void OnSignInUnexpected(const std::string& text) { Forward(OnSignInUnexpectedCallback, text); }
  void OnSignInPasswordCredential(const std::string& text) { Forward(OnSignInPasswordCredentialCallback, text); }
  void OnErrorSignInPassKeyCredentialException(const std::string& text) {
    Forward(OnErrorSignInPassKeyCredentialExceptionCallback, text);
  }
  void OnSignInAppleIDCredential(const std::string& text) { Forward(OnSignInAppleIDCredentialCallback, text); }
  void OnErrorSignInJsonException(const std::string& text) { Forward(OnErrorSignInJsonExceptionCallback, text); }

  /// The plug-in's answer `method(text)`; a method of another name is ignored.
  void OnNativeMessage(std::string_view method, const std::string& text) override;

 private:
  static void Forward(const Callback& callback, const std::string& text) {
    if (callback) callback(text);
  }
};

}  // namespace kiv
