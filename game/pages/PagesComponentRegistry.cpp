#include "game/pages/PagesComponentRegistry.h"

#include "game/pages/boot/BootPageRegistrations.h"
#include "game/pages/wallet/WalletPageRegistrations.h"

namespace nerolu {

void PagesComponentRegistry::RegisterAll() {
  BootPageRegistrations::RegisterComponents();
  WalletPageRegistrations::RegisterComponents();
}

}  // namespace nerolu
