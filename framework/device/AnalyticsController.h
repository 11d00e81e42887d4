#pragma once
// AnalyticsController: hands every analytics event to its adapters in list order. The
// framework start appends the attribution, app-analytics and game adapters, each right
// after adding it to the start list. For now its two phases complete at once.

#include <memory>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"

namespace kiv {

class AnalyticsController final : public plat::Cloneable<AnalyticsController, ServiceMonoBehaviourBase> {
 public:
  AnalyticsController() = default;
  /// A clone starts with no adapters: they are services of the original's scope.
  AnalyticsController(const AnalyticsController& other) : Cloneable(other) {}

  /// The adapters, in the order events reach them.
  std::vector<std::shared_ptr<IAnalyticsAdapter>> Adapters;

  void Dispose() override {
    Adapters.clear();
    ServiceMonoBehaviourBase::Dispose();
  }
};

}  // namespace kiv
