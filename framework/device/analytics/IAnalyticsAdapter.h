#pragma once
// IAnalyticsAdapter: one analytics back end to which the analytics controller hands
// every event, in the order of its adapter list.

#include <any>
#include <string>

#include <tsl/ordered_map.h>

namespace kiv {

/// An event's parameters: names to values of any kind, in the order the caller gave them
/// (a back end sees them so), looked up by name as a map. Events may carry none (null).
using AnalyticsEventParameters = tsl::ordered_map<std::string, std::any>;

class IAnalyticsAdapter {
 public:
  virtual ~IAnalyticsAdapter() = default;
  /// An event counted each time it happens.
  virtual void SendEventCount(const std::string& eventName, const AnalyticsEventParameters* parameters) = 0;
  /// An event meant once per install.
  virtual void SendEventOneShot(const std::string& eventName, const AnalyticsEventParameters* parameters) = 0;
  /// An event meant once per day.
  virtual void SendEventOneShotOneDay(const std::string& eventName, const AnalyticsEventParameters* parameters) = 0;
};

}  // namespace kiv
