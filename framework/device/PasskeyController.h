#pragma once
// PasskeyController: passkey (WebAuthn) registration and sign-in.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class PasskeyController final : public plat::Cloneable<PasskeyController, ServiceMonoBehaviourBase> {
 public:
  PasskeyController() = default;
  PasskeyController(const PasskeyController& other) : Cloneable(other) {}
};

}  // namespace kiv
