#include "framework/device/passkey/PasskeyBridge.h"

#include "framework/device/passkey/AndroidPasskeyHandler.h"

namespace kiv {

std::unique_ptr<IPasskeyHandler>& PasskeyBridge::Handler() {
  static std::unique_ptr<IPasskeyHandler> passkeyHandler;
  return passkeyHandler;
}

void PasskeyBridge::Generate(const PasskeyRegistrationOptions& options) {
  Handler() = std::make_unique<AndroidPasskeyHandler>();
  Handler()->Generate(options);
}

void PasskeyBridge::SignIn(const PasskeySignInOptions& options) {
  Handler() = std::make_unique<AndroidPasskeyHandler>();
  Handler()->SignIn(options);
}

}  // namespace kiv
