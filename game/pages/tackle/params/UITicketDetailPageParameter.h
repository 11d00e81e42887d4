#pragma once
// What the ticket detail page opens with ("ticket_detail_open"): the position of the
// ticket to show first in the ticket service's list. The tackle list sets it to the
// tapped card's position among its ticket cards.

#include <cstdint>

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UITicketDetailPageParameter final : public kiv::PageParameterBase {
 public:
  UITicketDetailPageParameter() = default;
  explicit UITicketDetailPageParameter(std::int32_t ticketIndex) : TicketIndex(ticketIndex) {}

  std::int32_t TicketIndex = 0;
};

}  // namespace nerolu
