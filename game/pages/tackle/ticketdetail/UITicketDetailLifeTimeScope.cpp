/*
 * Registers the ticket detail page's view model with a factory that passes the container's
 * resolver on to Create, and then registers the page's view.
 */
#include "game/pages/tackle/ticketdetail/UITicketDetailLifeTimeScope.h"

#include "game/pages/tackle/ticketdetail/UITicketDetail.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITicketDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITicketDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITicketDetailMainViewModel::Create(r); });
  RegisterPageView<UITicketDetail>(builder);
}

}  // namespace nerolu
