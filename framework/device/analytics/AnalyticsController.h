#pragma once
// AnalyticsController: hands every analytics event to its adapters in list order. The
// framework start appends the attribution, Google Analytics and app-analytics adapters,
// each right after adding it to the start list. An adapter that throws ends the walk:
// the adapters after it miss that event and the error reaches the sender.

#include <memory>
#include <string>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"

namespace kiv {

class AnalyticsController final : public plat::Cloneable<AnalyticsController, ServiceMonoBehaviourBase> {
 public:
  AnalyticsController() = default;
  /// A clone starts with no adapters: they are services of the original's scope.
  AnalyticsController(const AnalyticsController& other) : Cloneable(other) {}

  /// The adapters, in the order events reach them.
  std::vector<std::shared_ptr<IAnalyticsAdapter>> Adapters;

  void SendEventCount(const std::string& eventName, const AnalyticsEventParameters* parameters);
  void SendEventOneShot(const std::string& eventName, const AnalyticsEventParameters* parameters);
  void SendEventOneShotOneDay(const std::string& eventName, const AnalyticsEventParameters* parameters);

  void Dispose() override {
    Adapters.clear();
    ServiceMonoBehaviourBase::Dispose();
  }
};

}  // namespace kiv
