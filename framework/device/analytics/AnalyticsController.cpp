#include "framework/device/analytics/AnalyticsController.h"

namespace kiv {

// The list is copied for the walk: an adapter may change it while it runs.

void AnalyticsController::SendEventCount(const std::string& eventName, const AnalyticsEventParameters* parameters) {
  const auto adapters = Adapters;
  for (const auto& adapter : adapters) adapter->SendEventCount(eventName, parameters);
}

void AnalyticsController::SendEventOneShot(const std::string& eventName, const AnalyticsEventParameters* parameters) {
  const auto adapters = Adapters;
  for (const auto& adapter : adapters) adapter->SendEventOneShot(eventName, parameters);
}

void AnalyticsController::SendEventOneShotOneDay(const std::string& eventName,
                                                 const AnalyticsEventParameters* parameters) {
  const auto adapters = Adapters;
  for (const auto& adapter : adapters) adapter->SendEventOneShotOneDay(eventName, parameters);
}

}  // namespace kiv
