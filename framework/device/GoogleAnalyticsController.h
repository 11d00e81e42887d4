#pragma once
// GoogleAnalyticsController: the app-analytics adapter of the analytics SDK.
// For now a service whose two phases complete at once; the headless client has no such
// device service behind it.

#include "framework/core/service/ServiceBase.h"
#include "framework/device/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"

namespace kiv {

class GoogleAnalyticsController final : public plat::Cloneable<GoogleAnalyticsController, ServiceMonoBehaviourBase>,
                                 public IAnalyticsAdapter {
 public:
  GoogleAnalyticsController() = default;
  GoogleAnalyticsController(const GoogleAnalyticsController& other) : Cloneable(other) {}
};

}  // namespace kiv
