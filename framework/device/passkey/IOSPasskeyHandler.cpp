/*
 * Accepts the options of both ceremonies and returns at once, keeping nothing of them.
 */
#include "framework/device/passkey/IOSPasskeyHandler.h"

namespace kiv {

void IOSPasskeyHandler::Generate(const PasskeyRegistrationOptions& options) { (void)options; }

void IOSPasskeyHandler::SignIn(const PasskeySignInOptions& options) { (void)options.ToJson(); }

}  // namespace kiv
