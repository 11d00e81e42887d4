#pragma once
// KivAnalytics: the static analytics facade. The container builds one instance with the
// analytics controller, which the facade then holds weakly; Dispose (or destruction)
// unbinds it. The sends forward to the controller; without a live one they do nothing.

#include <memory>
#include <string>

#include "framework/device/analytics/AnalyticsController.h"

namespace kiv {

class KivAnalytics {
 public:
  explicit KivAnalytics(const std::shared_ptr<AnalyticsController>& analyticsController);
  ~KivAnalytics();
  KivAnalytics(const KivAnalytics&) = delete;
  KivAnalytics& operator=(const KivAnalytics&) = delete;
  /// Unbinds the controller this instance bound.
  void Dispose() noexcept;

  /// The bound controller while it lives, else null.
  [[nodiscard]] static std::shared_ptr<AnalyticsController> Controller() noexcept;

  static void SendEventCount(const std::string& eventName, const AnalyticsEventParameters* parameters = nullptr);
  static void SendEventOneShot(const std::string& eventName, const AnalyticsEventParameters* parameters = nullptr);
  static void SendEventOneShotOneDay(const std::string& eventName,
                                     const AnalyticsEventParameters* parameters = nullptr);
};

}  // namespace kiv
