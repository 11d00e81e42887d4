#pragma once
// AndroidPasskeyHandler: the passkey ceremonies through the Android plug-in
// (plat::native::PasskeyPlugin) on the engine's current activity. A failed native call
// throws plat::native::NativeBridgeException.

#include "framework/device/passkey/IPasskeyHandler.h"

namespace kiv {

class AndroidPasskeyHandler final : public IPasskeyHandler {
 public:
  /// Fills a registration data object ("challenge", "serviceName", "domain", "userId",
  /// "userName", "displayName") and calls "SavePassKey".
  void Generate(const PasskeyRegistrationOptions& options) override;
  /// Calls "SignInPassKey" with the options as JSON.
  void SignIn(const PasskeySignInOptions& options) override;
};

}  // namespace kiv
