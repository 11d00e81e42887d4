#pragma once
// IAnalyticsAdapter: one analytics back end to which the analytics controller hands
// every event, in the order of its adapter list.

#include <any>
#include <functional>
#include <map>
#include <string>

namespace kiv {

/// An event's parameters: names to values of any kind. Events may carry none (null).
using AnalyticsEventParameters = std::map<std::string, std::any, std::less<>>;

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
