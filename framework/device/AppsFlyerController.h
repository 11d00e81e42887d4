#pragma once
// AppsFlyerController: the install-attribution analytics adapter.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "framework/device/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"

namespace kiv {

class AppsFlyerController final : public plat::Cloneable<AppsFlyerController, ServiceMonoBehaviourBase>,
                                 public IAnalyticsAdapter {
 public:
  AppsFlyerController() = default;
  AppsFlyerController(const AppsFlyerController& other) : Cloneable(other) {}
};

}  // namespace kiv
