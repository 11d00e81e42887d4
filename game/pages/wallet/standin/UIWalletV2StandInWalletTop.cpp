/*
 * Publishes a single event when the tab is shown, with no load before it; hiding publishes
 * nothing, and the extra parameter is ignored.
 */
#include "game/pages/wallet/standin/UIWalletV2StandInWalletTop.h"

#include "framework/core/event/KivEvent.h"
#include "game/pages/wallet/WalletV2Event.h"

namespace nerolu {

void UIWalletV2StandInWalletTop::SetTargetEnable(bool isEnable,
                                                 const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>&) {
  if (isEnable) kiv::KivEvent::Publish(WalletV2Event::PostLoadWalletTop, WalletV2Event::EventAtt);
}

}  // namespace nerolu
