#pragma once
// MailAppController: opens the phone's mail composer.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class MailAppController final : public plat::Cloneable<MailAppController, ServiceMonoBehaviourBase> {
 public:
  MailAppController() = default;
  MailAppController(const MailAppController& other) : Cloneable(other) {}
};

}  // namespace kiv
