#pragma once
// IAnalyticsAdapter: one analytics back end to which the analytics controller hands
// every event, in the order of its adapter list.

namespace kiv {

class IAnalyticsAdapter {
 public:
  virtual ~IAnalyticsAdapter() = default;
};

}  // namespace kiv
