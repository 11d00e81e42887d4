#pragma once
// UITicketDetailTestMainViewModel: the ticket detail page's view model offline. Its load
// does nothing: the page shows the empty card, disabled arrows and no message, and the
// header and footer keep what the previous page set.

#include "game/pages/tackle/ticketdetail/UITicketDetailMainViewModel.h"

namespace nerolu {

class UITicketDetailTestMainViewModel final : public UITicketDetailMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
