#pragma once
// CrashlyticsController: crash reports.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"

namespace kiv {

class CrashlyticsController final : public plat::Cloneable<CrashlyticsController, ServiceMonoBehaviourBase> {
 public:
  CrashlyticsController() = default;
  CrashlyticsController(const CrashlyticsController& other) : Cloneable(other) {}
};

}  // namespace kiv
