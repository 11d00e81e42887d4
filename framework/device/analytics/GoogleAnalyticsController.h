/*
 * Lets the controller treat this service like its other adapters: each send returns at once, keeps
 * nothing and cannot end the walk with an exception.
 */
#pragma once
// GoogleAnalyticsController: the Google Analytics adapter. It accepts every event and sends none anywhere.

#include <string>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"

namespace kiv {

class GoogleAnalyticsController final : public plat::Cloneable<GoogleAnalyticsController, ServiceMonoBehaviourBase>,
                 public IAnalyticsAdapter {
 public:
  GoogleAnalyticsController() = default;
  // Only the Cloneable base is copied; the adapter interface has no data to carry over.
  GoogleAnalyticsController(const GoogleAnalyticsController& other) : Cloneable(other) {}

  void SendEventCount(const std::string&, const AnalyticsEventParameters*) override {}
  void SendEventOneShot(const std::string&, const AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const AnalyticsEventParameters*) override {}
};

}  // namespace kiv
