#include "game/pages/PagesComponentRegistry.h"

#include "game/pages/boot/BootPageRegistrations.h"
#include "game/pages/title/TitlePageRegistrations.h"

namespace nerolu {

void PagesComponentRegistry::RegisterAll() {
  BootPageRegistrations::RegisterComponents();
  TitlePageRegistrations::RegisterComponents();
}

}  // namespace nerolu
