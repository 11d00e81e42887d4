#include "game/pages/PagesComponentRegistry.h"

#include "game/pages/boot/BootPageRegistrations.h"

namespace nerolu {

void PagesComponentRegistry::RegisterAll() { BootPageRegistrations::RegisterComponents(); }

}  // namespace nerolu
