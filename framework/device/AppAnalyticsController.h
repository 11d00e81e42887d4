#pragma once
// AppAnalyticsController: the game's own analytics adapter.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "framework/device/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"

namespace kiv {

class AppAnalyticsController final : public plat::Cloneable<AppAnalyticsController, ServiceMonoBehaviourBase>,
                                 public IAnalyticsAdapter {
 public:
  AppAnalyticsController() = default;
  AppAnalyticsController(const AppAnalyticsController& other) : Cloneable(other) {}
};

}  // namespace kiv
