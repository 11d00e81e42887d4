/*
 * Fills a place in the adapter list with empty sends, so the controller's walk passes through it
 * without effect and goes on to the next adapter.
 */
#pragma once
// AppAnalyticsController: the app-analytics adapter. It accepts every event and sends none anywhere.

#include <string>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"

namespace kiv {

class AppAnalyticsController final : public plat::Cloneable<AppAnalyticsController, ServiceMonoBehaviourBase>,
                 public IAnalyticsAdapter {
 public:
  AppAnalyticsController() = default;
  AppAnalyticsController(const AppAnalyticsController& other) : Cloneable(other) {}

  // The three overrides are required even though empty: the interface declares them pure virtual.
  // The parameters are not read, so null is fine.
  void SendEventCount(const std::string&, const AnalyticsEventParameters*) override {}
  void SendEventOneShot(const std::string&, const AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const AnalyticsEventParameters*) override {}
};

}  // namespace kiv
