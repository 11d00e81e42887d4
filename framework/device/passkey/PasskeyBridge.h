#pragma once
// PasskeyBridge: starts each ceremony with a new Android handler (the handlers hold no
// state, so none is kept between calls).

#include "framework/device/passkey/PasskeyRecords.h"

namespace kiv {

class PasskeyBridge {
 public:
  static void Generate(const PasskeyRegistrationOptions& options);
  static void SignIn(const PasskeySignInOptions& options);
};

}  // namespace kiv
