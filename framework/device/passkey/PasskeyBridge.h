#pragma once
// PasskeyBridge: starts each ceremony with a new Android handler, kept until the next.

#include <memory>

#include "framework/device/passkey/IPasskeyHandler.h"

namespace kiv {

class PasskeyBridge {
 public:
  static void Generate(const PasskeyRegistrationOptions& options);
  static void SignIn(const PasskeySignInOptions& options);

 private:
  static std::unique_ptr<IPasskeyHandler>& Handler();
};

}  // namespace kiv
