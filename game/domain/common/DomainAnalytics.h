#pragma once
// How the domain layer sends an analytics event: through the event-count sender that the
// application layer installs (the analytics facade's SendEventCount). Without one, events
// go nowhere.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nerolu {

/// A parameter value: a 32-bit integer, a text or a single-precision number.
using DomainAnalyticsValue = std::variant<std::int32_t, std::string, float>;
/// The parameters in the order they were added.
using DomainAnalyticsParameters = std::vector<std::pair<std::string, DomainAnalyticsValue>>;

class DomainAnalytics {
 public:
  using EventCountSender = std::function<void(const std::string& eventName, const DomainAnalyticsParameters& parameters)>;
  /// Installs the sender (empty: uninstalls).
  static void SetEventCountSender(EventCountSender sender);
  static void SendEventCount(const std::string& eventName, const DomainAnalyticsParameters& parameters);
};

}  // namespace nerolu
