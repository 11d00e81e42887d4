#include "game/pages/PagesComponentRegistry.h"

#include "game/pages/boot/BootPageRegistrations.h"
#include "game/pages/shop/ShopPageRegistrations.h"

namespace nerolu {

void PagesComponentRegistry::RegisterAll() {
  BootPageRegistrations::RegisterComponents();
  ShopPageRegistrations::RegisterComponents();
}

}  // namespace nerolu
