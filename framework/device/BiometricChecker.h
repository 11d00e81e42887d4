#pragma once
// BiometricChecker: the phone's biometric prompt.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class BiometricChecker final : public plat::Cloneable<BiometricChecker, ServiceMonoBehaviourBase> {
 public:
  BiometricChecker() = default;
  BiometricChecker(const BiometricChecker& other) : Cloneable(other) {}
};

}  // namespace kiv
