#include "game/pages/tackle/TacklePageRegistrations.h"

namespace nerolu {

void TacklePageRegistrations::RegisterComponents() {}

}  // namespace nerolu
