#pragma once
// KivAnalytics: the static analytics facade. The container builds one instance with the
// analytics controller, which the facade then holds weakly; Dispose (or destruction)
// unbinds it. Without a live controller it answers null.

#include <memory>

#include "framework/device/AnalyticsController.h"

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
};

}  // namespace kiv
