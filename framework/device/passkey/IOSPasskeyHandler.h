#pragma once
// IOSPasskeyHandler: no native path on iOS: it writes the options as JSON and calls
// nothing, so no answer comes.

#include "framework/device/passkey/IPasskeyHandler.h"

namespace kiv {

class IOSPasskeyHandler final : public IPasskeyHandler {
 public:
  void Generate(const PasskeyRegistrationOptions& options) override;
  void SignIn(const PasskeySignInOptions& options) override;
};

}  // namespace kiv
