/*
 * Lets callers send analytics events without holding the controller. One file-wide slot links the
 * instance that binds with the static sends, and the instance's address identifies the binding
 * when it is undone.
 */
#include "framework/device/analytics/KivAnalytics.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {
FacadeSlot<AnalyticsController> g_analytics{"KivAnalytics.AnalyticsController"};
}  // namespace

KivAnalytics::KivAnalytics(const std::shared_ptr<AnalyticsController>& analyticsController) {
  g_analytics.Bind(analyticsController, this);
}

// After an explicit Dispose, Unbind runs again here with the same owner.
KivAnalytics::~KivAnalytics() { Dispose(); }

void KivAnalytics::Dispose() noexcept { g_analytics.Unbind(this); }

std::shared_ptr<AnalyticsController> KivAnalytics::Controller() noexcept { return g_analytics.Get(); }

void KivAnalytics::SendEventCount(const std::string& eventName, const AnalyticsEventParameters* parameters) {
  // The local shared_ptr keeps the controller alive until the send returns. An adapter's exception
  // passes through to the caller.
  if (auto controller = Controller()) controller->SendEventCount(eventName, parameters);
}

void KivAnalytics::SendEventOneShot(const std::string& eventName, const AnalyticsEventParameters* parameters) {
  if (auto controller = Controller()) controller->SendEventOneShot(eventName, parameters);
}

void KivAnalytics::SendEventOneShotOneDay(const std::string& eventName, const AnalyticsEventParameters* parameters) {
  if (auto controller = Controller()) controller->SendEventOneShotOneDay(eventName, parameters);
}

}  // namespace kiv
