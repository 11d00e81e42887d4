/*
 * Forwards each ceremony to a handler that lives only for the call; whatever the handler throws
 * passes to the caller.
 */
#include "framework/device/passkey/PasskeyBridge.h"

#include "framework/device/passkey/AndroidPasskeyHandler.h"

namespace kiv {

void PasskeyBridge::Generate(const PasskeyRegistrationOptions& options) {
  AndroidPasskeyHandler handler;
  handler.Generate(options);
}

void PasskeyBridge::SignIn(const PasskeySignInOptions& options) {
  AndroidPasskeyHandler handler;
  handler.SignIn(options);
}

}  // namespace kiv
