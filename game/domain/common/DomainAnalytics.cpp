#include "game/domain/common/DomainAnalytics.h"

namespace nerolu {

namespace {
DomainAnalytics::EventCountSender& Sender() {
  static DomainAnalytics::EventCountSender sender;
  return sender;
}
}  // namespace

void DomainAnalytics::SetEventCountSender(EventCountSender sender) { Sender() = std::move(sender); }

void DomainAnalytics::SendEventCount(const std::string& eventName, const DomainAnalyticsParameters& parameters) {
  // A copy: the sender may install another while it runs.
  if (auto sender = Sender()) sender(eventName, parameters);
}

}  // namespace nerolu
