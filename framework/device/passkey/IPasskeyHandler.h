#pragma once
// IPasskeyHandler: one platform's way of starting a passkey ceremony.

#include "framework/device/passkey/PasskeyRecords.h"

namespace kiv {

class IPasskeyHandler {
 public:
  virtual ~IPasskeyHandler() = default;
  /// Starts creating a passkey; the answer comes to the receiver named in the options.
  virtual void Generate(const PasskeyRegistrationOptions& options) = 0;
  /// Starts getting an assertion; the answer comes to the receiver named in the options.
  virtual void SignIn(const PasskeySignInOptions& options) = 0;
};

}  // namespace kiv
