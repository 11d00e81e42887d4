/*
 * Publishes a single event when the tab is shown, with no load before it; hiding publishes
 * nothing, and the extra parameter is ignored.
 */
#include "game/pages/wallet/standin/UIWalletV2StandInSpendingTop.h"

#include "framework/core/event/KivEvent.h"
#include "game/pages/wallet/WalletV2Event.h"

namespace nerolu {

void UIWalletV2StandInSpendingTop::SetTargetEnable(bool isEnable,
                                                   const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>&) {
  if (isEnable) kiv::KivEvent::Publish(WalletV2Event::PostLoadSpendingTop, WalletV2Event::EventAtt);
}

}  // namespace nerolu
